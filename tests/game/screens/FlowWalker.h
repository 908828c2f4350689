#pragma once

// The walk of the sample flow table's pairs (a way into a screen, then a way out of it) in one
// program run: the pairs' steps, planned on the run's first frame, are taken one a frame once
// the screen on top takes input, and what each walk saw is kept.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/IScreen.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/screens/CScreenAbstract.h"
#include "game/app/CFlowRuleRunner.h"
#include "game/app/PlayerProfiles.h"
#include "game/screens/CWindowShadesEffect.h"
#include "tests/game/app/GameAppSession.h"
#include "tools/content/SampleContent.h"

namespace pm::test::flow {

using Items = std::vector<RuleItem>;
using Lines = std::vector<std::string>;

constexpr const char* kAny = "None";
constexpr const char* kExitQuestion = "confirm_exit_screen";
constexpr std::uint32_t kUsualFlags = 0x32;
// Frames a screen takes input before the walk goes on, and the most a step may take.
constexpr int kSettle = 5;
constexpr int kMaxFrames = 1500;
constexpr int kResends = 20;

// The rules of the start-up, run with no screen.
inline bool IsStartUp(const FlowRule& rule) {
  return rule.screen == kAny && (rule.event == "show_publisher" || rule.event == "test_starting");
}

// Closing the window, over any screen.
inline bool IsQuit(const FlowRule& rule) {
  return rule.screen == kAny && rule.event == "quit";
}

// The sample's rules that change the screen.
inline const std::vector<FlowRule>& Rules() {
  static const std::vector<FlowRule> rules = [] {
    std::vector<FlowRule> screenRules;
    for (const FlowRule& rule : MakeSampleGameData().FlowRules)
      if (rule.enabled && rule.target != kAny) screenRules.push_back(rule);
    return screenRules;
  }();
  return rules;
}

// A way out of a screen: a rule (its index in Rules()), or, with none, back to the screen it
// was shown over.
struct Way {
  int rule = -1;
  std::string event;
};

struct Pair {
  int entry;  // the rule into the screen
  Way exit;
};

inline std::string Describe(const FlowRule& rule) {
  return rule.screen + " \"" + rule.event + "\" -> " + rule.target;
}

inline std::string Describe(const std::string& screen, const Way& way) {
  return way.rule >= 0 ? Describe(Rules()[way.rule]) : screen + " \"" + way.event + "\" (back)";
}

inline std::string Describe(const Pair& pair) {
  const FlowRule& entry = Rules()[pair.entry];
  return Describe(entry) + ", then " + Describe(entry.target, pair.exit);
}

inline void Apply(const Items& state) {
  PlayerProfile& player = CurrentProfile();
  for (const RuleItem& item : state) {
    if (item.valueType == RuleValueType::Float) {
      player.Floats[item.propertyId] = item.number;
    } else {
      player.Strings[item.propertyId] = item.text;
    }
  }
}

// The rule the flow follows for the screen's event in the player's state (none: no rule with a
// target), and the player's values after its rules; the player is left as it was.
class CProbe : public CFlowRuleRunner {
 public:
  struct Outcome {
    std::optional<FlowRule> winner;
    PlayerProfile after;
  };

  static Outcome Run(const std::string& screen, const std::string& event, const std::string& last) {
    const PlayerProfile kept = CurrentProfile();
    GF::THolder<CCommandScreen> source = GF::MakeHolder<CCommandScreen>();
    source->SetName(screen);
    source->SetResult(event);
    CProbe probe;
    probe.SetLastScreenName(last);
    probe.RunFlowRule("", source);
    Outcome outcome{probe.PendingRule(), CurrentProfile()};
    CurrentProfile() = kept;
    return outcome;
  }

