#include <algorithm>

#include "platform/GlRendererImpl.h"

bool GlRenderer::Impl::MakeTarget(GlTarget* target, int width, int height) {
  target->texture.ownedByTarget = true;
  if (!MakeTexture(&target->texture, width, height, nullptr, 0)) return false;
  glGenFramebuffers(1, &target->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture.id,
                         0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  BindDrawTarget();
  if (!complete) DeleteTarget(target);
  return complete;
}

void GlRenderer::Impl::DeleteTarget(GlTarget* target) {
  if (target->fbo) glDeleteFramebuffers(1, &target->fbo);
  target->fbo = 0;
  if (target->texture.id) DeleteTexture(&target->texture);
}

// Rebinds the framebuffer of the open scene (or none) after a helper bound another.
void GlRenderer::Impl::BindDrawTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, current && !direct ? current->fbo : 0);
}

// Drawn straight into the window, the screen keeps its clip space: the upper-left clip
// origin puts its row 0 at the window's top, and the rasteriser meets every edge as it
// does off-screen, so the picture is the same to the pixel.
void GlRenderer::Impl::SetDirect(bool on) {
  if (on == direct) return;
  direct = on;
  clipControl(on ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

// The window shows the logical screen pixel for pixel, with nothing around it.
bool GlRenderer::Impl::WindowShowsScreenUnscaled() const {
  int drawableW = 0, drawableH = 0;
  SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
  const int sw = screen.texture.width, sh = screen.texture.height;
  const bool whole = !viewportSet || (viewX == 0 && viewY == 0 && viewW == sw && viewH == sh);
  return whole && drawableW == sw && drawableH == sh;
}

bool GlRenderer::Impl::ReadTarget(GlTarget* target, std::uint32_t* out) {
  if (current == target) Flush();
  const bool window = direct && current == target;
  glBindFramebuffer(GL_FRAMEBUFFER, window ? 0 : target->fbo);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  const int w = target->texture.width, h = target->texture.height;
  glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, out);
  // The window counts rows from the bottom.
  if (window) {
    for (int y = 0; y < h / 2; ++y)
      std::swap_ranges(out + y * w, out + (y + 1) * w, out + (h - 1 - y) * w);
  }
  BindDrawTarget();
  return true;
}

EngineTarget GlRenderer::TargetCreate(int width, int height, bool /*zbuffer*/) {
  Impl& r = *impl_;
  if (!r.MakeCurrent()) return 0;
  auto* target = new GlTarget;
  if (!r.MakeTarget(target, width, height)) {
    delete target;
    return 0;
  }
  r.AddTexture(&target->texture);
  target->handle = r.nextHandle++;
  r.targets.emplace(target->handle, target);
  return target->handle;
}

void GlRenderer::TargetFree(EngineTarget handle) {
  Impl& r = *impl_;
  GlTarget* target = r.LiveTarget(handle);
  if (!target || !r.MakeCurrent()) return;
  r.Flush();
  if (r.current == target) {
    r.current = nullptr;  // the scene drawing into it ends with it
    r.batchOpen = false;
  }
  r.ForgetTexture(&target->texture);
  r.targets.erase(target->handle);
  r.DeleteTarget(target);
  r.BindDrawTarget();
  delete target;
}

EngineTexture GlRenderer::TargetGetTexture(EngineTarget handle) {
  GlTarget* target = impl_->LiveTarget(handle);
  return target ? target->texture.handle : 0;
}

bool GlRenderer::TargetReadPixels(EngineTarget handle, std::uint32_t* out) {
  GlTarget* target = impl_->LiveTarget(handle);
  return target && out && impl_->MakeCurrent() && impl_->ReadTarget(target, out);
}
