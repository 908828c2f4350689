#pragma once

// The files of the program's layout writer (framework/engine/scene/SceneLayout.h) read back,
// and the rules every measured screen keeps: each text lies inside the screen and inside its
// box, and no sprite drawn after a text stands over it, unless it is one the caller allows
// (Covering), each for a reason. A layout that can't be read is a fault, never a pass.
//
// And the rules of a level's screen at rest, by where the pieces' ink stands: no order card,
// Serve button, step tab or window over a thing on the floor the player clicks, nor the cook;
// nothing past the screen's edge; no Serve, plate or order in a room where nothing is served;
// no HUD piece over another; no blocked floor cell with nothing drawn on it. Each rule returns
// how many pieces it measured: a rule whose pieces were renamed measures none, and a caller
// that knows they are there fails on it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/TRect.h"

namespace pm::test {

using LayoutRect = GF::TRect<int>;

constexpr LayoutRect kLayoutScreen{0, 0, 800, 600};

struct LayoutPiece {
  char kind = 'S';  // 'S' a sprite, 'T' a text
  LayoutRect rect;
  LayoutRect ink;  // a sprite's at least half-opaque pixels (empty for none); a text's rect
  int layer = 0;
  std::string path;
  LayoutRect box;  // a text's; empty when it stands on no sprite
  std::string text;
  std::string mark;  // a sprite's, what the writer was told it is ("cook"); empty for none
};

struct SceneLayout {
  std::string screen;
  std::vector<LayoutPiece> pieces;  // in drawing order
};

inline LayoutRect ReadLayoutRect(std::istream& in) {
  LayoutRect r;
  in >> r.left >> r.top >> r.right >> r.bottom;
  return r;
}

// After a '|': a rectangle, or empty for "none".
inline LayoutRect ReadLayoutRectOrNone(std::istringstream& words) {
  std::string bar, none;
  words >> bar;
  const auto at = words.tellg();
  if (words >> none && none == "none") return {};
  words.clear();
  words.seekg(at);
  return ReadLayoutRect(words);
}

// The layout the stream holds, as the writer puts it.
inline SceneLayout ParseSceneLayout(std::istream& in) {
  SceneLayout layout;
  std::string line;
  if (std::getline(in, line) && line.starts_with("screen ")) layout.screen = line.substr(7);
  while (std::getline(in, line)) {
    std::istringstream words(line);
    LayoutPiece piece;
    words >> piece.kind;
    piece.rect = ReadLayoutRect(words);
    words >> piece.layer >> piece.path;
    if (piece.kind == 'T') {
      piece.box = ReadLayoutRectOrNone(words);
      piece.ink = piece.rect;
      std::string bar;
      words >> bar;
      std::getline(words >> std::ws, piece.text);
    } else {
      piece.ink = ReadLayoutRectOrNone(words);
      std::string bar;
      words >> bar >> piece.mark;
    }
    layout.pieces.push_back(piece);
  }
  return layout;
}

// The layout the file holds. A file that is not there, or holds no screen or no piece, is a
// fault named by the file: no check passes on a layout it could not read.
inline SceneLayout ReadSceneLayout(const std::filesystem::path& file,
                                   std::vector<std::string>* faults) {
  std::ifstream in(file);
  if (!in) {
    faults->push_back(file.string() + ": the layout file is missing");
    return {};
  }
  SceneLayout layout = ParseSceneLayout(in);
  if (layout.screen.empty() || layout.pieces.empty())
    faults->push_back(file.string() + ": the layout file is empty");
  return layout;
}

inline bool Inside(const LayoutRect& inner, const LayoutRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

inline bool Overlap(const LayoutRect& a, const LayoutRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline std::string Show(const LayoutRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Whether a text shows anything to read: not blanks and line breaks alone (written as the
// two characters "\n" where the text breaks its lines itself).
inline bool HasGlyph(std::string text) {
  for (std::size_t at; (at = text.find("\\n")) != std::string::npos;) text.erase(at, 2);
  return text.find_first_not_of(" \t\n") != std::string::npos;
}

// Whether the sprite, drawn after the text and over it, is allowed to stand there.
using Covering = std::function<bool(const LayoutPiece& text, const LayoutPiece& sprite)>;

// Each shown text of the layout inside the screen and its box, and nothing drawn over it but
// what `allowed` lets stand there; `skip` texts are not measured. A fault names the text.
// Returns the number of texts measured.
inline int CheckLayoutTexts(const SceneLayout& layout, const std::string& where,
                            const Covering& allowed, std::vector<std::string>* faults,
                            const std::string& skip = {}) {
  const std::vector<LayoutPiece>& pieces = layout.pieces;
  int measured = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const LayoutPiece& text = pieces[i];
    if (text.kind != 'T' || text.text == skip || !HasGlyph(text.text)) continue;
    const std::string named = where + ": \"" + text.text + "\" " + Show(text.rect);
    if (!Overlap(text.rect, kLayoutScreen)) continue;  // not shown yet, or gone
    ++measured;
    if (!Inside(text.rect, kLayoutScreen)) faults->push_back(named + " leaves the screen");
    if (!text.box.IsEmpty() && !Inside(text.rect, text.box))
      faults->push_back(named + " leaves its box " + Show(text.box) + " (" + text.path + ")");
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const LayoutPiece& over = pieces[j];
      if (over.kind != 'S' || !Overlap(over.rect, text.rect) || allowed(text, over)) continue;
      faults->push_back(named + " is covered by " + over.path + " " + Show(over.rect));
      break;
    }
  }
  return measured;
}

// The file a "layout" frame wrote, from its log line (Layout "<file>"); empty for any other.
inline std::filesystem::path LoggedLayoutFile(const std::string& line) {
  if (!line.starts_with("Layout \"") || !line.ends_with('"') || line.size() < 9) return {};
  return line.substr(8, line.size() - 9);
}

// The layout a log line names, read into `layout`: false for a line that names none. A
// "layout" frame that wrote nothing is a fault, as is a named file missing or empty.
inline bool ReadLoggedLayout(const std::string& line, SceneLayout* layout,
                             std::filesystem::path* file, std::vector<std::string>* faults) {
  if (line.starts_with("Layout \"") && line.ends_with(" not written")) {
    faults->push_back(line + ": a layout was asked for and not measured");
    return false;
  }
  *file = LoggedLayoutFile(line);
  if (file->empty()) return false;
  *layout = ReadSceneLayout(*file, faults);
  return true;
}

// Every layout a run's "layout" frames wrote, checked so; a fault names the file. A run that
// measured none fails. Returns the number measured.
inline int CheckLoggedLayouts(const std::vector<std::string>& log, const Covering& allowed,
                              std::vector<std::string>* faults) {
  int measured = 0;
  SceneLayout layout;
  std::filesystem::path file;
  for (const std::string& line : log) {
    if (!ReadLoggedLayout(line, &layout, &file, faults)) continue;
    CheckLayoutTexts(layout, layout.screen + " " + file.filename().string(), allowed, faults);
    ++measured;
  }
  if (measured == 0) faults->push_back("the run measured no layout");
  return measured;
}

// Nothing may stand over a text.
inline bool NothingCovers(const LayoutPiece&, const LayoutPiece&) {
  return false;
}

// A screen shown over another takes layers from here on (the pause menu over the kitchen).
constexpr int kOverlayLayer = 100000;

// A piece the size of the screen: a frame round it (the dialogue's) or a veil over it (the
// kitchen's night, the dimming under a window), see-through where texts stand.
inline bool IsFrameOrVeil(const LayoutRect& r) {
  return r.right - r.left >= kLayoutScreen.right && r.bottom - r.top >= kLayoutScreen.bottom;
}

// What may stand over a text of any screen: a frame or a veil, and a screen shown over it.
inline bool ScreenCovers(const LayoutPiece&, const LayoutPiece& sprite) {
  return sprite.layer >= kOverlayLayer || IsFrameOrVeil(sprite.rect);
}

// A card's row stroke strikes its text out and scrolls up through the rows above it as it
// fades: it may stand over any text of its card's rows.
inline bool IsRowStroke(const LayoutPiece& text, const LayoutPiece& sprite) {
  const std::size_t rows = text.path.find("/_item_place/");
  return rows != std::string::npos && sprite.path.starts_with(text.path.substr(0, rows + 1)) &&
         sprite.path.ends_with("/item/stroke");
}

// ---- A level's screen at rest ----------------------------------------------------------

// The outermost animation of a path, numbered when several share its name ("zakaz#2").
inline std::string PathRoot(const std::string& path) {
  return path.substr(0, path.find('/'));
}

inline bool IsOrderPiece(const LayoutPiece& piece) {
  return PathRoot(piece.path).starts_with("zakaz");
}

// Where a piece shows: a sprite's ink, a text's rectangle; empty when it shows nothing.
inline bool Shows(const LayoutPiece& piece) {
  return !piece.ink.IsEmpty() && Overlap(piece.ink, kLayoutScreen);
}

inline std::string Named(const LayoutPiece& piece) {
  return piece.path + " " + Show(piece.ink);
}

// A thing on the floor the player clicks: an ingredient's stand or a device standing on its
// own (not its picture on an order's card), or the plate.
inline bool IsFloorThing(const LayoutPiece& piece) {
  const std::string& path = piece.path;
  const std::string tail = path.substr(path.find('/') + 1);
  return piece.kind == 'S' &&
         (tail == "stand" || tail == "device" || path.ends_with("/_plate/plate/plate"));
}

// The cook's table in the middle of a kitchen's floor: it stops her, and nothing on it is
// clicked.
inline bool IsCooksTable(const LayoutPiece& piece) {
  return piece.kind == 'S' && piece.path == "kitchen_1/table";
}

// What stands over the floor and takes its clicks or hides it: an order's card, its Serve
// button and step tabs, and the cook's tip balloon, a window over the kitchen in play.
inline bool IsFloorCover(const LayoutPiece& piece) {
  if (piece.kind != 'S') return false;
  for (const char* cover : {"zakaz_list/card", "zakaz_delivery/face", "zakladka/tab"})
    if (piece.path.ends_with(cover)) return true;
  return PathRoot(piece.path).starts_with("lili_baloon_podkladka");
}

inline bool IsCard(const LayoutPiece& piece) {
  return piece.kind == 'S' && piece.path.ends_with("zakaz_list/card");
}

// The cook's figure, as the layout's writer was told: her pieces are named after the state
// she shows.
inline bool IsCook(const LayoutPiece& piece) {
  return piece.kind == 'S' && piece.mark == "cook";
}

// How many pieces shown the predicate picks.
inline int CountShown(const SceneLayout& layout, bool (*picks)(const LayoutPiece&)) {
  return static_cast<int>(
      std::count_if(layout.pieces.begin(), layout.pieces.end(),
                    [picks](const LayoutPiece& p) { return picks(p) && Shows(p); }));
}

// No piece `over` picks stands over a thing on the floor; `what` names the rule's pieces in a
// fault. Returns the number of pieces it measured over the floor.
inline int CheckOverFloor(const SceneLayout& layout, const std::string& where,
                          bool (*over)(const LayoutPiece&), const std::string& what,
                          std::vector<std::string>* faults) {
  int measured = 0;
  for (const LayoutPiece& cover : layout.pieces) {
    if (!over(cover) || !Shows(cover)) continue;
    ++measured;
    for (const LayoutPiece& thing : layout.pieces)
      if (IsFloorThing(thing) && Shows(thing) && Overlap(cover.ink, thing.ink))
        faults->push_back(where + ": " + what + Named(cover) + " stands over " + Named(thing));
  }
  return measured;
}

// A floor cell the cook may not stand on, (a, b) on the grid, and where the screen shows it.
struct BlockedCell {
  int a = 0, b = 0;
  LayoutRect rect;
};

// Every blocked cell lies under something drawn that stops the cook, a floor thing or her
// table: none she walks round on a bare floor. The cells measured.
inline int CheckBlockedCellsDrawn(const SceneLayout& layout, const std::string& where,
                                  const std::vector<BlockedCell>& cells,
                                  std::vector<std::string>* faults) {
  for (const BlockedCell& cell : cells) {
    const bool drawn =
        std::any_of(layout.pieces.begin(), layout.pieces.end(), [&cell](const LayoutPiece& p) {
          return (IsFloorThing(p) || IsCooksTable(p)) && Shows(p) && Overlap(p.ink, cell.rect);
        });
    if (!drawn)
      faults->push_back(where + ": the blocked cell (" + std::to_string(cell.a) + ", " +
                        std::to_string(cell.b) + ") " + Show(cell.rect) + " lies under nothing");
  }
  return static_cast<int>(cells.size());
}

// No card, Serve button, step tab or tip balloon over the floor: the covers measured.
inline int CheckFloorUncovered(const SceneLayout& layout, const std::string& where,
                               std::vector<std::string>* faults) {
  return CheckOverFloor(layout, where, IsFloorCover, "", faults);
}

// The cook at rest stands over no floor thing: her pieces measured.
inline int CheckCookClear(const SceneLayout& layout, const std::string& where,
                          std::vector<std::string>* faults) {
  return CheckOverFloor(layout, where, IsCook, "the cook ", faults);
}

// The cursor, the game's own and the bonus levels' (the dark room's light, the cross over
// the other picture): it follows the mouse, over anything and up to the screen's edge.
inline bool IsCursor(const LayoutPiece& piece) {
  const std::string root = PathRoot(piece.path);
  return root == "custom" || root.starts_with("hider");
}

// What may run past the screen's edge: a frame or a veil over the whole screen, the cursor.
inline bool MayLeaveScreen(const LayoutPiece& piece) {
  return IsFrameOrVeil(piece.rect) || IsCursor(piece);
}

// Every sprite shown lies wholly on the screen (texts: CheckLayoutTexts): those measured.
inline int CheckOnScreen(const SceneLayout& layout, const std::string& where,
                         std::vector<std::string>* faults) {
  int measured = 0;
  for (const LayoutPiece& piece : layout.pieces) {
    if (piece.kind != 'S' || !Shows(piece) || MayLeaveScreen(piece)) continue;
    ++measured;
    if (!Inside(piece.ink, kLayoutScreen))
      faults->push_back(where + ": " + Named(piece) + " runs past the screen's edge");
  }
  return measured;
}

// A room where nothing is served shows no Serve button, plate or order: the pieces shown,
// each looked at.
inline int CheckNothingServed(const SceneLayout& layout, const std::string& where,
                              std::vector<std::string>* faults) {
  int measured = 0;
  for (const LayoutPiece& piece : layout.pieces) {
    if (!Shows(piece)) continue;
    ++measured;
    if (piece.path.starts_with("item_delivery/") ||
        piece.path.find("/_plate/") != std::string::npos || IsOrderPiece(piece))
      faults->push_back(where + ": " + Named(piece) + " is shown where nothing is served");
  }
  return measured;
}

// The HUD thing a sprite belongs to, empty for none: an order (its bubble and card), a
// standings ribbon (with its medal), a power-up's badge, the delivery progress bar.
inline std::string HudThing(const LayoutPiece& piece) {
  if (piece.kind != 'S') return {};
  const std::string root = PathRoot(piece.path);
  if (IsOrderPiece(piece) || root.starts_with("ribbon_") || piece.path == root + "/badge")
    return root;
  const std::string bar = "game_screen/_delivery_progres/";
  return piece.path.starts_with(bar) ? bar : std::string();
}

// No HUD thing over another: the HUD pieces measured.
inline int CheckHudApart(const SceneLayout& layout, const std::string& where,
                         std::vector<std::string>* faults) {
  const std::vector<LayoutPiece>& pieces = layout.pieces;
  int measured = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string thing = HudThing(pieces[i]);
    if (thing.empty() || !Shows(pieces[i])) continue;
    ++measured;
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const std::string other = HudThing(pieces[j]);
      if (!other.empty() && other != thing && Shows(pieces[j]) &&
          Overlap(pieces[i].ink, pieces[j].ink))
        faults->push_back(where + ": " + Named(pieces[j]) + " stands over " + Named(pieces[i]));
    }
  }
  return measured;
}

// The height of a row of the card `root`, as its first item's icon stands; 0 when the card
// shows no item.
inline int CardRowHeight(const SceneLayout& layout, const std::string& root) {
  for (const LayoutPiece& piece : layout.pieces)
    if (PathRoot(piece.path) == root && piece.path.ends_with("item/_icon"))
      return piece.rect.bottom - piece.rect.top;
  return 0;
}

// Every step tab of an open card heads a row of its card: the first item line below it
// stands right under it (within a row), above the card's Serve button. The tabs measured.
inline int CheckTabsHeadRows(const SceneLayout& layout, const std::string& where,
                             std::vector<std::string>* faults) {
  int measured = 0;
  for (const LayoutPiece& tab : layout.pieces) {
    if (tab.kind != 'S' || !tab.path.ends_with("zakladka/tab") || !Shows(tab)) continue;
    ++measured;
    const std::string root = PathRoot(tab.path);
    int serveTop = kLayoutScreen.bottom, rowTop = kLayoutScreen.bottom;
    const LayoutPiece* row = nullptr;
    for (const LayoutPiece& piece : layout.pieces) {
      if (PathRoot(piece.path) != root) continue;
      if (piece.path.ends_with("zakaz_delivery/face")) serveTop = piece.rect.top;
      if (piece.kind == 'T' && piece.path.ends_with("item/_text") &&
          piece.rect.top >= tab.rect.bottom - 2 && piece.rect.top < rowTop)
        rowTop = piece.rect.top, row = &piece;
    }
    const int rowHeight = CardRowHeight(layout, root);
    if (!row || row->rect.top > tab.rect.bottom + rowHeight || row->rect.bottom > serveTop)
      faults->push_back(where + ": the step tab " + Named(tab) + " heads no row of its card");
  }
  return measured;
}

// What the rules of a level at rest measured: texts, sprites on the screen, HUD pieces,
// covers over the floor (of them the cards), floor things, step tabs, the cook's pieces and
// blocked floor cells.
struct AtRestCounts {
  int texts = 0, sprites = 0, hud = 0, covers = 0, cards = 0, floorThings = 0, tabs = 0, cook = 0,
      blocked = 0;
};

// Every rule of a level's screen at rest; `served` for a room where orders are served,
// `blocked` the floor cells its level blocks that the scene must show something on.
inline AtRestCounts CheckLevelAtRest(const SceneLayout& layout, const std::string& where,
                                     bool served, std::vector<std::string>* faults,
                                     const std::vector<BlockedCell>& blocked = {}) {
  AtRestCounts counts;
  counts.texts = CheckLayoutTexts(
      layout, where,
      [](const LayoutPiece& text, const LayoutPiece& sprite) {
        return ScreenCovers(text, sprite) || IsRowStroke(text, sprite) || IsCursor(sprite);
      },
      faults);
  counts.sprites = CheckOnScreen(layout, where, faults);
  counts.hud = CheckHudApart(layout, where, faults);
  counts.floorThings = CountShown(layout, IsFloorThing);
  counts.cook = CheckCookClear(layout, where, faults);
  counts.blocked = CheckBlockedCellsDrawn(layout, where, blocked, faults);
  if (served) {
    counts.covers = CheckFloorUncovered(layout, where, faults);
    counts.cards = CountShown(layout, IsCard);
    counts.tabs = CheckTabsHeadRows(layout, where, faults);
  } else {
    CheckNothingServed(layout, where, faults);
  }
  return counts;
}

inline std::string Listed(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  return all;
}

}  // namespace pm::test
