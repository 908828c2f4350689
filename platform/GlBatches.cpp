#include <algorithm>

#include "platform/GlRendererImpl.h"

namespace {

// The alpha bytes of the vertices' colours, ANDed: all 255.
bool ColorsOpaque(const EngineVertex* v, int count) {
  std::uint32_t all = 0xFF000000;
  for (int i = 0; i < count; ++i) all &= v[i].col;
  return all >> 24 == 0xFF;
}

}  // namespace

void GlRenderer::Impl::ApplyBlend(int mode) {
  if (mode == appliedBlend) return;
  appliedBlend = mode;
  glBlendFunc(GL_SRC_ALPHA, (mode & BLEND_ALPHABLEND) ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
  glUseProgram(programs[(mode & BLEND_COLORADD) ? 1 : 0].id);
}

// An opaque picture at full alpha replaces what is under it, so blending would only cost
// the rasteriser a read of every pixel.
void GlRenderer::Impl::ApplyBlending(bool on) {
  if (on == blending) return;
  blending = on;
  if (on) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
}

// Ends the open batch: its vertices become one queued draw.
void GlRenderer::Impl::CloseBatch() {
  if (vertexCount > batchStart) {
    commands.push_back({prim, blend, opaque, batchStart, vertexCount - batchStart,
                        static_cast<int>(commandSlots.size()), slotCount});
    commandSlots.insert(commandSlots.end(), slots, slots + slotCount);
  }
  batchStart = vertexCount;
  slotCount = 0;
}

// Draws everything queued. Called before any change of GL state that queued draws must
// not see, and before anything reads or frees what they draw with or into.
void GlRenderer::Impl::Flush() {
  CloseBatch();
  if (Drawing()) {
    if (!commands.empty()) Submit();
  } else {
    commands.clear();
    commandSlots.clear();
  }
  vertexCount = batchStart = 0;
}

// One upload for all queued draws; new storage each time, since rewriting storage that a
// draw still reads would wait for the GPU.
void GlRenderer::Impl::Submit() {
  JoinCommands();
  glBufferData(GL_ARRAY_BUFFER, sizeof(EngineVertex) * vertexCount, joined.data(), GL_STREAM_DRAW);
  ++stats.uploads;
  if (pixelQuery) glBeginQuery(GL_SAMPLES_PASSED, pixelQuery);
  int first = 0;
  for (const BatchJoin::Group& g : join.Groups()) {
    const Command& c = commands[join.Order()[g.firstDraw]];
    for (int i = 0; i < c.slotCount; ++i) {
      const GLuint id = commandSlots[c.slotFirst + i]->id;
      if (boundTexture[i] != id) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, id);
        boundTexture[i] = id;
      }
    }
    ApplyBlend(c.blend);
    ApplyBlending(!c.opaque);
    Draw(c.prim, first, g.vertexCount);
    first += g.vertexCount;
  }
  if (pixelQuery) {
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 pixels = 0;
    glGetQueryObjectui64v(pixelQuery, GL_QUERY_RESULT, &pixels);
    stats.pixels += pixels;
  }
  commands.clear();
  commandSlots.clear();
}

void GlRenderer::Impl::Draw(Prim kind, int first, int count) {
  switch (kind) {
    case Prim::Quads:
      glDrawElementsBaseVertex(GL_TRIANGLES, count / 4 * 6, GL_UNSIGNED_SHORT, nullptr, first);
      stats.primitives += count / 4;
      stats.quads += count / 4;
      break;
    case Prim::Triangles:
      glDrawArrays(GL_TRIANGLES, first, count);
      stats.primitives += count / 3;
      break;
    case Prim::Lines:
      glDrawArrays(GL_LINES, first, count);
      stats.primitives += count / 2;
      break;
  }
  ++stats.drawCalls;
}

// Joins the queued commands into as few draws as their overlaps allow and copies their
// vertices into `joined` in the order drawn.
void GlRenderer::Impl::JoinCommands() {
  draws.clear();
  states.clear();
  for (const Command& c : commands) {
    const int perPrimitive = c.prim == Prim::Quads ? 4 : c.prim == Prim::Triangles ? 3 : 2;
    draws.push_back({c.first, c.count, perPrimitive, StateOf(c)});
  }
  join.Join(draws, vertices.data(), kBatchVertices);
  int at = 0;
  for (const int d : join.Order()) {
    std::copy_n(vertices.begin() + draws[d].first, draws[d].count, joined.begin() + at);
    at += draws[d].count;
  }
}

// A number shared by the queued commands that may share a draw call.
int GlRenderer::Impl::StateOf(const Command& c) {
  const auto same = [&](const Command& o) {
    return o.prim == c.prim && o.blend == c.blend && o.opaque == c.opaque &&
           o.slotCount == c.slotCount &&
           std::equal(commandSlots.begin() + o.slotFirst,
                      commandSlots.begin() + o.slotFirst + o.slotCount,
                      commandSlots.begin() + c.slotFirst);
  };
  const auto it =
      std::find_if(states.begin(), states.end(), [&](int s) { return same(commands[s]); });
  if (it != states.end()) return static_cast<int>(it - states.begin());
  states.push_back(static_cast<int>(&c - commands.data()));
  return static_cast<int>(states.size()) - 1;
}

// The texture's slot in the batch, adding it when there is room; -1 when the batch is full.
int GlRenderer::Impl::SlotOf(GlTexture* t) {
  for (int i = slotCount - 1; i >= 0; --i) {
    if (slots[i] == t) return i;
  }
  if (slotCount == slotLimit) return -1;
  slots[slotCount] = t;
  return slotCount++;
}

// Room for `count` more vertices of this kind, texture and blend; starts a new batch when
// the open one can't take them. `colors`, when given, are the vertices' own: with an
// opaque texture and full alpha under alpha blending they draw without blending. Returns
// the slot the vertices must carry, or -1 for a texture that can't be drawn.
float GlRenderer::Impl::Reserve(Prim kind, EngineTexture handle, int mode, int count,
                                const EngineVertex* colors) {
  GlTexture* t = DrawTexture(handle);
  if (!t) return -1.0f;
  const bool solid =
      colors && t->opaque && (mode & BLEND_ALPHABLEND) && ColorsOpaque(colors, count);
  if (vertexCount + count > kQueueVertices) Flush();
  if (kind != prim || mode != blend || solid != opaque ||
      vertexCount - batchStart + count > kBatchVertices) {
    CloseBatch();
    prim = kind;
    blend = mode;
    opaque = solid;
  }
  int slot = SlotOf(t);
  if (slot < 0) {
    CloseBatch();
    slot = SlotOf(t);
  }
  return static_cast<float>(slot);
}

void GlRenderer::Impl::Append(const EngineVertex* v, int count, float slot) {
  EngineVertex* out = vertices.data() + vertexCount;
  for (int i = 0; i < count; ++i) {
    out[i] = v[i];
    out[i].z = slot;
  }
  vertexCount += count;
}
