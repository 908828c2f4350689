/*
 * Exercises drawables inside animation nodes through the doubles of AnimationDoubles.h. Fake
 * animation data holds parts and per-drawable key tracks, MakeNode builds a node over it, and a
 * FakeScene records its drawables and the sort requests it receives. A drawable evaluates its own
 * tracks one frame after its node moves its clock, and it composes position, opacity and layer
 * with the node's. Substituted animations hang off a drawable, are updated by their host and are
 * started by command keys at their time points. Every node is detached before its data goes, and
 * the last test checks that the live object count returns to where it began.
 */
#include <gtest/gtest.h>

#include "tests/framework/core/AnimationDoubles.h"

namespace GF::test {
namespace {

// Null when the drawable is not a FakeDrawable, which is why the tests assert on the result before
// using it.
FakeDrawable* AsFake(const DrawablePtr& drawable) {
  return dynamic_cast<FakeDrawable*>(drawable.Get());
}

// A node over one drawable "a" whose opacity runs 0 -> 1 over 0..1000 ms.
struct FadingNode {
  FadingNode() {
    // The part runs to 2000 ms so the clock can go past the last opacity key, which then holds.
    data->AddPart("all", 0.0f, 2000.0f, 1);
    FakeDrawableData* a = data->AddDrawable("a");
    // Each key is value, mode and length: opacity blends linearly from 0 toward the next key's 1
    // over 1000 ms, so it is 0.5 at clock 500 and 0.2 at clock 200.
    a->opacity->push_back({0.0f, kParamLinear, 1000.0f});
    a->opacity->push_back({1.0f, kParamHold, 1000.0f});
    node = MakeNode(data);
    drawable = AsFake(node->GetDrawable(0));
  }
  // Members are destroyed after this body in reverse order, so the node is detached before the
  // node holder and then the data holder are released.
  ~FadingNode() { node->Detach(); }

