// Every level key of the sample, started as its command line starts it, measured at rest by
// the layout writer (tests/support/SceneLayoutCheck.h, CheckLevelAtRest): each kitchen with
// its first order's card open, then with a lower order's card open, then (where customers
// bring power-ups) with a power-up taken, its badge in the HUD; each duel with its two
// special orders' cards open; each bonus room once its count-down is over. At rest means the
// level plays, no window is over it, the queue does not slide, the cook stands idle and
// nothing changed for a second; cards sliding in may pass over each other. The layout marks
// the cook's figure, which only the field knows; in a kitchen every floor cell its level blocks
// (but the back row's, the counter's in the backdrop) lies under a floor thing or the cook's
// table. Every rule must have measured what the level shows: in a kitchen a card, a floor
// thing, a step tab, a HUD piece, the cook and a blocked cell; in a room its texts and
// sprites. One case a stage, in parallel; with PANMASTER_SHOTS the measured
// layouts are kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/engine/scene/SceneLayout.h"
#include "game/data/LevelsData.h"
#include "game/kitchen/cook/CPers.h"
#include "game/kitchen/cook/FloorQuad.h"
#include "game/kitchen/fields/CGameField.h"
#include "game/kitchen/orders/CReceptPanel.h"
#include "game/kitchen/orders/CZacaz.h"
#include "tests/game/screens/LevelScreenTest.h"
#include "tests/support/SceneLayoutCheck.h"
#include "tools/content/SampleContent.h"

namespace {

using pm::test::LevelScreenTest;

// Frames of 50 ms. A level is measured by kDeadline or fails; a state holds kSettle frames
// before it counts as at rest (a card's fade, the lamps' and bars' glides).
constexpr int kSettle = 20, kDeadline = 1400;
// A power-up's banner shows for a second and a half over the kitchen.
constexpr int kBannerSettle = 50;
// A bonus room rests once its count-down and panels are in: this long into its play, in ms.
constexpr float kRoomRest = 3000.0f;

// The replay's sections: every tip's window closed with Enter, the last stage's opening
// pages turned, every other level's opening window (and a second one, the bonus rooms')
// clicked away.
const char* const kWindows = R"(on Create screen "HintScreen"
+30 keydown 0x0D
+31 keyup 0x0D
on LEVEL START stage7_1
+98 move 490 364
+100 buttondown 1
+101 buttonup 1
+198 move 490 364
+200 buttondown 1
+201 buttonup 1
+298 move 490 364
+300 buttondown 1
+301 buttonup 1
+398 move 490 364
+400 buttondown 1
+401 buttonup 1
+498 move 310 364
+500 buttondown 1
+501 buttonup 1
+520 move 790 300
on LEVEL START
+78 move 400 332
+80 buttondown 1
+81 buttonup 1
+98 move 380 382
+100 buttondown 1
+101 buttonup 1
+128 move 400 332
+130 buttondown 1
+131 buttonup 1
+148 move 380 382
+150 buttondown 1
+151 buttonup 1
+160 move 790 300
)";
// A named bonus room is measured in the program itself, started by its key, this many
// frames into its level: its count-down is over and its panels are in.
constexpr int kRoomFrame = 300;

// The sample's levels, as the program loads them.
const std::unordered_map<std::string, LevelDescription>& SampleLevels() {
  static const LevelsData levels = MakeSampleLevelsData();
  return levels.LevelTable;
}

enum class Kind { Kitchen, Duel, Room };

Kind KindOf(const LevelDescription& level) {
  const auto& orders = level.Orders;
  if (std::any_of(orders.begin(), orders.end(),
                  [](const LevelOrderRecord& order) { return order.OrderType == 101; }))
    return Kind::Duel;
  return level.IsKitchenLevel() ? Kind::Kitchen : Kind::Room;
}

// What each measure of a level must have shown its rules: in a kitchen a card, a floor
// thing, a step tab, a HUD piece, the cook and a blocked cell; in a room its sprites and
// texts (a place-in room's panels show pictures only). A fault names each kind measured none
// of.
void ExpectMeasured(const std::string& where, const LevelDescription& level,
                    const pm::test::AtRestCounts& counts, std::vector<std::string>* faults) {
  using Measured = std::vector<std::pair<const char*, int>>;
  const Measured kitchen = {{"card", counts.cards},
                            {"floor thing", counts.floorThings},
                            {"step tab", counts.tabs},
                            {"HUD piece", counts.hud},
                            {"piece of the cook", counts.cook},
                            {"blocked cell", counts.blocked}};
  Measured room = {{"sprite on the screen", counts.sprites}};
  if (level.SceneAnimationName != "levels.bonus_place_in") room.push_back({"text", counts.texts});
  for (const auto& [what, measured] : KindOf(level) == Kind::Room ? room : kitchen)
    if (measured == 0) faults->push_back(where + ": no " + std::string(what) + " was measured");
}

