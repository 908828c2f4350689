#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sample game's shape, shared by the levels data, the flow rules and the tests: seven
// stages on the map, each a row of levels played in turn ("stage<n>_<m>"), whose kinds
// choose their fields. Stages 1 to 6 play two kitchens, the two bonus levels of the map's
// bonus table and a closing kitchen; the last stage five kitchens round two bonus levels and
// ends with the final duel, its seventh level.

constexpr std::int32_t kSampleLastStage = 7;
constexpr std::int32_t kSampleFinalLevel = 7;  // the last stage's duel

enum class SampleLevelKind { Kitchen, Bonus, Duel };

// Levels of a stage (its description's level count).
std::int32_t SampleStageLevelCount(std::int32_t stage);

// What level `number` (from 1) of `stage` is.
SampleLevelKind SampleStageLevelKind(std::int32_t stage, std::int32_t number);

// The bonus level whose field and content a bonus slot of a stage plays, e.g.
// "bonus_place_in_1"; "" for any other slot.
std::string SampleStageBonusSource(std::int32_t stage, std::int32_t number);

// The map's bonus table: the developer keys' levels of stages 1 to 6, column 0 or 1.
const char* SampleMapBonus(std::int32_t stage, int column);

// What a level's first place grants: an outfit for the stage's wardrobe, a souvenir for the
// trophy room's cabinet, an item (the upgraded mixer), or nothing.
enum class SampleAward { None, Outfit, Souvenir, Item };
SampleAward SampleLevelAward(std::int32_t stage, std::int32_t number);

struct SampleLevel {
  std::int32_t stage, number;
};
// The levels that grant `award`, in the order they are played.
std::vector<SampleLevel> SampleAwardLevels(SampleAward award);

// The level's key into the upgrade table, which also chooses the picture of the award
// screen: in the band of the award the level grants, the award's place among those of its
// kind in play order (outfits from 2, souvenirs from 24, items from 45); 23, between the
// bands, for a level that grants nothing, and 1 for a stage's last level.
std::int32_t SampleLevelIndex(std::int32_t stage, std::int32_t number);

std::string SampleStageKey(std::int32_t stage);
std::string SampleLevelKey(std::int32_t stage, std::int32_t number);
