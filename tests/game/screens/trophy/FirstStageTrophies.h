#pragma once

#include "game/data/LevelsData.h"

namespace pm::test {

// The rewards the room's tests are written for, all within reach in the first two stages
// whatever the sample grants later: three outfits won on levels 2 to 4 of the first stage, the
// golden whisk (first stage, level 2) and the star plate (second stage, level 1), both in the
// souvenirs' band of level numbers.
inline void UseFirstStageTrophies() {
  UpgradeTable.clear();
  UpgradeTable[2] = {2, 1, "dress_1", 1, 2, "UPG_Bonus_Points"};
  UpgradeTable[3] = {3, 1, "dress_2", 2, 3, "UPG_Makes_Ginger_faster"};
  UpgradeTable[4] = {4, 1, "dress_3", 3, 4, "UPG_Judge_pateince"};
  UpgradeTable[24] = {2, 1, "golden_whisk", 0, 24, "golden_whisk"};
  UpgradeTable[25] = {1, 2, "star_plate", 0, 25, "star_plate"};
}

}  // namespace pm::test