  THolder<FakeAnimationData> data{new FakeAnimationData("fade")};
  AnimationPtr node;
  FakeDrawable* drawable = nullptr;
};

TEST(CDrawableAbstractTest, FollowsItsNodeOneFrameLate) {
  FadingNode f;
  ASSERT_TRUE(f.drawable);
  // A new drawable evaluates once at the node's time although the node is stopped ...
  f.node->SetTime(500.0f);
  // The node is stopped, yet the drawable still evaluates once at 500, halfway along the linear
  // key, giving 0.5.
  f.node->Update(100.0f);
  EXPECT_FLOAT_EQ(f.drawable->GetProperties().opacity, 0.5f);
  EXPECT_FALSE(f.drawable->IsPlaying());
  // ... then stands while the node does, though its clock moves (to the end of no part: 0).
  f.node->SkipToEnd();
  f.node->Update(100.0f);
  EXPECT_FLOAT_EQ(f.drawable->GetProperties().opacity, 0.5f);

  f.node->Play("all", 1, false);
  f.node->Update(100.0f);  // clock 100, but the drawable only wakes up
  EXPECT_FLOAT_EQ(f.drawable->GetProperties().opacity, 0.5f);
  EXPECT_TRUE(f.drawable->IsPlaying());
  // The opacity track was not evaluated on the waking frame, so it reports no change.
  EXPECT_FALSE(f.drawable->GetOpacityTrack()->IsChanged());
  // The next frame evaluates at clock 200: 200/1000 of the way from 0 to 1 gives 0.2.
  f.node->Update(100.0f);
  EXPECT_FLOAT_EQ(f.drawable->GetProperties().opacity, 0.2f);
}

TEST(CDrawableAbstractTest, ComposesWithTheNodeAndIgnoresAMissingNode) {
  FadingNode f;
  f.node->SetPosition(10.0f, 20.0f);
  f.node->SetOpacity(0.5f);
  f.node->Play("all", 1, false);
  // The zero-length frame only wakes the drawable; the next one evaluates at clock 500.
  f.node->Update(0.0f);
  f.node->Update(500.0f);
  const CObjectProperties& p = f.drawable->GetProperties();
  EXPECT_EQ(p.x, 10.0f);
  EXPECT_EQ(p.y, 20.0f);
  // The node's opacity multiplies the track's, 0.5 × 0.5 = 0.25. The drawable has no offset keys,
  // so its x and y are the node's.
  EXPECT_FLOAT_EQ(p.opacity, 0.25f);

  // A drawable created straight from its data has no node, and its Update returns false.
  const THolder<FakeDrawableData> data(new FakeDrawableData("orphan"));
  const ObjectPtr orphan = data->CreateObject();
  EXPECT_FALSE(orphan->Update(16.0f));
}

TEST(CDrawableAbstractTest, AsksForOneSortPerLayerChange) {
  THolder<FakeAnimationData> data(new FakeAnimationData("layers"));
  data->AddPart("all", 0.0f, 1000.0f, 1);
  FakeDrawableData* a = data->AddDrawable("a");
  // The layer holds 0 for the first 300 ms and then 5 from clock 300 on, because a segment starts
  // exactly at its key time.
  a->layer->push_back({0, kParamHold, 300.0f});
  a->layer->push_back({5, kParamHold, 300.0f});
  const THolder<FakeScene> scene(new FakeScene());
  const AnimationPtr node = MakeNode(data);
  node->SetObjectsScene(scene);
  node->Play("all", 1, false);
  struct Step {
    float dt;
    int sorts;
    int layer;
  };
  // After the waking 0 frame the steps evaluate at clocks 100 to 500. The first key's 0 equals the
  // layer default, so nothing is sorted. The switch to 5 at 300 asks for exactly one sort, and the
  // frames after it add none.
  for (const Step s : {Step{0.0f, 0, 0},
                       {100.0f, 0, 0},
                       {100.0f, 0, 0},
                       {100.0f, 1, 5},
                       {100.0f, 1, 5},
                       {100.0f, 1, 5}}) {
    node->Update(s.dt);
    EXPECT_EQ(scene->sortRequests, s.sorts) << "clock " << node->GetTime();
    EXPECT_EQ(node->GetDrawable(0)->GetLayer(), s.layer);
  }
  node->SetLayer(3);  // the node's own layer change reaches its drawables too
  node->Update(100.0f);
  EXPECT_EQ(scene->sortRequests, 2);
  // The drawable's layer is the node's 3 plus its own 5, and the change costs one more sort.
  EXPECT_EQ(node->GetDrawable(0)->GetLayer(), 8);
  node->Detach();
}

TEST(CDrawableAbstractTest, ShownDrawablesStayInTheirScene) {
  const THolder<FakeDrawableData> data(new FakeDrawableData("a"));
  const ObjectPtr object = data->CreateObject();
  const DrawablePtr drawable(DrawablePtr().AssignCast(object));
  const THolder<FakeScene> scene(new FakeScene());
  drawable->SetShown(false);
  drawable->SetScene(scene);
  EXPECT_TRUE(scene->drawables.empty());  // hidden: kept out
  drawable->SetShown(true);
  EXPECT_EQ(scene->drawables.size(), 1u);
  // Showing an already shown drawable does not add it again, and hiding twice removes it only
  // once.
  drawable->SetShown(true);
  EXPECT_EQ(scene->drawables.size(), 1u);
  drawable->SetShown(false);
  drawable->SetShown(false);
  EXPECT_TRUE(scene->drawables.empty());
  drawable->SetShown(true);
  // Detach takes a shown drawable out of its scene and clears its scene pointer.
  drawable->Detach();
  EXPECT_TRUE(scene->drawables.empty());
  EXPECT_FALSE(drawable->GetScene());
}

// A host animation whose drawable "place" carries "fx.coin" and plays its "_show" at 500 ms.
struct SubstitutionTree {
  SubstitutionTree() {
    // The registry entry "fx.coin" is what both the place's substitution and the command key
    // "coin._show" refer to.
    FakeAnimationData* coin = registry.Add("fx", "coin");
    coin->AddPart("all", 0.0f, 1000.0f, 1);
    // "_show" spans 100 to 400 within the coin's 0 to 1000.
    coin->AddPart("_show", 100.0f, 400.0f, 1);
    // The spark's offset is a single held key (5, 0), which later appears as the +5 in the
    // composed x.
    coin->AddDrawable("spark")->offset->push_back({{5.0f, 0.0f}, kParamHold, 10.0f});
    host->AddPart("all", 0.0f, 2000.0f, 1);
    FakeDrawableData* place = host->AddDrawable("place");
    place->AddSubst("fx", "coin");
    place->AddSubst("fx", "unknown");  // not in the registry: skipped
    // The command key names the substituted animation and its part, joined by a dot.
    place->commands->push_back({500.0f, "coin._show"});
    place->commands->push_back({700.0f, "nobody"});  // names no substituted animation
  }

