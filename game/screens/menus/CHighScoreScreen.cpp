/*
 * Ranks eight competitors by their points, summed over every level record in the current profile,
 * and shows up to eight rows of name, whole-number total and portrait. The player is id 6 and
 * starts with a small edge that breaks ties in their favour. The standings are rebuilt on each
 * OnInit. Showing and hiding play face fade sounds.
 */
#include "game/screens/menus/CHighScoreScreen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "framework/core/ISubstitutedContainer.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/resources/CResource.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/app/PlayerProfiles.h"
#include "game/screens/MenuRows.h"

namespace {

using ContainerPtr = GF::TSmartIPtr<GF::ISubstitutedContainer, GF::kIdSubstitutedContainer>;

constexpr std::int32_t kCompetitors = 8;
// The player's id among the competitors 0 to 7.
constexpr std::int32_t kPlayer = 6;
// Puts the player above a rival of the same whole-number total.
constexpr float kPlayerEdge = 0.1f;
// Example of the edge: the player and a rival both at 120 give 120.1 against 120, so the player
// ranks first, and both rows show 120.
constexpr int kRowsShown = 8;

constexpr MenuItemRow kItems[] = {{"back", "back"}};
constexpr ShortcutRow kKeys[] = {{GF::CKeyset::kEscape, "back"}};

// Highest first; a total that is not a number (a damaged save) ranks below every other.
bool RanksAbove(const CHighScoreScreen::ScoreEntry& a, const CHighScoreScreen::ScoreEntry& b) {
  // A NaN on the left is never above anything. Any number is above a NaN. Two NaNs are equal, so
  // the stable sort keeps them in id order.
  if (std::isnan(a.total)) return false;
  return std::isnan(b.total) || a.total > b.total;
}

void PlaySound(const char* name) {
  // The sound plays only when the game sound service exists.
  if (const GF::THolder<GF::HGENS::IGameSound> sound = GF::HGENS::GetGameSound())
    sound->Play(name, 1, 0.0f, 0.0f, 0.0f);
}

}  // namespace

GF::THolder<GF::IScreen> CHighScoreScreen::Create() {
  return GF::MakeHolder<CHighScoreScreen>();
}

void CHighScoreScreen::OnInit() {
  CCurtainScreen::OnInit();
  AddMenuItems(*this, kItems);
  AddShortcuts(*this, kKeys);
  BuildStandings();
  const AnimationPtr table = GF::HGENS::FindRequiredPart(GetLayout(), "_text");
  if (!table) return;
  // At least eight entries always exist because every id is seeded. An id found only in the
  // records adds an extra entry, which can push a seeded one off the table.
  const int rows = std::min(kRowsShown, static_cast<int>(standings.size()));
  for (int r = 1; r <= rows; ++r) ShowRow(*table, r, standings[r - 1]);
}

void CHighScoreScreen::BuildStandings() {
  std::map<std::int32_t, float> totals;
  // Seeds each competitor, so one without scores still shows with 0.
  for (std::int32_t id = 0; id < kCompetitors; ++id) totals[id] = 0.0f;
  totals[kPlayer] = kPlayerEdge;
  for (const auto& [level, record] : CurrentProfile().LevelRecords)
    for (const auto& [id, points] : record.Scores) totals[id] += points;
  standings.clear();
  for (const auto& [id, total] : totals) standings.push_back({id, total});
  // The map yields ids in ascending order, so the stable sort keeps equal totals in id order.
  std::stable_sort(standings.begin(), standings.end(), RanksAbove);
}

void CHighScoreScreen::ShowRow(GF::IAnimation& table, int row, const ScoreEntry& entry) const {
  const std::string r = std::to_string(row);
  table.SetText("_text_" + r,
                GF::HGENS::GetResources()->GetText("pers_name_" + std::to_string(entry.id + 1)));
  table.SetNumber("_num_" + r, IntegerPart(entry.total));
  if (const ContainerPtr icon{table.FindDrawable("_icon_" + r)})
    icon->AddSubstitutedAnimation("interfaces.pers_" + std::to_string(entry.id));
}

void CHighScoreScreen::StartShow() {
  CCurtainScreen::StartShow();
  PlaySound("face_fadein");
}

void CHighScoreScreen::StartHide() {
  CCurtainScreen::StartHide();
  PlaySound("face_fadeout");
}
