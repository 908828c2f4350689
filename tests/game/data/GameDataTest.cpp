/*
 * Tests the game data file end to end: GameData values are written by WriteGameData, read back by
 * LoadGameData into the global GameDatabase and compared whole. SectionFile builds a file from its
 * sections so that one section can be swapped for hand-made bytes. NumberedFields writes each
 * field as its position number, so a test can show which stored value came from which place in the
 * file. The fixture clears GameDatabase around each test and owns a CTestDataFileSource, which
 * serves files to LoadGameDataFile and collects the log lines that failed loads must write;
 * failure tests also check that a refused file leaves the earlier tables as they were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "framework/core/BinaryEncoding.h"
#include "game/data/CFieldWriter.h"
#include "game/data/GameData.h"
#include "tests/game/data/CTestDataFileSource.h"
#include "tests/game/data/DataFileBytes.h"

namespace {

using pm::test::Bytes;
using pm::test::Encode;

// Wrappers over in-memory bytes; Load returns the loader's verdict and leaves what it loaded in
// GameDatabase.
Bytes Write(const GameData& data) {
  return pm::test::EncodeFile(WriteGameData, data);
}

bool Load(const Bytes& bytes) {
  return pm::test::LoadFile(LoadGameData, bytes);
}

// Sets only the four fields most trees need; propertyId and literal keep their defaults.
ExprNode Node(std::int32_t kind, std::int32_t valueType, float number,
              std::vector<ExprNode> children = {}) {
  ExprNode node;
  node.kind = kind;
  node.valueType = valueType;
  node.number = number;
  node.children = std::move(children);
  return node;
}

// Nests Choose nodes around one literal, with depth counting the nodes along the chain. Chain(1)
// is the literal alone, and Chain(MaxExprDepth) is the deepest tree that
// ExpressionAtTheDepthBoundLoads shows the loader accepts.
ExprNode Chain(int depth) {
  ExprNode node = Node(ExprKind::Literal, ExprType::Number, 1.0f);
  for (int i = 1; i < depth; ++i) node = Node(ExprKind::Choose, ExprType::Number, 0.0f, {node});
  return node;
}

// Fills every profile field, including a negative Floats key, empty strings and a false flag, so
// the round trip covers values a reader could drop or flip.
PlayerProfile Profile(const std::wstring& name) {
  PlayerProfile p;
  p.Name = name;
  p.LastGrantedItem = "Devices.mixer_2";
  p.UpgradeNames = {"UPG_Bonus_Points"};
  p.Flags = {{"comics_1", true}, {"comics_2", false}};
  p.TipCounts = {{0, 2}, {7, 1}};
  LevelRecord level{12.5f, 2, true, 95400.0f, {{6, 250.0f}, {9, 300.0f}}};
  p.LevelRecords = {{"stage1_1", level}, {"stage1_2", {}}};
  p.Floats = {{1, 1.0f}, {5, 3.0f}, {-4, 0.25f}};
  p.Strings = {{11, "stage1_1"}, {27, ""}};
  p.Unlocked = {{"pancakes", true}};
  p.ExtraNames = {"a", "", "Блины"};
  p.StageKey = "stage1";
  p.StageValues = {3, -1};
  p.StageRecords = {{"stage1", {{1, 2}, {{"hat", "UPG_hat"}}, "text", 2}}};
  return p;
}

// Every section filled, with names outside Latin-1 in narrow (UTF-8) and wide strings.
GameData RichGameData() {
  GameData d;
  d.DialogNameTable = {{"ginger", {"ginger", 0x7FFF8000}}, {"Повар", {"Повар", -3}}};
  // A record with an empty key and no entries sits beside a full one, so empty names and empty
  // lists must survive too.
  d.DialogRecords = {{"intro", {{{{"ginger", "pose_1", true}, {"客", "pose_2", false}}}, {}}, 0, 1},
                     {"", {}, -1, 7}};
  d.SoundNameTable = {{0, {"curtain", 0}}, {2, {"click", 2}}, {-5, {"ключ", -5}}};
  GameTuning& t = d.Tuning;
  t.GameDataValue4 = 30000.0f;
  t.DressByUpgradeLevel = {0, 1, 2};
  t.CookLayer = 50;
  t.HintPointerInterval = 8000.0f;
  t.CookWaitTime = 6000;
  t.IntroTimings = 500.0f;
  t.IngredientFlyLayer = 70;
  t.OrderSlideTime = 400;
  t.CookBlinkTime = 2000.0f;
  t.HoverDelay = 600;
  t.SpeechBalloonLayer = 90;
  t.ServedOrderBonusTime = 700.0f;
  t.DeliveryReminderInterval = 5000.0f;
  t.HoverHighlightRamp = 200.0f;
  t.IngredientFlyTime = 450.0f;
  t.BonusPointsPerOrder = 1.5f;
  t.CookStepTime = 60.0f;
  t.ComboClickWindow = 300.0f;
  t.ComboBonusTable = {{3, 10.0f}, {5, 25.0f}};
  t.GameSpeedFactor = 1.0f;
  t.QualityFactor = 1.25f;
  t.CookTimeFactor = 0.75f;
  t.PatienceDrainFactor = 2.0f;
  t.HintChargeThreshold = 15000.0f;
  t.PendingItemDelay = 3000.0f;
  t.OrderPanelMinX = 120;
  t.OrderShowTime = 1500;
  t.OrderSlotFirstX = 130.0f;
  t.OrderSlotFirstY = 80.0f;
  t.OrderSlotStep = 110.0f;
  t.OrderSlotSelectedOffset = -12.0f;
  t.OrderQueueCapacity = 5;
  t.CustomerArrivalInterval = 9000;
  t.OrderStartX = 900.0f;
  t.OrderStartY = 80.0f;
  t.BonusOrderContentOffsetY = 6.0f;
  t.OrderContentOffsetY = 4.0f;
  t.OrderChangeTime = 350.0f;
  t.OrderIconOffset = 32;
  t.OrderTextColor1 = 0xFF203040;
  t.OrderTextColor2 = 0xFF808080;
  t.OrderTextColor3 = 0xFF00A000;
  t.OrderTextColor4 = 0xFFFFA000;
  t.HudLayerBase = 1000;
  t.StageStatsMargin = 14.0f;
  t.HelpPageCount = 4;
  t.StandingsStep = 90.0f;
  t.StandingsCenterX = 400.0f;
  t.StandingsY = 40.0f;
  t.StandingsInterval = 2500.0f;
  d.TipRecords = {{1, "tip_serve", true, 3, false, -1, true, "interfaces.balloon"},
                  {-1, "tip_hint", false, 0, true, 2, false, "main_menu.hint_window"}};
  GridKeyFrame frame{4, -4, 0.5f, {{{0, 0}, {1.5f, -2.0f}}, {}, {{-3.0f, 4.0f}}}};
  // One animation holds an empty key frame and another has no frames at all.
  d.GridAnimationTable = {{"map_wave", {"map_wave", {frame, {}}}}, {"still", {"still", {}}}};
  d.MotionPathTable = {{"spiral", {"spiral", {{0, 0}, {10.0f, 5.0f}, {-2.5f, 7.25f}}}},
                       {"пусто", {"пусто", {}}}};
  d.DefaultProgressBlock.Version = 7;
  d.DefaultProgressBlock.CurrentPlayer = L"Мария";
  // One player is keyed by an empty wide name, so an empty key must round trip as well.
  d.DefaultProgressBlock.Players = {{L"", Profile(L"")},
                                    {L"Мария", Profile(L"Мария")},
                                    {L"\xD83C\xDF70", Profile(L"\xD83C\xDF70")}};
  d.DefaultProgressBlock.Scores = {{"chef_1", 1200.0f}, {"", 0.0f}};
  FlowRule rule;
  rule.enabled = true;
  rule.screen = "None";
  rule.previousScreen = "MainMenuScreen";
  rule.event = "play";
  rule.target = "ProgressMapScreen";
  rule.parameter = "p";
  rule.modal = true;
  rule.closeFirst = true;
  rule.layout = "main_menu.map";
  rule.smooth = true;
  // The conditions include an OrSeparator row with an empty tree and a row compared as text, so
  // each operator and value type given here must be carried through.
  rule.conditions = {{Node(ExprKind::Choose, ExprType::Number, 0.0f,
                           {Node(ExprKind::Literal, ExprType::Number, 2.0f),
                            Node(ExprKind::Property, ExprType::Number, 0.0f)}),
                      5, RuleOp::Equal, RuleValueType::Float, 1.0f, ""},
                     {{}, 0, RuleOp::OrSeparator, RuleValueType::String, 0.0f, ""},
                     {{}, 11, RuleOp::NotEqual, 2, 0.0f, "stage1_1"}};
  rule.actions = {{{}, 27, RuleOp::Set, 2, 0.0f, "go"}};
  d.FlowRules = {rule, FlowRule{}};
  NamedExpression test{Node(ExprKind::Set, ExprType::Number, 0.0f,
                            {Node(ExprKind::Literal, ExprType::Number, 4.0f),
                             Node(ExprKind::Property, ExprType::Number, 0.0f)}),
                       "test"};
  // These fields are left at their defaults by Node, so setting them here shows they are written
  // and read even on numeric nodes.
  test.Root.children[1].propertyId = 13;
  test.Root.children[0].literal = "четыре";
  // "deep" sits exactly at the depth bound, so the rich file as a whole stays loadable.
  d.NamedExpressions = {{"test", test}, {"deep", {Chain(MaxExprDepth), "deep"}}};
  return d;
}

// A file made of its sections, each replaceable: 1, 2, 3, the tuning values (4 to 10), then
// 11 to 16. Unreplaced sections are empty.
class SectionFile {
 public:
  // Each default section is a zero count, except slot 3, which holds the default GameTuning as
  // WriteRecord writes it, and slot 7 (section 14), which holds what WriteProgressBlock writes for
  // a default value. The unchanged file therefore loads as empty data.
  SectionFile() {
    const GameData empty;
    const Bytes zeroCount = Encode([](GF::COutputStream& o) { GF::WriteUInt32BE(o, 0); });
    m_Sections = {zeroCount, zeroCount,
                  zeroCount, Encode([&](GF::COutputStream& o) { WriteRecord(o, empty.Tuning); }),
                  zeroCount, zeroCount,
                  zeroCount, Encode([&](GF::COutputStream& o) { WriteProgressBlock(o, {}); }),
                  zeroCount, zeroCount};
  }
  // section: 1, 2, 3, 4 (all tuning values) or 11 to 16.
  template <typename WriteFn>
  SectionFile& Set(int section, WriteFn write) {
    // Maps section numbers onto the ten slots: 1 to 4 go to slots 0 to 3, and 11 to 16 go to slots
    // 4 to 9 (for example 11 − 7 = 4 and 16 − 7 = 9). Only these numbers have slots, and sections
    // 4 to 10 are written together through slot 3.
    const int slot = section <= 4 ? section - 1 : section - 7;
    m_Sections[slot] = Encode(write);
    return *this;
  }
  // The file is just the slots back to back, in slot order.
  Bytes Build() const {
    Bytes all;
    for (const Bytes& s : m_Sections) all.insert(all.end(), s.begin(), s.end());
    return all;
  }

 private:
  std::vector<Bytes> m_Sections;
};

class GameDataTest : public ::testing::Test {
 protected:
  // GameDatabase is global; clearing it on both sides keeps one test's tables out of the next.
  void SetUp() override { GameDatabase = {}; }
  void TearDown() override { GameDatabase = {}; }
  // Built with the fixture, so it is the installed data file source for the whole test.
  CTestDataFileSource source;
};

TEST_F(GameDataTest, RecordsComeBackThroughWriterAndLoader) {
  GameData tuningOnly;
  tuningOnly.Tuning = RichGameData().Tuning;
  const struct {
    const char* name;
    GameData data;
  } cases[] = {{"empty sections", GameData{}},
               {"every section", RichGameData()},
               {"tuning only", tuningOnly}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops at the first case that fails to load, since comparing tables after a failed load would
    // tell nothing.
    ASSERT_TRUE(Load(Write(c.data)));
    EXPECT_EQ(GameDatabase, c.data);
  }
  // Loads that succeed write nothing to the log.
  EXPECT_TRUE(source.log.empty());
}

TEST_F(GameDataTest, AllZeroFileGivesEmptyTablesAndZeroTuning) {
  // The rich file goes in first, so the zero file must actually replace every table rather than
  // find them already empty.
  ASSERT_TRUE(Load(Write(RichGameData())));
  // Same length as the empty-data file. Every count and value in it is zero, and it must still
  // load, giving empty tables and all-zero tuning.
  const Bytes zeros(Write(GameData{}).size(), 0);
  ASSERT_TRUE(Load(zeros));
  EXPECT_EQ(GameDatabase, GameData{});
  // The zero tuning shows through the unqualified names GameSpeedFactor and DressByUpgradeLevel as
  // well.
  EXPECT_EQ(GameSpeedFactor, 0.0f);
  EXPECT_TRUE(DressByUpgradeLevel.empty());
}

TEST_F(GameDataTest, ReloadLeavesNothingOfTheEarlierLoad) {
  GameData second;
  second.SoundNameTable = {{9, {"other", 9}}};
  second.TipRecords = {{-1, "only", false, 1, false, -1, false, ""}};
  ASSERT_TRUE(Load(Write(RichGameData())));
  // The second file replaces everything; tables it leaves empty must end up empty rather than keep
  // the first file's rows.
  ASSERT_TRUE(Load(Write(second)));
  EXPECT_EQ(GameDatabase, second);
}

TEST_F(GameDataTest, LaterRecordWithTheSameKeyWins) {
  // Each replaced section holds two records with the same key, and the loader keeps one per key,
  // the later one. Section 3 is keyed by the number, so {"first", 4} and {"second", 4} share key 4
  // and "second" remains.
  const Bytes file =
      SectionFile()
          .Set(1,
               [](GF::COutputStream& o) {
                 GF::WriteUInt32BE(o, 2);
                 WriteRecord(o, NamedValue{"ginger", 1});
                 WriteRecord(o, NamedValue{"ginger", 2});
               })
          .Set(3,
               [](GF::COutputStream& o) {
                 GF::WriteUInt32BE(o, 2);
                 WriteRecord(o, NamedValue{"first", 4});
                 WriteRecord(o, NamedValue{"second", 4});
               })
          .Set(12,
               [](GF::COutputStream& o) {
                 GF::WriteUInt32BE(o, 2);
                 WriteRecord(o, GridAnimation{"wave", {GridKeyFrame{1, 0, 0.0f, {}}}});
                 WriteRecord(o, GridAnimation{"wave", {GridKeyFrame{2, 0, 0.0f, {}}}});
               })
          .Set(13,
               [](GF::COutputStream& o) {
                 GF::WriteUInt32BE(o, 2);
                 WriteRecord(o, MotionPath{"spiral", {{1, 1}}});
                 WriteRecord(o, MotionPath{"spiral", {{2, 2}}});
               })
          .Set(16,
               [](GF::COutputStream& o) {
                 GF::WriteUInt32BE(o, 2);
                 WriteRecord(
                     o, NamedExpression{Node(ExprKind::Literal, ExprType::Number, 1.0f), "test"});
                 WriteRecord(
                     o, NamedExpression{Node(ExprKind::Literal, ExprType::Number, 2.0f), "test"});
               })
          .Build();
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(DialogNameTable.size(), 1u);
  EXPECT_EQ(DialogNameTable.at("ginger").Number, 2);
  EXPECT_EQ(SoundNameTable.size(), 1u);
  EXPECT_EQ(SoundNameTable.at(4).Name, "second");
  EXPECT_EQ(GridAnimationTable.at("wave").KeyFrames.at(0).ColumnCount, 2);
  EXPECT_EQ(MotionPathTable.at("spiral").Points, (std::vector<GF::TPoint<float>>{{2, 2}}));
  EXPECT_EQ(NamedExpressions.at("test").Root.number, 2.0f);
}

TEST_F(GameDataTest, EveryTruncationFailsAndKeepsTheTables) {
  GameData before;
  before.SoundNameTable = {{1, {"kept", 1}}};
  ASSERT_TRUE(Load(Write(before)));
  const Bytes full = Write(RichGameData());
  // Every strict prefix of the full file, from zero bytes up to one byte short, must be refused.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    EXPECT_FALSE(Load(Bytes(full.begin(), full.begin() + cut))) << "cut at " << cut;
    // A refused load changes nothing: the one-row table loaded before is still there after every
    // cut.
    ASSERT_EQ(GameDatabase, before) << "cut at " << cut;
  }
  ASSERT_FALSE(source.log.empty());
  // The first message comes from cut 0, where the empty file already fails on its first section.
  EXPECT_EQ(source.log.front(),
            "[E] gamedata.bin: section 1 (dialogue names) is damaged; the file is not loaded");
}

TEST_F(GameDataTest, OversizedCountsAndDeepTreesFailNamingTheirSection) {
  // A section made only of a count, with no items after it.
  const auto huge = [](std::uint32_t count) {
    return [count](GF::COutputStream& o) { GF::WriteUInt32BE(o, count); };
  };
  const struct {
    const char* name;
    Bytes file;
    const char* section;
  } cases[] = {
      {"count 0x7FFFFFFF", SectionFile().Set(1, huge(0x7FFFFFFF)).Build(), "section 1 ("},
      {"negative count", SectionFile().Set(11, huge(0xFFFFFFFF)).Build(), "section 11 ("},
      {"string longer than the file",
       SectionFile()
           .Set(2,
                [](GF::COutputStream& o) {
                  GF::WriteUInt32BE(o, 1);
                  // The packed string length runs far past the end of the file.
                  GF::WritePackedUInt(o, 0xFFFFFFF0);
                })
           .Build(),
       "section 2 ("},
      {"player count 0x7FFFFFFF",
       SectionFile()
           .Set(14,
                [](GF::COutputStream& o) {
                  // Section 14 begins with an int and a wide string, then the player count, which
                  // is set to 0x7FFFFFFF here.
                  GF::WriteInt32BE(o, 1);
                  GF::WriteWideString(o, L"");
                  GF::WriteUInt32BE(o, 0x7FFFFFFF);
                })
           .Build(),
       "section 14 ("},
      {"expression deeper than the bound",
       SectionFile()
           .Set(16,
                [](GF::COutputStream& o) {
                  GF::WriteUInt32BE(o, 1);
                  WriteRecord(o, NamedExpression{Chain(MaxExprDepth + 1), "deep"});
                })
           .Build(),
       "section 16 ("},
      {"rule condition deeper than the bound",
       SectionFile()
           .Set(15,
                [](GF::COutputStream& o) {
                  FlowRule rule;
                  rule.conditions = {{Chain(MaxExprDepth + 1), 0, 0, 0, 0.0f, ""}};
                  GF::WriteUInt32BE(o, 1);
                  WriteRecord(o, rule);
                })
           .Build(),
       "section 15 ("},
  };
  const GameData before = RichGameData();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the rich data loaded and the log cleared, so the checks below can see
    // that the full database was kept and that exactly one line came from this load.
    ASSERT_TRUE(Load(Write(before)));
    source.log.clear();
    EXPECT_FALSE(Load(c.file));
    EXPECT_EQ(GameDatabase, before);
    ASSERT_EQ(source.log.size(), 1u);
    // The message must name the failing section by its number, followed by an opening parenthesis.
    EXPECT_NE(source.log[0].find(std::string("gamedata.bin: ") + c.section), std::string::npos)
        << source.log[0];
  }
}

TEST_F(GameDataTest, OversizedRowCountInsideAKeyFrameFails) {
  // A grid animation of one key frame whose row count is 0x7FFFFFFF.
  Bytes section = Encode([](GF::COutputStream& o) {
    GF::WriteUInt32BE(o, 1);
    GF::WriteString(o, "wave");
    GF::WriteUInt32BE(o, 1);
    WriteRecord(o, GridKeyFrame{});
  });
  const Bytes rowCount = {0x7F, 0xFF, 0xFF, 0xFF};
  std::copy(rowCount.begin(), rowCount.end(), section.end() - 4);
  const Bytes file =
      SectionFile()
          .Set(12, [&](GF::COutputStream& o) { o.Write(section.data(), section.size()); })
          .Build();
  EXPECT_FALSE(Load(file));
  // The database was empty before, and the refused load keeps it empty.
  EXPECT_EQ(GameDatabase, GameData{});
}

TEST_F(GameDataTest, ExpressionAtTheDepthBoundLoads) {
  const Bytes file = SectionFile()
                         .Set(16,
                              [](GF::COutputStream& o) {
                                GF::WriteUInt32BE(o, 1);
                                WriteRecord(o, NamedExpression{Chain(MaxExprDepth), "deep"});
                              })
                         .Build();
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(NamedExpressions.at("deep").Root, Chain(MaxExprDepth));
}

TEST_F(GameDataTest, NextTipOutsideTheListBecomesNone) {
  const Bytes file =
      SectionFile()
          .Set(11,
               [](GF::COutputStream& o) {
                 // With three tips, index 2 is in range and kept. Index 3 is one past the end and
                 // −7 is below zero, so both become −1.
                 GF::WriteUInt32BE(o, 3);
                 for (std::int32_t next : {2, 3, -7})
                   WriteRecord(o, TipRecord{next, "t", false, 0, false, -1, false, ""});
               })
          .Build();
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(TipRecords.size(), 3u);
  EXPECT_EQ(TipRecords[0].NextTip, 2);
  EXPECT_EQ(TipRecords[1].NextTip, -1);
  EXPECT_EQ(TipRecords[2].NextTip, -1);
}

// Hand-encoded sections 4 to 10, each field numbered in file order: every named value must
// come from its own place, and the unused fields must be skipped.
TEST_F(GameDataTest, TuningValuesComeFromTheirPlacesInTheFile) {
  // n counts fields in file order: i and f write the next number as an int or a float, while count
  // writes a list length without using a number. The numbers in the comments below are therefore
  // the values each field should hold.
  const Bytes tuning = Encode([](GF::COutputStream& o) {
    int n = 0;
    auto i = [&] { GF::WriteInt32BE(o, ++n); };
    auto f = [&] { GF::WriteFloat(o, static_cast<float>(++n)); };
    auto count = [&](std::uint32_t c) { GF::WriteUInt32BE(o, c); };
    f();                                // 4: GameDataValue4 = 1
    count(2), i(), i();                 // 5: dress list {2, 3}
    i(), f(), i();                      // CookLayer 4, HintPointerInterval 5, CookWaitTime 6
    // Numbers in parentheses are read and not stored; 9 and 10 are skipped, so OrderSlideTime
    // holds 11.
    f(), i(), i(), i(), i(), f();       // 6: 7, 8, (9), (10), 11, 12
    i(), i(), f(), f(), f(), f();       // 13 .. 18
    f(), f(), f();                      // 7: 19, 20, 21
    // The combo list holds one pair: int 22, then float 23.
    count(1), i(), f();                 // combo {22, 23}
    f(), f(), f(), f(), f(), f(), f();  // 24 .. 28, (29), 30
    i(), i(), f(), f(), f(), f(), i(), i(), f(), f(), f();  // 8: 31 .. 41
    i(), f(), f(), f(), i(), i(), i(), i(), i();            // (42), 43, (44), 45 .. 50
    i(), f(), i();                                          // 9: 51 .. 53
    // A list of two ints (54, 55) and then the float 56 are read but not kept, so the standings
    // values take 57 to 60.
    count(2), i(), i(), f(), f(), f(), f(), f();            // 10: (54, 55), (56), 57 .. 60
  });
  const Bytes file =
      SectionFile()
          .Set(4, [&](GF::COutputStream& o) { o.Write(tuning.data(), tuning.size()); })
          .Build();
  ASSERT_TRUE(Load(file));
  const GameTuning& t = Tuning;
  EXPECT_EQ(t.GameDataValue4, 1.0f);
  EXPECT_EQ(t.DressByUpgradeLevel, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(t.CookLayer, 4);
  EXPECT_EQ(t.HintPointerInterval, 5.0f);
  EXPECT_EQ(t.CookWaitTime, 6);
  EXPECT_EQ(t.IntroTimings, 7.0f);
  EXPECT_EQ(t.IngredientFlyLayer, 8);
  EXPECT_EQ(t.OrderSlideTime, 11);
  EXPECT_EQ(t.CookBlinkTime, 12.0f);
  EXPECT_EQ(t.HoverDelay, 13);
  EXPECT_EQ(t.SpeechBalloonLayer, 14);
  EXPECT_EQ(t.ServedOrderBonusTime, 15.0f);
  EXPECT_EQ(t.DeliveryReminderInterval, 16.0f);
  EXPECT_EQ(t.HoverHighlightRamp, 17.0f);
  EXPECT_EQ(t.IngredientFlyTime, 18.0f);
  EXPECT_EQ(t.BonusPointsPerOrder, 19.0f);
  EXPECT_EQ(t.CookStepTime, 20.0f);
  EXPECT_EQ(t.ComboClickWindow, 21.0f);
  EXPECT_EQ(t.ComboBonusTable, (std::vector<IntFloatPair>{{22, 23.0f}}));
  EXPECT_EQ(t.GameSpeedFactor, 24.0f);
  EXPECT_EQ(t.QualityFactor, 25.0f);
  EXPECT_EQ(t.CookTimeFactor, 26.0f);
  EXPECT_EQ(t.PatienceDrainFactor, 27.0f);
  EXPECT_EQ(t.HintChargeThreshold, 28.0f);
  EXPECT_EQ(t.PendingItemDelay, 30.0f);
  EXPECT_EQ(t.OrderPanelMinX, 31);
  EXPECT_EQ(t.OrderShowTime, 32);
  EXPECT_EQ(t.OrderSlotFirstX, 33.0f);
  EXPECT_EQ(t.OrderSlotFirstY, 34.0f);
  EXPECT_EQ(t.OrderSlotStep, 35.0f);
  EXPECT_EQ(t.OrderSlotSelectedOffset, 36.0f);
  EXPECT_EQ(t.OrderQueueCapacity, 37);
  EXPECT_EQ(t.CustomerArrivalInterval, 38);
  EXPECT_EQ(t.OrderStartX, 39.0f);
  EXPECT_EQ(t.OrderStartY, 40.0f);
  EXPECT_EQ(t.BonusOrderContentOffsetY, 41.0f);
  EXPECT_EQ(t.OrderContentOffsetY, 43.0f);
  EXPECT_EQ(t.OrderChangeTime, 45.0f);
  EXPECT_EQ(t.OrderIconOffset, 46);
  EXPECT_EQ(t.OrderTextColor1, 47u);
  EXPECT_EQ(t.OrderTextColor4, 50u);
  EXPECT_EQ(t.HudLayerBase, 51);
  EXPECT_EQ(t.StageStatsMargin, 52.0f);
  EXPECT_EQ(t.HelpPageCount, 53);
  EXPECT_EQ(t.StandingsStep, 57.0f);
  EXPECT_EQ(t.StandingsCenterX, 58.0f);
  EXPECT_EQ(t.StandingsY, 59.0f);
  EXPECT_EQ(t.StandingsInterval, 60.0f);
}

// Writes fields numbered in file order: each number, and each string as the text of its
// number. Flags are given, so that a record's flags differ from the next record's.
class NumberedFields {
 public:
  explicit NumberedFields(GF::COutputStream& out) : o(out) {}
  void i() { GF::WriteInt32BE(o, ++n); }
  void f() { GF::WriteFloat(o, static_cast<float>(++n)); }
  // Strings are the decimal text of their number, so a string field reads back as "7" when it is
  // the seventh numbered field.
  void s() { GF::WriteString(o, std::to_string(++n)); }
  void b(bool flag) { GF::WriteBool(o, flag); }
  void count(std::uint32_t c) { GF::WriteUInt32BE(o, c); }
  // An expression node with children, each a leaf.
  void node(std::uint32_t children) {
    // A node writes five numbered fields (int, string, int, float, int) and then its child count,
    // and each child is a leaf with five more. This is the order of ExprNode{1, "2", 3, 4.0f, 5,
    // children} in the expected values.
    i(), s(), i(), f(), i(), count(children);
    for (std::uint32_t k = 0; k < children; ++k) node(0);
  }

 private:
  GF::COutputStream& o;
  int n = 0;
};

// Hand-encoded dialogues, tips, flow rules and named expressions with every field numbered in
// file order. Two records of a kind set their flags so that no two flags can swap unseen.
TEST_F(GameDataTest, DialogueTipRuleAndExpressionFieldsComeFromTheirPlaces) {
  const auto dialogues = [](GF::COutputStream& o) {
    NumberedFields w(o);
    w.count(1), w.s(), w.count(1);           // "1", one entry
    // Each dialogue line is two strings and a flag, and the two lines carry opposite flags.
    w.count(2), w.s(), w.s(), w.b(true);     // line "2", "3"
    w.s(), w.s(), w.b(false), w.i(), w.i();  // line "4", "5"; level 6, stage 7
  };
  const auto tips = [](GF::COutputStream& o) {
    NumberedFields w(o);
    w.count(2);
    for (const auto& [trigger, window, once] :
         {std::tuple{true, true, false}, {true, false, true}}) {
      // The next-tip index is written raw, outside the numbering, so it is 1 in both records. That
      // points at the second tip, which is in range and so is kept.
      GF::WriteInt32BE(o, 1);  // the next tip: the second
      // The first tip reads "1", true, 2, true, 3, false, "4", matching the first expected record;
      // the second tip continues at 5.
      w.s(), w.b(trigger), w.i(), w.b(window), w.i(), w.b(once), w.s();
    }
  };
  const auto rules = [](GF::COutputStream& o) {
    NumberedFields w(o);
    w.count(2);
    for (const auto& [first, second, third, fourth] :
         {std::tuple{true, false, true, false}, {true, true, false, false}}) {
      // A rule's field order is flag, four strings, flag, string, flag, string, flag. For the
      // first rule this gives screen "1" through target "4", parameter "5" and layout "6", with
      // the flags landing in enabled, closeFirst, modal and smooth.
      w.b(first), w.s(), w.s(), w.s(), w.s(), w.b(second), w.s(), w.b(third), w.s(), w.b(fourth);
      // The condition tree node(1) takes 7 to 16 and the row's own fields take 17 to 21. The
      // second rule's strings therefore start at 22, which puts its layout at 27 and its condition
      // text at 42.
      w.count(1), w.node(1), w.i(), w.i(), w.i(), w.f(), w.s();  // a condition
      w.count(0);                                                // no action
    }
  };
  const auto expressions = [](GF::COutputStream& o) {
    NumberedFields w(o);
    // The root takes 1 to 5, its leaves take 6 to 10 and 11 to 15, and the name is "16", which is
    // also the map key.
    w.count(1), w.node(2), w.s();
  };
  const Bytes file =
      SectionFile().Set(2, dialogues).Set(11, tips).Set(15, rules).Set(16, expressions).Build();
  ASSERT_TRUE(Load(file));

  EXPECT_EQ(DialogRecords,
            (std::vector<DialogRecord>{{"1", {{{{"2", "3", true}, {"4", "5", false}}}}, 6, 7}}));
  EXPECT_EQ(TipRecords, (std::vector<TipRecord>{{1, "1", true, 2, true, 3, false, "4"},
                                                {1, "5", true, 6, false, 7, true, "8"}}));
  ASSERT_EQ(FlowRules.size(), 2u);
  FlowRule first;
  first.enabled = true;
  first.screen = "1";
  first.previousScreen = "2";
  first.event = "3";
  first.target = "4";
  first.closeFirst = false;
  first.parameter = "5";
  first.modal = true;
  first.layout = "6";
  first.smooth = false;
  first.conditions = {
      {{7, "8", 9, 10.0f, 11, {{12, "13", 14, 15.0f, 16, {}}}}, 17, 18, 19, 20.0f, "21"}};
  EXPECT_EQ(FlowRules[0], first);
  EXPECT_TRUE(FlowRules[1].enabled && FlowRules[1].closeFirst);
  EXPECT_FALSE(FlowRules[1].modal || FlowRules[1].smooth);
  EXPECT_EQ(FlowRules[1].screen, "22");
  EXPECT_EQ(FlowRules[1].layout, "27");
  EXPECT_EQ(FlowRules[1].conditions.at(0).text, "42");
  const ExprNode root{1,    "2", 3,
                      4.0f, 5,   {{6, "7", 8, 9.0f, 10, {}}, {11, "12", 13, 14.0f, 15, {}}}};
  EXPECT_EQ(
      NamedExpressions,
      (std::unordered_map<std::string, NamedExpression>{{"16", NamedExpression{root, "16"}}}));
}

TEST_F(GameDataTest, PointTagByteIsIgnored) {
  const Bytes file = SectionFile()
                         .Set(13,
                              [](GF::COutputStream& o) {
                                GF::WriteUInt32BE(o, 1);
                                GF::WriteString(o, "p");
                                GF::WriteUInt32BE(o, 2);
                                // Each point is preceded by one byte; a 0 byte and an 0xAB byte
                                // must give the same point.
                                for (std::uint8_t tag : {0, 0xAB}) {
                                  GF::WriteByte(o, tag);
                                  GF::WriteFloat(o, 1.5f);
                                  GF::WriteFloat(o, -2.0f);
                                }
                              })
                         .Build();
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(MotionPathTable.at("p").Points,
            (std::vector<GF::TPoint<float>>{{1.5f, -2.0f}, {1.5f, -2.0f}}));
}

TEST_F(GameDataTest, LevelResetAndCheckedDressLookup) {
  // Starts from the rich tuning, so the reset values can be told apart from the others. Only the
  // four factors, CookStepTime and BonusPointsPerOrder change; every other value must stay as it
  // was.
  Tuning = RichGameData().Tuning;
  GameTuning expected = Tuning;
  expected.GameSpeedFactor = expected.QualityFactor = 1.0f;
  expected.PatienceDrainFactor = expected.CookTimeFactor = 1.0f;
  expected.CookStepTime = 60.0f;
  expected.BonusPointsPerOrder = 0.0f;
  ResetLevelTuning(Tuning);
  EXPECT_EQ(Tuning, expected);

  Tuning.DressByUpgradeLevel = {5, 6};
  // DressForUpgradeLevel checks its index: 0 and 1 are in range for the two-element list, while 2
  // and −1 give −1.
  EXPECT_EQ(Tuning.DressForUpgradeLevel(0), 5);
  EXPECT_EQ(Tuning.DressForUpgradeLevel(1), 6);
  EXPECT_EQ(Tuning.DressForUpgradeLevel(2), -1);
  EXPECT_EQ(Tuning.DressForUpgradeLevel(-1), -1);
}

TEST_F(GameDataTest, FileComesFromBinary2BeforeBinary) {
  GameData first, second;
  first.SoundNameTable = {{1, {"from Binary", 1}}};
  second.SoundNameTable = {{1, {"from Binary_2", 1}}};
  // Keys are the resource names the loader asks for, with backslashes, since CTestDataFileSource
  // matches them exactly.
  source.files["Binary\\gamedata.bin"] = Write(first);
  ASSERT_TRUE(LoadGameDataFile());
  EXPECT_EQ(GameDatabase, first);
  // Once both files exist, the one under Binary_2 is the one loaded.
  source.files["Binary_2\\gamedata.bin"] = Write(second);
  ASSERT_TRUE(LoadGameDataFile());
  EXPECT_EQ(GameDatabase, second);
}

TEST_F(GameDataTest, MissingFileLoadsNothingAndSaysSo) {
  ASSERT_TRUE(Load(Write(RichGameData())));
  // The source holds no file, so the load fails, keeps the tables from the earlier load and logs
  // exactly one line.
  EXPECT_FALSE(LoadGameDataFile());
  EXPECT_EQ(GameDatabase, RichGameData());
  EXPECT_EQ(source.log,
            std::vector<std::string>{"[E] gamedata.bin: no readable file in Binary_2 or "
                                     "Binary; the file is not loaded"});
}

}  // namespace
