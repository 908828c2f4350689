/*
 * Checks the action from MakeWaitButtonAction against a hint box made over stage1_1. The action
 * looks up the named child of its parent as a CDeliveryButton only when the field runs it, and
 * hooks that button's click event. A click finishes the action, and the next field update drops
 * the button and its delegate; StopAll also unhooks it but leaves the action unfinished. A null
 * parent, or a name that yields no button, finishes the action on its first run.
 */
#include <gtest/gtest.h>

#include "game/kitchen/hud/CWaitButtonAction.h"
#include "tests/game/kitchen/FieldFixture.h"
#include "tests/support/ReplayScript.h"

namespace {

class CWaitButtonActionTest : public pm::test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    // The level must be loaded before the box is created in the scene; ASSERT_TRUE ends SetUp
    // early if either step fails.
    ASSERT_TRUE(field->LoadLevel("stage1_1"));
    box = scene->CreateAnimation("hints.hint_text");
    ASSERT_TRUE(box);
    // The position (400, 300) is what the first test checks the button's bounds against: below
    // 300, and spanning x = 400.
    box->SetPosition(400.0f, 300.0f);
    box->Play("_idle", 0, false);
    box->Update(0.0f);
  }

  GF::IAnimation::AnimationPtr box;
};

TEST_F(CWaitButtonActionTest, AClickOnTheButtonEndsTheWaitAndTakesItsDelegateAlong) {
  const auto action = MakeWaitButtonAction("_item_back", box);
  auto* wait = static_cast<CWaitButtonAction*>(action.Get());
  EXPECT_FALSE(wait->GetButton()) << "made at the start";
  field->Run(action);
  const GF::THolder<CDeliveryButton> button = wait->GetButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->GetName(), "back");
  ASSERT_NE(button->GetText(), nullptr);
  EXPECT_EQ(*button->GetText(), L"OK");
  EXPECT_TRUE(button->IsEnabled());
  // The button lies on the box, below its middle.
  EXPECT_GT(button->GetTop(), 300);
  EXPECT_LT(button->GetLeft(), 400);
  EXPECT_GT(button->GetRight(), 400);

  // Five seconds with no click show that the action has no timeout of its own.
  Run(5000.0f);
  EXPECT_FALSE(action->IsDone()) << "waits as long as the player does";
  // Firing the event directly ends the action within this call, before any update runs.
  button->clickEvent.Fire(button, {pm::test::kOpeningOk.x, pm::test::kOpeningOk.y}, 1);
  EXPECT_TRUE(action->IsDone());
  // The button and its delegate are released only on the next field update after the click, not in
  // the click itself.
  field->Update(20.0f);
  EXPECT_FALSE(wait->GetButton());
  EXPECT_TRUE(button->clickEvent.IsEmpty());
}

TEST_F(CWaitButtonActionTest, StoppedWhileWaitingItLeavesNoDelegateBehind) {
  const auto action = field->Run(MakeWaitButtonAction("_item_back", box));
  const GF::THolder<CDeliveryButton> button =
      static_cast<CWaitButtonAction*>(action.Get())->GetButton();
  ASSERT_TRUE(button);
  // Stopping unhooks the delegate, so a late click cannot reach an action that never finished.
  field->StopAll();
  EXPECT_TRUE(button->clickEvent.IsEmpty());
  EXPECT_FALSE(action->IsDone());
}

TEST_F(CWaitButtonActionTest, WithoutAButtonToWaitForItIsDoneAtOnce) {
  const struct {
    const char* name;
    GF::IAnimation::AnimationPtr parent;
  } cases[] = {{"_item_back", nullptr}, {"_item_ok", box}, {"_text", box}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto action = field->Run(MakeWaitButtonAction(c.name, c.parent));
    EXPECT_TRUE(action->IsDone());
    EXPECT_FALSE(static_cast<CWaitButtonAction*>(action.Get())->GetButton());
    // An update between cases lets the field drop each finished action before the next one runs.
    field->Update(20.0f);
  }
}

}  // namespace
