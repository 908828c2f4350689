#include "tools/content/SampleStagePlan.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kMapStagesWithBonuses = 6;

// What each level grants, stage by stage: stages 1 to 6 an outfit on their first kitchen and
// an outfit or a souvenir on their second (their bonus levels and closing kitchen nothing),
// the last stage a souvenir, an outfit and the mixer on its first, second and fourth level.
constexpr SampleAward kAwards[kSampleLastStage][kSampleFinalLevel - 1] = {
    {SampleAward::Outfit, SampleAward::Outfit},
    {SampleAward::Outfit, SampleAward::Outfit},
    {SampleAward::Outfit, SampleAward::Outfit},
    {SampleAward::Outfit, SampleAward::Souvenir},
    {SampleAward::Outfit, SampleAward::Souvenir},
    {SampleAward::Outfit, SampleAward::Souvenir},
    {SampleAward::Souvenir, SampleAward::Outfit, SampleAward::None, SampleAward::Item},
};

// The upgrade table's bands, which tell the kinds of award apart. A level that grants nothing
// takes the number between the outfits and the souvenirs; a stage's last level takes 1, also
// outside the bands, so that the stage's end offers the stage's recipe to print.
constexpr std::int32_t kOutfitsFrom = 2, kSouvenirsFrom = 24, kItemsFrom = 45;
constexpr std::int32_t kNoAwardIndex = 23, kStageEndIndex = 1;

constexpr std::array<std::array<const char*, 2>, kMapStagesWithBonuses> kMapBonuses = {{
    {"bonus_place_in_1", "bonus_ispy_2"},
    {"bonus_ispy_1", "bonus_diference_2"},
    {"bonus_ispy_dark_1", "bonus_diference_3"},
    {"bonus_diference_1", "bonus_ispy_3"},
    {"bonus_place_in_2", "bonus_place_in_3"},
    {"bonus_ispy_5", "bonus_ispy_4"},
}};

// The last stage's two bonus levels, between its kitchens.
constexpr std::int32_t kLastStageBonusA = 3, kLastStageBonusB = 5;
constexpr const char* kLastStageBonuses[] = {"bonus_diference_1", "bonus_ispy_dark_1"};

// Stages 1 to 6: kitchen, kitchen, bonus, bonus, kitchen.
constexpr std::int32_t kStageLevels = 5, kFirstBonus = 3;

}  // namespace

std::int32_t SampleStageLevelCount(std::int32_t stage) {
  return stage == kSampleLastStage ? kSampleFinalLevel : kStageLevels;
}

SampleLevelKind SampleStageLevelKind(std::int32_t stage, std::int32_t number) {
  if (stage == kSampleLastStage) {
    if (number == kSampleFinalLevel) return SampleLevelKind::Duel;
    return number == kLastStageBonusA || number == kLastStageBonusB ? SampleLevelKind::Bonus
                                                                    : SampleLevelKind::Kitchen;
  }
  return number == kFirstBonus || number == kFirstBonus + 1 ? SampleLevelKind::Bonus
                                                            : SampleLevelKind::Kitchen;
}

std::string SampleStageBonusSource(std::int32_t stage, std::int32_t number) {
  if (SampleStageLevelKind(stage, number) != SampleLevelKind::Bonus) return "";
  if (stage == kSampleLastStage) return kLastStageBonuses[number == kLastStageBonusA ? 0 : 1];
  return SampleMapBonus(stage, number - kFirstBonus);
}

const char* SampleMapBonus(std::int32_t stage, int column) {
  return kMapBonuses[static_cast<std::size_t>(stage - 1)][static_cast<std::size_t>(column)];
}

SampleAward SampleLevelAward(std::int32_t stage, std::int32_t number) {
  if (number == SampleStageLevelCount(stage)) return SampleAward::None;
  return kAwards[static_cast<std::size_t>(stage - 1)][static_cast<std::size_t>(number - 1)];
}

std::vector<SampleLevel> SampleAwardLevels(SampleAward award) {
  std::vector<SampleLevel> levels;
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage)
    for (std::int32_t number = 1; number <= SampleStageLevelCount(stage); ++number)
      if (SampleLevelAward(stage, number) == award) levels.push_back({stage, number});
  return levels;
}

std::int32_t SampleLevelIndex(std::int32_t stage, std::int32_t number) {
  if (number == SampleStageLevelCount(stage)) return kStageEndIndex;
  const SampleAward award = SampleLevelAward(stage, number);
  if (award == SampleAward::None) return kNoAwardIndex;
  const std::vector<SampleLevel> levels = SampleAwardLevels(award);
  const auto place = std::find_if(levels.begin(), levels.end(), [&](const SampleLevel& l) {
    return l.stage == stage && l.number == number;
  });
  const std::int32_t from = award == SampleAward::Outfit     ? kOutfitsFrom
                            : award == SampleAward::Souvenir ? kSouvenirsFrom
                                                             : kItemsFrom;
  return from + static_cast<std::int32_t>(place - levels.begin());
}

std::string SampleStageKey(std::int32_t stage) {
  return "stage" + std::to_string(stage);
}

std::string SampleLevelKey(std::int32_t stage, std::int32_t number) {
  return SampleStageKey(stage) + "_" + std::to_string(number);
}
