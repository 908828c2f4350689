/*
 * Join walks the draws in drawing order and keeps open groups as lists linked through next_. Each
 * draw joins the newest earlier group of its state that has vertex room, unless a group between
 * them comes near it. Covers and PrimitivesMeet spend one budget, which each Join resets. Flatten
 * then lays the lists out as Order() and Groups().
 */
#include "platform/BatchJoin.h"

#include <algorithm>

namespace {

// Box tests one queue may spend before draws count as covered (a frame of sprites spends a
// few thousand), so that a queue of thousands of draws of many textures is never slow.
constexpr int kBudget = 1 << 16;

constexpr std::size_t kRoom = 1024;

}  // namespace

BatchJoin::BatchJoin() {
  boxes_.reserve(kRoom);
  next_.reserve(kRoom);
  building_.reserve(kRoom);
  order_.reserve(kRoom);
  groups_.reserve(kRoom);
}

void BatchJoin::Join(const std::vector<Draw>& draws, const EngineVertex* vertices,
                     int maxVertices) {
  draws_ = &draws;
  vertices_ = vertices;
  budget_ = kBudget;
  const int n = static_cast<int>(draws.size());
  boxes_.resize(draws.size());
  next_.assign(draws.size(), -1);
  building_.clear();
  for (int d = 0; d < n; ++d) {
    const Draw& draw = draws[d];
    boxes_[d] = BoxOf(vertices + draw.first, draw.count);
    int target = -1;
    // The search runs from the newest group back. A line draw skips the search and opens a group
    // of its own.
    for (int g = static_cast<int>(building_.size()) - 1; draw.perPrimitive != 2 && g >= 0; --g) {
      const Building& group = building_[g];
      if (draws[group.head].state == draw.state && group.vertexCount + draw.count <= maxVertices) {
        target = g;
        break;
      }
      // A same-state match is taken before this test, because its members draw in one call in
      // their order. Otherwise the search stops at a group led by a line draw, or at one with a
      // primitive near this draw, since moving past it would reorder overlapping pixels.
      if (draws[group.head].perPrimitive == 2 || Covers(group, d)) break;
    }
    if (target < 0) {
      building_.push_back({d, d, draw.count, boxes_[d]});
      continue;
    }
    Building& group = building_[target];
    next_[group.tail] = d;
    group.tail = d;
    group.vertexCount += draw.count;
    // The group's box grows to hold the new draw, so later Covers calls can rule the group out
    // with one test.
    group.box = {std::min(group.box.x0, boxes_[d].x0), std::min(group.box.y0, boxes_[d].y0),
                 std::max(group.box.x1, boxes_[d].x1), std::max(group.box.y1, boxes_[d].y1)};
  }
  Flatten();
}

BatchJoin::Box BatchJoin::BoxOf(const EngineVertex* v, int count) const {
  // The first vertex is read unconditionally, so count must be at least 1.
  Box box = {v[0].x, v[0].y, v[0].x, v[0].y};
  for (int i = 1; i < count; ++i) {
    box.x0 = std::min(box.x0, v[i].x);
    box.y0 = std::min(box.y0, v[i].y);
    box.x1 = std::max(box.x1, v[i].x);
    box.y1 = std::max(box.y1, v[i].y);
  }
  return box;
}

bool BatchJoin::Near(const Box& a, const Box& b) {
  // The tests are strict, on boxes widened by a unit. For example, {0,0,10,5} and {10.5,0,20,5}
  // are near, because 10.5 - 1 = 9.5 < 10.
  return a.x0 - 1.0f < b.x1 && b.x0 - 1.0f < a.x1 && a.y0 - 1.0f < b.y1 && b.y0 - 1.0f < a.y1;
}

bool BatchJoin::Covers(const Building& group, int d) {
  // Once the budget is spent, every test reports covered. That ends the search and leaves the draw
  // in a new group.
  if (--budget_ < 0) return true;
  if (!Near(group.box, boxes_[d])) return false;
  for (int m = group.head; m >= 0; m = next_[m]) {
    if (Near(boxes_[m], boxes_[d]) && PrimitivesMeet(m, d)) return true;
  }
  return false;
}

bool BatchJoin::PrimitivesMeet(int a, int b) {
  const Draw& da = (*draws_)[a];
  const Draw& db = (*draws_)[b];
  for (int i = 0; i < da.count; i += da.perPrimitive) {
    const Box pa = BoxOf(vertices_ + da.first + i, da.perPrimitive);
    if (!Near(pa, boxes_[b])) continue;
    for (int j = 0; j < db.count; j += db.perPrimitive) {
      if (--budget_ < 0 || Near(pa, BoxOf(vertices_ + db.first + j, db.perPrimitive))) return true;
    }
  }
  return false;
}

void BatchJoin::Flatten() {
  order_.clear();
  groups_.clear();
  for (const Building& group : building_) {
    // firstDraw is where this group's run starts within order_.
    Group out = {static_cast<int>(order_.size()), 0, group.vertexCount};
    for (int d = group.head; d >= 0; d = next_[d]) {
      order_.push_back(d);
      ++out.drawCount;
    }
    groups_.push_back(out);
  }
}
