#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "tools/content/SampleHelpers.h"

// The sample content of a stage's end, drawn from the sample art:
// - the standings' layouts "main_menu.stage_statistics_screen" and, for the stages whose
//   ends give two cups (the one before the final and the final), "_2" (kFinalStandingsLayout),
//   whose podium has two steps: the podium's places "_place_1" to "_place_3" (to "_2") and
//   their points "_points_1" to "_3" (to "_2"), the row's place "_place_4", the cups
//   "cup_1" to "cup_3" (to "cup_2"; each a holder
//   "main_menu.cup_holder" with "_cup_place" and "_light_place", hidden by "_hide", rising
//   by "_show"), "place_country" and the button "_item_continue", which shows by "_show";
// - the competitors 0 to 7: cheering "interfaces.pers_big_<id>", dropping out
//   "interfaces.pers_bad_<id>", and their name plates "interfaces.pers_name_<id>";
// - the row's pennant "main_menu.ribbon_5" ("_place", "_pers_place", "_points"), the cups
//   "main_menu.cup_<place>_<stage>" (places 1 to 3, stages 1 to 6) and the player's light
//   "main_menu.cup_light_1";
// - the drop-out layouts "main_menu.loser_screen" (object "loser_screen": "_pers_place",
//   "_name_place") and "main_menu.dropout_screen", each with "_item_ok";
// - the sparkles "Particle\show_cup_1.fgp", the sounds 28 ("Stage_complete") and 30 and the
//   chime "level_place", the texts, and the rivals whose points rank all eight competitors at the
//   first stage's end.

// The standings with two cups.
inline constexpr const char* kFinalStandingsLayout = "main_menu.stage_statistics_screen_2";

// The resource script's part; `before` (the script so far) holds the art's sprites and the
// result screens' script functions.
std::string MakeStageEndScript(const std::string& before);

// Its texts, to be appended to the text table.
const std::vector<SampleText>& StageEndTexts();

// The sound table's numbers 28 and 30.
void AddStageEndSounds(GameData& data);

// The particle file and the sounds.
bool WriteStageEndFiles(const std::filesystem::path& outDir);
