#pragma once

#include <string>
#include <utility>
#include <vector>

namespace GF {
class IAnimation;
}

namespace GF::HGENS {

// Where the top screen's pieces stand, for a replay's "layout" frames: a test reads the file
// to see that every text fits the box it stands on. Nothing of it runs on any other frame.
// The file holds the screen's name, then every drawn sprite and text of its scene in drawing
// order, one a line; a piece faded out (drawn at under 1/8 of its opacity) is left out:
//
//   screen GameScreen
//   S <left> <top> <right> <bottom> <layer> <path> | <ink left> <top> <right> <bottom>[ | <mark>]
//   T <left> <top> <right> <bottom> <layer> <path> | <box left> <top> <right> <bottom> | <text>
//
// The path names the object and the animations that hold it, outermost first, each hosted
// animation after the object it stands in ("game_screen/_item_menu/hud_menu/button"); of
// several outermost animations of one name, the second and later to be drawn are numbered
// ("zakaz#2/back"). A sprite's ink is where its at least half-opaque pixels stand, "none"
// when it has none; its whole rectangle when its texture can't be read. A
// text's box is the sprite it stands on: the last one drawn before it, among its own
// animation's sprites and, when none of them lies under the text's start, its host's and so
// on outwards, that holds that start; "none" when no sprite does. Its own hosted animations
// and other texts never count. A sprite of a marked animation (or of one it hosts) ends with
// its mark: what the caller knows a piece to be, where its name can't tell (the cook's
// figure is named after the state it shows).

// Animations whose sprites the layout marks, each with its mark (one word).
using LayoutMarks = std::vector<std::pair<const IAnimation*, std::string>>;

// Writes what the top screen shows into the file: false, and no file, when there is no
// screen; false when the file can't be written.
bool WriteSceneLayout(const char* path);
bool WriteMarkedSceneLayout(const char* path, const LayoutMarks& marks);

}  // namespace GF::HGENS
