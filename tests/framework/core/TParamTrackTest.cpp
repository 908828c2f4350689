/*
 * Tests TParamTrack, the keyed value track of one kind. A key is value, mode and length, and a
 * key's start is the sum of the lengths before it. FindSegment picks the key whose span holds a
 * time. Update blends toward the next key by mode (0 holds, 1 blends linearly) and reports whether
 * the value moved. Containers are reference counted and can be shared between tracks through
 * Attach, while command substitution tracks own their keys, whose times are points rather than
 * lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/core/CCommandSubst.h"
#include "framework/core/TParamTrack.h"

namespace GF {
namespace {

// Copies the keys into a fresh container. The returned holder is one reference, so a container
// attached to two tracks counts three.
template <int N>
THolder<TKeyContainer<N>> Keys(std::vector<TKey<N>> keys) {
  THolder<TKeyContainer<N>> c = CreateKeyContainer<N>();
  c->assign(keys.begin(), keys.end());
  return c;
}

TEST(TParamTrackTest, EmptyTrackHoldsTheKindDefault) {
  TParamTrack<kKindResourceId> id;
  TParamTrack<kKindOpacity> opacity;
  TParamTrack<kKindZoom> zoom;
  TParamTrack<kKindColor> color;
  EXPECT_FALSE(id.Update(10.0f));
  EXPECT_FALSE(opacity.Update(10.0f));
  EXPECT_FALSE(zoom.Update(10.0f));
  EXPECT_FALSE(color.Update(10.0f));
  // With no keys every kind keeps its default, Update reports no change, and the segment is -1
  // because none was found.
  EXPECT_EQ(id.GetValue(), -1);
  EXPECT_EQ(opacity.GetValue(), 1.0f);
  EXPECT_EQ(zoom.GetValue(), TPoint<float>(1.0f, 1.0f));
  EXPECT_EQ(color.GetValue(), hgeColor(1, 1, 1, 1));
  EXPECT_EQ(id.GetSegment(), -1);
}

TEST(TParamTrackTest, FindSegmentBoundariesAreStrict) {
  TParamTrack<kKindLayer> track;
  // The zero-length key in the middle is never selected by the walk.
  track.Attach(Keys<kKindLayer>({{0, 1, 100.0f}, {5, 1, 0.0f}, {10, 0, 100.0f}, {20, 0, 0.0f}}));
  EXPECT_EQ(track.GetLength(), 200.0f);
  struct Case {
    float t;
    int32_t index;
    float start;
    float end;
  };
  // At exactly 100 the walk moves past key 0 and skips the empty key 1 to reach key 2. Past the
  // end the last key holds, and a negative time falls to key 0.
  for (const Case c : {Case{0.0f, 0, 0.0f, 100.0f},
                       {99.9f, 0, 0.0f, 100.0f},
                       {100.0f, 2, 100.0f, 200.0f},
                       {199.0f, 2, 100.0f, 200.0f},
                       {200.0f, 3, 200.0f, 200.0f},
                       {500.0f, 3, 200.0f, 200.0f},
                       {-5.0f, 0, 0.0f, 100.0f}}) {
    const auto seg = track.FindSegment(c.t);
    EXPECT_EQ(seg.index, c.index) << "t=" << c.t;
    EXPECT_EQ(seg.start, c.start) << "t=" << c.t;
    EXPECT_EQ(seg.end, c.end) << "t=" << c.t;
  }
}

TEST(TParamTrackTest, LinearAndHoldSegments) {
  struct Case {
    int32_t mode;
    float t;
    float value;
  };
  for (const Case c : {Case{1, 50.0f, 5.0f},
                       {1, 100.0f, 10.0f},
                       {1, 200.0f, 10.0f},
                       {1, 500.0f, 10.0f},
                       {0, 99.9f, 0.0f},
                       {0, 100.0f, 10.0f}}) {
    TParamTrack<kKindOpacity> track;
    // The track runs from 0 toward 10 over 100 ms. Linear at 50 gives 0 + 10·50/100 = 5. Held, the
    // first key stays 0 until its span ends at 100.
    track.Attach(Keys<kKindOpacity>({{0.0f, c.mode, 100.0f}, {10.0f, 1, 100.0f}}));
    track.Update(c.t);
    EXPECT_FLOAT_EQ(track.GetValue(), c.value) << "mode=" << c.mode << " t=" << c.t;
  }
}

TEST(TParamTrackTest, IntBlendTruncatesAndASingleLinearKeyHolds) {
  TParamTrack<kKindLayer> layer;
  layer.Attach(Keys<kKindLayer>({{0, 1, 100.0f}, {10, 0, 0.0f}}));
  // Linear from 0 to 10 over 100 ms at 95 gives 9.5, which the int kind truncates to 9.
  layer.Update(95.0f);
  EXPECT_EQ(layer.GetValue(), 9);

  TParamTrack<kKindOffset> single;
  // A lone linear key has nothing to blend toward, so it holds its value before, during and after
  // its span.
  single.Attach(Keys<kKindOffset>({{{3.0f, 4.0f}, 1, 100.0f}}));
  for (float t : {0.0f, 50.0f, 100.0f, 300.0f}) {
    single.Update(t);
    EXPECT_EQ(single.GetValue(), TPoint<float>(3.0f, 4.0f)) << "t=" << t;
  }
}

TEST(TParamTrackTest, ReportsChangeOnlyWhenTheValueMoved) {
  TParamTrack<kKindOpacity> track;
  track.Attach(Keys<kKindOpacity>({{0.0f, 1, 100.0f}, {1.0f, 0, 100.0f}}));
  EXPECT_TRUE(track.Update(0.0f));  // default 1.0 -> 0.0
  EXPECT_TRUE(track.Update(50.0f));
  EXPECT_TRUE(track.IsChanged());
  // Same time and same value: Update returns false and IsChanged drops back, so the flag reflects
  // only the latest update.
  EXPECT_FALSE(track.Update(50.0f));
  EXPECT_FALSE(track.IsChanged());
  // 150 lies in the second key, which is held at 1.0.
  EXPECT_TRUE(track.Update(150.0f));
  EXPECT_FALSE(track.Update(180.0f));  // the last key holds

  TParamTrack<kKindColor> color;
  color.Attach(Keys<kKindColor>({{{1, 1, 1, 1}, 0, 10.0f}, {{1, 1, 1, 0.5f}, 0, 10.0f}}));
  EXPECT_FALSE(color.Update(0.0f));  // the first key equals the default
  EXPECT_TRUE(color.Update(10.0f));  // only alpha differs

  TParamTrack<kKindRotation> nan;
  nan.Attach(Keys<kKindRotation>({{NAN, 0, 10.0f}}));
  EXPECT_TRUE(nan.Update(0.0f));
  EXPECT_TRUE(nan.Update(1.0f));  // NaN never equals itself
}

TEST(TParamTrackTest, UnknownModeKeepsTheKeyValueWithoutInterpolator) {
  TParamTrack<kKindOpacity> track;
  // Mode 7 matches neither hold nor linear, so the first key's 0.25 is kept unblended.
  track.Attach(Keys<kKindOpacity>({{0.25f, 7, 100.0f}, {1.0f, 0, 100.0f}}));
  track.Update(50.0f);
  EXPECT_EQ(track.GetValue(), 0.25f);
  EXPECT_EQ(track.GetTime(), 0.0f);  // the segment start, not t
}

TEST(TParamTrackTest, ClearDropsTheKeysButNotTheSharedContainer) {
  auto keys = Keys<kKindLayer>({{4, 0, 100.0f}});
  TParamTrack<kKindLayer> a;
  TParamTrack<kKindLayer> b;
  a.Attach(keys);
  b.Attach(keys);
  // The helper's holder plus the two tracks make three references.
  EXPECT_EQ(keys->GetRefCount(), 3);
  EXPECT_TRUE(a.Update(0.0f));
  // Clear releases only a's reference: a returns to the layer default 0 with no segment, while b
  // still reads the shared key.
  a.Clear();
  EXPECT_FALSE(a.Update(0.0f));
  EXPECT_EQ(a.GetValue(), 0);
  EXPECT_EQ(a.GetSegment(), -1);
  EXPECT_EQ(keys->GetRefCount(), 2);
  EXPECT_TRUE(b.Update(0.0f));
  EXPECT_EQ(b.GetValue(), 4);
}

TEST(TParamTrackTest, CommandSubstitutionKeysFireAtTheirTimePoints) {
  TParamTrack<kKindCommandSubst> track;
  // OwnKeys hands out the track's own container, which is filled directly here.
  const auto keys = track.OwnKeys();
  keys->push_back({{{}, "first"}, 0, 100.0f});
  keys->push_back({{{}, "second"}, 0, 500.0f});
  // For this kind the third field is a time point. The keys fire at 100 and 500, so the length is
  // 500, not 600.
  track.CalcLength();
  EXPECT_EQ(track.GetLength(), 500.0f);
  struct Case {
    float t;
    int32_t segment;
    bool changed;
  };
  // Before the first point there is no segment. A key reports a change only in the update that
  // reaches its point, not for as long as its segment lasts.
  for (const Case c : {Case{50.0f, -1, false},
                       {100.0f, 0, true},
                       {499.0f, 0, false},
                       {500.0f, 1, true},
                       {501.0f, 1, false},
                       {900.0f, 1, false}}) {
    EXPECT_EQ(track.Update(c.t), c.changed) << "t=" << c.t;
    EXPECT_EQ(track.GetSegment(), c.segment) << "t=" << c.t;
  }
  EXPECT_EQ(track.GetValue().command, "second");
  EXPECT_EQ(track.FindSegment(300.0f).start, 500.0f);  // the next key's time
  // The keys are the track's alone: it keeps them, and a new track starts with none.
  EXPECT_EQ(track.OwnKeys(), keys);
  EXPECT_TRUE(TParamTrack<kKindCommandSubst>().GetKeys()->empty());
}

}  // namespace
}  // namespace GF