  FakeRegistry registry;
  THolder<FakeAnimationData> host{new FakeAnimationData("host")};
};

TEST(CDrawableAbstractTest, SubstitutedPartPlaysAtItsKeyTime) {
  SubstitutionTree tree;
  const THolder<FakeScene> scene(new FakeScene());
  const AnimationPtr node = MakeNode(tree.host);
  node->SetScene(scene);
  node->SetObjectsScene(scene);
  // FindObject returns the host's drawable by name, and the cast to ParentPtr gives access to its
  // substituted animations.
  const auto place = IAnimation::ParentPtr().AssignCast(node->FindObject("place"));
  ASSERT_TRUE(place);
  const AnimationPtr coin = place->GetSubstitutedAnimation(0);
  ASSERT_TRUE(coin);
  // Slot 1 is empty because "fx.unknown" was skipped rather than left as a gap.
  EXPECT_FALSE(place->GetSubstitutedAnimation(1));
  EXPECT_EQ(place->FindSubstitutedAnimation("coin").Get(), coin.Get());
  // Only one of the two command keys survives: the one naming coin.
  EXPECT_EQ(AsFake(node->GetDrawable(0))->GetCommandSubstTrack().GetKeys()->size(), 1u);
  EXPECT_FALSE(coin->IsActive());          // waits for its key
  EXPECT_FALSE(coin->GetScene());          // its host updates it ...
  EXPECT_EQ(scene->drawables.size(), 2u);  // ... while its drawables are in the scene

  node->Play("all", 1, false);
  // Four 100 ms frames bring the host's clock to 400, short of the 500 key.
  for (int i = 0; i < 4; ++i) node->Update(100.0f);
  EXPECT_FALSE(coin->IsActive());
  // While it is not playing, the coin's "all" part, declared to 1000, reports 999 as its end.
  EXPECT_EQ(coin->GetEndTime(), 999.0f);
  node->Update(100.0f);  // clock 500: the key plays "_show", which runs in the same frame
  EXPECT_TRUE(coin->IsActive());
  EXPECT_EQ(coin->GetStartTime(), 100.0f);
  // "_show", declared 100 to 400, reports 100 and 399. It started at 100 and ran this frame's 100
  // ms, hence 200.
  EXPECT_EQ(coin->GetEndTime(), 399.0f);
  EXPECT_EQ(coin->GetTime(), 200.0f);
  node->Update(100.0f);
  EXPECT_EQ(coin->GetTime(), 300.0f);

  // The coin's drawable composes with the place, which composes with the node.
  node->SetPosition(100.0f, 0.0f);
  // Two zero-length frames let the new position reach the coin's drawable through the place before
  // it is read.
  node->Update(0.0f);
  node->Update(0.0f);
  EXPECT_EQ(coin->GetDrawable(0)->GetScene().Get(), scene.Get());
  // 100 from the node plus the spark's held offset of 5 gives 105.
  EXPECT_EQ(AsFake(coin->GetDrawable(0))->GetProperties().x, 105.0f);

  TRect<int> rect;
  AsFake(coin->GetDrawable(0))->rect = {50, 50, 60, 70};
  AsFake(node->GetDrawable(0))->rect = {0, 0, 10, 10};
  // The bounding rect unites the host's and the coin's drawables: the smaller first pair and the
  // larger second pair give {0, 0, 60, 70}.
  node->GetBoundingRect(rect);
  EXPECT_EQ(rect, (TRect<int>{0, 0, 60, 70}));

  EXPECT_FALSE(place->RemoveSubstitutedAnimation("missing"));
  // Removing by name empties the slot and drops the place's matching command key.
  EXPECT_TRUE(place->RemoveSubstitutedAnimation("coin"));
  EXPECT_FALSE(place->GetSubstitutedAnimation(0));
  EXPECT_TRUE(AsFake(node->GetDrawable(0))->GetCommandSubstTrack().GetKeys()->empty());
  EXPECT_EQ(scene->drawables.size(), 1u);  // the coin's drawable left with it
  node->Detach();
}

TEST(CDrawableAbstractTest, AddSubstitutedAnimationAppends) {
  // The tree is built only so that its registry holds fx.coin; the place comes from unrelated
  // data.
  SubstitutionTree tree;
  const THolder<FakeDrawableData> data(new FakeDrawableData("a"));
  const auto place = IAnimation::ParentPtr().AssignCast(data->CreateObject());
  EXPECT_FALSE(place->AddSubstitutedAnimation("fx.unknown"));
  // Both the split and the dotted name find fx.coin, and each call appends a new animation instead
  // of reusing the first.
  const AnimationPtr first = place->AddSubstitutedAnimation("fx", "coin");
  const AnimationPtr second = place->AddSubstitutedAnimation("fx.coin");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(place->GetSubstitutedAnimation(1).Get(), second.Get());
  EXPECT_EQ(first->GetParent().Get(), place.Get());
  EXPECT_TRUE(first->IsActive());  // plays "all" at once
  EXPECT_FALSE(first->IsStopped());
  // RemoveFromParent empties the place's slot and clears the animation's parent.
  second->RemoveFromParent();
  EXPECT_FALSE(place->GetSubstitutedAnimation(1));
  EXPECT_FALSE(second->GetParent());
  place->Detach();
}

TEST(CDrawableAbstractTest, PlayedAndDroppedTreesFreeEverything) {
  // This baseline of live objects is compared again after each scoped tree is gone.
  const int before = LiveObjects();
  {
    SubstitutionTree tree;
    const THolder<FakeScene> scene(new FakeScene());
    const AnimationPtr node = MakeNode(tree.host);
    node->SetScene(scene);
    node->SetObjectsScene(scene);
    node->HideWhenFinished();
    node->Play("all", 1, false);
    // Thirty scene frames of 100 ms take the host past its 2000 ms part and the coin past its 500
    // ms key.
    for (int i = 0; i < 30; ++i) scene->Update(100.0f);
    EXPECT_GT(LiveObjects(), before);
    node->Detach();
  }
  EXPECT_EQ(LiveObjects(), before);
  {
    // The same through the scene's own teardown.
    SubstitutionTree tree;
    const THolder<FakeScene> scene(new FakeScene());
    const AnimationPtr node = MakeNode(tree.host);
    node->SetScene(scene);
    node->SetObjectsScene(scene);
    node->Play("all", 1, false);
    // Eight frames reach 800 ms, so the coin is playing when Clear tears the scene down without a
    // Detach.
    for (int i = 0; i < 8; ++i) scene->Update(100.0f);
    scene->Clear();
  }
  EXPECT_EQ(LiveObjects(), before);
}

}  // namespace
}  // namespace GF::test
