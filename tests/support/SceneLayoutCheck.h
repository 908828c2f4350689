#pragma once

// The files of the program's layout writer (framework/engine/scene/SceneLayout.h) read back,
// and the rules every measured screen keeps: each text lies inside the screen and inside its
// box, and no sprite drawn after a text stands over it, unless it is one the caller allows
// (Covering), each for a reason.

#include <filesystem>
#include <fstream>
#include <functional>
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
  int layer = 0;
  std::string path;
  LayoutRect box;  // a text's; empty when it stands on no sprite
  std::string text;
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

inline SceneLayout ReadSceneLayout(const std::filesystem::path& file) {
  SceneLayout layout;
  std::ifstream in(file);
  std::string line;
  if (std::getline(in, line) && line.starts_with("screen ")) layout.screen = line.substr(7);
  while (std::getline(in, line)) {
    std::istringstream words(line);
    LayoutPiece piece;
    words >> piece.kind;
    piece.rect = ReadLayoutRect(words);
    words >> piece.layer >> piece.path;
    if (piece.kind == 'T') {
      std::string bar, none;
      words >> bar;
      const auto at = words.tellg();
      if (words >> none && none == "none")
        piece.box = {};
      else
        words.seekg(at), piece.box = ReadLayoutRect(words);
      words >> bar;
      std::getline(words >> std::ws, piece.text);
    }
    layout.pieces.push_back(piece);
  }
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
inline void CheckLayoutTexts(const SceneLayout& layout, const std::string& where,
                             const Covering& allowed, std::vector<std::string>* faults,
                             const std::string& skip = {}) {
  const std::vector<LayoutPiece>& pieces = layout.pieces;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const LayoutPiece& text = pieces[i];
    if (text.kind != 'T' || text.text == skip || !HasGlyph(text.text)) continue;
    const std::string named = where + ": \"" + text.text + "\" " + Show(text.rect);
    if (!Overlap(text.rect, kLayoutScreen)) continue;  // not shown yet, or gone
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
}

// The file a "layout" frame wrote, from its log line (Layout "<file>"); empty for any other.
inline std::filesystem::path LoggedLayoutFile(const std::string& line) {
  if (!line.starts_with("Layout \"") || line.size() < 9) return {};
  return line.substr(8, line.size() - 9);
}

// Every layout a run's "layout" frames wrote, checked so; a fault names the file.
inline void CheckLoggedLayouts(const std::vector<std::string>& log, const Covering& allowed,
                               std::vector<std::string>* faults) {
  for (const std::string& line : log) {
    const std::filesystem::path file = LoggedLayoutFile(line);
    if (file.empty()) continue;
    const SceneLayout layout = ReadSceneLayout(file);
    CheckLayoutTexts(layout, layout.screen + " " + file.filename().string(), allowed, faults);
  }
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

inline std::string Listed(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  return all;
}

}  // namespace pm::test
