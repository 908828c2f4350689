#pragma once

// The renderer's state, shared by its files: GlRenderer.cpp (set-up), GlPrograms.cpp,
// GlDrawing.cpp, GlBatches.cpp (the queue of draws), GlTargets.cpp and GlTextures.cpp.
// Only they include this header.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/BatchJoin.h"
#include "platform/GlRenderer.h"

// A namespace of their own keeps these plain names from meeting others of the program.
namespace gl_renderer {

constexpr int kBatchQuads = 4096;
constexpr int kBatchVertices = kBatchQuads * 4;     // fits 16-bit indices
constexpr int kQueueVertices = kBatchVertices * 4;  // queued for one upload
constexpr int kMaxSlots = 16;
constexpr GLenum kScratchUnit = GL_TEXTURE0 + kMaxSlots;  // uploads never disturb drawing units
// Queued commands a busy frame stays under: their lists are made that large at once, so that
// a frame that queues more than any before allocates nothing.
constexpr std::size_t kQueuedCommands = 1024;

template <typename T>
std::vector<T> Reserved() {
  std::vector<T> v;
  v.reserve(kQueuedCommands);
  return v;
}

struct GlTexture {
  EngineTexture handle = 0;
  GLuint id = 0;
  int width = 0;
  int height = 0;
  bool ownedByTarget = false;
  // Every texel's alpha is 255, as made or last unlocked; targets never count as opaque.
  bool opaque = false;
  // While locked: the whole texture, rows top first.
  std::vector<std::uint32_t> lockPixels;
  bool locked = false;
  bool lockReadOnly = true;
  int lockX = 0, lockY = 0, lockW = 0, lockH = 0;
  // Regions of an atlas that keep a texture of their own (TextureAddTwin).
  struct Twin {
    int left, top, width, height;  // texels of the atlas
    EngineTexture own;
  };
  std::vector<Twin> twins;
};

struct GlTarget {
  EngineTarget handle = 0;
  GLuint fbo = 0;
  GlTexture texture;
};

enum class Prim { Quads, Triangles, Lines };

// An affine 2D map: x' = a*x + b*y + c, y' = d*x + e*y + f.
struct Affine {
  float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
  bool operator==(const Affine&) const = default;
};

}  // namespace gl_renderer

// Only the renderer's own files include this header.
using namespace gl_renderer;

struct GlRenderer::Impl {
  ResourceAccess files;
  RendererLog log;
  std::string error;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  struct Program {
    GLuint id = 0;
    GLint row0 = -1, row1 = -1;
  };
  Program programs[2];         // colour multiplied, colour added
  std::string programFile;     // where linked programs are kept between runs; empty: nowhere
  bool keepsPrograms = false;  // a file is named and the driver hands out program binaries
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLuint samplers[2] = {};  // clamp, wrap
  int slotLimit = 1;

  GlTarget screen;
  int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
  bool viewportSet = false;

  // Handles are numbers handed out once, never addresses: a freed handle, or one that was
  // never given, finds nothing, however stale.
  std::uintptr_t nextHandle = 1;
  std::unordered_map<EngineTexture, GlTexture*> textures;  // target textures included
  std::unordered_map<EngineTarget, GlTarget*> targets;
  std::unordered_set<EngineTexture> reported;  // unknown handles already logged
  // The texture drawn last, so that a run of quads of one texture looks it up once.
  EngineTexture drawnHandle = 0;
  GlTexture* drawn = nullptr;
  GlTexture white;  // stands for texture 0

