// Which queued draws join: each case lists draws (a box of one primitive, or a line, and a
// state) in drawing order and the calls they become, as the draws' indices in call order.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/BatchJoin.h"

namespace {

struct Item {
  float x0, y0, x1, y1;
  int state;
  bool line = false;
};

struct Case {
  std::string name;
  std::vector<Item> items;
  std::vector<std::vector<int>> calls;
  int maxVertices = 1000;
};

const Case kCases[] = {
    {"apart, taking turns", {{0, 0, 4, 4, 0}, {8, 0, 12, 4, 1}, {16, 0, 20, 4, 0}}, {{0, 2}, {1}}},
    {"over what it overlaps",
     {{0, 0, 8, 8, 0}, {4, 4, 12, 12, 1}, {6, 6, 10, 10, 0}},
     {{0}, {1}, {2}}},
    // A unit's gap is no gap: rounding may close it.
    {"next to what is between",
     {{0, 0, 4, 4, 0}, {4.5f, 0, 8, 4, 1}, {8.5f, 0, 12, 4, 0}},
     {{0}, {1}, {2}}},
    {"past several apart",
     {{0, 0, 4, 4, 0}, {8, 0, 12, 4, 1}, {16, 0, 20, 4, 2}, {24, 0, 28, 4, 0}, {32, 0, 36, 4, 1}},
     {{0, 3}, {1, 4}, {2}}},
    // The latest draw of its state it can reach, not an earlier one.
    {"to the latest of its state",
     {{0, 0, 4, 4, 0}, {0, 0, 4, 4, 1}, {0, 0, 4, 4, 0}, {8, 0, 12, 4, 1}, {16, 0, 20, 4, 0}},
     {{0}, {1, 3}, {2, 4}}},
    {"never across a line",
     {{0, 0, 4, 4, 0}, {40, 40, 41, 41, 1, true}, {16, 0, 20, 4, 0}},
     {{0}, {1}, {2}}},
    {"lines stay where they are",
     {{0, 0, 4, 4, 1, true}, {8, 0, 12, 4, 0}, {16, 0, 20, 4, 1, true}},
     {{0}, {1}, {2}}},
    // A full call takes no more.
    {"not into a full call",
     {{0, 0, 4, 4, 0}, {8, 0, 12, 4, 1}, {16, 0, 20, 4, 0}},
     {{0}, {1}, {2}},
     4},
};

class BatchJoinTest : public ::testing::TestWithParam<Case> {};

TEST_P(BatchJoinTest, DrawsJoinOnlyWhereNothingBetweenMeetsThem) {
  const Case& c = GetParam();
  std::vector<EngineVertex> vertices;
  std::vector<BatchJoin::Draw> draws;
  for (const Item& item : c.items) {
    const int first = static_cast<int>(vertices.size());
    if (item.line) {
      vertices.push_back({item.x0, item.y0, 0, 0, 0, 0});
      vertices.push_back({item.x1, item.y1, 0, 0, 0, 0});
      draws.push_back({first, 2, 2, item.state + 100});
      continue;
    }
    for (const auto& [x, y] : {std::pair{item.x0, item.y0}, std::pair{item.x1, item.y0},
                               std::pair{item.x1, item.y1}, std::pair{item.x0, item.y1}})
      vertices.push_back({x, y, 0, 0, 0, 0});
    draws.push_back({first, 4, 4, item.state});
  }
  BatchJoin join;
  join.Join(draws, vertices.data(), c.maxVertices);
  std::vector<std::vector<int>> calls;
  for (const BatchJoin::Group& g : join.Groups()) {
    calls.emplace_back(join.Order().begin() + g.firstDraw,
                       join.Order().begin() + g.firstDraw + g.drawCount);
    int vertexCount = 0;
    for (int d : calls.back()) vertexCount += draws[d].count;
    EXPECT_EQ(g.vertexCount, vertexCount);
  }
  EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchJoinTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// A queue of many draws of many textures, all apart, costs a bounded number of box tests:
// past the budget the rest stay where they are, in order.
TEST(BatchJoinBudgetTest, AHugeQueueStillJoinsSomeAndKeepsItsOrder) {
  constexpr int kDraws = 20000;
  std::vector<EngineVertex> vertices;
  std::vector<BatchJoin::Draw> draws;
  for (int i = 0; i < kDraws; ++i) {
    const float x = static_cast<float>(i % 200) * 4, y = static_cast<float>(i / 200) * 4;
    for (const auto& [vx, vy] :
         {std::pair{x, y}, std::pair{x + 2, y}, std::pair{x + 2, y + 2}, std::pair{x, y + 2}})
      vertices.push_back({vx, vy, 0, 0, 0, 0});
    draws.push_back({i * 4, 4, 4, i % 100});
  }
  BatchJoin join;
  join.Join(draws, vertices.data(), 1 << 16);
  EXPECT_LT(join.Groups().size(), static_cast<std::size_t>(kDraws));
  EXPECT_GT(join.Groups().size(), static_cast<std::size_t>(kDraws) / 2);
  ASSERT_EQ(join.Order().size(), static_cast<std::size_t>(kDraws));
}

}  // namespace
