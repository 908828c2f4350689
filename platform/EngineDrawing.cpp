/*
 * Forwards every drawing, render-target and texture call to the GlRenderer held in renderer_,
 * which is null before Initiate and after Shutdown. Without a renderer, each forwarder does
 * nothing and returns false, 0 or null. EndScene also reports start-up times once per process,
 * after the renderer says a frame was presented.
 */
#include "platform/EngineImpl.h"
#include "platform/GlRenderer.h"
#include "platform/ProcessTimes.h"

namespace {

// Shared by every engine in the process, so recreating the engine never repeats the start-up
// report.
bool g_startLogged = false;

}  // namespace

bool EngineImpl::BeginScene(EngineTarget target) {
  // False without a renderer, so no scene can begin before Initiate.
  return renderer_ && renderer_->BeginScene(target);
}
void EngineImpl::EndScene() {
  if (!renderer_) return;
  renderer_->EndScene();
  // The cheap flag test comes first; the report fires on the first EndScene after which the
  // renderer counts a presented frame.
  if (!g_startLogged && renderer_->PresentedFrames() > 0) LogStartTimes();
}

// The start-up's cost, once a process: from exec to the first frame in the window.
void EngineImpl::LogStartTimes() {
  // Set before logging so that no later EndScene reports again.
  g_startLogged = true;
  const ProcessTimes times = TimesSinceExec();
  Log("Start: the first frame shows %.0f ms after the program's start, with %.0f ms of CPU",
      times.wallMs, times.cpuMs);
}
void EngineImpl::Clear(std::uint32_t color) {
  if (renderer_) renderer_->Clear(color);
}
void EngineImpl::RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color, float z) {
  if (renderer_) renderer_->RenderLine(x1, y1, x2, y2, color, z);
}
void EngineImpl::RenderTriple(const EngineTriple* triple) {
  if (renderer_) renderer_->RenderTriple(triple);
}
void EngineImpl::RenderQuad(const EngineQuad* quad) {
  if (renderer_) renderer_->RenderQuad(quad);
}
EngineVertex* EngineImpl::StartBatch(EngineBatch kind, EngineTexture texture, int blend,
                                     int* capacity) {
  // Null without a renderer, leaving the caller no vertex memory to fill before FinishBatch.
  return renderer_ ? renderer_->StartBatch(kind, texture, blend, capacity) : nullptr;
}
void EngineImpl::FinishBatch(int count) {
  if (renderer_) renderer_->FinishBatch(count);
}
void EngineImpl::SetPointSize(float diameter) {
  if (renderer_) renderer_->SetPointSize(diameter);
}
void EngineImpl::Flush() {
  if (renderer_) renderer_->Flush();
}
void EngineImpl::SetClipping(int x, int y, int w, int h) {
  if (renderer_) renderer_->SetClipping(x, y, w, h);
}
void EngineImpl::SetTransform(float x, float y, float dx, float dy, float rot, float hscale,
                              float vscale) {
  if (renderer_) renderer_->SetTransform(x, y, dx, dy, rot, hscale, vscale);
}
void EngineImpl::SetTextureWrap(bool wrap) {
  if (renderer_) renderer_->SetTextureWrap(wrap);
}
void EngineImpl::SetCullMode(EngineCull mode) {
  if (renderer_) renderer_->SetCullMode(mode);
}

EngineTarget EngineImpl::TargetCreate(int width, int height, bool zbuffer) {
  // 0 is the handle returned when no renderer exists.
  return renderer_ ? renderer_->TargetCreate(width, height, zbuffer) : 0;
}
void EngineImpl::TargetFree(EngineTarget target) {
  if (renderer_) renderer_->TargetFree(target);
}
EngineTexture EngineImpl::TargetGetTexture(EngineTarget target) {
  return renderer_ ? renderer_->TargetGetTexture(target) : 0;
}
bool EngineImpl::TargetReadPixels(EngineTarget target, std::uint32_t* out) {
  // False without a renderer, and then nothing is written to out.
  return renderer_ && renderer_->TargetReadPixels(target, out);
}

EngineTexture EngineImpl::TextureCreate(int width, int height) {
  return renderer_ ? renderer_->TextureCreate(width, height) : 0;
}
EngineTexture EngineImpl::TextureLoad(const char* name, std::uint32_t size, bool mipmap) {
  return renderer_ ? renderer_->TextureLoad(name, size, mipmap) : 0;
}
void EngineImpl::TextureFree(EngineTexture texture) {
  if (renderer_) renderer_->TextureFree(texture);
}
void EngineImpl::TextureAddTwin(EngineTexture atlas, int left, int top, EngineTexture own) {
  if (renderer_) renderer_->TextureAddTwin(atlas, left, top, own);
}
int EngineImpl::TextureGetWidth(EngineTexture texture, bool original) {
  return renderer_ ? renderer_->TextureGetWidth(texture, original) : 0;
}
int EngineImpl::TextureGetHeight(EngineTexture texture, bool original) {
  return renderer_ ? renderer_->TextureGetHeight(texture, original) : 0;
}
std::uint32_t* EngineImpl::TextureLock(EngineTexture texture, bool readOnly, int left, int top,
                                       int width, int height) {
  // Null without a renderer, so callers must test the pointer before writing pixels.
  return renderer_ ? renderer_->TextureLock(texture, readOnly, left, top, width, height) : nullptr;
}
void EngineImpl::TextureUnlock(EngineTexture texture) {
  if (renderer_) renderer_->TextureUnlock(texture);
}
