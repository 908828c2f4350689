// Every rule of the sample flow table that changes the screen, walked on the game's
// application, headless, in frames of 20 ms: the rule's source screen opens as the game
// opens it (through the screens that lead to it, or with the curtain opening on it), with
// profile values that meet the rule's conditions; the test sends the rule's event, checks
// that this rule is the one the flow follows, and that its target comes to the top and
// stands there, not behind the closed curtain, past the curtain guard's wait. The rules no
// sample state reaches are listed below with the reason. One case per source screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/Services.h"
#include "game/app/CFlowRuleRunner.h"
#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/screens/CWindowShadesEffect.h"
#include "tests/game/screens/GameScreenTest.h"
#include "tools/content/SampleContent.h"
#include "tools/content/SampleStagePlan.h"

namespace {

using Items = std::vector<RuleItem>;
using Lines = std::vector<std::string>;

constexpr const char* kAny = "None";
constexpr std::uint32_t kUsualFlags = 0x32;
// Frames a screen stands on top before the walk goes on: the curtain's run, "_show", and
// past the curtain guard's wait.
constexpr int kSettle = 110;
constexpr int kMaxFrames = 1500;

// The book opened from the new recipes' screen: it goes on as that screen's "ok" would.
bool FromNewRecipes(const FlowRule& rule) {
  return std::any_of(rule.conditions.begin(), rule.conditions.end(), [](const RuleItem& c) {
    return c.valueType != RuleValueType::Float && c.propertyId == ProfileString::ArrivalMark &&
           c.text == "new_recept";
  });
}

bool AnyRule(const FlowRule&) {
  return true;
}

bool Unconditional(const FlowRule& rule) {
  return rule.conditions.empty();
}

// Rules no state of the sample reaches, by screen, event and target (and which of them), with
// the reason.
struct Unreached {
  const char* screen;
  const char* event;
  const char* target;
  const char* reason;
  bool (*which)(const FlowRule&) = AnyRule;
};
const Unreached kUnreached[] = {
    {kAny, "show_publisher", "PublisherScreen",
     "the start-up's own: every walk starts through it, pointed at its first screen"},
    {kAny, "test_starting", "GameScreen",
     "the command line's test level: the kitchens' whole-program tests start through it"},
    {"PublisherScreen", "starting", "SplashScreen",
     "the logos' own command once they are shown: every whole-program run of the game"},
    {"DialogScreen", "next", "DialogScreen",
     "the dialogue sends it itself when its record goes on to the next one, and takes one from "
     "outside as a line change: the story screens' whole-program tests walk it"},
    // A later rule always wins over these.
    {"StatisticsScreen", "next", "StageStatisticsScreen",
     "every stage's end shows its award screen (the recipe to print) first, the standings after "
     "it"},
    {"BonusStatisticsScreen", "next", "StageStatisticsScreen",
     "as a level's result: the stage's award screen comes first"},
    {"DuelStatisticsScreen", "next", "StageStatisticsScreen",
     "as a level's result: the stage's award screen comes first"},
    {"new_recept_screen", "ok", "StageStatisticsScreen",
     "the recipes at a stage's end go on to its award screen first"},
    {"CookingBookScreen", "exit", "StageStatisticsScreen",
     "as the new recipes' screen it was opened from: the award screen comes first", FromNewRecipes},
};

// States walked besides the first that meets a rule's conditions: the level that opens
// without a curtain run of its own, next in turn and chosen on the map.
struct MoreState {
  const char* screen;
  const char* event;
  const char* target;
  Items state;
  bool (*which)(const FlowRule&) = AnyRule;
};
const MoreState kMoreStates[] = {
    {"new_ingridient_screen",
     "play",
     "GameScreen",
     {FloatAssignment(ProfileFloat::StageNumber, 7.0f),
      FloatAssignment(ProfileFloat::LevelInStage, 1.0f)}},
    {"new_ingridient_screen",
     "play",
     "GameScreen",
     {FloatAssignment(ProfileFloat::StageNumber, 7.0f),
      FloatAssignment(ProfileFloat::LevelInStage, 3.0f),
      StringAssignment(ProfileString::LevelKeyOverride, "stage7_1")}},
    // The book opened from the extras menu.
    {"CookingBookScreen",
     "exit",
     "ProgressMapScreen",
     {StringAssignment(ProfileString::ArrivalMark, "menu")},
     Unconditional},
    // The final duel lost: the last stage's last level.
    {"GameScreen",
     "exit",
     "DialogScreen",
     {FloatAssignment(ProfileFloat::StageNumber, static_cast<float>(kSampleLastStage)),
      FloatAssignment(ProfileFloat::LevelInStage, static_cast<float>(kSampleFinalLevel)),
      FloatAssignment(ProfileFloat::CurrentPlace, 202.0f)}},
};

bool IsUnreached(const FlowRule& rule) {
  return std::any_of(std::begin(kUnreached), std::end(kUnreached), [&](const Unreached& u) {
    return rule.screen == u.screen && rule.event == u.event && rule.target == u.target &&
           u.which(rule);
  });
}

// The sample's rules that change the screen.
std::vector<FlowRule> ScreenRules() {
  std::vector<FlowRule> rules;
  for (const FlowRule& rule : MakeSampleGameData().FlowRules)
    if (rule.enabled && rule.target != kAny) rules.push_back(rule);
  return rules;
}

// The assignment that makes a condition hold.
RuleItem Meeting(const RuleItem& condition) {
  if (condition.valueType != RuleValueType::Float)
    return StringAssignment(condition.propertyId, condition.text);
  constexpr float kBeside[] = {0.0f, 1.0f, -1.0f, 1.0f, 0.0f, 0.0f};
  const float beside = condition.op >= RuleOp::Equal && condition.op <= RuleOp::GreaterOrEqual
                           ? kBeside[condition.op]
                           : 0.0f;
  return FloatAssignment(condition.propertyId, condition.number + beside);
}

// The values for each group of the rule's conditions (groups joined by OR).
std::vector<Items> StatesMeeting(const FlowRule& rule) {
  std::vector<Items> states(1);
  for (const RuleItem& condition : rule.conditions) {
    if (condition.op == RuleOp::OrSeparator) {
      states.emplace_back();
    } else {
      states.back().push_back(Meeting(condition));
    }
  }
  return states;
}

// A player in the first stage who has just played its second level, the rule's values on top.
Items WithBase(const Items& state) {
  Items all = {FloatAssignment(ProfileFloat::StageNumber, 1.0f),
               FloatAssignment(ProfileFloat::LevelInStage, 2.0f),
               StringAssignment(ProfileString::CurrentLevelKey, "stage1_2")};
  all.insert(all.end(), state.begin(), state.end());
  return all;
}

void Apply(const Items& state) {
  PlayerProfile& player = CurrentProfile();
  for (const RuleItem& item : state) {
    if (item.valueType == RuleValueType::Float) {
      player.Floats[item.propertyId] = item.number;
    } else {
      player.Strings[item.propertyId] = item.text;
    }
  }
}

// The rule the flow follows for the screen's event in the player's state, the player left
// as it was.
class CProbe : public CFlowRuleRunner {
 public:
  static std::optional<FlowRule> Winner(const std::string& screen, const std::string& event,
                                        const std::string& last) {
    const PlayerProfile kept = CurrentProfile();
    GF::THolder<pm::test::CCommandScreen> source = GF::MakeHolder<pm::test::CCommandScreen>();
    source->SetName(screen);
    source->SetResult(event);
    CProbe probe;
    probe.SetLastScreenName(last);
    probe.RunFlowRule("", source);
    CurrentProfile() = kept;
    return probe.PendingRule();
  }

