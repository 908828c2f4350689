/*
 * Checks CDeformGrid without a texture, on small key tables built in place: how UpdateNodes
 * interpolates node places between keys and scales them, where it stops, how SetColor shades nodes
 * from the centre out, what a zero period draws, and which tables SetGrid refuses. Frame builds a
 * key whose nodes sit on a 10-unit lattice, shifted or not, and Node reads one node back from the
 * mesh. Each test calls SetGrid before UpdateNodes or Render, and the fixture's RenderSession must
 * be initiated first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "framework/engine/resources/CResourceCache.h"
#include "game/screens/map/CDeformGrid.h"
#include "tests/support/RenderSession.h"

namespace {

using Place = std::function<GF::TPoint<float>(int column, int row)>;

// A key frame of columns x rows nodes, node (i, j) placed by `place`.
GridKeyFrame Frame(int columns, int rows, float time, const Place& place) {
  // Rows is indexed column first, as Rows[i][j], so each inner vector holds the nodes of one
  // column.
  GridKeyFrame frame{columns, rows, time, {}};
  for (int i = 0; i < columns; ++i) {
    frame.Rows.emplace_back();
    for (int j = 0; j < rows; ++j) frame.Rows.back().push_back(place(i, j));
  }
  return frame;
}

// Node (i, j) sits at (10i, 10j); node (2, 1), for example, sits at (20, 10).
Place Flat() {
  return [](int i, int j) { return GF::TPoint<float>(i * 10.0f, j * 10.0f); };
}

// Every node shifted by (dx, dy) from its flat place.
Place Shifted(float dx, float dy) {
  return [dx, dy](int i, int j) { return GF::TPoint<float>(i * 10.0f + dx, j * 10.0f + dy); };
}

class CDeformGridTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.IsInitiated()); }
  void TearDown() override { GF::HGENS::CResourceCache::ReleaseInstance(); }

  // Reads node (i, j)'s place back from the mesh, so the checks see what UpdateNodes wrote there.
  GF::TPoint<float> Node(int i, int j) const {
    GF::TPoint<float> p;
    grid->GetMesh()->GetDisplacement(i, j, &p.x, &p.y, 1);
    return p;
  }

  pm::test::RenderSession session;
  // A new grid for each test, with no mesh until SetGrid succeeds.
  GF::THolder<CDeformGrid> grid = CDeformGrid::Create();
};

TEST_F(CDeformGridTest, SettlesOnTheLastPoseOncePeriodHasPassed) {
  const GridAnimation table{"map", {Frame(3, 2, 0.0f, Flat()), Frame(3, 2, 1.0f, Shifted(8, -4))}};
  grid->SetGrid("no_texture", 5.0f, &table);
  // The displacement is scaled per axis: x doubles and y halves.
  grid->SetDisplacementScale(2.0f, 0.5f);
  ASSERT_NE(grid->GetMesh(), nullptr);
  EXPECT_EQ(grid->GetMesh()->GetCols(), 3);
  EXPECT_EQ(grid->GetMesh()->GetRows(), 2);
  // Node (2, 1) goes from (20, 10) to (28, 6). Half way it is at (24, 8), which scales to (48, 4).
  // With period 5, 0.0025 takes the table to time 0.5, and the next 0.0025 takes it to 1.0.
  grid->UpdateNodes(0.0025f);  // half way
  EXPECT_NEAR(Node(2, 1).x, 48.0f, 1e-3f);
  EXPECT_NEAR(Node(2, 1).y, 4.0f, 1e-3f);
  grid->UpdateNodes(0.0025f);
  EXPECT_EQ(Node(2, 1), GF::TPoint<float>(56.0f, 3.0f));
  // Past the last key the grid holds its pose, (28, 6) scaled to (56, 3), and does not wrap back
  // to the first key.
  for (int frame = 0; frame < 3; ++frame) {  // no restart
    grid->UpdateNodes(0.02f);
    EXPECT_EQ(Node(2, 1), GF::TPoint<float>(56.0f, 3.0f));
  }
}

TEST_F(CDeformGridTest, TimeOnAKeyEndsTheSegmentBeforeIt) {
  // Two keys at 0.5: t = 0.5 is the end of the segment from 0.0, so the first of them.
  const GridAnimation table{"map",
                            {Frame(2, 2, 0.0f, Flat()), Frame(2, 2, 0.5f, Shifted(6, 0)),
                             Frame(2, 2, 0.5f, Shifted(0, 9)), Frame(2, 2, 1.0f, Flat())}};
  grid->SetGrid("no_texture", 1000.0f, &table);
  grid->UpdateNodes(0.5f);
  // Node (1, 1) sits flat at (10, 10), and the first 0.5 key shifts it by (6, 0).
  EXPECT_EQ(Node(1, 1), GF::TPoint<float>(16.0f, 10.0f));
  grid->UpdateNodes(0.25f);  // half way from the second 0.5 key back to flat
  // Time is now 0.75, half way from the second 0.5 key's (10, 19) to the flat (10, 10).
  EXPECT_EQ(Node(1, 1), GF::TPoint<float>(10.0f, 14.5f));
}

TEST_F(CDeformGridTest, ShadesFromWhiteInTheMiddleToTheTintAtTheCorners) {
  struct Case {
    int size, i, j;
    std::uint32_t color;
  } cases[] = {
      {8, 4, 4, 0xFFFFFFFF},  // the integer middle
      {8, 0, 0, 0xFF775555},  // w = sqrt(32) / sqrt(32)
      {9, 0, 0, 0xFF856666},  // w = sqrt(32) / sqrt(40): 81 / 4 counts as 20
  };
  // Each case loads a square flat table of its own size, so the centre and the corner distance
  // depend on size. The colour is checked only after an update.
  for (const Case& c : cases) {
    const GridAnimation table{"map", {Frame(c.size, c.size, 0.0f, Flat())}};
    grid->SetGrid("no_texture", 5.0f, &table);
    grid->SetColor(0xFF775555);
    grid->UpdateNodes(0.001f);
    EXPECT_EQ(grid->GetMesh()->GetColor(c.i, c.j), c.color) << c.size << " " << c.i;
  }
}

TEST_F(CDeformGridTest, WhiteLeavesTheNodeColoursAlone) {
  const GridAnimation table{"map", {Frame(4, 4, 0.0f, Flat())}};
  grid->SetGrid("no_texture", 5.0f, &table);
  // No tint was set, and a colour written straight to the mesh survives the update.
  grid->GetMesh()->SetColor(0, 0, 0x12345678);
  grid->UpdateNodes(0.001f);
  EXPECT_EQ(grid->GetMesh()->GetColor(0, 0), 0x12345678u);
}

TEST_F(CDeformGridTest, PeriodZeroDrawsNothingAndKeepsShown) {
  const GridAnimation table{"map", {Frame(2, 2, 0.0f, Flat())}};
  const EngineTexture texture = session.MakeTexture(1, 1, {0xFFFF0000});
  for (float period : {0.0f, 5.0f}) {
    grid->SetGrid("no_texture", period, &table);
    grid->GetMesh()->SetTexture(texture);
    grid->GetMesh()->SetTextureRect(0, 0, 1, 1);
    const auto pixels = session.Draw(16, 16, [&] { grid->Render(); });
    // With period 0 pixel (5, 5) stays 0xFF000000, so nothing is drawn. With period 5 the single
    // red texel covers it. In both cases IsShown stays true.
    EXPECT_EQ(pixels[5 * 16 + 5], period == 0.0f ? 0xFF000000u : 0xFFFF0000u) << period;
    EXPECT_TRUE(grid->IsShown());
  }
  session.engine().TextureFree(texture);
}

TEST_F(CDeformGridTest, ShortTablesAreRefused) {
  // Refused here: a single column, a single row, a later key with a column missing, a later key
  // with a row missing, no keys at all, and a null table.
  const GridAnimation narrow{"narrow", {Frame(1, 6, 0.0f, Flat())}};
  const GridAnimation flat{"flat", {Frame(10, 1, 0.0f, Flat())}};
  GridAnimation fewColumns{"few_columns", {Frame(3, 3, 0.0f, Flat()), Frame(3, 3, 1.0f, Flat())}};
  fewColumns.KeyFrames[1].Rows.pop_back();
  GridAnimation fewRows{"few_rows", {Frame(3, 3, 0.0f, Flat()), Frame(3, 3, 1.0f, Flat())}};
  fewRows.KeyFrames[1].Rows[2].pop_back();
  const GridAnimation empty{"empty", {}};
  const GridAnimation usable{"usable", {Frame(2, 2, 0.0f, Flat())}};
  const GridAnimation* tables[] = {&narrow, &flat, &fewColumns, &fewRows, &empty, nullptr};
  for (const GridAnimation* table : tables) {
    // A usable table first, so each refusal has to clear a mesh that exists.
    grid->SetGrid("no_texture", 5.0f, &usable);
    ASSERT_NE(grid->GetMesh(), nullptr);
    session.ClearLog();
    grid->SetGrid("no_texture", 5.0f, table);
    const std::string name = table ? table->Name : "";
    EXPECT_EQ(grid->GetMesh(), nullptr) << name;
    EXPECT_EQ(session.LogLines().size(), 1u) << name;
    // The single log line quotes the table's name; the null table counts with the empty name, so
    // it matches "".
    EXPECT_NE(session.LogLines().front().find("\"" + name + "\""), std::string::npos);
    // Updating and rendering must still be callable once the grid has no mesh.
    grid->UpdateNodes(1.0f);
    grid->Render();
  }
}

}  // namespace
