// Every recipe of the sample on its order's card, where the order panel puts it in the
// kitchen host (stage1_1) on the real engine headless: the order comes, opens, and its items
// are done one by one; after each the card is measured by the program's layout writer. Every
// dish name stands in its bubble, each text inside its box with nothing drawn over it but a
// row's stroke (IsRowStroke), and
// the card shows every row still to do above the Serve button, each step's items under its
// tab: the sample's cards have room for their longest recipe, so no line waits below the
// card and no tab stands at its foot without its row. Then the duel's two special
// orders of each recipe open together, both cards measured at once, and the recipe's card
// is measured open lower in the queue, below a closed order. With PANMASTER_SHOTS
// each step's frame is shot as well: "<step>.png" beside the measured "<step>.txt", and
// "steps.txt" says what each step shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/engine/scene/SceneLayout.h"
#include "game/data/LevelsData.h"
#include "game/kitchen/orders/CZacaz.h"
#include "tests/framework/engine/screens/ScreensTestSupport.h"
#include "tests/game/kitchen/KitchenShots.h"
#include "tests/game/kitchen/PanelHostScreen.h"
#include "tests/support/SceneLayoutCheck.h"
#include "tests/support/ScopedServices.h"

namespace {

using GF::THolder;
using pm::test::LayoutPiece;
using pm::test::LayoutRect;
using pm::test::SceneLayout;

// Frames of 20 ms between steps: an order slides in and opens, a row scrolls out, a served
// order's bubble flies away.
constexpr int kSettle = 45;
constexpr int kFrameLimit = 20000;

// A row of a card: a step's tab or an item.
struct Row {
  bool tab = false;
  int item = -1;  // the item, or the step's tab's first item
};

// A card's rows, in order: a tab heads the first item and every item after a step's
// sequential one.
std::vector<Row> Rows(const RecipeRecord& recipe) {
  std::vector<Row> rows;
  bool tabDue = true;
  for (int k = 0; k < static_cast<int>(recipe.Items.size()); ++k) {
    if (tabDue) rows.push_back({true, k});
    rows.push_back({false, k});
    tabDue = recipe.Items[static_cast<std::size_t>(k)].WorkTime != 0;
  }
  return rows;
}

// The rows still to do once `done` items are: a tab leaves with its step's sequential item.
std::vector<Row> Pending(const RecipeRecord& recipe, int done) {
  const int count = static_cast<int>(recipe.Items.size());
  std::vector<Row> pending;
  for (const Row& row : Rows(recipe)) {
    if (!row.tab) {
      if (row.item >= done) pending.push_back(row);
      continue;
    }
    int end = row.item;  // the step's sequential item, else its last
    while (end + 1 < count && recipe.Items[static_cast<std::size_t>(end)].WorkTime == 0) ++end;
    if (end >= done && done < count) pending.push_back(row);
  }
  return pending;
}

std::vector<const LayoutPiece*> Find(const SceneLayout& layout, const std::string& path) {
  std::vector<const LayoutPiece*> found;
  for (const LayoutPiece& piece : layout.pieces)
    if (piece.path.ends_with(path)) found.push_back(&piece);
  return found;
}

// The card of the single open order: every row still to do has room on it and is drawn,
// each inside the card and above the Serve button.
void CheckRows(const SceneLayout& layout, const RecipeRecord& recipe, int done,
               const std::string& where, std::vector<std::string>* faults) {
  const auto cards = Find(layout, "zakaz_list/card");
  const auto serve = Find(layout, "zakaz_delivery/face");
  const auto tabs = Find(layout, "zakladka/tab");
  const auto icons = Find(layout, "item/_icon");
  if (cards.size() != 1 || serve.size() != 1) {
    faults->push_back(where + ": no single card with its Serve button");
    return;
  }
  const LayoutRect card = cards[0]->rect;
  const int roomTop = card.top + 35, roomEnd = serve[0]->rect.top;
  const int tabHeight = tabs.empty() ? 20 : tabs[0]->rect.bottom - tabs[0]->rect.top;
  const int itemHeight = icons.empty() ? 32 : icons[0]->rect.bottom - icons[0]->rect.top;
  std::vector<std::string> expected;
  int y = roomTop;
  for (const Row& row : Pending(recipe, done)) {
    y += row.tab ? tabHeight : itemHeight;
    if (!row.tab) {
      const auto& name = recipe.Items[static_cast<std::size_t>(row.item)].DisplayName;
      expected.push_back(std::string(name.begin(), name.end()));
    }
  }
  if (y > roomEnd)
    faults->push_back(where + ": the rows to do end at y " + std::to_string(y) +
                      ", below the card's room, which ends at y " + std::to_string(roomEnd));
  std::vector<std::string> drawn;
  for (const LayoutPiece* text : Find(layout, "_item_place/item/_text")) {
    if (text->rect.bottom > roomEnd || text->rect.top < card.top)
      faults->push_back(where + ": \"" + text->text + "\" " + pm::test::Show(text->rect) +
                        " stands outside the card's rows, which end at y " +
                        std::to_string(roomEnd));
    drawn.push_back(text->text);
  }
  for (const std::string& name : expected)
    if (std::find(drawn.begin(), drawn.end(), name) == drawn.end())
      faults->push_back(where + ": \"" + name + "\" is not drawn");
}

class CCardsHost : public pm::test::CPanelHostScreen {};

// Each step's last frame shot into the folder, for a look.
std::string StepShots(const std::filesystem::path& folder) {
  if (!std::getenv("PANMASTER_SHOTS")) return {};
  std::string lines;
  for (int step = 1; step * kSettle < kFrameLimit; ++step)
    lines += "@" + std::to_string(step * kSettle - 1) + " shot " +
             (folder / (std::to_string(step) + ".png")).string() + "\n";
  return lines;
}

struct Measure {
  std::string where;
  const RecipeRecord* recipe = nullptr;
  int done = -1;  // items done on the single open card; -1 for the duel's two
};

TEST(OrderCardsFitE2ETest, EveryRecipeAtEveryStepAndTheDuelsTwoCardsFit) {
  const pm::test::ScopedServices services;
  const std::filesystem::path folder = pm::test::KitchenShots::Folder("order_cards");
  CCardsHost* host = nullptr;
  std::vector<std::string> log, faults;
  std::map<int, std::function<void()>> steps;  // by frame
  std::vector<THolder<CZacaz>> orders;
  std::deque<LevelOrderRecord> records;  // an order keeps its record
  const auto arrive = [&](LevelOrderRecord record) {
    records.push_back(std::move(record));
    return host->Panel().AddOrder(records.back());
  };
  int measured = 0, tabs = 0, frame = kSettle;
  std::ofstream index(folder / "steps.txt");

  // The recipes by key, so the order of the run is the same every time.
  std::map<std::string, const RecipeRecord*> recipes;
  // At a step's frame, before it: the screen as the step's shot shows it.
  const auto measure = [&](int at, const Measure& m) {
    const std::string step = std::to_string(at / kSettle);
    index << step << " " << m.where << "\n";
    ++measured;
    const std::filesystem::path file = folder / (step + ".txt");
    EXPECT_TRUE(GF::HGENS::WriteSceneLayout(file.string().c_str())) << file;
    const SceneLayout layout = pm::test::ReadSceneLayout(file, &faults);
    pm::test::CheckLayoutTexts(layout, m.where, pm::test::IsRowStroke, &faults);
    tabs += pm::test::CheckTabsHeadRows(layout, m.where, &faults);
    if (m.done >= 0) CheckRows(layout, *m.recipe, m.done, m.where, &faults);
  };
  const auto leave = [&] {
    for (const THolder<CZacaz>& order : orders) host->Panel().RemoveOrder(order);
    orders.clear();
  };
  pm::test::ScriptedRun run;
  run.init = [&](GF::HGENS::CGameManager& manager) {
    host = pm::test::OpenKitchenHost<CCardsHost>(manager);
    for (const auto& [key, recipe] : RecipeTable) recipes[key] = &recipe;
    for (const auto& [key, recipe] : recipes) {
      const std::string name = key.substr(key.find('.') + 1);
      steps[frame] = [&, key] { orders = {arrive({0.0f, 1, 600, 0, key, 600})}; };
      frame += kSettle;
      for (int done = 0; done <= static_cast<int>(recipe->Items.size()); ++done) {
        steps[frame] = [&, at = frame, done, name, recipe] {
          measure(at, {name + " with " + std::to_string(done) + " done", recipe, done});
          if (done == static_cast<int>(recipe->Items.size())) return leave();
          orders[0]->SetItemDelivered(done);
          orders[0]->CompleteItem(done);
        };
        frame += kSettle;
      }
      frame += kSettle;
      steps[frame] = [&, key] {
        orders = {arrive({0.0f, 1, 0, 101, key, 0}), arrive({0.0f, 2, 0, 102, key, 0})};
      };
      frame += kSettle;
      steps[frame] = [&, at = frame, name] {
        measure(at, {name + " in the duel", nullptr, -1});
        leave();
      };
      frame += kSettle;
      steps[frame] = [&, key] {
        orders = {arrive({0.0f, 1, 600, 0, key, 600}), arrive({0.0f, 2, 600, 0, key, 600})};
      };
      frame += kSettle;
      steps[frame] = [&] { host->Panel().SelectOrder(orders[1]); };
      frame += 2 * kSettle;
      steps[frame] = [&, at = frame, name, recipe] {
        measure(at, {name + " as the lower card", recipe, 0});
        leave();
      };
      frame += kSettle;
    }
    steps[frame] = [&manager] { manager.DestroyAllScreens(); };
  };
  run.before = [&](int at) {
    if (const auto step = steps.find(at); host && step != steps.end()) step->second();
  };
  // The run ends when the last step takes the host away.
  pm::test::RunScripted("frames " + std::to_string(kFrameLimit) + "\n" + StepShots(folder), run,
                        &log);
  for (const std::string& line : log) EXPECT_EQ(line.find("NOT FOUND"), std::string::npos) << line;
  EXPECT_GE(measured, 3 * static_cast<int>(recipes.size()) + 20);
  EXPECT_GT(tabs, 0) << "no step tab was measured";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << pm::test::Listed(faults);
}

// The pieces an order's card shows in the layout: its texts and sprites, by path.
int OrderPieces(const SceneLayout& layout) {
  return static_cast<int>(
      std::count_if(layout.pieces.begin(), layout.pieces.end(),
                    [](const LayoutPiece& p) { return pm::test::IsOrderPiece(p); }));
}

// What a player can't see is not measured: the open order faded by its animation to a tenth
// (as the count-down's "Go!" rests, as a struck row fades before it scrolls out) leaves the
// layout, texts and all; faded half-way it is there.
TEST(OrderCardsFitE2ETest, AnOrderFadedOutIsNotMeasured) {
  const pm::test::ScopedServices services;
  const std::filesystem::path folder = pm::test::KitchenShots::Folder("order_faded");
  CCardsHost* host = nullptr;
  THolder<CZacaz> order;
  std::deque<LevelOrderRecord> record;  // the order keeps it
  std::map<std::string, int> pieces;    // by the order's opacity
  std::vector<std::string> log, faults;
  const auto measure = [&](const std::string& opacity) {
    const std::filesystem::path file = folder / (opacity + ".txt");
    EXPECT_TRUE(GF::HGENS::WriteSceneLayout(file.string().c_str()));
    pieces[opacity] = OrderPieces(pm::test::ReadSceneLayout(file, &faults));
  };
  pm::test::ScriptedRun run;
  run.init = [&](GF::HGENS::CGameManager& manager) {
    host = pm::test::OpenKitchenHost<CCardsHost>(manager);
  };
  run.before = [&](int frame) {
    if (!host) return;
    if (frame == kSettle) {
      record.push_back({0.0f, 1, 600, 0, RecipeTable.begin()->first, 600});
      order = host->Panel().AddOrder(record.back());
    }
    if (frame == 3 * kSettle) measure("1");
    if (frame == 3 * kSettle + 1) order->GetBubble()->SetOpacity(0.1f);
    if (frame == 3 * kSettle + 3) measure("0.1");
    if (frame == 3 * kSettle + 4) order->GetBubble()->SetOpacity(0.5f);
    if (frame == 3 * kSettle + 6) measure("0.5");
  };
  pm::test::RunScripted("frames " + std::to_string(3 * kSettle + 8) + "\n", run, &log);
  EXPECT_TRUE(faults.empty()) << pm::test::Listed(faults);
  EXPECT_GT(pieces["1"], 10);
  EXPECT_EQ(pieces["0.1"], 0);
  EXPECT_EQ(pieces["0.5"], pieces["1"]);
}

}  // namespace
