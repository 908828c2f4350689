#include "tools/content/SampleStagePlan.h"

#include <array>

namespace {

constexpr std::int32_t kMapStagesWithBonuses = 6;

// Each level's number in the whole game, level by level, in the band of the award it may
// grant: outfits 2 to 22, souvenirs 24 to 43, items from 45. A stage's last level takes 1,
// outside the bands, so that the stage's end offers the stage's recipe to print.
constexpr std::int32_t kStageEndIndex = 1;
constexpr std::int32_t kLevelIndices[kSampleLastStage][kSampleFinalLevel - 1] = {
    {2, 3, 4, 5},     {8, 9, 10, 11},   {15, 16, 17, 18},         {22, 24, 25, 26},
    {29, 30, 31, 32}, {36, 37, 38, 39}, {43, 45, 46, 47, 48, 49},
};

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

std::int32_t SampleLevelIndex(std::int32_t stage, std::int32_t number) {
  if (number == SampleStageLevelCount(stage)) return kStageEndIndex;
  return kLevelIndices[static_cast<std::size_t>(stage - 1)][static_cast<std::size_t>(number - 1)];
}

std::string SampleStageKey(std::int32_t stage) {
  return "stage" + std::to_string(stage);
}

std::string SampleLevelKey(std::int32_t stage, std::int32_t number) {
  return SampleStageKey(stage) + "_" + std::to_string(number);
}
