/*
 * Follows the current player through the levels and stages. Lookups read LevelTable, StageTable
 * and UpgradeTable without adding entries. UpdateLevelProgress books the end of a level from the
 * place floats: it records the best place, calls GrantStageUpgrade on a new first place, and
 * saves. StageTotals, RankStandings and GetPlayerPlace turn the stored level scores into a stage
 * ranking. All results read and write CurrentProfile().
 */
#include "game/app/LevelProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "game/app/PlayerProfiles.h"
#include "game/data/LevelsData.h"

namespace {

// Index bands of the upgrade table: stage upgrade levels, named rewards, items.
constexpr std::int32_t FirstUpgradeIdIndex = 2;
// Indices outside the three bands (below 2, 23, 44) grant nothing and fall through to the
// last-level check.
constexpr std::int32_t LastUpgradeIdIndex = 22;
constexpr std::int32_t FirstNameIndex = 24;
constexpr std::int32_t LastNameIndex = 43;
constexpr std::int32_t FirstItemIndex = 45;

// A level without an upgrade reports whether the player has come to the stage's last level.
bool ReachedStagesLastLevel(PlayerProfile& profile) {
  // Both sides are integers: the level in stage is truncated, and an unknown stage has a count of
  // 0.
  return IntegerPart(profile.Floats[ProfileFloat::LevelInStage]) ==
         LevelCountOfStage(profile.StageKey);
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool IsPassed(int place, int stage) {
  // No place, or a negative one, never passes.
  if (place < 1) return false;
  if (stage <= 5) return place <= 3;  // stage 0 (unknown) too
  if (stage == 6) return place <= 2;
  // Stages above 7 never pass. Example: place 2 passes in stage 6 and fails in stage 7.
  return stage == 7 && place == 1;
}

const LevelDescription& FindLevel(const std::string& levelKey) {
  // One static empty description is returned for every unknown key, so the reference stays valid.
  static const LevelDescription none;
  const auto found = LevelTable.find(levelKey);
  return found != LevelTable.end() ? found->second : none;
}

const StageDescription& FindStage(const std::string& stageKey) {
  static const StageDescription none;
  const auto found = StageTable.find(stageKey);
  return found != StageTable.end() ? found->second : none;
}

const UpgradeRecord& FindUpgrade(std::int32_t levelIndex) {
  static const UpgradeRecord none;
  const auto found = UpgradeTable.find(levelIndex);
  return found != UpgradeTable.end() ? found->second : none;
}

int LevelCountOfStage(const std::string& stageKey) {
  return FindStage(stageKey).LevelCount;
}

std::string GetCurrentLevelKey() {
  if (!TestLevelKey.empty()) return TestLevelKey;
  PlayerProfile& profile = CurrentProfile();
  for (std::int32_t id : {ProfileString::LevelKeyOverride, ProfileString::LevelKeySecondary}) {
    const std::string& key = profile.Strings[id];
    if (!key.empty()) return key;
  }
  // Example: stage 3.0 and level 2.5 give "stage3_2".
  return "stage" + std::to_string(IntegerPart(profile.Floats[ProfileFloat::StageNumber])) + "_" +
         std::to_string(IntegerPart(profile.Floats[ProfileFloat::LevelInStage]));
}

std::string GetStageKey(int stageNumber) {
  const std::string* best = nullptr;
  for (const auto& [key, stage] : StageTable)
    if (stage.StageNumber == stageNumber && (!best || key < *best)) best = &key;
  return best ? *best : std::string();
}

int GetStageNumber(const std::string& stageKey) {
  return FindStage(stageKey).StageNumber;
}

int GetCurrentStageNumber() {
  const std::string& levelKey = CurrentProfile().Strings[ProfileString::CurrentLevelKey];
  return GetStageNumber(FindLevel(levelKey).StageKey);
}

void UpdateLevelProgress() {
  PlayerProfile& profile = CurrentProfile();
  const int p = IntegerPart(profile.Floats[ProfileFloat::CurrentPlace]);
  // Example: 0 means no place and 150 is a bonus result; both book nothing. 201 goes on to be read
  // as place 1.
  if (p < 1 || (p >= 100 && p <= 200)) {  // no place, or a bonus level's result
    profile.Floats[ProfileFloat::LastLevelOutcome] = 0.0f;
    return;
  }
  // Example: 202 becomes 2; an ordinary place such as 5 stays 5.
  const int place = p % 100;  // a duel's result (DuelPlace) as place 1 or 2
  const std::string levelKey = profile.Strings[ProfileString::CurrentLevelKey];
  LevelRecord& record = profile.LevelRecords[levelKey];  // made even for a failed level
  // The pass rules use the profile's stage key, not the stage of the level being booked.
  const int stage = GetStageNumber(profile.StageKey);
  if (!IsPassed(place, stage)) {
    profile.Floats[ProfileFloat::LastLevelOutcome] = -1.0f;
  } else {
    // BestPlace below 1 means no pass recorded yet. An upgrade is tried only the first time first
    // place is reached, and a worse place never lowers the record.
    if (record.BestPlace < 1 || record.BestPlace > place) {
      if (place == 1 && GrantStageUpgrade(levelKey))
        profile.Floats[ProfileFloat::UpgradeGranted] = 1.0f;
      record.BestPlace = place;
    }
    // A pass in stage 7 leaves the outcome float as it was.
    if (stage < 7) profile.Floats[ProfileFloat::LastLevelOutcome] = 1.0f;
  }
  // Saved after a fail as well as after a pass.
  SaveProfiles();
}

bool GrantStageUpgrade(const std::string& levelKey) {
  PlayerProfile& profile = CurrentProfile();
  const LevelDescription& level = FindLevel(levelKey);
  const std::int32_t index = level.LevelIndex;
  const UpgradeRecord& upgrade = FindUpgrade(index);
  // A level whose upgrade the table lacks grants nothing: an empty record would show the
  // player an outfit screen without an outfit.
  if (!UpgradeTable.contains(index)) return ReachedStagesLastLevel(profile);

  // Stage upgrade ids are kept per stage, so the same id can be granted once in each stage.
  if (index >= FirstUpgradeIdIndex && index <= LastUpgradeIdIndex) {
    std::vector<std::int32_t>& ids = profile.StageRecords[level.StageKey].UpgradeIds;
    if (Contains(ids, upgrade.UpgradeId)) return false;
    ids.push_back(upgrade.UpgradeId);
    profile.Floats[ProfileFloat::AwardGranted] = 1.0f;
    return true;
  }
  if (index >= FirstNameIndex && index <= LastNameIndex) {
    if (Contains(profile.UpgradeNames, upgrade.Name)) return false;
    profile.UpgradeNames.push_back(upgrade.Name);
    profile.Floats[ProfileFloat::AwardGranted] = 1.0f;
    return true;
  }
  if (index >= FirstItemIndex) {
    // Keyed by the upgrade's text. An existing entry keeps its name and nothing is granted, and
    // unlike the other bands no AwardGranted flag is set.
    auto [entry, added] =
        profile.StageRecords[level.StageKey].Items.try_emplace(upgrade.Text(), upgrade.Name);
    if (!added) return false;
    profile.LastGrantedItem = upgrade.Text();
    return true;
  }
  return ReachedStagesLastLevel(profile);
}

void SyncStageUpgrade(bool store) {
  PlayerProfile& profile = CurrentProfile();
  StageRecord& record = profile.StageRecords[profile.StageKey];
  if (!store) {
    // Load direction: the stage record's stored value is copied into float 3.
    profile.Floats[ProfileFloat::StageUpgrade] = static_cast<float>(record.Upgrade);
    return;
  }
  // Truncated through IntegerPart, so 2.9 is stored as 2.
  record.Upgrade = IntegerPart(profile.Floats[ProfileFloat::StageUpgrade]);
  SaveProfiles();
}

int GetPlayerPlace(const std::string& stageKey) {
  const std::map<std::int32_t, float> totals = StageTotals(stageKey);
  // Without a score of the player's own in this stage, the place is 0.
  if (!totals.contains(PlayerCompetitorId)) return 0;
  std::vector<StageStanding> ranking;
  for (const auto& [id, points] : totals) ranking.push_back({id, points});
  RankStandings(ranking);
  const auto player = std::find_if(ranking.begin(), ranking.end(), [](const StageStanding& entry) {
    return entry.CompetitorId == PlayerCompetitorId;
  });
  // A position in the ranked list starting at 0, so the top entry is place 1.
  return 1 + static_cast<int>(player - ranking.begin());
}

std::map<std::int32_t, float> StageTotals(const std::string& stageKey) {
  std::map<std::int32_t, float> totals;
  for (const auto& [levelKey, record] : CurrentProfile().LevelRecords) {
    const auto level = LevelTable.find(levelKey);
    if (level == LevelTable.end() || level->second.StageKey != stageKey) continue;
    // Records whose level is missing from LevelTable or belongs to another stage are skipped, and
    // the scores are summed per competitor id.
    for (const auto& [id, points] : record.Scores) totals[id] += points;
  }
  return totals;
}

void RankStandings(std::vector<StageStanding>& standings) {
  // NaN becomes minus infinity, so comparisons stay a strict weak ordering as stable_sort needs.
  auto total = [](float points) { return std::isnan(points) ? -INFINITY : points; };
  std::stable_sort(
      standings.begin(), standings.end(), [&total](const StageStanding& a, const StageStanding& b) {
        if (total(a.Total) != total(b.Total)) return total(a.Total) > total(b.Total);
        // With equal totals only the player moves ahead, and stable_sort keeps every other pair in
        // its given order.
        return a.CompetitorId == PlayerCompetitorId && b.CompetitorId != PlayerCompetitorId;
      });
}
