#include <algorithm>
#include <cmath>

#include "platform/GlRendererImpl.h"

namespace {

// The alpha bytes of the vertices' colours, ORed: all 0.
bool ColorsInvisible(const EngineVertex* v, int count) {
  std::uint32_t any = 0;
  for (int i = 0; i < count; ++i) any |= v[i].col;
  return any >> 24 == 0;
}

}  // namespace

// Maps the open target's pixels (y down) to clip space through the transform. Row 0 of
// every framebuffer here is the picture's top row, so targets read back top first and
// sample the right way up; EndScene flips the screen into the window. Drawn straight into
// the window, the screen is flipped by the clip origin (see SetDirect).
void GlRenderer::Impl::ApplyMatrix() {
  if (!current) return;
  const float sx = 2.0f / static_cast<float>(current->texture.width);
  const float sy = 2.0f / static_cast<float>(current->texture.height);
  const Affine& m = transform;
  for (const Program& p : programs) {
    glUseProgram(p.id);
    glUniform3f(p.row0, m.a * sx, m.b * sx, m.c * sx - 1.0f);
    glUniform3f(p.row1, m.d * sy, m.e * sy, m.f * sy - 1.0f);
  }
  appliedBlend = -1;  // the program in use is chosen again at the next draw
}

// A quad drawn from a twinned region of an atlas that does not copy it texel for texel
// (turned, stretched, flipped or off the pixel grid) draws from the region's own texture:
// its coordinates come out exactly as the sprite's own texture gave them (whole texels over
// a power of two, less the region's corner, over the region's size), so it samples as it
// always did, where the atlas's coordinates would round otherwise.
const EngineQuad* GlRenderer::Impl::Untwinned(const EngineQuad* quad, EngineQuad* own) {
  GlTexture* atlas = quad->tex ? DrawTexture(quad->tex) : nullptr;
  if (!atlas || atlas->twins.empty() || TexelForTexel(*quad, *atlas)) return quad;
  float u0 = quad->v[0].tx, v0 = quad->v[0].ty, u1 = u0, v1 = v0;
  for (const EngineVertex& v : quad->v) {
    u0 = std::min(u0, v.tx), u1 = std::max(u1, v.tx);
    v0 = std::min(v0, v.ty), v1 = std::max(v1, v.ty);
  }
  const float w = static_cast<float>(atlas->width), h = static_cast<float>(atlas->height);
  for (const GlTexture::Twin& twin : atlas->twins) {
    const float left = static_cast<float>(twin.left), top = static_cast<float>(twin.top);
    const float width = static_cast<float>(twin.width), height = static_cast<float>(twin.height);
    if (u0 * w < left || u1 * w > left + width || v0 * h < top || v1 * h > top + height) continue;
    if (!LiveTexture(twin.own)) return quad;
    *own = *quad;
    own->tex = twin.own;
    for (EngineVertex& v : own->v) {
      v.tx = (v.tx * w - left) / width;
      v.ty = (v.ty * h - top) / height;
    }
    return own;
  }
  return quad;
}

// Whether the quad copies its texels one to a pixel, upright, unflipped and on whole pixels
// of the screen: then every pixel samples a texel's centre, in the atlas as in a texture of
// its own.
bool GlRenderer::Impl::TexelForTexel(const EngineQuad& q, const GlTexture& t) const {
  const EngineVertex* v = q.v;
  const bool moved = transform.a == 1 && transform.b == 0 && transform.d == 0 && transform.e == 1 &&
                     Whole(transform.c) && Whole(transform.f);
  return moved && v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x &&
         Whole(v[0].x) && Whole(v[0].y) &&
         v[1].x - v[0].x == (v[1].tx - v[0].tx) * static_cast<float>(t.width) &&
         v[3].y - v[0].y == (v[3].ty - v[0].ty) * static_cast<float>(t.height) &&
         v[0].tx == v[3].tx && v[1].tx == v[2].tx && v[0].ty == v[1].ty && v[2].ty == v[3].ty;
}

void GlRenderer::Impl::SetCull(EngineCull mode) {
  // Logical y runs up the framebuffer, so a triangle clockwise on the screen is
  // counter-clockwise to GL, which is its front face (the upper-left clip origin keeps
  // facing as it was).
  if (mode == EngineCull::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(mode == EngineCull::Clockwise ? GL_FRONT : GL_BACK);
  }
}

