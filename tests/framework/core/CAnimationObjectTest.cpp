/*
 * Tests the animation node built by MakeNode from fake animation data. The tests check its clock
 * (play, loops, delay, speed, stop, rewind, pause) and the finished event it raises. They also
 * check that setters under a parent keep the world value, and they cover child drawables, texts,
 * the bounding rect, attached sounds and scene membership. Each test builds its own node and
 * doubles, and several detach the node at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/TMethodDelegate.h"
#include "tests/framework/core/AnimationDoubles.h"

namespace GF::test {
namespace {

// Counts finished events and records the node of the last one, so tests can check that an event
// fired exactly once and for the node itself.
struct FinishedCounter {
  void OnFinished(AnimationPtr node) {
    ++count;
    last = node.Get();
  }
  int count = 0;
  IAnimation* last = nullptr;
};

// An animation with a part "all" of 0..1000 ms (played with the clock at 0..999).
THolder<FakeAnimationData> OnePart(int partLoops = 1) {
  THolder<FakeAnimationData> data(new FakeAnimationData("anim"));
  // The last argument is the part's own loop count; the cases below play it with 0 and 5 to
  // compare it with the count passed to Play.
  data->AddPart("all", 0.0f, 1000.0f, partLoops);
  return data;
}

TEST(CAnimationObjectTest, ClockPlaysPartsWithLoops) {
  struct Case {
    int loops;      // passed to Play
    int partLoops;  // the part's own count
    bool remove;
    int updates;     // number of 100 ms updates
    int finishedAt;  // the update on which the event fires, 0 for never
  };
  // The cases expect a nonzero loop count in Play to override the part's count ({1, 5} ends after
  // one pass), 0 to fall back to it ({0, 1} ends, {0, 0} never), and -1 to run on. For two passes:
  // update 10 clamps to 999, update 11 starts the second pass at 0, update 21 clamps again and
  // update 22 finishes.
  for (const Case c : {Case{1, 5, false, 12, 11},
                       {1, 5, true, 12, 11},
                       {2, 1, false, 30, 22},
                       {-1, 1, false, 60, 0},
                       {0, 1, false, 12, 11},
                       {0, 0, false, 60, 0}}) {
    SCOPED_TRACE(testing::Message() << "loops " << c.loops << " part " << c.partLoops);
    const AnimationPtr node = MakeNode(OnePart(c.partLoops));
    FinishedCounter counter;
    node->GetFinishedEvent().Subscribe(
        MakeDelegate<FinishedCounter>(&counter, &FinishedCounter::OnFinished));
    ASSERT_TRUE(node->Play("all", c.loops, c.remove));
    EXPECT_EQ(node->GetEndTime(), 999.0f);
    for (int i = 1; i <= c.updates; ++i) {
      const bool alive = node->Update(100.0f);
      const bool done = c.finishedAt != 0 && i >= c.finishedAt;
      EXPECT_EQ(counter.count, done ? 1 : 0) << "update " << i;
      EXPECT_EQ(node->IsStopped(), done) << "update " << i;
      // Update reports false only once the node has finished and removal was asked for in Play.
      EXPECT_EQ(alive, !(done && c.remove)) << "update " << i;
      if (i == 10) {
        EXPECT_EQ(node->GetTime(), 999.0f);  // clamped to the end
      }
      // Checked only when update 11 begins another pass rather than ending the play.
      if (i == 11 && c.finishedAt != 11) {
        EXPECT_EQ(node->GetTime(), 0.0f);  // the next pass begins
      }
    }
    if (c.finishedAt) {
      EXPECT_EQ(counter.last, node.Get());
    }
  }
}

TEST(CAnimationObjectTest, SpeedScalesTheClockButNotTheObjectsStep) {
  const AnimationPtr node = MakeNode(OnePart());
  const THolder<FakeSound> sound(new FakeSound());
  sound->SetAnimation(node);
  node->Play("all", 1, false);
  node->SetSpeed(2.0f);
  node->Update(100.0f);
  // With speed 2 the node's clock moves 100 * 2 = 200, while the sound attached to the node is
  // stepped by the raw 100.
  EXPECT_EQ(node->GetTime(), 200.0f);
  EXPECT_EQ(sound->lastDt, 100.0f);
  // Clears the sound's link to the node before the test ends.
  sound->SetAnimation(AnimationPtr());
}

TEST(CAnimationObjectTest, DelayHoldsTheNodeThenStartsIt) {
  const AnimationPtr node = MakeNode(OnePart());
  node->Play("all", 1, false);
  node->SetDelay(500.0f, true);
  for (int i = 0; i < 4; ++i) {
    node->Update(100.0f);
    // A 500 ms delay with hiding keeps the node inactive, and its clock at 0, through four 100 ms
    // updates.
    EXPECT_FALSE(node->IsActive());
    EXPECT_EQ(node->GetTime(), 0.0f);
  }
  node->Update(100.0f);  // the delay runs out: active, but this step does not advance
  EXPECT_TRUE(node->IsActive());
  EXPECT_EQ(node->GetTime(), 0.0f);
  node->Update(100.0f);
  EXPECT_EQ(node->GetTime(), 100.0f);

  // A delay without hiding leaves the node running, and active when it is over.
  node->SetDelay(150.0f, false);
  node->Update(100.0f);
  node->Update(100.0f);
  EXPECT_TRUE(node->IsActive());
  node->SetDelay(500.0f, true);
  node->SetDelay(0.0f, true);  // 0 shows the node at once
  EXPECT_TRUE(node->IsActive());
  node->Update(100.0f);
  EXPECT_EQ(node->GetTime(), 300.0f);
}

TEST(CAnimationObjectTest, StopShowFrameAndUnknownParts) {
  const AnimationPtr node = MakeNode(OnePart());
  node->Play("all", 1, true);
  node->Update(100.0f);
  node->Stop();
  EXPECT_TRUE(node->IsStopped());
  // Stop jumps to the part's end, and because Play asked for removal the node counts as finished
  // and Update reports false.
  EXPECT_EQ(node->GetTime(), 999.0f);
  EXPECT_TRUE(node->IsFinished());  // removal was asked for
  EXPECT_FALSE(node->Update(100.0f));

  ASSERT_TRUE(node->Play("all", 1, false));
  EXPECT_FALSE(node->IsFinished());
  node->ShowFrame(300.0f);
  // ShowFrame pins both the start and the end to the frame, so the following update cannot move
  // the clock.
  EXPECT_EQ(node->GetStartTime(), 300.0f);
  EXPECT_EQ(node->GetEndTime(), 300.0f);
  node->Update(100.0f);
  EXPECT_EQ(node->GetTime(), 300.0f);

  ASSERT_TRUE(node->Play("all", 1, false));
  node->Update(100.0f);
  // Playing an unknown part fails, and the part already playing is stopped at its end.
  EXPECT_FALSE(node->Play("missing", 1, false));  // stops at its end
  EXPECT_TRUE(node->IsStopped());
  EXPECT_EQ(node->GetTime(), 999.0f);

  const AnimationPtr bare = MakeNode();  // no animation data: "not found"
  EXPECT_FALSE(bare->Play("all", 1, false));
  EXPECT_TRUE(bare->IsStopped());
  EXPECT_EQ(bare->GetName(), nullptr);
}

// A node whose owner sets its time (a bar showing a charge) shows each time set, although it
// rests at its part's end: it rests on, with no second finished event.
TEST(CAnimationObjectTest, ARestingNodeShowsTheTimeSet) {
  THolder<FakeAnimationData> data = OnePart();
  FakeDrawableData* fill = data->AddDrawable("fill");
  fill->opacity->push_back({0.0f, kParamLinear, 1000.0f});
  fill->opacity->push_back({1.0f, kParamHold, 1000.0f});
  const AnimationPtr node = MakeNode(data);
  auto* drawable = dynamic_cast<FakeDrawable*>(node->GetDrawable(0).Get());
  ASSERT_TRUE(drawable);
  FinishedCounter counter;
  node->GetFinishedEvent().Subscribe(
      MakeDelegate<FinishedCounter>(&counter, &FinishedCounter::OnFinished));
  node->Play("all", 1, false);
  // With speed 0 only SetTime moves the clock, so the node stands wherever it is set.
  node->SetSpeed(0.0f);
  node->SetTime(999.0f);
  for (int i = 0; i < 3; ++i) node->Update(20.0f);
  ASSERT_TRUE(node->IsStopped());
  EXPECT_EQ(counter.count, 1);
  // The node ends its pass at 999, fires once, and the fill's opacity follows the time (999 /
  // 1000).
  EXPECT_NEAR(drawable->GetProperties().opacity, 0.999f, 1e-3f);
  for (const float t : {0.0f, 250.0f, 600.0f}) {
    node->SetTime(t);
    node->Update(20.0f);
    EXPECT_EQ(node->GetTime(), t);
    // Example: time 250 gives opacity 0.25, and the node stays stopped with no new finished event.
    EXPECT_NEAR(drawable->GetProperties().opacity, t / 1000.0f, 1e-3f) << t;
    EXPECT_TRUE(node->IsStopped()) << t;
  }
  node->Update(20.0f);
  EXPECT_NEAR(drawable->GetProperties().opacity, 0.6f, 1e-3f) << "it stands there";
  EXPECT_EQ(counter.count, 1);
  node->Detach();
}

TEST(CAnimationObjectTest, StopLoopingEndsEndlessNodes) {
  for (int loops : {-1, 0, 3}) {
    const AnimationPtr node = MakeNode(OnePart(0));
    FinishedCounter counter;
    node->GetFinishedEvent().Subscribe(
        MakeDelegate<FinishedCounter>(&counter, &FinishedCounter::OnFinished));
    node->Play("all", loops, false);
    // Fifteen 100 ms updates put the node 500 ms into its second pass; StopLooping must end that
    // pass within the next ten updates for every loop count.
    for (int i = 0; i < 15; ++i) node->Update(100.0f);  // into the second pass
    node->StopLooping();
    for (int i = 0; i < 10; ++i) node->Update(100.0f);
    EXPECT_EQ(counter.count, 1) << "loops " << loops;
    EXPECT_TRUE(node->IsStopped()) << "loops " << loops;
  }
}

TEST(CAnimationObjectTest, HideWhenFinishedKeepsTheNodeInactive) {
  const AnimationPtr node = MakeNode(OnePart());
  node->HideWhenFinished();
  node->Play("all", 1, false);
  // Removal was not asked for, so every update reports true, including the one that ends the pass.
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(node->Update(100.0f));
  EXPECT_FALSE(node->IsActive());
  // Hidden when it finished but not finished in the sense of removal.
  EXPECT_FALSE(node->IsFinished());
}

TEST(CAnimationObjectTest, SettersUnderAMovedScaledRotatedParentKeepTheWorldValue) {
  const THolder<FakeDrawableData> hostData(new FakeDrawableData("host"));
  const ObjectPtr host = hostData->CreateObject();
  const IAnimation::ParentPtr parent(IAnimation::ParentPtr().AssignCast(host));
  CObjectProperties& p = parent->GetProperties();
  p.x = 100.0f;
  p.y = 50.0f;
  p.SetAngle(0.5f);
  p.scaleX = 2.0f;
  p.scaleY = 3.0f;
  p.opacity = 0.5f;
  p.layer = 10;

  const AnimationPtr node = MakeNode(OnePart());
  // Every setter below takes a world value, and the node derives its local value from the parent's
  // transform.
  node->SetParent(parent, true);
  node->SetPosition(30.0f, 40.0f);
  node->SetAngle(1.0f);
  node->SetScale(4.0f, 6.0f);
  node->SetOpacity(0.25f);
  node->SetLayer(15);
  node->Update(0.0f);  // recomposes the world record from the local one
  const CObjectProperties& w = node->GetProperties();
  EXPECT_NEAR(w.x, 30.0f, 1e-3f);
  EXPECT_NEAR(w.y, 40.0f, 1e-3f);
  EXPECT_NEAR(w.angle, 1.0f, 1e-5f);
  EXPECT_NEAR(w.sin, std::sin(1.0f), 1e-5f);
  EXPECT_NEAR(w.scaleX, 4.0f, 1e-5f);
  EXPECT_NEAR(w.scaleY, 6.0f, 1e-5f);
  EXPECT_NEAR(w.opacity, 0.25f, 1e-6f);
  // The world layer is the one set, while the local layer is 15 minus the parent's 10.
  EXPECT_EQ(w.layer, 15);
  EXPECT_EQ(node->GetLocalProperties().layer, 5);

  // A parent of scale and opacity 0 leaves the local values as they are: no NaN.
  p.scaleX = p.scaleY = 0.0f;
  p.opacity = 0.0f;
  node->SetOpacity(0.75f);
  node->SetScaleX(2.0f);
  EXPECT_TRUE(std::isfinite(node->GetLocalProperties().opacity));
  EXPECT_TRUE(std::isfinite(node->GetLocalProperties().scaleX));
  host->Detach();
  node->Detach();
}

TEST(CAnimationObjectTest, SetXUnderAnOffsetParentAndWithout) {
  const THolder<FakeDrawableData> hostData(new FakeDrawableData("host"));
  const ObjectPtr host = hostData->CreateObject();
  const IAnimation::ParentPtr parent(IAnimation::ParentPtr().AssignCast(host));
  parent->GetProperties().x = 100.0f;
  const AnimationPtr node = MakeNode();
  node->SetParent(parent, true);
  node->SetX(130.0f);
  EXPECT_EQ(node->GetPosition().x, 130.0f);
  // The parent is at x 100, so a world x of 130 gives a local x of 30, and both records are
  // flagged as moved.
  EXPECT_EQ(node->GetLocalProperties().x, 30.0f);
  EXPECT_TRUE(node->GetProperties().changed & CObjectProperties::kChangedPosition);
  EXPECT_TRUE(node->GetLocalProperties().changed & CObjectProperties::kChangedPosition);

  const AnimationPtr free = MakeNode();
  free->SetX(130.0f);
  // With no parent, SetX leaves the local record's x at its default 0.
  EXPECT_EQ(free->GetLocalProperties().x, 0.0f);  // no parent: local untouched
  node->Detach();
}

TEST(CAnimationObjectTest, ObjectsTextsAndBoundingRect) {
  THolder<FakeAnimationData> data = OnePart();
  data->AddDrawable("a");
  data->AddDrawable("label", true);
  data->AddDrawable("empty");
  const AnimationPtr node = MakeNode(data);
  ASSERT_EQ(node->GetObjectCount(), 3);
  EXPECT_EQ(node->GetName(), std::string("anim"));

  auto rectOf = [&](int i) -> TRect<int>& {
    return dynamic_cast<FakeDrawable*>(node->GetDrawable(i).Get())->rect;
  };
  TRect<int> rect{1, 1, 1, 1};
  node->GetBoundingRect(rect);
  // With every child rect still empty the bounding rect is the empty rect, whatever the output
  // held before.
  EXPECT_EQ(rect, TRect<int>());
  rectOf(0) = {0, 0, 10, 10};
  rectOf(1) = {5, -5, 20, 8};
  rectOf(2) = {-50, 3, -50, 90};  // no width: ignored
  node->GetBoundingRect(rect);
  // The union of the first two child rects; the third has no width and adds nothing.
  EXPECT_EQ(rect, (TRect<int>{0, -5, 20, 10}));

  EXPECT_TRUE(node->SetText("label", L"hi"));
  ASSERT_NE(node->GetText("label"), nullptr);
  EXPECT_EQ(*node->GetText("label"), L"hi");
  EXPECT_TRUE(node->SetNumber("label", 42));
  // SetNumber writes the number as decimal text into the text sprite.
  EXPECT_EQ(*node->GetText("label"), L"42");
  EXPECT_FALSE(node->SetText("a", L"no"));  // not a text sprite
  EXPECT_EQ(node->GetText("a"), nullptr);
  EXPECT_EQ(node->GetText("missing"), nullptr);
  EXPECT_FALSE(node->FindDrawable("missing"));
  EXPECT_EQ(node->FindObject("label").Get(), node->GetChildAt(1).Get());
  // The node has three objects, so index 3 and index -1 both give an empty pointer.
  EXPECT_FALSE(node->GetDrawable(3));
  EXPECT_FALSE(node->GetChildAt(-1));

  node->ShowObject("a", false);
  EXPECT_FALSE(node->GetDrawable(0)->IsShown());
  // CreateChild adds another instance of a drawable the data knows by name, raising the count to
  // four, and fails for a name the data lacks.
  EXPECT_TRUE(node->CreateChild("a"));
  EXPECT_EQ(node->GetObjectCount(), 4);
  EXPECT_FALSE(node->CreateChild("nothing"));
  node->Detach();
}

TEST(CAnimationObjectTest, SoundsAndPlainObjects) {
  const AnimationPtr node = MakeNode(OnePart());
  const THolder<FakeSound> sound(new FakeSound());
  sound->SetAnimation(node);
  const THolder<FakeSound> plain(new FakeSound());
  plain->answersSound = false;
  // An object that does not answer as a sound is refused, and no drawable is added.
  EXPECT_FALSE(node->AddObject(ObjectPtr(static_cast<IObjectAnimation*>(plain.Get()))));
  EXPECT_EQ(node->GetObjectCount(), 0);  // sounds are not drawables
  // The sound joined the node through SetAnimation and is found by name, even though it is not
  // counted as an object.
  EXPECT_EQ(node->FindObject("sound").Get(), static_cast<IObjectAnimation*>(sound.Get()));

  node->Play("all", 1, false);
  node->Update(100.0f);
  EXPECT_EQ(sound->updates, 1);
  node->PauseSounds();
  node->ResumeSounds();
  node->ShowFrame(10.0f);  // stops the sounds and freezes the clock
  EXPECT_EQ(sound->pauses, 1);
  EXPECT_EQ(sound->resumes, 1);
  // The pause and resume each reach the sound once, and ShowFrame stops it.
  EXPECT_EQ(sound->stops, 1);
  const int updates = sound->updates;
  node->Update(100.0f);
  EXPECT_EQ(sound->updates, updates);  // a stopped node's sounds stand
  node->Detach();
  // Detaching the node clears the sound's link back to it.
  EXPECT_FALSE(sound->node);
}

TEST(CAnimationObjectTest, SceneMembership) {
  THolder<FakeAnimationData> data = OnePart();
  data->AddDrawable("a");
  const THolder<FakeScene> scene(new FakeScene());
  const AnimationPtr node = MakeNode(data);
  node->SetScene(scene);
  node->SetObjectsScene(scene);
  EXPECT_EQ(scene->animations.size(), 1u);
  EXPECT_EQ(scene->drawables.size(), 1u);
  node->SetShown(false);
  // Hiding the node takes its drawables out of the scene, and making it visible puts them back.
  EXPECT_TRUE(scene->drawables.empty());
  node->SetVisible(true);
  EXPECT_EQ(scene->drawables.size(), 1u);
  node->Detach();
  // Detach leaves the scene holding neither the node nor its drawables, and the node has no scene.
  EXPECT_TRUE(scene->animations.empty());
  EXPECT_TRUE(scene->drawables.empty());
  EXPECT_FALSE(node->GetScene());
}

TEST(CAnimationObjectTest, ClockHelpersOfTheGame) {
  const AnimationPtr node = MakeNode(OnePart());
  node->Play("all", 1, true);
  node->SkipToEnd();
  EXPECT_EQ(node->GetTime(), 999.0f);
  // SkipToEnd puts the clock at 999, and because removal was asked for, the next update ends the
  // pass and reports false.
  EXPECT_FALSE(node->Update(100.0f));  // the pass ends on the next update
  node->SetTime(200.0f);
  EXPECT_FALSE(node->IsFinished());
  // Rewind returns the clock to 0 and clears the stopped state.
  node->Rewind();
  EXPECT_EQ(node->GetTime(), 0.0f);
  EXPECT_FALSE(node->IsStopped());
  node->Update(100.0f);
  node->Pause();
  node->Update(100.0f);
  // A paused node keeps its time through updates: it stays at 100.
  EXPECT_EQ(node->GetTime(), 100.0f);
  node->PlayFrom(500.0f);
  node->Update(100.0f);
  // PlayFrom makes 500 the new start and plays on from it: 500 + 100 = 600.
  EXPECT_EQ(node->GetTime(), 600.0f);
  EXPECT_EQ(node->GetStartTime(), 500.0f);
}

}  // namespace
}  // namespace GF::test
