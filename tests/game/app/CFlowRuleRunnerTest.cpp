/*
 * Checks CFlowRuleRunner against the global FlowRules table. A rule matches on screen, previous
 * screen and event, and its conditions are groups joined by OR. Every matching rule runs its
 * actions, which set or add profile values, and the last matching target is armed as a pending
 * rule. CTestApplication joins the runner to the game manager: a fired screen command runs the
 * rules with an empty event. A screen-command action sends its command back through the game
 * manager, so rules nest, and a fixed depth bound stops that chain. Matches are observed through a
 * marker action that writes 1 to float property 100.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/core/TMethodDelegate.h"
#include "game/app/CFlowRuleRunner.h"
#include "tests/game/app/GameAppSession.h"

namespace {

using pm::test::CCommandScreen;
using pm::test::GameAppSession;

// The screen comes back as a plain IScreen holder with the given name and result. The result is
// empty unless one is passed.
GF::THolder<GF::IScreen> MakeScreen(const std::string& name, const std::string& result = "") {
  GF::THolder<CCommandScreen> screen = GF::MakeHolder<CCommandScreen>();
  screen->SetName(name);
  screen->SetResult(result);
  return screen;
}

// The application's part in the flow: the game manager's ScreenCommand runs the rules for the
// screen's result, and a command sent to a screen leaves it with that result at once.
class CTestApplication : public CFlowRuleRunner {
 public:
  using Delegate = GF::TMethodDelegate<CTestApplication, void, GF::THolder<GF::IScreen>>;

  // Subscribing here and removing the delegate in the destructor keeps the game manager from
  // calling into an application that no longer exists.
  CTestApplication()
      : m_onResult(GF::MakeHolder<Delegate>(this, &CTestApplication::OnScreenResult)) {
    GF::HGENS::GetGameManager()->ScreenCommandEvent().Subscribe(m_onResult);
  }
  ~CTestApplication() override {
    GF::HGENS::GetGameManager()->ScreenCommandEvent().RemoveDelegate(m_onResult);
  }

  // Each command SendScreenCommand was asked to send, in order, which the tests compare against.
  std::vector<std::string> sent;  // "screen:command"

 protected:
  // The result has to be set before FireScreenCommand. That call reaches OnScreenResult, whose
  // empty event makes the runner match the screen's result, and that result must already be the
  // command.
  void SendScreenCommand(const GF::THolder<GF::IScreen>& screen,
                         const std::string& command) override {
    sent.push_back(screen->GetName() + ":" + command);
    static_cast<CCommandScreen&>(*screen).SetResult(command);
    GF::HGENS::GetGameManager()->FireScreenCommand(screen);
  }

 private:
  // An empty event makes the runner take the screen's result as the event, as the "empty event"
  // case shows.
  void OnScreenResult(GF::THolder<GF::IScreen> screen) { RunFlowRule("", screen); }

  GF::THolder<Delegate> m_onResult;
};

// "None" acts as the wildcard for screen, previous screen and target, while for the event only
// lower-case "none" is one. The rule is created enabled.
FlowRule Rule(const std::string& screen, const std::string& event,
              const std::string& target = "None", const std::string& previous = "None") {
  FlowRule rule;
  rule.enabled = true;
  rule.screen = screen;
  rule.previousScreen = previous;
  rule.event = event;
  rule.target = target;
  return rule;
}

// An item of this kind serves both as a condition, compared by op, and as an action, applied by
// op.
RuleItem FloatItem(std::int32_t id, std::int32_t op, float number) {
  RuleItem item;
  item.propertyId = id;
  item.op = op;
  item.valueType = RuleValueType::Float;
  item.number = number;
  return item;
}

RuleItem StringItem(std::int32_t id, std::int32_t op, const std::string& text) {
  RuleItem item;
  item.propertyId = id;
  item.op = op;
  item.valueType = RuleValueType::String;
  item.text = text;
  return item;
}

// An item whose op is OrSeparator, which splits a rule's conditions into groups.
RuleItem Or() {
  return FloatItem(0, RuleOp::OrSeparator, 0.0f);
}

// A marker action: float property 100 := 1 shows that the rule matched.
constexpr std::int32_t Marker = 100;
FlowRule Marked(FlowRule rule) {
  rule.actions.push_back(FloatItem(Marker, RuleOp::Set, 1.0f));
  return rule;
}

// The marker is cleared first, so a true result means a matching rule's action wrote 1 during this
// very run.
bool MatchedAfter(CTestApplication& app, const std::string& event,
                  const GF::THolder<GF::IScreen>& screen) {
  CurrentProfile().Floats[Marker] = 0.0f;
  app.RunFlowRule(event, screen);
  return CurrentProfile().Floats[Marker] == 1.0f;
}

// The session is declared first, so the game manager exists when the application's constructor
// subscribes to it.
class FlowRulesTest : public ::testing::Test {
 protected:
  GameAppSession session;
  CTestApplication app;
};

TEST_F(FlowRulesTest, RulesMatchScreenPreviousScreenAndEvent) {
  struct Case {
    const char* what;
    FlowRule rule;
    const char* screen;  // null: no screen
    const char* event;
    bool matches;
  };
  FlowRule disabled = Rule("None", "none");
  disabled.enabled = false;
  const Case cases[] = {
      {"wildcards without a screen", Rule("None", "none"), nullptr, "show_publisher", true},
      {"wildcards with a screen", Rule("None", "none"), "MainMenuScreen", "play", true},
      {"named screen", Rule("MainMenuScreen", "play"), "MainMenuScreen", "play", true},
      {"other screen", Rule("MainMenuScreen", "play"), "OptionsScreen", "play", false},
      {"named screen without a screen", Rule("MainMenuScreen", "none"), nullptr, "x", false},
      {"other event", Rule("None", "play"), nullptr, "quit", false},
      {"capital None is a name", Rule("None", "None"), nullptr, "quit", false},
      {"event named None", Rule("None", "None"), nullptr, "None", true},
      {"lower-case none is a name", Rule("none", "none"), "MainMenuScreen", "x", false},
      {"previous screen", Rule("None", "none", "None", "MapScreen"), nullptr, "x", true},
      {"other previous screen", Rule("None", "none", "None", "MainMenuScreen"), nullptr, "x",
       false},
      {"disabled", disabled, nullptr, "x", false},
      {"empty event: the screen's result", Rule("GameScreen", "exit"), "GameScreen", "", true},
  };
  // Every case runs with "MapScreen" as the previous screen. So the rule naming "MapScreen" as
  // previous matches and the one naming "MainMenuScreen" does not.
  app.SetLastScreenName("MapScreen");
  for (const Case& c : cases) {
    // The table holds only this case's rule, so one case's rule never matches another case's
    // event.
    FlowRules = {Marked(c.rule)};
    GF::THolder<GF::IScreen> screen;
    // Every screen carries the result "exit", which the empty-event case relies on to match a rule
    // whose event is "exit".
    if (c.screen) screen = MakeScreen(c.screen, "exit");
    EXPECT_EQ(MatchedAfter(app, c.event, screen), c.matches) << c.what;
  }
}

// The condition list {a, b, Or(), c} means (A and B) or C. A trace with a=0, b="b" and c=5: the
// first group fails on A, and the second fails because 5 > 5 is false, so there is no match.
TEST_F(FlowRulesTest, ConditionGroupsAreJoinedByOr) {
  // A: float 1 == 1, B: string 2 == "b", C: float 3 > 5.
  const RuleItem a = FloatItem(1, RuleOp::Equal, 1.0f);
  const RuleItem b = StringItem(2, RuleOp::Equal, "b");
  const RuleItem c = FloatItem(3, RuleOp::Greater, 5.0f);
  struct Case {
    std::vector<RuleItem> conditions;
    float a;
    const char* b;
    float c;
    bool matches;
  };
  // The last three cases use an Add op and the unknown ops 8 and 9 as conditions, and each of them
  // fails to match.
  const Case cases[] = {
      {{}, 0, "", 0, true},
      {{a, b, Or(), c}, 1, "b", 0, true},
      {{a, b, Or(), c}, 1, "x", 0, false},
      {{a, b, Or(), c}, 0, "x", 6, true},
      {{a, b, Or(), c}, 0, "b", 5, false},
      {{a, Or()}, 0, "", 0, true},  // the empty group after a trailing OR holds
      {{Or(), a}, 0, "", 0, true},  // the empty group before the first OR holds
      {{FloatItem(1, RuleOp::Add, 0.0f)}, 0, "", 0, false},
      {{FloatItem(1, 8, 0.0f)}, 0, "", 0, false},
      {{StringItem(2, 9, "")}, 0, "", 0, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    FlowRule rule = Rule("None", "none");
    rule.conditions = k.conditions;
    FlowRules = {Marked(rule)};
    PlayerProfile& profile = CurrentProfile();
    profile.Floats[1] = k.a;
    profile.Strings[2] = k.b;
    profile.Floats[3] = k.c;
    EXPECT_EQ(MatchedAfter(app, "go", nullptr), k.matches) << "case " << i;
  }
}

// The float condition comes first in the group. While property 1 is not 9 the group stops there
// and the setter never runs, so property 50 stays at 0.
TEST_F(FlowRulesTest, ExpressionConditionsRunOnlyWhileTheirGroupHolds) {
  // Expression: property 50 := 1 (yields 1.0, a true condition with a side effect).
  RuleItem setter;
  // A Set node takes two children: the value, here the literal 1.0, and the target property.
  setter.expression.kind = ExprKind::Set;
  ExprNode one;
  one.valueType = ExprType::Number;
  one.kind = ExprKind::Literal;
  one.number = 1.0f;
  ExprNode target;
  target.propertyId = 50;
  setter.expression.children = {one, target};

  FlowRule rule = Rule("None", "none");
  rule.conditions = {FloatItem(1, RuleOp::Equal, 9.0f), setter};
  FlowRules = {Marked(rule)};
  EXPECT_FALSE(MatchedAfter(app, "go", nullptr));
  EXPECT_EQ(CurrentProfile().Floats[50], 0.0f);

  CurrentProfile().Floats[1] = 9.0f;
  EXPECT_TRUE(MatchedAfter(app, "go", nullptr));
  EXPECT_EQ(CurrentProfile().Floats[50], 1.0f);
}

// lessResults is indexed by op itself and gives each comparison's result when the left value is
// the smaller one.
TEST_F(FlowRulesTest, ComparisonsByOp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (std::int32_t op = RuleOp::Equal; op <= RuleOp::GreaterOrEqual; ++op) {
    const bool lessResults[] = {false, true, true, false, true, false};
    EXPECT_EQ(CompareFloatByOp(1.0f, 2.0f, op), lessResults[op]) << op;
    EXPECT_EQ(CompareStringByOp("ab", "abc", op), lessResults[op]) << op;      // prefix is smaller
    EXPECT_EQ(CompareStringByOp("z", "\xC3\xA9", op), lessResults[op]) << op;  // bytes unsigned
    // NaN compares unequal to everything, itself included, so only NotEqual holds.
    EXPECT_EQ(CompareFloatByOp(nan, nan, op), op == RuleOp::NotEqual) << op;
  }
  EXPECT_TRUE(CompareStringByOp("a", "a", RuleOp::Equal));
  EXPECT_FALSE(CompareFloatByOp(1.0f, 1.0f, RuleOp::Add));
  EXPECT_FALSE(CompareStringByOp("a", "a", RuleOp::OrSeparator));
}

// Actions run in order, so property 1 becomes 4 and then 4 + 0.5 = 4.5.
TEST_F(FlowRulesTest, ActionsAssignAndAddProfileValues) {
  RuleItem expression;  // property 60 := "from expression"
  expression.expression.kind = ExprKind::Set;
  ExprNode text;
  text.valueType = ExprType::Text;
  text.kind = ExprKind::Literal;
  text.literal = "from expression";
  ExprNode target;
  target.propertyId = 60;
  expression.expression.children = {text, target};

  FlowRule rule = Rule("None", "none");
  rule.actions = {FloatItem(1, RuleOp::Set, 4.0f),
                  FloatItem(1, RuleOp::Add, 0.5f),
                  FloatItem(2, RuleOp::Add, 3.0f),
                  FloatItem(3, RuleOp::Less, 9.0f),
                  StringItem(ProfileString::RuleScreenCommand, RuleOp::Set, "go"),
                  StringItem(31, RuleOp::GreaterOrEqual, "x"),
                  expression};
  FlowRules = {rule};
  // Without a screen, the command is only stored and nothing is sent. The rule's target is "None",
  // so no rule is armed.
  app.RunFlowRule("show_publisher", nullptr);
  PlayerProfile& profile = CurrentProfile();
  EXPECT_EQ(profile.Floats[1], 4.5f);
  EXPECT_EQ(profile.Floats[2], 3.0f);  // added to a value that did not exist yet
  EXPECT_EQ(profile.Floats[3], 0.0f);  // an unknown float op does nothing
  EXPECT_EQ(profile.Strings[ProfileString::RuleScreenCommand], "go");  // no screen: only stored
  EXPECT_EQ(profile.Strings[31], "x");  // string actions ignore the op
  EXPECT_EQ(profile.Strings[60], "from expression");
  EXPECT_TRUE(app.sent.empty());
  EXPECT_FALSE(app.PendingRule());
}

// The first three rules match "play" on MapScreen. Op 6 accumulates their values into 1 + 10 + 100
// = 111. The third rule's "None" target does not replace the second's, so DialogScreen stays
// armed.
TEST_F(FlowRulesTest, LastTargetWinsWhileEveryMatchingRuleActs) {
  FlowRule first = Rule("MapScreen", "play", "GameScreen");
  first.actions = {FloatItem(1, 6, 1.0f)};
  FlowRule second = Rule("None", "none", "DialogScreen");
  second.actions = {FloatItem(1, 6, 10.0f)};
  second.modal = true;
  FlowRule third = Rule("None", "play");
  third.actions = {FloatItem(1, 6, 100.0f)};
  FlowRule other = Rule("None", "quit", "LoseScreen");
  FlowRules = {first, second, third, other};

  // Through the game manager, as a screen's command arrives.
  GF::HGENS::GetGameManager()->FireScreenCommand(MakeScreen("MapScreen", "play"));
  EXPECT_EQ(CurrentProfile().Floats[1], 111.0f);
  ASSERT_TRUE(app.PendingRule());
  EXPECT_EQ(app.PendingRule()->target, "DialogScreen");
  EXPECT_TRUE(app.PendingRule()->modal);
  EXPECT_EQ(app.ArmedScreenName(), "MapScreen");

  // The armed rule is a copy: reloading the table leaves it intact.
  FlowRules.clear();
  // TakePendingRule hands the rule over and clears both the pending rule and the armed screen
  // name.
  const std::optional<FlowRule> taken = app.TakePendingRule();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->target, "DialogScreen");
  EXPECT_FALSE(app.PendingRule());
  EXPECT_EQ(app.ArmedScreenName(), "");

  // Armed without a screen: the armed name is empty.
  FlowRules = {Rule("None", "def_settings", "OptionsScreen")};
  app.RunFlowRule("def_settings", nullptr);
  ASSERT_TRUE(app.PendingRule());
  EXPECT_EQ(app.ArmedScreenName(), "");
  // DropPendingRule discards the armed rule without returning it.
  app.DropPendingRule();
  EXPECT_FALSE(app.PendingRule());
}

// Sending "won" sets the screen's result and fires it, which runs a nested scan where the "won"
// rule writes 5. After that the outer "exit" rule finishes its remaining action.
TEST_F(FlowRulesTest, ScreenCommandActionSendsTheCommandAndRunsItsRules) {
  FlowRule send = Rule("GameScreen", "exit", "StatisticsScreen");
  send.actions = {StringItem(ProfileString::RuleScreenCommand, 0, "won"), FloatItem(1, 6, 1.0f)};
  FlowRule won = Rule("GameScreen", "won", "ComicsScreen");
  won.actions = {FloatItem(2, 0, 5.0f)};
  FlowRules = {send, won};

  GF::THolder<GF::IScreen> screen = MakeScreen("GameScreen", "exit");
  app.RunFlowRule("", screen);
  EXPECT_EQ(app.sent, std::vector<std::string>{"GameScreen:won"});
  EXPECT_EQ(screen->GetResult(), "won");
  EXPECT_EQ(CurrentProfile().Floats[2], 5.0f);  // the nested scan ran the "won" rule
  EXPECT_EQ(CurrentProfile().Floats[1], 1.0f);  // the "exit" rule went on afterwards
  EXPECT_EQ(CurrentProfile().Strings[ProfileString::RuleScreenCommand], "won");
  // The outer rule armed last; the nested match for "won" does not run again for "exit".
  ASSERT_TRUE(app.PendingRule());
  EXPECT_EQ(app.PendingRule()->target, "StatisticsScreen");
}

// The two rules send each other's event for ever. The chain ends once MaxNesting commands have
// been sent, and the depth error is logged at the event it stopped at.
TEST_F(FlowRulesTest, RulesTriggeringEachOtherStopAtTheNestingBound) {
  FlowRule ping = Rule("GameScreen", "ping");
  ping.actions = {StringItem(ProfileString::RuleScreenCommand, 0, "pong")};
  FlowRule pong = Rule("GameScreen", "pong");
  pong.actions = {StringItem(ProfileString::RuleScreenCommand, 0, "ping"), FloatItem(1, 6, 1.0f)};
  FlowRules = {ping, pong};

  app.RunFlowRule("ping", MakeScreen("GameScreen"));
  EXPECT_EQ(app.sent.size(), static_cast<std::size_t>(CFlowRuleRunner::MaxNesting));
  EXPECT_TRUE(session.HasLogLine("[E] FLOW RULES NESTED TOO DEEP AT \"ping\""));

  // The bound is per chain: the next event runs normally.
  FlowRules = {Marked(Rule("None", "none"))};
  EXPECT_TRUE(MatchedAfter(app, "go", nullptr));
}

}  // namespace