// The floor cells a kitchen level blocks, each where the screen shows it: the floor between
// its corner (a, b) and (a + 1, b + 1), as a thing on the floor covers its cells. Not the
// back row, the counter's, which the kitchen's backdrop draws.
std::vector<pm::test::BlockedCell> BlockedCells(const LevelDescription& level) {
  const auto corners = level.FloorCorners();
  const FloorQuad floor{corners[0], corners[1], corners[2], corners[3]};
  std::vector<pm::test::BlockedCell> cells;
  for (int a = 0; a < LevelDescription::GridSize; ++a)
    for (int b = 1; b < LevelDescription::GridSize; ++b) {
      if (!level.IsBlocked(a, b)) continue;
      pm::test::BlockedCell cell{a, b, {800, 600, 0, 0}};
      for (int across : {a, a + 1})
        for (int depth : {b, b + 1}) {
          const GF::TPoint<float> p =
              FloorCellToPoint(floor, static_cast<float>(across), static_cast<float>(depth));
          cell.rect.left = std::min(cell.rect.left, static_cast<int>(std::floor(p.x)));
          cell.rect.top = std::min(cell.rect.top, static_cast<int>(std::floor(p.y)));
          cell.rect.right = std::max(cell.rect.right, static_cast<int>(std::ceil(p.x)));
          cell.rect.bottom = std::max(cell.rect.bottom, static_cast<int>(std::ceil(p.y)));
        }
      cells.push_back(cell);
    }
  return cells;
}

// What a level is measured at. The first level's next customer waits for an empty queue
// (CGameField): it never shows a lower card. A kitchen whose customers bring power-ups is
// measured once more with one taken, its badge in the HUD's row.
std::vector<std::string> StepsOf(const std::string& key) {
  const LevelDescription& level = SampleLevels().at(key);
  switch (KindOf(level)) {
    case Kind::Kitchen:
      if (key == "stage1_1") return {"first"};
      if (!level.BonusEntries.empty()) return {"first", "lower", "powerup"};
      return {"first", "lower"};
    case Kind::Duel:
      return {"duel"};
    case Kind::Room:
      break;
  }
  return {"room"};
}

// One level's walk: what it measures next, in order, and how long the screen has rested.
class LevelWalk {
 public:
  LevelWalk(const std::string& key, const std::filesystem::path& folder,
            std::vector<std::string>* faults)
      : m_key(key),
        m_level(SampleLevels().at(key)),
        m_folder(folder),
        m_faults(faults),
        m_steps(StepsOf(key)) {}

  // One frame: measures the next step once its state has rested; true when all are done.
  bool Look(int frame) {
    const auto screen = GF::HGENS::GetGameManager()->TopScreen();
    auto* game = dynamic_cast<CGameScreen*>(screen.Get());
    CGameFieldBase* field = game ? game->GetField().Get() : nullptr;
    m_field = field;
    const std::string state = field ? State(*field) : std::string();
    if (state.empty() || state != m_state) {
      m_state = state;
      m_since = frame;
      return false;
    }
    if (frame - m_since < (m_steps.front() == "powerup" ? kBannerSettle : kSettle)) return false;
    Measure();
    m_steps.erase(m_steps.begin());
    m_state.clear();
    return m_steps.empty();
  }

  std::string Missing() const {
    return m_steps.empty() ? std::string() : m_key + ": never at rest for \"" + m_steps[0] + "\"";
  }
  int Measured() const { return m_measured; }

 private:
  // What the screen shows of the step, the same from frame to frame while it rests; empty
  // while it is not there yet.
  std::string State(CGameFieldBase& field) {
    const std::string& step = m_steps.front();
    if (field.GetLevelTime() <= 0.0f) return {};
    const auto cook = field.GetPers();
    if (cook && !cook->IsIdle()) return {};
    if (step == "room") return field.GetLevelTime() >= kRoomRest ? "room" : std::string();
    CReceptPanel& panel = *field.GetReceptPanel();
    const auto& orders = panel.GetOrders();
    if (panel.IsSliding()) return {};
    if (step == "duel") {
      const long open = std::count_if(orders.begin(), orders.end(), [](const auto& order) {
        return order->IsOpened() && (order->GetType() == 101 || order->GetType() == 102);
      });
      return open == 2 ? "duel" : std::string();
    }
    if (step == "powerup") return PowerUpState(field, orders);
    const auto selected = panel.GetSelectedOrder();
    if (step == "first")
      return selected && selected == panel.GetFirstOrder() && selected->IsOpened()
                 ? "first " + std::to_string(orders.size())
                 : std::string();
    // A lower card: the second order's, opened as a click on its bubble opens it.
    if (orders.size() < 2) return {};
    const auto second = *std::next(orders.begin());
    if (selected != second) {
      panel.SelectOrder(second);
      return {};
    }
    return second->IsOpened() ? "lower " + std::to_string(orders.size()) : std::string();
  }