bool GlRenderer::BeginScene(EngineTarget target) {
  Impl& r = *impl_;
  if (r.current || !r.MakeCurrent()) return false;
  GlTarget* t = &r.screen;
  if (target) {
    t = r.LiveTarget(target);
    if (!t) return false;
  }
  r.current = t;
  r.SetDirect(t == &r.screen && r.clipControl && !r.keepScreen && r.screenDrawn &&
              r.WindowShowsScreenUnscaled());
  if (t == &r.screen) r.screenStale = r.direct;
  r.BindDrawTarget();
  glViewport(0, 0, t->texture.width, t->texture.height);
  glDisable(GL_SCISSOR_TEST);
  r.clip = {};
  r.transform = Affine{};
  r.ApplyMatrix();
  r.SetCull(r.cull);
  return true;
}

void GlRenderer::EndScene() {
  Impl& r = *impl_;
  if (!r.current) return;
  if (r.batchOpen) FinishBatch(0);
  r.Flush();
  const bool screen = r.current == &r.screen;
  r.current = nullptr;
  if (!screen || !r.screenDrawn) {
    r.BindDrawTarget();
    return;
  }
  if (r.direct) {
    r.SetDirect(false);
    SDL_GL_SwapWindow(r.window);
    ++r.presented;
    return;
  }
  int drawableW = 0, drawableH = 0;
  SDL_GL_GetDrawableSize(r.window, &drawableW, &drawableH);
  const int vx = r.viewportSet ? r.viewX : 0;
  const int vy = r.viewportSet ? r.viewY : 0;
  const int vw = r.viewportSet ? r.viewW : drawableW;
  const int vh = r.viewportSet ? r.viewH : drawableH;
  const int sw = r.screen.texture.width, sh = r.screen.texture.height;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, r.screen.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  // Only letterboxing needs the black: a picture that fills the window covers every pixel.
  if (vx != 0 || vy != 0 || vw != drawableW || vh != drawableH) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // The window counts rows from the bottom; the viewport is given from the top.
  glBlitFramebuffer(0, 0, sw, sh, vx, drawableH - vy, vx + vw, drawableH - vy - vh,
                    GL_COLOR_BUFFER_BIT, (vw == sw && vh == sh) ? GL_NEAREST : GL_LINEAR);
  SDL_GL_SwapWindow(r.window);
  ++r.presented;
  r.BindDrawTarget();
}

void GlRenderer::Clear(std::uint32_t color) {
  Impl& r = *impl_;
  if (!r.current) return;
  r.Flush();
  if (!r.Drawing()) return;
  const bool scissor = r.clip != Impl::Clip{};
  glDisable(GL_SCISSOR_TEST);
  glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
               static_cast<float>((color >> 8) & 0xFF) / 255.0f,
               static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>(color >> 24) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

void GlRenderer::RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color, float z) {
  Impl& r = *impl_;
  if (!r.current) return;
  const EngineVertex v[2] = {{x1, y1, z, color, 0, 0}, {x2, y2, z, color, 0, 0}};
  r.Append(v, 2, r.Reserve(Prim::Lines, 0, BLEND_DEFAULT, 2, v));
}

void GlRenderer::RenderTriple(const EngineTriple* triple) {
  Impl& r = *impl_;
  // Both blend modes scale the source by its alpha: at alpha 0 nothing would change.
  if (!r.current || !triple || ColorsInvisible(triple->v, 3)) return;
  const float slot = r.Reserve(Prim::Triangles, triple->tex, triple->blend, 3, triple->v);
  if (slot >= 0.0f) r.Append(triple->v, 3, slot);
}

void GlRenderer::RenderQuad(const EngineQuad* quad) {
  Impl& r = *impl_;
  if (!r.current || !quad || ColorsInvisible(quad->v, 4)) return;
  EngineQuad own;
  quad = r.Untwinned(quad, &own);
  const float slot = r.Reserve(Prim::Quads, quad->tex, quad->blend, 4, quad->v);
  if (slot >= 0.0f) r.Append(quad->v, 4, slot);
}