  // Scene and batch state.
  GlTarget* current = nullptr;  // null: no scene open
  // Draws queue up (vertices of all batches, one command per batch) until something needs
  // them drawn; then they join where the picture allows and one upload serves them all.
  struct Command {
    Prim prim;
    int blend;
    bool opaque;               // drawn without blending
    int first, count;          // vertices
    int slotFirst, slotCount;  // textures in commandSlots
  };
  std::vector<EngineVertex> vertices = std::vector<EngineVertex>(kQueueVertices);
  std::vector<EngineVertex> joined = std::vector<EngineVertex>(kQueueVertices);  // reordered
  std::vector<BatchJoin::Draw> draws = Reserved<BatchJoin::Draw>();              // one per command
  std::vector<int> states = Reserved<int>();  // a command of each state met in the queue
  BatchJoin join;
  std::vector<EngineVertex> points = std::vector<EngineVertex>(kBatchQuads);
  std::vector<Command> commands = Reserved<Command>();
  std::vector<GlTexture*> commandSlots = Reserved<GlTexture*>();
  int vertexCount = 0;
  int batchStart = 0;  // first vertex of the open batch
  Prim prim = Prim::Quads;
  int blend = BLEND_DEFAULT;
  bool opaque = false;
  GlTexture* slots[kMaxSlots] = {};
  int slotCount = 0;
  bool batchOpen = false;
  EngineBatch openKind = EngineBatch::Quads;
  // What the open StartBatch draws with: FinishBatch joins its vertices to the batch before
  // when they match, so that effects and meshes of one texture drawn in a row make one draw.
  Prim openPrim = Prim::Quads;
  EngineTexture openTexture = 0;
  int openBlend = 0;
  float pointSize = 1.0f;

  // GL state as last applied, to skip redundant calls.
  GLuint boundTexture[kMaxSlots] = {};
  int appliedBlend = -1;
  bool blending = true;
  Affine transform;
  // The open scene's clipping rectangle; all zero when it clips nothing. A scene ends its
  // drawing by clearing a clipping it may never have set, and that must not cut the batch.
  struct Clip {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Clip&) const = default;
  } clip;
  bool wrap = false;
  bool screenDrawn = true;  // false: scenes on the screen draw nothing and present nothing
  bool keepScreen = true;   // false: an unscaled screen may draw straight into the window
  bool direct = false;      // the open scene draws the screen straight into the window
  // glClipControl where the driver has it: drawing straight into the window needs it.
  PFNGLCLIPCONTROLPROC clipControl = nullptr;
  bool screenStale = false;  // the last frame went to the window, not the off-screen copy
  EngineCull cull = EngineCull::None;

  RenderStats stats;
  std::uint64_t presented = 0;  // frames shown in the window
  GLuint pixelQuery = 0;        // while pixels are counted

  // Set-up (GlRenderer.cpp)
  void CreateBuffers();
  void ChooseSlotLimit(int requested);
  bool MakeCurrent();

  // Shader programs (GlPrograms.cpp)
  bool CreatePrograms();
  bool CreateProgram(GLuint vs, bool add, Program* p);
  void FindUniforms(Program* p);
  std::uint64_t ProgramKey() const;
  std::vector<GLint> BinaryFormats() const;
  bool LoadPrograms(std::uint64_t key);
  void SavePrograms(std::uint64_t key);

  // Textures (GlTextures.cpp)
  bool MakeTexture(GlTexture* t, int width, int height, const void* argb, int rowLength,
                   GLenum order = GL_BGRA);
  void DeleteTexture(GlTexture* t);
  GlTexture* LiveTexture(EngineTexture handle);
  GlTarget* LiveTarget(EngineTarget handle);
  EngineTexture AddTexture(GlTexture* t);
  void ForgetTexture(GlTexture* t);
  GlTexture* DrawTexture(EngineTexture handle);

  // Render targets (GlTargets.cpp)
  bool MakeTarget(GlTarget* target, int width, int height);
  void DeleteTarget(GlTarget* target);
  void BindDrawTarget();
  void SetDirect(bool on);
  bool WindowShowsScreenUnscaled() const;
  bool ReadTarget(GlTarget* target, std::uint32_t* out);

  // The queue of draws (GlBatches.cpp)
  void ApplyBlend(int mode);
  void ApplyBlending(bool on);
  void CloseBatch();
  void Flush();
  bool Drawing() const { return screenDrawn || current != &screen; }
  void Submit();
  void Draw(Prim kind, int first, int count);
  void JoinCommands();
  int StateOf(const Command& c);
  int SlotOf(GlTexture* t);
  float Reserve(Prim kind, EngineTexture handle, int mode, int count,
                const EngineVertex* colors = nullptr);
  void Append(const EngineVertex* v, int count, float slot);

  // Drawing (GlDrawing.cpp)
  void ApplyMatrix();
  const EngineQuad* Untwinned(const EngineQuad* quad, EngineQuad* own);
  bool TexelForTexel(const EngineQuad& q, const GlTexture& t) const;
  static bool Whole(float f) { return std::floor(f) == f; }
  void SetCull(EngineCull mode);
};
