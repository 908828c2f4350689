/*
 * Watches typed characters for one fixed word, and each complete typing of it toggles
 * CheatModeEnabled. While that flag is on, the unlock key books every level of stages 1 to 7 as
 * won, grants their stage upgrades and customer recipes, then moves the profile to the last stage
 * and marks the comics and tips as seen. OnChar, reached through the single Instance(), keeps the
 * match position in m_position between calls. All changes go to the current player's profile.
 */
#include "game/app/CCheatClass.h"

#include <map>
#include <utility>

#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/LevelsData.h"
#include "platform/Engine.h"

// Starts off; each full match of the word flips it, so typing the word again turns cheat mode off.
bool CheatModeEnabled = false;

namespace {

constexpr const wchar_t* kSecretWord = L"panmasterdevelopermodeunlocksthekitchens";
constexpr wchar_t kUnlockKey = L'7';
constexpr std::int32_t kPlayerId = 6;
constexpr float kCheatPoints = 250.0f;
constexpr int kLastStage = 7;
constexpr int kComicsCount = 50;
constexpr std::int32_t kTipShows = 10;

void LogChar(wchar_t c) {
  EngineLog("%C", c);
}

// Every level of stages 1 to 7, by key, so that every run books them in the same order.
std::map<std::string, const LevelDescription*> LevelsToComplete() {
  std::map<std::string, const LevelDescription*> levels;
  for (const auto& [key, level] : LevelTable) {
    const int stage = GetStageNumber(level.StageKey);
    // An unknown stage key gives stage 0, which this range leaves out.
    if (stage >= 1 && stage <= kLastStage) levels.emplace(key, &level);
  }
  return levels;
}

void UnlockRecipes(const LevelDescription& level) {
  PlayerProfile& profile = CurrentProfile();
  // Only customer orders unlock a recipe; other orders of the level are skipped.
  for (const LevelOrderRecord& order : level.Orders)
    if (order.IsCustomer()) profile.Unlocked[order.RecipeKey] = true;
}

void PutOnLastLevel() {
  std::map<std::int32_t, float>& floats = CurrentProfile().Floats;
  floats[ProfileFloat::StageNumber] = static_cast<float>(kLastStage);
  floats[ProfileFloat::LevelInStage] = 8.0f;
  floats[ProfileFloat::GameWon] = 1.0f;
  floats[ProfileFloat::StoryProgress] = 100.0f;
  // The loop in UnlockEverything sets AwardGranted through GrantStageUpgrade, so these flags are
  // cleared after it rather than before.
  for (std::int32_t id : {ProfileFloat::DataFlag, ProfileFloat::StageZoomIn,
                          ProfileFloat::AwardGranted, ProfileFloat::UpgradeGranted})
    floats[id] = 0.0f;
  // GetStageKey gives "" when no stage has number 7.
  CurrentProfile().StageKey = GetStageKey(kLastStage);
}

void MarkStorySeen() {
  PlayerProfile& profile = CurrentProfile();
  // Sets comics_0 to comics_49 and tip counts 0 to 49, each count to 10.
  for (int n = 0; n < kComicsCount; ++n) {
    profile.Flags["comics_" + std::to_string(n)] = true;
    profile.TipCounts[n] = kTipShows;
  }
}

}  // namespace

CCheatClass::CCheatClass(std::wstring word) : m_word(std::move(word)) {}

CCheatClass& CCheatClass::Instance() {
  static CCheatClass watcher(kSecretWord);
  return watcher;
}

void CCheatClass::OnChar(wchar_t c) {
  const int length = static_cast<int>(m_word.size());
  // Position is reset to 0 after every full match, so this only stops indexing past the end of a
  // word with no characters.
  if (m_position >= length) return;
  if (c == m_word[static_cast<std::size_t>(m_position)]) {
    LogChar(c);
    if (++m_position < length) return;
    CheatModeEnabled = !CheatModeEnabled;
    m_position = 0;
  } else if (CheatModeEnabled && c == kUnlockKey) {
    UnlockEverything(c);
  } else {
    // The mismatching character is not tested again as a new first character.
    m_position = 0;
  }
}

void CCheatClass::UnlockEverything(wchar_t) {
  // The map gives key order, so levels are booked in the same sequence on every run.
  for (const auto& [key, level] : LevelsToComplete()) {
    CheatCompleteLevel(key);
    GrantStageUpgrade(key);
    UnlockRecipes(*level);
  }
  PutOnLastLevel();
  MarkStorySeen();
}

void CheatCompleteLevel(const std::string& levelKey) {
  PlayerProfile& profile = CurrentProfile();
  LevelRecord& record = profile.LevelRecords[levelKey];
  float& place = profile.Floats[ProfileFloat::CurrentPlace];
  // A place of 100 or more is left as it is and the best place is not touched; any lower place,
  // including none, becomes first place.
  if (place < 100.0f) {
    place = 1.0f;
    record.BestPlace = 1;
  }
  profile.Floats[ProfileFloat::LevelPoints] = kCheatPoints;
  // The player's competitor id gets the cheat points, and each rival gets its own target score
  // from the level's description.
  record.Scores[kPlayerId] = kCheatPoints;
  for (const LevelRival& rival : FindLevel(levelKey).Rivals)
    record.Scores[rival.CompetitorId] = static_cast<float>(rival.TargetScore);
  // The booking is of the level named as the current one: this level, for the call.
  std::string& current = profile.Strings[ProfileString::CurrentLevelKey];
  // UpdateLevelProgress books the level named by CurrentLevelKey, so that key points at this level
  // for the call and is then put back. UpdateLevelProgress also saves the profiles, once for each
  // level.
  const std::string played = std::exchange(current, levelKey);
  UpdateLevelProgress();
  current = played;
}