EngineVertex* GlRenderer::StartBatch(EngineBatch kind, EngineTexture texture, int blend,
                                     int* capacity) {
  Impl& r = *impl_;
  if (capacity) *capacity = 0;
  if (!r.current) return nullptr;
  if (r.batchOpen) FinishBatch(0);
  int room = 0;
  Prim prim = Prim::Quads;
  switch (kind) {
    case EngineBatch::Quads:
      room = kBatchQuads;
      break;
    case EngineBatch::Triples:
      room = kBatchVertices / 3;
      prim = Prim::Triangles;
      break;
    case EngineBatch::Lines:
      room = kBatchVertices / 2;
      prim = Prim::Lines;
      break;
    case EngineBatch::PointSprites:
      room = kBatchQuads;  // each sprite becomes a quad
      break;
    default:
      return nullptr;
  }
  if (!r.DrawTexture(texture)) return nullptr;
  // Room for a whole batch, so that FinishBatch never flushes what was written.
  if (r.vertexCount + kBatchVertices > kQueueVertices) r.Flush();
  r.batchOpen = true;
  r.openKind = kind;
  r.openPrim = prim;
  r.openTexture = texture;
  r.openBlend = blend;
  if (capacity) *capacity = room;
  return kind == EngineBatch::PointSprites ? r.points.data() : r.vertices.data() + r.vertexCount;
}

void GlRenderer::FinishBatch(int count) {
  Impl& r = *impl_;
  if (!r.batchOpen) return;
  r.batchOpen = false;
  count = std::max(count, 0);
  if (r.openKind == EngineBatch::PointSprites) {
    count = std::min(count, kBatchQuads);
    const float slot = r.Reserve(Prim::Quads, r.openTexture, r.openBlend, count * 4);
    if (slot < 0.0f) return;
    for (int i = 0; i < count; ++i) {
      const EngineVertex& p = r.points[i];
      const float h = (p.tx > 0.0f ? p.tx : r.pointSize) * 0.5f;  // a sprite's own size first
      const EngineVertex quad[4] = {{p.x - h, p.y - h, 0, p.col, 0, 0},
                                    {p.x + h, p.y - h, 0, p.col, 1, 0},
                                    {p.x + h, p.y + h, 0, p.col, 1, 1},
                                    {p.x - h, p.y + h, 0, p.col, 0, 1}};
      r.Append(quad, 4, slot);
    }
    return;
  }
  const int perPrimitive = static_cast<int>(r.openKind);  // 2, 3 or 4 vertices
  const int vertices = std::min(count * perPrimitive, kBatchVertices / perPrimitive * perPrimitive);
  const float slot = r.Reserve(r.openPrim, r.openTexture, r.openBlend, vertices);
  if (slot < 0.0f) return;
  EngineVertex* first = r.vertices.data() + r.vertexCount;
  for (int i = 0; i < vertices; ++i) first[i].z = slot;
  r.vertexCount += vertices;
}

void GlRenderer::SetPointSize(float diameter) {
  impl_->pointSize = std::max(diameter, 0.0f);
}

void GlRenderer::Flush() {
  impl_->Flush();
}

void GlRenderer::SetClipping(int x, int y, int w, int h) {
  Impl& r = *impl_;
  if (!r.current) return;
  const Impl::Clip clip{x, y, w, h};
  if (clip == r.clip) return;
  r.Flush();
  r.clip = clip;
  if (clip == Impl::Clip{}) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // Framebuffer rows run with logical y, so the rectangle needs no flip, but in the window.
  glEnable(GL_SCISSOR_TEST);
  const int bottom = r.direct ? r.screen.texture.height - y - std::max(h, 0) : y;
  glScissor(x, bottom, std::max(w, 0), std::max(h, 0));
}

void GlRenderer::SetTransform(float x, float y, float dx, float dy, float rot, float hscale,
                              float vscale) {
  Impl& r = *impl_;
  Affine m;
  if (vscale != 0.0f) {
    // Scale about (x, y), rotate (clockwise on the screen for a positive angle), then move
    // the centre by (dx, dy).
    const float c = std::cos(rot), s = std::sin(rot);
    m.a = c * hscale;
    m.b = -s * vscale;
    m.d = s * hscale;
    m.e = c * vscale;
    m.c = x + dx - (m.a * x + m.b * y);
    m.f = y + dy - (m.d * x + m.e * y);
  }
  // The same transform again (the screen's, set at every frame's start) changes nothing.
  if (m == r.transform) return;
  r.Flush();
  r.transform = m;
  r.ApplyMatrix();
}

void GlRenderer::SetTextureWrap(bool wrap) {
  Impl& r = *impl_;
  if (!r.context || wrap == r.wrap) return;
  r.Flush();
  r.wrap = wrap;
  for (int i = 0; i < r.slotLimit; ++i) glBindSampler(i, r.samplers[wrap ? 1 : 0]);
}

void GlRenderer::SetCullMode(EngineCull mode) {
  Impl& r = *impl_;
  if (!r.context || mode == r.cull) return;
  r.Flush();
  r.cull = mode;
  r.SetCull(mode);
}
