#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/BinaryEncoding.h"
#include "framework/core/CMemoryInputStream.h"
#include "framework/core/CStreamReader.h"
#include "game/data/CFieldReader.h"
#include "game/data/CFieldWriter.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/LibraryData.h"
#include "tests/game/data/DataFileBytes.h"

namespace {

using pm::test::Bytes;
using pm::test::Encode;

// Every field shape and every record of the data files.
using Walked =
    ::testing::Types<std::int32_t, std::uint32_t, float, bool, std::string, std::wstring,
                     GF::TPoint<float>, std::pair<std::string, float>, NamedValue, DialogLine,
                     DialogEntry, DialogRecord, TipRecord, GridKeyFrame, GridAnimation, MotionPath,
                     ExprNode, NamedExpression, RuleItem, FlowRule, IntFloatPair, LevelRecord,
                     StageRecord, PlayerProfile, UpgradeRecord, BonusDescription, RecipeItem,
                     RecipeRecord, StageDescription, LevelOrderRecord, DeviceSlot, LevelBonusEntry,
                     LevelRival, LevelDescription, CookBookEntry, CookBookGroup, IconRecord,
                     HitMask, ObjectDescription>;

template <typename T>
class CFieldSizerTest : public ::testing::Test {
 protected:
  // What the writer writes for a T as constructed: every list, map and string empty.
  static std::size_t EmptyRecordBytes() {
    return Encode([](GF::COutputStream& out) {
             CFieldWriter writer(out);
             writer(T{});
           })
        .size();
  }

  // The items the reader takes from a list of `count` items followed by `bytes` zero bytes.
  static std::size_t ItemsRead(std::uint32_t count, std::size_t bytes) {
    Bytes file = Encode([&](GF::COutputStream& out) { GF::WriteUInt32BE(out, count); });
    file.resize(file.size() + bytes, 0);
    GF::CMemoryInputStream in(file.data(), file.size());
    GF::CStreamReader stream(in);
    CFieldReader reader(stream);
    std::vector<T> list;
    reader.List(list);
    return list.size();
  }
};

TYPED_TEST_SUITE(CFieldSizerTest, Walked);

TYPED_TEST(CFieldSizerTest, SmallestEncodingIsTheEmptyRecordAsWritten) {
  EXPECT_EQ(MinBytes<TypeParam>(), this->EmptyRecordBytes());
}

// A count is taken exactly when the bytes left hold that many of the smallest items, so a
// count the file cannot hold fails before an item is read.
TYPED_TEST(CFieldSizerTest, CountIsBoundedByTheSmallestItems) {
  const std::size_t smallest = this->EmptyRecordBytes();
  EXPECT_EQ(this->ItemsRead(3, 3 * smallest), 3u);
  EXPECT_EQ(this->ItemsRead(3, 3 * smallest - 1), 0u);
}

}  // namespace
