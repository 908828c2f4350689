#pragma once

// A game screen's whole-program run with shots: the shots are taken after the listed frames
// and read back through an engine of their own once the run's engine is gone; the run's log
// must name no missing resource, and every shot frame keeps the text check's rules
// (tests/support/SceneLayoutCheck.h): each text inside the screen and its box, nothing drawn
// over it.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/screens/GameScreenTest.h"
#include "tests/game/screens/ShotReader.h"
#include "tests/support/SceneLayoutCheck.h"

namespace pm::test {

class ScreenShotTest : public GameScreenTest {
 protected:
  // Runs the screen for `frames` with the script lines `input`, with a shot after each
  // listed frame.
  void RunWithShots(const std::string& screen, const std::string& layout, const char* tag,
                    int frames, const std::vector<std::pair<int, std::string>>& shots,
                    const std::string& input = "") {
    m_shots = std::make_unique<ShotReader>(ShotFolder(tag));
    std::string script = "frames " + std::to_string(frames) + "\n" + input;
    for (const auto& [frame, file] : shots) {
      const std::filesystem::path shot = m_shots->Folder() / file;
      script += "@" + std::to_string(frame) + " shot " + shot.string() + "\n";
      script += "@" + std::to_string(frame) + " layout " + shot.stem().string() + "_\n";
    }
    const std::size_t from = log.size();
    Run(screen, layout, script);
    const std::vector<std::string> lines(log.begin() + static_cast<std::ptrdiff_t>(from),
                                         log.end());
    m_lines = lines;
    for (const std::string& line : lines)
      EXPECT_EQ(line.find("NOT FOUND"), std::string::npos) << line;
    std::vector<std::string> faults;
    EXPECT_EQ(CheckLoggedLayouts(lines, NothingCovers, &faults), static_cast<int>(shots.size()));
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Listed(faults);
  }

  std::unique_ptr<Shot> Load(const std::string& file) { return m_shots->Load(file); }
  bool CanRender() { return m_shots->CanRender(); }

  // The texts showing something in the layout measured with the shot `file` of the last run,
  // in drawing order.
  std::vector<std::string> LayoutTexts(const std::string& file) {
    const std::string prefix = std::filesystem::path(file).stem().string() + "_";
    std::vector<std::string> texts, faults;
    SceneLayout layout;
    std::filesystem::path written;
    for (const std::string& line : m_lines) {
      if (!ReadLoggedLayout(line, &layout, &written, &faults) ||
          !written.filename().string().starts_with(prefix))
        continue;
      for (const LayoutPiece& piece : layout.pieces)
        if (piece.kind == 'T' && HasGlyph(piece.text)) texts.push_back(piece.text);
    }
    EXPECT_TRUE(faults.empty()) << Listed(faults);
    return texts;
  }

 private:
  std::unique_ptr<ShotReader> m_shots;
  std::vector<std::string> m_lines;  // the last run's log
};

}  // namespace pm::test
