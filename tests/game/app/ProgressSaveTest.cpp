/*
 * Checks how the progress block is written and read, first through memory streams and then through
 * the game manager's settings file on disk. The memory helpers pass bytes straight to
 * OnSaveProfiles and OnLoadProfiles. UseDefaultBlock puts a marked default block in force as
 * start-up would, so a refused load can be told apart from one that changed anything. The tests
 * cover the exact byte layout, a byte-exact round trip, clearing of the current player's transient
 * values, refusal of another version or of cut and trailing bytes, the fallback to the default
 * profile, recovery from the previous save, and a save that breaks off.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "framework/core/CMemoryInputStream.h"
#include "framework/core/CMemoryOutputStream.h"
#include "framework/core/TStaticDelegate.h"
#include "framework/engine/app/CSettingsFile.h"
#include "game/app/ProgressSave.h"
#include "game/data/ProfileFloat.h"
#include "game/data/ProfileString.h"
#include "tests/game/app/GameAppSession.h"
#include "tests/support/TestSupport.h"

namespace {

using pm::test::GameAppSession;
using pm::test::PlayerCalls;

// The transient values a load clears.
constexpr std::int32_t kClearedFloats[] = {ProfileFloat::Replay, ProfileFloat::AwardGranted,
                                           ProfileFloat::UpgradeGranted,
                                           ProfileFloat::LastLevelOutcome};
constexpr std::int32_t kClearedStrings[] = {
    ProfileString::LevelKeyOverride,  ProfileString::ArrivalMark,
    ProfileString::QuestionAnswer,    ProfileString::NewRibbonLevel,
    ProfileString::ShadesShowRequest, ProfileString::ShadesHideRequest};

// Gives every field a value, including empty strings, a negative key, a count above 16 bits and a
// negative float, so the round trip must carry each of them.
PlayerProfile FullProfile(const std::wstring& name, float seed) {
  PlayerProfile p;
  p.LastGrantedItem = "apron";
  p.UpgradeNames = {"mixer_2", ""};
  p.Flags = {{"comics_1", true}, {"comics_2", false}};
  p.TipCounts = {{3, 2}, {-1, 70000}};
  LevelRecord level{1.5f, 2, true, 9000.0f, {{6, 250.0f}, {5, 300.0f}}};
  p.LevelRecords = {{"stage1_1", level}, {"stage1_2", LevelRecord{}}};
  p.Floats = {{ProfileFloat::StageNumber, seed}, {ProfileFloat::MusicVolume, -0.25f}};
  p.Strings = {{ProfileString::CurrentLevelKey, "stage1_2"}, {40, ""}};
  p.Name = name;
  p.Unlocked = {{"soup", true}};
  p.ExtraNames = {"x"};
  p.StageKey = "stage_a";
  p.StageValues = {1, -2, 3};
  StageRecord stage{{4, 7}, {{"hat", "red_hat"}}, "", 2};
  p.StageRecords = {{"stage_a", stage}, {"stage_b", StageRecord{}}};
  return p;
}

// Two players covering every field (empty maps and strings too) and a name outside Latin-1.
ProgressBlock FullBlock(std::int32_t version) {
  ProgressBlock block;
  block.Version = version;
  block.CurrentPlayer = L"\u0416\u00e9\u4e2d";
  block.Players[L""] = PlayerProfile{};
  block.Players[block.CurrentPlayer] = FullProfile(block.CurrentPlayer, 3.0f);
  block.Players[L"Ann"] = FullProfile(L"Ann", 5.0f);
  block.Scores = {{"Ann", 120.5f}, {"", 0.0f}};
  return block;
}

// Returns exactly what OnSaveProfiles writes for the block in force, the version included.
std::vector<std::uint8_t> SavedSettingsBlock() {
  GF::THolder<GF::CMemoryOutputStream> out = GF::MakeHolder<GF::CMemoryOutputStream>();
  OnSaveProfiles(out);
  return out->Bytes();
}

void LoadSettingsBlock(const std::vector<std::uint8_t>& bytes) {
  OnLoadProfiles(GF::MakeHolder<GF::CMemoryInputStream>(bytes));
}

// The default block of "gamedata.bin" in force, as at start-up.
void UseDefaultBlock(std::int32_t version) {
  DefaultProgressBlock.Version = version;
  // The stage number 1 marks the default profile, so a test can tell a profile restored from
  // defaults from one that was loaded.
  DefaultProgressBlock.Players[L""].Floats[ProfileFloat::StageNumber] = 1.0f;
  ResetProgressToDefault();
}

void ExpectDefaultVolumes() {
  GF::THolder<GF::CGameProperties> properties = GF::HGENS::GetGameProperties();
  EXPECT_EQ(properties->GetInt("MusicVolume"), 60);
  EXPECT_EQ(properties->GetInt("SoundVolume"), 100);
}

TEST(ProgressSave, WritesTheVersionThenTheBlock) {
  GameAppSession session;
  GameProgress.Version = 7;
  GameProgress.CurrentPlayer = L"\u0416";
  // The whole save of a one-character current player is pinned byte for byte, so any change to the
  // layout fails here first.
  const std::vector<std::uint8_t> expected = {0,    0, 0, 7, 0, 0, 0, 7, 1, 0x04,
                                              0x16, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(SavedSettingsBlock(), expected);
}

TEST(ProgressSave, BlockRoundTripsByteForByte) {
  GameAppSession session;
  const ProgressBlock original = FullBlock(4);
  GameProgress = original;
  GF::CMemoryOutputStream first;
  // This path goes straight through SaveProgress and LoadProgress, without the settings helpers.
  SaveProgress(first);

  GameProgress = ProgressBlock{};
  GF::CMemoryInputStream in(first.Bytes());
  ASSERT_TRUE(LoadProgress(in));
  EXPECT_EQ(GameProgress, original);
  // The load must consume exactly what the save wrote, no more and no less.
  EXPECT_EQ(in.Remaining(), 0u);

  GF::CMemoryOutputStream second;
  SaveProgress(second);
  // Saving the loaded block again must give the same bytes, so one block has a single encoded
  // form.
  EXPECT_EQ(second.Bytes(), first.Bytes());
}

TEST(ProgressSave, LoadReplacesTheBlockAndClearsTheTransientProperties) {
  GameAppSession session;
  ProgressBlock saved = FullBlock(4);
  // Both players get every transient id set, plus one float and one string that must survive, so
  // the test sees both what is cleared and for whom.
  for (PlayerProfile* p : {&saved.Players[saved.CurrentPlayer], &saved.Players[L"Ann"]}) {
    for (std::int32_t id : kClearedFloats) p->Floats[id] = 5.0f;
    p->Floats[ProfileFloat::StoryProgress] = 5.0f;
    // Among them the curtain requests of a game that ended between screens.
    for (std::int32_t id : kClearedStrings) p->Strings[id] = "kept?";
    p->Strings[ProfileString::CurrentLevelKey] = "kept?";
  }
  GameProgress = saved;
  const std::vector<std::uint8_t> bytes = SavedSettingsBlock();
  // The default block goes in force before the load, as at start-up, so the load must replace it.
  UseDefaultBlock(4);

  LoadSettingsBlock(bytes);
  const PlayerProfile& current = GameProgress.Players.at(saved.CurrentPlayer);
  // Cleared entries stay in the maps with zero or empty values; at would throw if the load had
  // removed them.
  for (std::int32_t id : kClearedFloats) EXPECT_EQ(current.Floats.at(id), 0.0f) << id;
  for (std::int32_t id : kClearedStrings) EXPECT_EQ(current.Strings.at(id), "") << id;
  EXPECT_EQ(current.Floats.at(ProfileFloat::StoryProgress), 5.0f);
  EXPECT_EQ(current.Strings.at(ProfileString::CurrentLevelKey), "kept?");
  // Only the current player's transient values go.
  EXPECT_EQ(GameProgress.Players.at(L"Ann"), saved.Players.at(L"Ann"));
  EXPECT_EQ(GameProgress.Scores, saved.Scores);
  // The load itself makes no player calls.
  EXPECT_TRUE(PlayerCalls().empty());
}

// Never dropped: the settings file keeps it aside.
TEST(ProgressSave, OtherVersionIsRefusedAndTheDefaultBlockStays) {
  GameAppSession session;
  GameProgress = FullBlock(3);
  const std::vector<std::uint8_t> bytes = SavedSettingsBlock();
  UseDefaultBlock(4);

  // A try block rather than EXPECT_THROW, so the message can be checked as well as the type.
  try {
    LoadSettingsBlock(bytes);
    ADD_FAILURE() << "loaded";
  } catch (const GF::HGENS::CSettingsFile::OtherVersion& other) {
    EXPECT_STREQ(other.what(), "progress of version 3, the game data's is 4");
  }
  // The refused load leaves the default block whole.
  EXPECT_EQ(GameProgress, DefaultProgressBlock);
}

TEST(ProgressSave, DamagedBlockKeepsTheBlockInForceWhole) {
  GameAppSession session;
  GameProgress = FullBlock(4);
  const std::vector<std::uint8_t> bytes = SavedSettingsBlock();
  UseDefaultBlock(4);
  // Every cut, from no block at all to the last byte of the block, is refused as damage.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(LoadSettingsBlock(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + size)),
                 GF::HGENS::CSettingsFile::DamagedBlock)
        << "cut at " << size;
    // ASSERT stops at the first cut that leaves part of the block in force, since later cuts would
    // only repeat the failure.
    ASSERT_EQ(GameProgress, DefaultProgressBlock) << "cut at " << size;
  }
  // A whole block with bytes after it (an older save's, or a seal whose mark is damaged) is
  // refused before any of it is in force.
  std::vector<std::uint8_t> trailed = bytes;
  trailed.insert(trailed.end(), {'P', 'M', 'S', 0, 1, 2, 3, 4});
  try {
    LoadSettingsBlock(trailed);
    ADD_FAILURE() << "loaded";
  } catch (const GF::HGENS::CSettingsFile::DamagedBlock& damage) {
    EXPECT_STREQ(damage.what(), "8 bytes after its block");
  }
  EXPECT_EQ(GameProgress, DefaultProgressBlock);
}

TEST(ProgressSave, SavedCurrentPlayerWithoutProfileSelectsTheDefaultProfile) {
  GameAppSession session;
  GameProgress = FullBlock(4);
  // With no saved default profile and a current player that has no profile, the load must fall
  // back on its own.
  GameProgress.Players.erase(L"");
  GameProgress.CurrentPlayer = L"Gone";
  const std::vector<std::uint8_t> bytes = SavedSettingsBlock();
  UseDefaultBlock(4);

  LoadSettingsBlock(bytes);
  // The current player falls back to the default profile, which comes from the default block in
  // force (stage number 1), not from the save; the other saved players stay.
  EXPECT_EQ(GameProgress.CurrentPlayer, L"");
  ASSERT_TRUE(GameProgress.Players.contains(L""));
  EXPECT_EQ(GameProgress.Players.at(L"").Floats.at(ProfileFloat::StageNumber), 1.0f);
  EXPECT_TRUE(GameProgress.Players.contains(L"Ann"));
}

TEST(ProgressSave, SettingsFileCarriesTheBlockThroughTheGameManager) {
  GameAppSession session;
  GF::THolder<GF::HGENS::CGameManager> manager = GF::HGENS::GetGameManager();
  // Hooks the progress block onto the manager's settings events before the first load.
  SubscribeProgressEvents(*manager);
  UseDefaultBlock(4);

  // No file yet: the default block with the default volumes.
  manager->LoadSettings();
  EXPECT_EQ(GameProgress, DefaultProgressBlock);
  ExpectDefaultVolumes();

  ProgressBlock played = FullBlock(4);
  // Present with their cleared values, so the load has nothing left to clear.
  PlayerProfile& current = played.Players[played.CurrentPlayer];
  for (std::int32_t id : {35, 17, 21, 19}) current.Floats[id] = 0.0f;
  for (std::int32_t id : {31, 30, 28, 33, 22, 23}) current.Strings[id] = "";
  GameProgress = played;
  // Save, reset to defaults, then load: the block must come back equal through the file on disk.
  manager->SaveSettings();
  ResetProgressToDefault();
  manager->LoadSettings();
  EXPECT_EQ(GameProgress, played);
}

using pm::test::FileBytes;
constexpr auto WriteFile = &pm::test::WriteFileBytes;

// Each kind of damage to the file on disk: the players come back from the previous save, the
// damaged file is kept under a name of its own, and the log says what happened.
TEST(ProgressSave, ADamagedSaveIsKeptAsideAndThePlayersComeBackFromThePreviousSave) {
  GameAppSession session;
  GF::THolder<GF::HGENS::CGameManager> manager = GF::HGENS::GetGameManager();
  SubscribeProgressEvents(*manager);
  UseDefaultBlock(4);
  ProgressBlock previous = FullBlock(4);
  PlayerProfile& current = previous.Players[previous.CurrentPlayer];
  for (std::int32_t id : {35, 17, 21, 19}) current.Floats[id] = 0.0f;  // as a load leaves them
  for (std::int32_t id : {31, 30, 28, 33, 22, 23}) current.Strings[id] = "";
  GameProgress = previous;
  manager->SaveSettings();
  // The first save still has Ann and the second drops her, so a load that brings Ann back shows it
  // came from the previous save and not the last one.
  GameProgress.Players.erase(L"Ann");
  manager->SaveSettings();
  const std::filesystem::path file = GameAppSession::SettingsPath();
  // The last save's bytes, copied before each kind of damage and written back after it.
  const std::vector<std::uint8_t> last = FileBytes(file);

  using Bytes = std::vector<std::uint8_t>;
  const std::vector<std::pair<const char*, std::function<void()>>> damages = {
      {"the version's last byte flipped",
       [&] {
         Bytes bytes = last;
         bytes[19] ^= 1;
         WriteFile(file, bytes);
       }},
      {"a byte of a name flipped",
       [&] {
         Bytes bytes = last;
         bytes[bytes.size() - 20] ^= 0x40;
         WriteFile(file, bytes);
       }},
      {"cut in half",
       [&] { WriteFile(file, Bytes(last.begin(), last.begin() + last.size() / 2)); }},
      {"cut to its four settings",
       [&] { WriteFile(file, Bytes(last.begin(), last.begin() + 16)); }},
      {"the seal's magic and a byte of a name flipped",
       [&] {
         Bytes bytes = last;
         bytes[bytes.size() - 8] ^= 1;
         bytes[bytes.size() - 20] ^= 0x40;
         WriteFile(file, bytes);
       }},
      {"empty", [&] { WriteFile(file, {}); }},
      {"a folder in its place",
       [&] {
         // A folder where the file should be makes the path unreadable as a file.
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
       }},
  };
  // Counts the kept copies: each damage leaves its own numbered copy, since earlier ones are not
  // removed.
  int aside = 0;
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    damage();
    // Resetting first means the expected block can only come from the load.
    ResetProgressToDefault();
    manager->LoadSettings();
    EXPECT_EQ(GameProgress, previous);
    // The first damage is kept as ".damaged-1", the second as ".damaged-2", and so on.
    const std::filesystem::path keptAs = file.string() + ".damaged-" + std::to_string(++aside);
    EXPECT_TRUE(std::filesystem::exists(keptAs));
    EXPECT_TRUE(session.HasLogLine("Started from the previous save " + file.string() + ".bak"));
    // The next save writes a sound file and leaves the damaged one alone.
    manager->SaveSettings();
    EXPECT_TRUE(std::filesystem::exists(keptAs));
    // The sound last save goes back, so each kind of damage starts from the same file.
    WriteFile(file, last);
  }
}

void FailMidSave(GF::THolder<GF::IDataOutputStream>) {
  throw std::runtime_error("disk gone");
}

TEST(ProgressSave, SaveFailingMidWayKeepsThePreviousFile) {
  GameAppSession session;
  GF::THolder<GF::HGENS::CGameManager> manager = GF::HGENS::GetGameManager();
  SubscribeProgressEvents(*manager);
  UseDefaultBlock(4);
  ProgressBlock first = FullBlock(4);
  // Nothing for the load to clear.
  for (std::int32_t id : kClearedFloats) first.Players[first.CurrentPlayer].Floats[id] = 0.0f;
  for (std::int32_t id : kClearedStrings) first.Players[first.CurrentPlayer].Strings[id] = "";
  GameProgress = first;
  // The first save has no failing handler, so it completes and becomes the file on disk.
  manager->SaveSettings();

  // The block is half written when the save breaks off.
  manager->SaveSettingsEvent().Subscribe(GF::MakeDelegate(&FailMidSave));
  GameProgress.Players.erase(L"Ann");
  // The exception reaches the caller of SaveSettings.
  EXPECT_THROW(manager->SaveSettings(), std::runtime_error);

  ResetProgressToDefault();
  manager->LoadSettings();
  // The load must bring back the first block, Ann included, so the broken save left the earlier
  // file in place.
  EXPECT_EQ(GameProgress, first);
}

}  // namespace
