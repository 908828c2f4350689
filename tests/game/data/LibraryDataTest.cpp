/*
 * Checks libdata.bin, the catalogue of icon sheets and object descriptions, through
 * WriteLibraryData, LoadLibraryData and ReadLibraryData. The file is a count of icon records
 * followed by a count of object records, each object carrying its fields in a fixed order with its
 * key last, an order HandMadeLibraryFile spells out byte by byte. A successful load replaces the
 * global catalogue returned by GetLibraryData, which the fixture empties around each test, and
 * messages go to the test source's log. A mask too short for the hit test is dropped with a
 * warning, while a damaged file fails whole and leaves the earlier catalogue.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/core/BinaryEncoding.h"
#include "game/data/CFieldWriter.h"
#include "game/data/LibraryData.h"
#include "tests/game/data/CTestDataFileSource.h"
#include "tests/game/data/DataFileBytes.h"

namespace {

using pm::test::Bytes;
using pm::test::Encode;

Bytes Write(const LibraryData& data) {
  return pm::test::EncodeFile(WriteLibraryData, data);
}

bool Load(const Bytes& bytes) {
  return pm::test::LoadFile(LoadLibraryData, bytes);
}

ObjectDescription Device(const std::string& key, HitMask mask = {}) {
  ObjectDescription d;
  // UsesHitMask follows whether the mask has bytes, so a maskless device keeps the flag false and
  // comes back equal.
  d.UsesHitMask = !mask.Bytes.empty();
  d.ShownName = "Миксер";
  d.Value1 = -2;
  d.Name2 = "n2";
  d.Flag = true;
  d.Items = {{L"Тесто", 1500, "Ingredients.dough"}, {L"", 0, ""}};
  d.WorkFlag = 1;
  d.WorkSound = "mixer_work";
  d.WideName = L"Mixer \x20AC \xD83C\xDF70";
  d.Value2 = 0.5f;
  d.Value3 = 9;
  d.Mask = std::move(mask);
  d.Key = key;
  return d;
}

LibraryData RichLibrary() {
  LibraryData lib;
  lib.Icons = {{"icons", {"icons", 256, 128, 32, 32}}, {"значки", {"значки", 64, 64, 16, 16}}};
  // The mixer's six bytes with width 3 and height 2 cover the hit test, which needs only 3 * (2 -
  // 1) = 3.
  lib.Objects = {{"Devices.mixer", Device("Devices.mixer", {{0, 1, 1, 0, 0, 0}, 3, -1, 2, 2})},
                 {"Dishes.pancakes", Device("Dishes.pancakes")},
                 {"", ObjectDescription{}}};
  return lib;
}

class LibraryDataTest : public ::testing::Test {
 protected:
  void SetUp() override { GetLibraryData() = {}; }
  void TearDown() override { GetLibraryData() = {}; }
  CTestDataFileSource source;
};

TEST_F(LibraryDataTest, RecordsComeBackThroughWriterAndLoader) {
  for (const LibraryData& lib : {LibraryData{}, RichLibrary()}) {
    ASSERT_TRUE(Load(Write(lib)));
    EXPECT_EQ(GetLibraryData(), lib);
  }
  EXPECT_TRUE(source.log.empty());
}

// A hand-encoded catalogue of one icon sheet and one object whose every field is set.
Bytes HandMadeLibraryFile() {
  // There is no header: the file opens with the icon count, here 1.
  return Encode([](GF::COutputStream& o) {
    GF::WriteUInt32BE(o, 1);
    WriteRecord(o, IconRecord{"icons", 256, 128, 32, 16});
    GF::WriteUInt32BE(o, 1);
    // The object's fields follow in load order, from UsesHitMask true through to the key at the
    // end.
    GF::WriteBool(o, true);
    GF::WriteString(o, "shown");
    GF::WriteInt32BE(o, 7);
    GF::WriteString(o, "two");
    GF::WriteBool(o, true);
    GF::WriteUInt32BE(o, 1);
    GF::WriteWideString(o, L"item");
    GF::WriteInt32BE(o, 2000);
    GF::WriteString(o, "Ingredients.egg");
    GF::WriteInt32BE(o, 1);
    GF::WriteString(o, "sizzle");
    GF::WriteWideString(o, L"Griddle");
    GF::WriteFloat(o, 2.5f);
    GF::WriteInt32BE(o, 11);
    // The mask is a byte count of 2, the bytes 0 and 1, then four int32 values 2, 5, 6 and 1.
    GF::WriteUInt32BE(o, 2);
    GF::WriteByte(o, 0);
    GF::WriteByte(o, 1);
    for (std::int32_t v : {2, 5, 6, 1}) GF::WriteInt32BE(o, v);
    GF::WriteString(o, "Devices.griddle_2");
  });
}

TEST_F(LibraryDataTest, ObjectFieldsLieInFileOrder) {
  const Bytes bytes = HandMadeLibraryFile();
  ASSERT_TRUE(Load(bytes));
  const ObjectDescription* d = GetLibraryData().FindObject("Devices.griddle_2");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->UsesHitMask);
  EXPECT_EQ(d->ShownName, "shown");
  EXPECT_EQ(d->Value1, 7);
  EXPECT_EQ(d->Name2, "two");
  EXPECT_TRUE(d->Flag);
  EXPECT_EQ(d->Items, (std::vector<RecipeItem>{{L"item", 2000, "Ingredients.egg"}}));
  EXPECT_EQ(d->WorkFlag, 1);
  EXPECT_EQ(d->WorkSound, "sizzle");
  EXPECT_EQ(d->WideName, L"Griddle");
  EXPECT_EQ(d->Value2, 2.5f);
  EXPECT_EQ(d->Value3, 11);
  EXPECT_EQ(d->Mask, (HitMask{{0, 1}, 2, 5, 6, 1}));
  EXPECT_EQ(GetLibraryData().Icons,
            (decltype(LibraryData::Icons){{"icons", {"icons", 256, 128, 32, 16}}}));
}

// Every field an object carries is kept, so a file is written back as it was read.
TEST_F(LibraryDataTest, AFileReadAndWrittenAgainKeepsItsBytes) {
  // Both a hand-made file and the writer's output must come back byte for byte.
  for (const Bytes& file : {HandMadeLibraryFile(), Write(RichLibrary())})
    EXPECT_EQ(pm::test::ReadAndWriteAgain(ReadLibraryData, WriteLibraryData, file), file);
}

TEST_F(LibraryDataTest, LaterRecordWithTheSameKeyWins) {
  const Bytes bytes = Encode([](GF::COutputStream& o) {
    // Icons and objects each repeat a key; the second of each must replace the first, giving
    // SheetWidth 2 and WorkSound later.
    GF::WriteUInt32BE(o, 2);
    WriteRecord(o, IconRecord{"icons", 1, 1, 1, 1});
    WriteRecord(o, IconRecord{"icons", 2, 2, 2, 2});
    GF::WriteUInt32BE(o, 2);
    ObjectDescription first = Device("Devices.mixer"), second = first;
    second.WorkSound = "later";
    WriteRecord(o, first);
    WriteRecord(o, second);
  });
  ASSERT_TRUE(Load(bytes));
  EXPECT_EQ(GetLibraryData().Icons.size(), 1u);
  EXPECT_EQ(GetLibraryData().FindIcon("icons")->SheetWidth, 2);
  EXPECT_EQ(GetLibraryData().Objects.size(), 1u);
  EXPECT_EQ(GetLibraryData().Object("Devices.mixer").WorkSound, "later");
}

// The hit test never reads a mask's last row, so a mask may end before it.
TEST_F(LibraryDataTest, HitMaskTooShortForTheHitTestIsDropped) {
  // Width 3 (first number) and height 3 (last number) need 3 * (3 - 1) = 6 bytes because the last
  // row is never read: six bytes pass, five fail, and an empty mask is kept as no mask.
  const std::vector<std::uint8_t> six(6, 0);
  LibraryData lib;
  lib.Objects = {{"full", Device("full", {six, 3, 0, 0, 2})},
                 {"no_last_row", Device("no_last_row", {six, 3, 0, 0, 3})},
                 {"longer", Device("longer", {six, 2, 0, 0, 2})},
                 {"empty", Device("empty", {{}, 3, 0, 0, 2})},
                 {"short", Device("short", {{0, 0, 0, 0, 0}, 3, 0, 0, 3})},
                 {"negative_width", Device("negative_width", {six, -1, 0, 0, 2})},
                 {"negative_height", Device("negative_height", {six, 3, 0, 0, -2})}};
  ASSERT_TRUE(Load(Write(lib)));
  const LibraryData& loaded = GetLibraryData();
  for (const char* key : {"full", "no_last_row", "longer", "empty"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(loaded.FindObject(key)->Mask, lib.Objects[key].Mask);
    EXPECT_EQ(loaded.FindObject(key)->UsesHitMask, lib.Objects[key].UsesHitMask);
  }
  for (const char* key : {"short", "negative_width", "negative_height"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(loaded.FindObject(key)->Mask.Bytes.empty());
    EXPECT_FALSE(loaded.FindObject(key)->UsesHitMask);
  }
  // One warning for each of the three dropped masks.
  ASSERT_EQ(source.log.size(), 3u);
  for (const std::string& line : source.log)
    EXPECT_EQ(line.rfind("[W] libdata.bin: hit mask of ", 0), 0u) << line;
}

TEST_F(LibraryDataTest, DamagedFilesFailAndKeepTheCatalogue) {
  const Bytes full = Write(RichLibrary());
  std::vector<Bytes> bad;
  for (std::size_t cut = 0; cut < full.size(); ++cut)
    bad.emplace_back(full.begin(), full.begin() + cut);
  // An icon count of 0x7FFFFFFF with no records behind it.
  bad.push_back(Encode([](GF::COutputStream& o) { GF::WriteUInt32BE(o, 0x7FFFFFFF); }));
  bad.push_back(Encode([](GF::COutputStream& o) {
    GF::WriteUInt32BE(o, 0);
    GF::WriteUInt32BE(o, 1);
    WriteRecord(o, ObjectDescription{});
  }));
  // The last object's mask byte count, raised past the end of the file.
  Bytes& maskCount = bad.back();
  maskCount[maskCount.size() - 21] = 0x7F;

  LibraryData before;
  before.Icons = {{"kept", {"kept", 1, 2, 3, 4}}};
  // Loaded first; each failed load must leave it unchanged.
  ASSERT_TRUE(Load(Write(before)));
  for (std::size_t i = 0; i < bad.size(); ++i) {
    EXPECT_FALSE(Load(bad[i])) << "case " << i;
    ASSERT_EQ(GetLibraryData(), before) << "case " << i;
  }
  // The last bad file fails in the objects part.
  EXPECT_EQ(source.log.back(),
            "[E] libdata.bin: part B (objects) is damaged; the file is not loaded");
}

TEST_F(LibraryDataTest, MissingKeyAddsAnEmptyDescription) {
  ASSERT_TRUE(Load(Write(RichLibrary())));
  // Order matters: FindObject only looks, while Object inserts an empty description for a missing
  // key, so the second FindObject finds it.
  EXPECT_EQ(GetLibraryData().FindObject("Devices.none"), nullptr);
  EXPECT_EQ(GetLibraryData().Object("Devices.none"), ObjectDescription{});
  EXPECT_NE(GetLibraryData().FindObject("Devices.none"), nullptr);
}

TEST_F(LibraryDataTest, FileComesThroughTheDataFolders) {
  // The loader finds the file under Binary in the data folders.
  source.files["Binary\\libdata.bin"] = Write(RichLibrary());
  ASSERT_TRUE(LoadLibraryDataFile());
  EXPECT_EQ(GetLibraryData(), RichLibrary());
}

}  // namespace