  // An order's power-up taken as serving it hands it over: its icon glides into the HUD's
  // row, where it rests once its banner has gone.
  std::string PowerUpState(CGameFieldBase& field, const std::list<GF::THolder<CZacaz>>& orders) {
    if (!m_powerUp) {
      for (const auto& order : orders) {
        if (order->GetBonusIcons().empty()) continue;
        order->GiveBonuses();
        m_powerUp = true;
        break;
      }
      return {};
    }
    const CBonusIconRow& row = field.GetBonusRow();
    return row.running || row.icons.empty() ? std::string() : "powerup";
  }

  void Measure() {
    const std::string name = m_key + "_" + m_steps.front();
    const std::filesystem::path file = m_folder / (name + ".txt");
    GF::HGENS::LayoutMarks marks;
    if (const auto cook = m_field->GetPers())
      marks.emplace_back(cook->GetAnimation().Get(), "cook");
    EXPECT_TRUE(GF::HGENS::WriteMarkedSceneLayout(file.string().c_str(), marks)) << file;
    const pm::test::SceneLayout layout = pm::test::ReadSceneLayout(file, m_faults);
    const bool room = KindOf(m_level) == Kind::Room;
    ExpectMeasured(name, m_level,
                   pm::test::CheckLevelAtRest(
                       layout, name, !m_level.Orders.empty(), m_faults,
                       room ? std::vector<pm::test::BlockedCell>() : BlockedCells(m_level)),
                   m_faults);
    ++m_measured;
  }

  std::string m_key;
  const LevelDescription& m_level;
  std::filesystem::path m_folder;
  std::vector<std::string>* m_faults;
  std::vector<std::string> m_steps;
  std::string m_state;
  int m_since = 0;
  int m_measured = 0;
  CGameFieldBase* m_field = nullptr;  // the one shown at the frame looked at
  bool m_powerUp = false;
};

// The level keys of a stage ("stage3_1", ...), or with "bonus" the bonus rooms the map's
// developer keys play, and "duel" stage 1's duel.
std::vector<std::string> KeysOf(const std::string& group) {
  std::vector<std::string> keys;
  for (const auto& [key, level] : SampleLevels())
    if (key.starts_with(group + "_") || (group == "bonus" && key.starts_with("bonus_")) ||
        (group == "stage1" && key == "stage1_duel"))
      keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// A named bonus room, played from its key on the program's command line (the rooms under
// the stages' keys are measured in the walk), measured once at rest: the number measured.
int MeasureInProgram(const std::string& key, const std::filesystem::path& folder,
                     std::vector<std::string>* faults) {
  const std::filesystem::path run = folder / key;
  std::filesystem::create_directories(run);
  const std::string script = "step 50\nframes " + std::to_string(kRoomFrame + 20) + "\n" +
                             kWindows + "+" + std::to_string(kRoomFrame) + " layout " +
                             (run / "room_").string() + "\n";
  const pm::test::ProgramRun program = pm::test::RunProgram(run, script, key);
  EXPECT_EQ(program.status, 0) << run;
  int measured = 0;
  pm::test::SceneLayout layout;
  std::filesystem::path file;
  for (const std::string& line : program.log) {
    if (!pm::test::ReadLoggedLayout(line, &layout, &file, faults)) continue;
    const LevelDescription& level = SampleLevels().at(key);
    ExpectMeasured(key + "_room", level,
                   pm::test::CheckLevelAtRest(layout, key + "_room", !level.Orders.empty(), faults),
                   faults);
    ++measured;
  }
  return measured;
}

class LevelsAtRestE2ETest : public LevelScreenTest,
                            public testing::WithParamInterface<const char*> {};

TEST_P(LevelsAtRestE2ETest, EveryLevelAtRestKeepsTheFloorTheScreenAndTheHudClear) {
  const std::string group = GetParam();
  const std::filesystem::path folder = ShotFolder(("levels_at_rest_" + group).c_str());
  std::vector<std::string> faults;
  int measured = 0, expected = 0;
  for (const std::string& key : KeysOf(group)) {
    SCOPED_TRACE(key);
    LevelWalk walk(key, folder, &faults);
    expected += static_cast<int>(StepsOf(key).size());
    if (group == "bonus") {
      measured += MeasureInProgram(key, folder, &faults);
      continue;
    }
    RunLevel(key, "draw shots\nstep 50\nframes " + std::to_string(kDeadline) + "\n" + kWindows,
             [&walk](int frame) {
               if (walk.Look(frame)) GF::HGENS::GetGameManager()->DestroyAllScreens();
             });
    if (!walk.Missing().empty()) faults.push_back(walk.Missing());
    measured += walk.Measured();
  }
  pm::test::ExpectNothingMissing(log);
  EXPECT_GT(expected, 0) << group;
  EXPECT_EQ(measured, expected);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << pm::test::Listed(faults);
}

INSTANTIATE_TEST_SUITE_P(Sample, LevelsAtRestE2ETest,
                         testing::Values("stage1", "stage2", "stage3", "stage4", "stage5", "stage6",
                                         "stage7", "bonus"));

}  // namespace
