/*
 * Init builds the GL state in a fixed order: a current context, then the slot limit, which both
 * the fragment shaders (CreatePrograms) and the sampler bindings (CreateBuffers) depend on, then
 * the buffers, a white texture and the logical screen's framebuffer. Shutdown frees everything in
 * an order that keeps the texture table readable, and returns early without a context, so it can
 * run after a failed Init and again from the destructor. Most setters only store state in Impl,
 * while those that change what queued batches would draw with flush them first.
 */
#include <algorithm>

#include "platform/GlRendererImpl.h"

void GlRenderer::Impl::CreateBuffers() {
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The vertex buffer is sized for one full batch and left empty here; vertex data is streamed
  // into it at each upload.
  glBufferData(GL_ARRAY_BUFFER, sizeof(EngineVertex) * kBatchVertices, nullptr, GL_STREAM_DRAW);
  const GLsizei stride = sizeof(EngineVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(EngineVertex, x)));
  glEnableVertexAttribArray(1);  // z carries the vertex's texture slot
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(EngineVertex, z)));
  glEnableVertexAttribArray(2);
  // The four colour bytes are normalised to 0..1 in memory order, which the vertex shader swizzles
  // from B, G, R, A.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(EngineVertex, col)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(EngineVertex, tx)));

  // Each quad's four vertices become two triangles, 0-1-2 and 2-3-0; quad 3 has base 12 and gives
  // 12, 13, 14, 14, 15, 12. The indices are 16-bit, so kBatchQuads * 4 must stay within 65536 or
  // the cast wraps.
  std::vector<std::uint16_t> indices(kBatchQuads * 6);
  for (int q = 0; q < kBatchQuads; ++q) {
    const auto base = static_cast<std::uint16_t>(q * 4);
    const std::uint16_t quad[6] = {base,
                                   static_cast<std::uint16_t>(base + 1),
                                   static_cast<std::uint16_t>(base + 2),
                                   static_cast<std::uint16_t>(base + 2),
                                   static_cast<std::uint16_t>(base + 3),
                                   base};
    std::copy(quad, quad + 6, indices.begin() + q * 6);
  }
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint16_t), indices.data(),
               GL_STATIC_DRAW);

  // Sampler 0 clamps to the edge and sampler 1 repeats; both filter linearly.
  glGenSamplers(2, samplers);
  for (int i = 0; i < 2; ++i) {
    const GLint mode = i == 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glSamplerParameteri(samplers[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(samplers[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(samplers[i], GL_TEXTURE_WRAP_S, mode);
    glSamplerParameteri(samplers[i], GL_TEXTURE_WRAP_T, mode);
  }
  // Every texture unit a batch may use starts with the clamping sampler.
  for (int i = 0; i < slotLimit; ++i) glBindSampler(i, samplers[0]);
}

// Software rasterisers pay for every branch of the multi-texture shader on every pixel,
// so they draw one texture per batch; hardware takes sixteen.
void GlRenderer::Impl::ChooseSlotLimit(int requested) {
  // Software rasterisers are recognised only by a substring of the renderer string; any other
  // driver gets kMaxSlots.
  if (requested <= 0) {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos;
    requested = software ? 1 : kMaxSlots;
  }
  GLint units = 1;
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
  // The result is capped by the driver's texture units: a request of 16 with 8 units gives 8, and
  // a request above zero but below 1 cannot occur, since zero or less picks a default first.
  slotLimit = std::clamp(requested, 1, std::min<int>(kMaxSlots, units));
}

// Another GL user on this thread (SDL's own renderer, say) may have switched contexts.
bool GlRenderer::Impl::MakeCurrent() {
  if (!context) return false;
  // The context is switched only when another one is current, so the common case costs one query.
  if (SDL_GL_GetCurrentContext() != context) SDL_GL_MakeCurrent(window, context);
  return true;
}

void GlRenderer::PrepareWindow() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::uint32_t GlRenderer::WindowFlags() {
  return SDL_WINDOW_OPENGL;
}

GlRenderer::GlRenderer(ResourceAccess files, RendererLog log) : impl_(std::make_unique<Impl>()) {
  impl_->files = std::move(files);
  impl_->log = std::move(log);
}

GlRenderer::~GlRenderer() {
  Shutdown();
}

bool GlRenderer::Init(SDL_Window* window, int logicalWidth, int logicalHeight, int textureSlots) {
  Impl& r = *impl_;
  r.window = window;
  r.context = SDL_GL_CreateContext(window);
  if (!r.context) {
    r.error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window, r.context);
  r.ChooseSlotLimit(textureSlots);
  // This must be set before CreatePrograms, which reads it to decide whether to load, hint and
  // save program binaries; without a file set through KeepProgramsIn nothing is kept.
  r.keepsPrograms =
      !r.programFile.empty() && SDL_GL_ExtensionSupported("GL_ARB_get_program_binary");
  if (SDL_GL_ExtensionSupported("GL_ARB_clip_control"))
    r.clipControl = reinterpret_cast<PFNGLCLIPCONTROLPROC>(SDL_GL_GetProcAddress("glClipControl"));
  // The context exists at this point, so Shutdown frees it and whatever programs were made.
  if (!r.CreatePrograms()) {
    Shutdown();
    return false;
  }
  r.CreateBuffers();
  const std::uint32_t white = 0xFFFFFFFF;
  r.MakeTexture(&r.white, 1, 1, &white, 1);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  // SetLogicalSize makes the screen's framebuffer; a zero fbo afterwards means MakeTarget failed.
  SetLogicalSize(logicalWidth, logicalHeight);
  if (!r.screen.fbo) {
    r.error = "no framebuffer for the logical screen";
    Shutdown();
    return false;
  }
  return true;
}

void GlRenderer::Shutdown() {
  Impl& r = *impl_;
  // Without a context nothing was made or everything is already freed.
  if (!r.context) return;
  SDL_GL_MakeCurrent(r.window, r.context);
  // Textures first: the table also lists the targets' own textures, which die with their
  // targets, so their flag must be read while the targets still exist.
  for (const auto& [handle, t] : r.textures) {
    if (t->ownedByTarget) continue;
    r.DeleteTexture(t);
    delete t;
  }
  r.textures.clear();
  // The handle names a texture that no longer exists.
  r.drawnHandle = 0;
  for (const auto& [handle, t] : r.targets) {
    r.DeleteTarget(t);
    delete t;
  }
  r.targets.clear();
  r.DeleteTarget(&r.screen);
  if (r.white.id) r.DeleteTexture(&r.white);
  glDeleteSamplers(2, r.samplers);
  glDeleteBuffers(1, &r.vbo);
  glDeleteBuffers(1, &r.ibo);
  glDeleteVertexArrays(1, &r.vao);
  if (r.pixelQuery) glDeleteQueries(1, &r.pixelQuery);
  r.pixelQuery = 0;
  // Program ids still zero are ignored by glDeleteProgram.
  for (const auto& p : r.programs) glDeleteProgram(p.id);
  SDL_GL_DeleteContext(r.context);
  r.context = nullptr;
  r.current = nullptr;
}

const char* GlRenderer::ErrorMessage() const {
  return impl_->error.c_str();
}

void GlRenderer::SetLogicalSize(int width, int height) {
  Impl& r = *impl_;
  // The same size with an existing framebuffer keeps the picture and costs nothing.
  if (r.screen.fbo && r.screen.texture.width == width && r.screen.texture.height == height) {
    return;
  }
  // Queued batches are drawn first, into the target they were collected for, before it is deleted.
  r.Flush();
  const bool drawingScreen = r.current == &r.screen;
  r.DeleteTarget(&r.screen);
  // The window no longer matches: the rest of the scene goes to the new off-screen copy.
  if (drawingScreen) {
    r.SetDirect(false);
    r.screenStale = false;
  }
  if (!r.MakeTarget(&r.screen, width, height)) r.error = "no framebuffer for the logical screen";
  if (drawingScreen) {
    r.BindDrawTarget();
    glViewport(0, 0, width, height);
    r.ApplyMatrix();
  }
}

void GlRenderer::SetViewport(int x, int y, int width, int height) {
  Impl& r = *impl_;
  r.viewX = x;
  r.viewY = y;
  r.viewW = width;
  r.viewH = height;
  r.viewportSet = true;
}

bool GlRenderer::SetSwapInterval(int interval) {
  return SDL_GL_SetSwapInterval(interval) == 0;
}

void GlRenderer::KeepScreen(bool kept) {
  impl_->keepScreen = kept;
}

void GlRenderer::DrawScreen(bool drawn) {
  Impl& r = *impl_;
  // Batches queued under the old setting are drawn under it before the switch.
  if (drawn == r.screenDrawn) return;
  r.Flush();
  r.screenDrawn = drawn;
}

bool GlRenderer::ReadScreenPixels(std::uint32_t* out) {
  Impl& r = *impl_;
  if (!r.screen.fbo || !out || !r.MakeCurrent()) return false;
  // A stale screen holds no picture of the current scene unless the scene is drawing into it.
  if (r.screenStale && r.current != &r.screen) return false;
  return r.ReadTarget(&r.screen, out);
}

const RenderStats& GlRenderer::Stats() const {
  return impl_->stats;
}

void GlRenderer::KeepProgramsIn(const std::string& file) {
  impl_->programFile = file;
}

std::uint64_t GlRenderer::PresentedFrames() const {
  return impl_->presented;
}

void GlRenderer::ResetStats() {
  impl_->stats = RenderStats{};
}

void GlRenderer::CountPixels(bool on) {
  Impl& r = *impl_;
  // Nothing happens without a context or when counting is already in the requested state, which is
  // held as a non-zero query.
  if (!r.context || on == (r.pixelQuery != 0)) return;
  r.Flush();
  if (on) {
    glGenQueries(1, &r.pixelQuery);
  } else {
    glDeleteQueries(1, &r.pixelQuery);
    r.pixelQuery = 0;
  }
}