 protected:
  void SendScreenCommand(const GF::THolder<GF::IScreen>&, const std::string&) override {}
};

// Whether the way's rule, or for a way back no rule with a target, is what the flow follows.
inline bool Follows(const std::optional<FlowRule>& winner, const Way& way) {
  if (way.rule < 0) return !winner;
  return winner && *winner == Rules()[way.rule];
}

// One step of a walk: when `screen` takes input, the values are put in and the event sent; the
// flow follows `follows` (unset: anything).
struct Step {
  std::string screen;
  std::string event;
  Items values;
  std::optional<Way> follows;
};

// A walk of one pair: from the first screen (made by the start-up, or reached by the walk's
// own rule), its steps, and the screen standing at the end.
struct Walk {
  Pair pair;
  bool startUp = false;
  std::string first;
  Items state;  // put in on the way to the first screen
  std::vector<Step> steps;
  std::string target;
};

// What a walk saw.
struct Seen {
  std::string failure;  // empty when the pair ended as it should
  Lines tops;           // the screens that came to the top
};

// Whether the screen takes input: its idle state runs.
class CInputProbe : public GF::HGENS::CScreenAbstract {
 public:
  static bool TakesInput(GF::IScreen& screen) {
    using Handler = bool (GF::HGENS::CScreenAbstract::*)(const float&);
    using Query = bool (GF::HGENS::CScreenAbstract::*)(Handler) const;
    const Query isHandler = &CInputProbe::IsStateHandler<GF::HGENS::CScreenAbstract>;
    const auto* shown = dynamic_cast<GF::HGENS::CScreenAbstract*>(&screen);
    return shown && (shown->*isHandler)(&CInputProbe::IdleUpdate);
  }
};

// The walk's own way to a screen, from any screen: with the curtain asked to open on it.
inline std::string WalkTo(const std::string& screen) {
  return "walk:" + screen;
}

// Takes the walks the planner gives on the run's first frame, each in turn: from the screen
// on top to the walk's first screen by the walk's own rule (unless the run's start made it),
// the player's values put back as they were at the start, then its steps. Called on each
// frame of the run; ends the run after the last walk.
class FlowWalker {
 public:
  using Planner = std::function<std::vector<Walk>()>;

  // `log` is the run's log as it grows.
  FlowWalker(Planner plan, bool startUp, const Lines& log)
      : m_plan(std::move(plan)), m_startUp(startUp), m_log(log) {}

  void OnFrame() {
    const GF::THolder<GF::HGENS::CGameManager> manager = GF::HGENS::GetGameManager();
    const GF::THolder<GF::IScreen> top = manager->TopScreen();
    if (!top || (m_phase != Phase::Plan && m_current == m_walks.size())) return;
    if (m_phase == Phase::Plan) return PlanWalks(*manager);
    NoteTop(*top);
    if (!Settled(*manager, *top)) return;
    if (SerialOf(*top) == m_sentTo) return SendAgain(*manager, *top);
    m_resent = 0;
    if (m_phase == Phase::Jump) return Jump(*top);
    SkipLeftSteps();
    if (m_step == Current().steps.size()) return EndWalk(*manager, *top);
    TakeStep(*manager, *top);
  }

  // Called for every screen the run makes, from the first: a screen is told apart from one
  // made later at the same address by its creation serial.
  void OnCreated(const GF::IScreen& screen) { m_serials[&screen] = ++m_made; }

  // The walks and what each saw.
  const std::vector<std::pair<Walk, Seen>>& Walks() const { return m_walks; }

 private:
  enum class Phase { Plan, Jump, Steps };

  const Walk& Current() const { return m_walks[m_current].first; }

  // The screen's creation serial; a living screen always has one.
  std::uint64_t SerialOf(const GF::IScreen& screen) const { return m_serials.at(&screen); }

  void Fail(const std::string& why) {
    if (m_walks[m_current].second.failure.empty()) m_walks[m_current].second.failure = why;
  }

  // The walks, planned with the player as the start left it.
  void PlanWalks(GF::HGENS::CGameManager& manager) {
    m_player = CurrentProfile();
    for (Walk& walk : m_plan()) m_walks.push_back({std::move(walk), {}});
    m_phase = m_startUp ? Phase::Steps : Phase::Jump;
    if (m_walks.empty()) manager.DestroyAllScreens();
  }

  // A screen come to the top is seen by the walk; the one it covered, unless shown over
  // another, becomes the previous screen the flow remembers.
  void NoteTop(const GF::IScreen& top) {
    if (SerialOf(top) == m_lastTop) return;
    if (m_lastTop != 0 && !m_lastOverlay) m_previous = m_lastName;
    m_lastTop = SerialOf(top);
    m_lastName = top.GetName();
    m_lastOverlay = top.IsOverlay();
    m_idleFor = 0;
    m_walks[m_current].second.tops.push_back(m_lastName);
  }

