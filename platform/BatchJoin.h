#pragma once

#include <vector>

#include "platform/Engine.h"

// Queued draws joined into fewer. A draw moves back to the last earlier one of its state
// (texture, blend, primitive) when nothing drawn between them comes near any of its
// primitives: every pixel then still sees the primitives that cover it in the order they
// came, so the picture stays the same to the bit while a screen whose sprites take turns
// between a few textures draws in few calls.
//
// Nearness is judged on the primitives' bounding boxes widened by a unit, which holds for
// any transform the queue is drawn with; lines are never moved and stop any move across
// them. The work is bounded: past a budget of box tests a draw is taken as covered.
class BatchJoin {
 public:
  struct Draw {
    int first = 0;  // vertices
    int count = 0;
    int perPrimitive = 4;  // 4 quads, 3 triangles, 2 lines
    int state = 0;         // draws of one state may share a call
  };
  // A run of Order() drawn in one call.
  struct Group {
    int firstDraw = 0;
    int drawCount = 0;
    int vertexCount = 0;
  };

  // Room for the draws of a busy frame, made once, so that a frame that queues more than
  // any before allocates nothing.
  BatchJoin();

  // Joins `draws` (in their drawing order, over `vertices`) into groups of at most
  // maxVertices vertices.
  void Join(const std::vector<Draw>& draws, const EngineVertex* vertices, int maxVertices);
  // The draws' indices in their new order, and the calls they make.
  const std::vector<int>& Order() const { return order_; }
  const std::vector<Group>& Groups() const { return groups_; }

 private:
  struct Box {
    float x0, y0, x1, y1;
  };
  struct Building {
    int head, tail;  // draws, linked through next_
    int vertexCount;
    Box box;
  };

  Box BoxOf(const EngineVertex* v, int count) const;
  static bool Near(const Box& a, const Box& b);
  // Whether a primitive of a draw in `group` comes near one of draw d.
  bool Covers(const Building& group, int d);
  bool PrimitivesMeet(int a, int b);
  void Flatten();

  const std::vector<Draw>* draws_ = nullptr;
  const EngineVertex* vertices_ = nullptr;
  std::vector<Box> boxes_;  // per draw
  std::vector<int> next_;   // per draw: the next in its group, -1 at the end
  std::vector<Building> building_;
  std::vector<int> order_;
  std::vector<Group> groups_;
  int budget_ = 0;
};