 protected:
  void SendScreenCommand(const GF::THolder<GF::IScreen>&, const std::string&) override {}
};

// The player the start rule gave the values to gets a name, as a player of the game has (the
// title would ask for one first), and the stage of its stage number.
void NamePlayer(GF::IScreen&) {
  PlayerProfile& current = CurrentProfile();
  current.StageKey = GetStageKey(static_cast<int>(current.Floats[ProfileFloat::StageNumber]));
  current.Flags["comics_1"] = true;  // the title's Play goes to the map
  if (!GameProgress.CurrentPlayer.empty()) return;
  // Renamed in place: the screen just made may already hold the profile.
  auto player = GameProgress.Players.extract(GameProgress.CurrentPlayer);
  GameProgress.CurrentPlayer = player.key() = player.mapped().Name = L"Abc";
  GameProgress.Players.insert(std::move(player));
}

// One command of a walk: sent when `screen` has stood on top for kSettle frames.
struct Leg {
  std::string screen;
  std::string event;
};

std::string Describe(const FlowRule& rule) {
  return rule.screen + " \"" + rule.event + "\" -> " + rule.target;
}

class FlowWalkE2ETest : public pm::test::GameScreenTest,
                        public testing::WithParamInterface<std::string> {
 public:
  // What the walk of one rule saw.
  struct Walked {
    bool followed = false;  // the flow took this rule for the event
    bool shown = false;     // its target stood on top for kSettle frames
    bool covered = false;   // ... behind the closed curtain
    Lines tops;             // the screens that came to the top
  };

 protected:
  // The legs that bring the screen to the top as the game does, with the state they need.
  Items EntryTo(const std::string& screen, std::vector<Leg>& legs, std::string& start,
                std::string& layout) {
    // Shown over another screen: that screen first, then its command.
    for (const FlowRule& over : m_rules) {
      if (over.target != screen || !over.modal || over.screen == kAny || over.screen == screen)
        continue;
      Items state = EntryTo(over.screen, legs, start, layout);
      legs.push_back({over.screen, over.event});
      return state;
    }
    // A level: after its ingredients, whose rule closes the curtain.
    if (screen == "GameScreen") {
      start = "new_ingridient_screen";
      legs.push_back({start, "play"});
      return {};
    }
    start = screen;
    layout = LayoutOf(screen);
    return {StringAssignment(ProfileString::ShadesShowRequest, "curtain_open")};
  }

  // The layout the table opens the screen with.
  std::string LayoutOf(const std::string& screen) const {
    for (const FlowRule& rule : m_rules)
      if (rule.target == screen && !rule.layout.empty()) return rule.layout;
    return "";
  }

  Walked Walk(const FlowRule& rule, const Items& state) {
    std::vector<Leg> legs;
    std::string start, layout;
    const std::string source = rule.screen == kAny ? "SplashScreen" : rule.screen;
    Items entry = EntryTo(source, legs, start, layout);
    // A rule after a given screen: that screen's rule into the source first.
    if (rule.previousScreen != kAny) {
      for (const FlowRule& before : m_rules) {
        if (before.screen != rule.previousScreen || before.target != source) continue;
        for (const Items& met : StatesMeeting(before))
          entry.insert(entry.end(), met.begin(), met.end());
        legs = {{before.screen, before.event}};
        start = before.screen;
        layout = LayoutOf(before.screen);
        break;
      }
    }
    legs.push_back({source, rule.event});
    const Items values = WithBase(state);
    startActions = values;
    startActions.insert(startActions.end(), entry.begin(), entry.end());
    onCreated = NamePlayer;
    // A dialogue's next line or record opens the same screen again.
    reopens = [](const std::string& result) { return result == "next"; };
    commands.clear();
    closed.clear();
    log.clear();

    Walked walked;
    std::size_t leg = 0;
    int standing = 0;
    const GF::IScreen* lastTop = nullptr;  // compared only: it may be gone
    std::string lastName, previous;
    bool lastOverlay = false;
    Run(start, layout, "frames " + std::to_string(kMaxFrames) + "\n", [&](int) {
      const GF::THolder<GF::HGENS::CGameManager> manager = GF::HGENS::GetGameManager();
      const GF::THolder<GF::IScreen> top = manager->TopScreen();
      if (!top) return;
      if (top.Get() != lastTop) {
        if (lastTop && !lastOverlay) previous = lastName;
        lastTop = top.Get();
        lastName = top->GetName();
        lastOverlay = top->IsOverlay();
        standing = 0;
        walked.tops.push_back(top->GetName());
        return;
      }
      if (++standing != kSettle) return;
      if (leg == legs.size()) {
        walked.shown = top->GetName() == rule.target;
        walked.covered =
            !top->IsOverlay() && CWindowShadesEffect::Shared()->Covers(top->GetScene());
        manager->DestroyAllScreens();
        return;
      }
      // A screen that left by itself (ingredients already seen) skips its leg.
      while (leg < legs.size() && legs[leg].screen != top->GetName()) ++leg;
      if (leg == legs.size()) return;
      if (leg + 1 == legs.size()) {
        Apply(values);
        const std::optional<FlowRule> winner = CProbe::Winner(source, rule.event, previous);
        walked.followed = winner && *winner == rule;
      }
      top->GoTo(legs[leg++].event, kUsualFlags);
      standing = 0;  // a screen that opens again in its own place counts anew
    });
    return walked;
  }

  std::vector<FlowRule> m_rules = ScreenRules();
};

void ExpectOpenAndWaiting(const FlowRule& rule, const FlowWalkE2ETest::Walked& walked) {
  EXPECT_TRUE(walked.shown) << Describe(rule) << ": " << testing::PrintToString(walked.tops);
  EXPECT_FALSE(walked.covered) << Describe(rule) << " leaves its target behind the curtain";
}

TEST_P(FlowWalkE2ETest, EachRuleLeadsToItsScreenOpenAndWaiting) {
  int walkedRules = 0;
  for (const FlowRule& rule : m_rules) {
    if (rule.screen != GetParam() || IsUnreached(rule)) continue;
    std::optional<Walked> followed;
    Walked last;
    for (const Items& state : StatesMeeting(rule)) {
      last = Walk(rule, state);
      if (last.followed) {
        followed = last;
        break;
      }
    }
    if (followed) ExpectOpenAndWaiting(rule, *followed);
    for (const MoreState& more : kMoreStates) {
      if (rule.screen != more.screen || rule.event != more.event || rule.target != more.target ||
          !more.which(rule))
        continue;
      const Walked walked = Walk(rule, more.state);
      EXPECT_TRUE(walked.followed) << Describe(rule) << ": " << testing::PrintToString(walked.tops);
      ExpectOpenAndWaiting(rule, walked);
      if (walked.followed) followed = walked;
    }
    EXPECT_TRUE(followed) << Describe(rule)
                          << " is never the rule followed: " << testing::PrintToString(last.tops);
    ++walkedRules;
  }
  EXPECT_GT(walkedRules, 0);
}

// The rules' source screens, "None" (any screen) among them.
std::vector<std::string> SourceScreens() {
  std::set<std::string> screens;
  for (const FlowRule& rule : ScreenRules())
    if (!IsUnreached(rule)) screens.insert(rule.screen);
  return {screens.begin(), screens.end()};
}

INSTANTIATE_TEST_SUITE_P(Sample, FlowWalkE2ETest, testing::ValuesIn(SourceScreens()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

// Each rule listed as out of reach is in the table.
TEST(FlowWalkListTest, EveryRuleListedAsUnreachedIsInTheTable) {
  const std::vector<FlowRule> rules = ScreenRules();
  for (const Unreached& u : kUnreached)
    EXPECT_TRUE(std::any_of(rules.begin(), rules.end(),
                            [&](const FlowRule& rule) {
                              return rule.screen == u.screen && rule.event == u.event &&
                                     rule.target == u.target;
                            }))
        << u.screen << " " << u.event << " " << u.target;
}

}  // namespace