  // Whether the screen on top has taken input for a while; a run stuck beyond the most a step
  // may take ends, failing every walk left.
  bool Settled(GF::HGENS::CGameManager& manager, GF::IScreen& top) {
    if (++m_waited > kMaxFrames) {
      for (; m_current < m_walks.size(); ++m_current) Fail("stuck on " + m_lastName);
      manager.DestroyAllScreens();
      return false;
    }
    m_idleFor = CInputProbe::TakesInput(top) ? m_idleFor + 1 : 0;
    if (m_idleFor < kSettle) return false;
    m_waited = 0;
    m_idleFor = 0;
    return true;
  }

  // The screen a command went to stays on top, taking input, when it dropped the command (a
  // screen still busy with its own opening): it is sent again, a few times.
  void SendAgain(GF::HGENS::CGameManager& manager, GF::IScreen& top) {
    if (++m_resent > kResends) {
      Fail(m_lastName + " takes no command");
      return Next(manager);
    }
    top.GoTo(m_phase == Phase::Steps ? Current().steps[m_step - 1].event : WalkTo(Current().first),
             kUsualFlags);
  }

  // To the walk's first screen, the player as at the start.
  void Jump(GF::IScreen& top) {
    CurrentProfile() = m_player;
    Apply(Current().state);
    top.GoTo(WalkTo(Current().first), kUsualFlags);
    m_sentTo = SerialOf(top);
    m_phase = Phase::Steps;
  }

  // A screen that left by itself (the logos, ingredients already seen) skips its steps.
  void SkipLeftSteps() {
    const Walk& walk = Current();
    while (m_step < walk.steps.size() && walk.steps[m_step].screen != m_lastName &&
           (m_step + 1 < walk.steps.size() ? walk.steps[m_step + 1].screen == m_lastName
                                           : m_lastName == walk.target))
      ++m_step;
  }

  // The walk's last step taken: its target stands on top, uncovered, with no error logged.
  void EndWalk(GF::HGENS::CGameManager& manager, GF::IScreen& top) {
    const Walk& walk = Current();
    // A target that leaves by itself (ingredients already seen) hands over to the next.
    const bool made = std::find(m_log.begin() + m_logAtCommand, m_log.end(),
                                "Create screen \"" + walk.target + "\"") != m_log.end();
    if (m_lastName != walk.target && !made) Fail("ends on " + m_lastName);
    if (!top.IsOverlay() && CWindowShadesEffect::Shared()->Covers(top.GetScene()))
      Fail(m_lastName + " stands behind the closed curtain");
    for (std::size_t i = m_logFrom; i < m_log.size(); ++i)
      if (m_log[i].find("[E]") != std::string::npos) Fail(m_log[i]);
    Next(manager);
  }

  // The walk's next step, on the screen it names: its values put in, its event sent.
  void TakeStep(GF::HGENS::CGameManager& manager, GF::IScreen& top) {
    const Step& now = Current().steps[m_step++];
    if (now.screen != m_lastName) {
      Fail("on " + m_lastName + " instead of " + now.screen);
      return Next(manager);
    }
    Apply(now.values);
    if (now.follows &&
        !Follows(CProbe::Run(m_lastName, now.event, m_previous).winner, *now.follows))
      Fail("the flow does not take " + Describe(m_lastName, *now.follows));
    m_logAtCommand = m_log.size();
    top.GoTo(now.event, kUsualFlags);
    m_sentTo = SerialOf(top);
  }

  // On to the next walk, from the screen on top; the run ends after the last.
  void Next(GF::HGENS::CGameManager& manager) {
    m_step = 0;
    m_sentTo = 0;
    m_logFrom = m_log.size();
    if (++m_current == m_walks.size()) {
      manager.DestroyAllScreens();
      return;
    }
    m_walks[m_current].second.tops.push_back(m_lastName);
    m_phase = Phase::Jump;
  }

  Planner m_plan;
  bool m_startUp;
  const Lines& m_log;
  std::vector<std::pair<Walk, Seen>> m_walks;
  PlayerProfile m_player;
  Phase m_phase = Phase::Plan;
  std::size_t m_current = 0, m_step = 0, m_logFrom = 0, m_logAtCommand = 0;
  int m_waited = 0, m_idleFor = 0, m_resent = 0;
  // Screens by creation serial (0: none), which stays true once a screen is gone; the
  // addresses map only to the living screen made last there.
  std::map<const GF::IScreen*, std::uint64_t> m_serials;
  std::uint64_t m_made = 0, m_lastTop = 0, m_sentTo = 0;
  std::string m_lastName, m_previous;
  bool m_lastOverlay = false;
};

}  // namespace pm::test::flow
