// Every way into each screen of the sample flow table, followed by every way out of it, walked
// on the game's application, headless, in frames of 50 ms. A way in is a rule whose target is
// the screen, taken on its source screen opened as the game opens it (through the screens that
// lead to it, or with the curtain opening on it), or a rule of the start-up. A way out is a
// rule of the screen, closing the window (the exit question, answered "no"), and, for a screen
// shown over another, going back to it. What the way in leaves behind stays for the way out:
// the curtain's state and requests, the marks its rules set; the way out finds the values its
// own conditions need besides. Each pair ends on its target standing on top, uncovered and
// taking input, with no error in the log. The pairs no sample state reaches are listed with
// the reason.
//
// The pairs of a screen are walked in a few program runs: between two pairs the walk goes to
// the next pair's first screen through a rule of its own, the player's values put back as they
// were at the start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "tests/game/screens/FlowWalker.h"
#include "tests/game/screens/GameScreenTest.h"
#include "tools/content/SampleContent.h"
#include "tools/content/SampleStagePlan.h"

namespace {

using namespace pm::test::flow;

constexpr const char* kLevel = "GameScreen";
// Pairs walked in one program run.
constexpr std::size_t kPairsPerRun = 24;

// The yes/no dialogs: their way back is the answer "no".
bool IsDialog(const std::string& screen) {
  return screen == kExitQuestion || screen == "confirm_screen" || screen == "message_screen";
}

// The ways into the screen: every rule that opens it but closing the window, which is every
// screen's way out.
std::vector<int> EntriesOf(const std::string& screen) {
  std::vector<int> entries;
  for (std::size_t i = 0; i < Rules().size(); ++i)
    if (Rules()[i].target == screen && !IsQuit(Rules()[i])) entries.push_back(static_cast<int>(i));
  return entries;
}

// The ways out of the screen opened by the entry.
std::vector<Way> ExitsOf(const FlowRule& entry) {
  const std::string& screen = entry.target;
  std::vector<Way> exits;
  for (std::size_t i = 0; i < Rules().size(); ++i) {
    const FlowRule& rule = Rules()[i];
    if (rule.screen == screen || (IsQuit(rule) && screen != kExitQuestion))
      exits.push_back({static_cast<int>(i), rule.event});
  }
  if (entry.modal) exits.push_back({-1, IsDialog(screen) ? "no" : "back"});
  return exits;
}

// The pairs of one screen, in the table's order.
std::vector<Pair> PairsOf(const std::string& screen) {
  std::vector<Pair> pairs;
  for (const int entry : EntriesOf(screen))
    for (const Way& exit : ExitsOf(Rules()[entry])) pairs.push_back({entry, exit});
  return pairs;
}

// Matches a rule by its screen, event and target; null matches anything.
struct RuleMatch {
  const char* screen = nullptr;
  const char* event = nullptr;
  const char* target = nullptr;
  bool (*which)(const FlowRule&) = nullptr;

  bool operator()(const FlowRule& rule) const {
    return (!screen || rule.screen == screen) && (!event || rule.event == event) &&
           (!target || rule.target == target) && (!which || which(rule));
  }
  bool MatchesAny() const { return !screen && !event && !target && !which; }
};

bool Marks(const FlowRule& rule, const char* mark) {
  return std::any_of(rule.conditions.begin(), rule.conditions.end(), [&](const RuleItem& c) {
    return c.valueType != RuleValueType::Float && c.propertyId == ProfileString::ArrivalMark &&
           c.text == mark;
  });
}
bool AfterNewRecipes(const FlowRule& rule) {
  return Marks(rule, "new_recept");
}
bool AfterPrintOffer(const FlowRule& rule) {
  return Marks(rule, "new_print");
}
bool FromTheRoom(const FlowRule& rule) {
  return Marks(rule, "");
}
bool Unconditional(const FlowRule& rule) {
  return rule.conditions.empty();
}
// A stage's end shown on the way from the title or the comic: the last stage's wins the game.
bool OnTheWayToTheMap(const FlowRule& rule) {
  return rule.screen == "SplashScreen" || rule.screen == "ComicsScreen";
}
bool WinsTheGame(const FlowRule& rule) {
  return std::any_of(rule.actions.begin(), rule.actions.end(), [](const RuleItem& action) {
    return action.valueType == RuleValueType::Float && action.propertyId == ProfileFloat::GameWon;
  });
}
bool EndsAnEarlierStage(const FlowRule& rule) {
  return OnTheWayToTheMap(rule) && !WinsTheGame(rule);
}
bool EndsTheLastStage(const FlowRule& rule) {
  return OnTheWayToTheMap(rule) && WinsTheGame(rule);
}

// Pairs no state of the sample reaches, with the reason: the way in, the way out (a rule, or
// the way back with its event), and the screen's name that both share. A row either way lists
// its rule as the way in, with any way out, and as the way out, after any way in.
struct Unreached {
  RuleMatch entry;
  RuleMatch exit;
  const char* back;  // the way back's event instead of a rule, or null
  const char* reason;
  bool walkedElsewhere = false;  // a state reaches it, but not a command from outside
  bool eitherWay = false;        // `entry` is the rule, in or out
};
const Unreached kUnreached[] = {
    // The dialogue's own line change.
    {{"DialogScreen", "next", "DialogScreen"},
     {},
     nullptr,
     "the dialogue sends \"next\" itself when its record goes on to the next one, and takes "
     "one from outside as a line change: the story screens' whole-program tests walk it",
     true,
     true},
    // A later rule always wins over these, whatever comes before or after them.
    {{nullptr, "next", "StageStatisticsScreen",
      [](const FlowRule& r) { return r.screen.find("Statistics") != std::string::npos; }},
     {},
     nullptr,
     "every stage's end shows its award screen (the recipe to print) first, the standings after "
     "it",
     false,
     true},
    {{"new_recept_screen", "ok", "StageStatisticsScreen"},
     {},
     nullptr,
     "the recipes at a stage's end go on to its award screen first",
     false,
     true},
    {{"CookingBookScreen", "exit", "StageStatisticsScreen", AfterNewRecipes},
     {},
     nullptr,
     "as the new recipes' screen it was opened from: the award screen comes first",
     false,
     true},
    // The book goes on by the mark its way in set.
    {{"new_recept_screen", "cookbook"},
     {"CookingBookScreen", "exit", nullptr, [](const FlowRule& r) { return !AfterNewRecipes(r); }},
     nullptr,
     "opened from the new recipes, the book goes on as their \"ok\" would"},
    {{"new_dress_screen", "cookbook"},
     {"CookingBookScreen", "exit", nullptr, [](const FlowRule& r) { return !AfterPrintOffer(r); }},
     nullptr,
     "opened from the recipe to print, the book goes on as its \"ok\" would"},
    {{"GingerRoomScreen", "cookbook"},
     {"CookingBookScreen", "exit", nullptr, [](const FlowRule& r) { return !FromTheRoom(r); }},
     nullptr,
     "opened from the trophy room, the book goes back to it"},
    {{"MainMenuScreen", "gingerroom"},
     {"CookingBookScreen", "exit", nullptr, [](const FlowRule& r) { return !Unconditional(r); }},
     nullptr,
     "opened from the extras menu (marked \"menu\"), the book goes back to the map"},
    // The award screen's fallback.
    {{},
     {"new_dress_screen", "ok", "ProgressMapScreen"},
     nullptr,
     "every state that shows the award screen (an outfit or souvenir won, a stage's end) goes "
     "on to the trophy room or the standings: the map is the rule's fallback"},
    // The closing credits follow the closing comic only.
    {{"MainMenuScreen", "credits"},
     {"CreditsScreen", "back", "SplashScreen"},
     nullptr,
     "the credits go on to the title only after the closing comic; over the extras menu their "
     "\"back\" goes back to it"},
    // The name entry's notice: its every answer brings the entry back.
    {{"new_player_screen", "error", "message_screen"},
     {},
     "no",
     "the notice's rules take its \"no\" (Escape) too: both answers bring the name entry back"},
    // A stage's last level left on its result: its end on the next start's way to the map.
    {{nullptr, nullptr, "StageStatisticsScreen", EndsAnEarlierStage},
     {"StageStatisticsScreen", "next", "DialogScreen"},
     nullptr,
     "only the won final's standings go on to its dialogue: an earlier stage's end, shown on "
     "the way from the title or the comic, goes on to the rival who dropped out"},
    {{nullptr, nullptr, "StageStatisticsScreen", EndsTheLastStage},
     {"StageStatisticsScreen", "next", "LoserScreen"},
     nullptr,
     "the won final's standings drop no one: its dialogue follows them"},
    {{"CreditsScreen", "back", "SplashScreen"},
     {"SplashScreen", "play", "StageStatisticsScreen"},
     nullptr,
     "the credits go back to the title of a won game, whose last stage's end is behind it"},
    // The final duel lost.
    {{"GameScreen", "exit", "DialogScreen"},
     {"DialogScreen", "exit", "new_ingridient_screen"},
     nullptr,
     "after the final duel lost, the rival's dialogue goes on to the duel's lose screen"},
};

bool IsListed(const Pair& pair, const Unreached& u) {
  const FlowRule& entry = Rules()[pair.entry];
  const FlowRule* exit = pair.exit.rule >= 0 ? &Rules()[pair.exit.rule] : nullptr;
  if (u.eitherWay) return u.entry(entry) || (exit && u.entry(*exit));
  if (!u.entry(entry)) return false;
  if (u.back) return !exit && pair.exit.event == u.back;
  // A way in listed with any way out.
  return u.exit.MatchesAny() || (exit && u.exit(*exit));
}

const Unreached* ListedFor(const Pair& pair) {
  for (const Unreached& u : kUnreached)
    if (IsListed(pair, u)) return &u;
  return nullptr;
}

// The pairs of one screen walked in one program run: a pair of the start-up alone, the others
// in even shares of at most kPairsPerRun.
struct Group {
  std::string screen;
  std::vector<std::size_t> pairs;  // among the screen's
  bool startUp = false;
};

void PrintTo(const Group& group, std::ostream* out) {
  *out << group.screen << ", " << group.pairs.size() << " pairs";
}

bool StartsUp(const Pair& pair) {
  return IsStartUp(Rules()[pair.entry]);
}

std::vector<Group> Groups() {
  std::set<std::string> screens;
  for (const FlowRule& rule : Rules())
    if (!IsQuit(rule)) screens.insert(rule.target);
  std::vector<Group> groups;
  for (const std::string& screen : screens) {
    const std::vector<Pair> pairs = PairsOf(screen);
    std::vector<std::size_t> rest, listed;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (StartsUp(pairs[i])) {
        groups.push_back({screen, {i}, true});
      } else {
        (ListedFor(pairs[i]) ? listed : rest).push_back(i);
      }
    }
    if (rest.empty() && listed.empty()) continue;
    const std::size_t runs =
        std::max<std::size_t>(1, (rest.size() + kPairsPerRun - 1) / kPairsPerRun);
    const std::size_t first = groups.size();
    for (std::size_t run = 0; run < runs; ++run)
      groups.push_back({screen,
                        {rest.begin() + rest.size() * run / runs,
                         rest.begin() + rest.size() * (run + 1) / runs}});
    // The listed pairs are only looked for, in the screen's first run.
    groups[first].pairs.insert(groups[first].pairs.end(), listed.begin(), listed.end());
  }
  return groups;
}

// The assignment that makes a condition hold.
RuleItem Meeting(const RuleItem& condition) {
  if (condition.valueType != RuleValueType::Float)
    return StringAssignment(condition.propertyId, condition.text);
  float beside = 0.0f;  // equal, at most, at least: the constant itself
  if (condition.op == RuleOp::Less) beside = -1.0f;
  if (condition.op == RuleOp::Greater || condition.op == RuleOp::NotEqual) beside = 1.0f;
  return FloatAssignment(condition.propertyId, condition.number + beside);
}

// The values for each group of the rule's conditions (groups joined by OR, op 7).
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

// Those, then states of the story that rules reach through what the rules before them do: a
// stage's last level won, counted as it ended; the final won; the book opened from the extras
// menu.
std::vector<Items> StatesToTry(const FlowRule& rule) {
  std::vector<Items> states = StatesMeeting(rule);
  states.push_back({FloatAssignment(ProfileFloat::StageNumber, 1.0f),
                    FloatAssignment(ProfileFloat::LevelInStage,
                                    static_cast<float>(SampleStageLevelCount(1) + 1)),
                    FloatAssignment(ProfileFloat::Replay, 0.0f)});
  states.push_back(
      {FloatAssignment(ProfileFloat::StageNumber, static_cast<float>(kSampleLastStage)),
       FloatAssignment(ProfileFloat::LevelInStage, static_cast<float>(kSampleFinalLevel + 1)),
       FloatAssignment(ProfileFloat::Replay, 0.0f)});
  states.push_back({StringAssignment(ProfileString::ArrivalMark, "menu")});
  return states;
}

// A player in the first stage who has just played its second level, which a level started
// plays again whatever the stage's numbers a rule needs say.
const Items kBase = {FloatAssignment(ProfileFloat::StageNumber, 1.0f),
                     FloatAssignment(ProfileFloat::LevelInStage, 2.0f),
                     StringAssignment(ProfileString::CurrentLevelKey, "stage1_2"),
                     StringAssignment(ProfileString::LevelKeyOverride, "stage1_2")};

// The properties whose values differ between the two players.
std::set<std::pair<int, std::int32_t>> Changed(const PlayerProfile& before,
                                               const PlayerProfile& after) {
  std::set<std::pair<int, std::int32_t>> changed;
  for (const auto& [id, value] : after.Floats) {
    const auto it = before.Floats.find(id);
    if (it == before.Floats.end() || it->second != value) changed.insert({1, id});
  }
  for (const auto& [id, value] : after.Strings) {
    const auto it = before.Strings.find(id);
    if (it == before.Strings.end() || it->second != value) changed.insert({0, id});
  }
  return changed;
}

// The values the rules for the screen's event set, whatever they were before: a value set to
// what it was is left behind all the same.
Items Assignments(const std::string& screen, const std::string& event) {
  static const std::vector<FlowRule> all = MakeSampleGameData().FlowRules;
  Items set;
  for (const FlowRule& rule : all) {
    if (rule.screen != screen || rule.event != event) continue;
    for (const RuleItem& action : rule.actions)
      if (action.expression.children.empty() &&
          (action.valueType != RuleValueType::Float || action.op == RuleOp::Set))
        set.push_back(action);
  }
  return set;
}

// The values a level's end writes itself.
bool WrittenByTheLevel(const RuleItem& item) {
  return item.valueType == RuleValueType::Float &&
         (item.propertyId == ProfileFloat::LastLevelOutcome ||
          item.propertyId == ProfileFloat::CurrentPlace);
}

// A name a rule's previous-screen filter can see: screens with "_" never become the last one.
std::string Remembered(const std::string& screen, const std::string& last) {
  return screen.find('_') == std::string::npos ? screen : last;
}

// The player the start rule gave the values to gets a name, as a player of the game has (the
// title would ask for one first), and the stage of its stage number.
void NamePlayer(GF::IScreen&) {
  PlayerProfile& current = CurrentProfile();
  current.StageKey = GetStageKey(static_cast<int>(current.Floats[ProfileFloat::StageNumber]));
  // The title's Play goes to the map, the later comic seen too.
  current.Flags["comics_1"] = current.Flags["comics_2"] = true;
  if (!GameProgress.CurrentPlayer.empty()) return;
  // Renamed in place: the screen just made may already hold the profile.
  auto player = GameProgress.Players.extract(GameProgress.CurrentPlayer);
  GameProgress.CurrentPlayer = player.key() = player.mapped().Name = L"Abc";
  GameProgress.Players.insert(std::move(player));
}

// Ways out walked in more states than the first that reaches them: the level that opens
// without a curtain run of its own, next in turn and chosen on the map.
struct MoreState {
  RuleMatch entry;
  RuleMatch exit;
  Items state;
  const char* what;
};
const MoreState kMoreStates[] = {
    // After the stage's opening dialogue.
    {{"DialogScreen", "exit"},
     {"new_ingridient_screen", "play", "GameScreen"},
     {FloatAssignment(ProfileFloat::StageNumber, 7.0f),
      FloatAssignment(ProfileFloat::LevelInStage, 1.0f),
      StringAssignment(ProfileString::LevelKeyOverride, "")},
     "the last stage's first level next in turn"},
    {{"ProgressMapScreen", "play"},
     {"new_ingridient_screen", "play", "GameScreen"},
     {FloatAssignment(ProfileFloat::StageNumber, 7.0f),
      FloatAssignment(ProfileFloat::LevelInStage, 3.0f),
      StringAssignment(ProfileString::LevelKeyOverride, "stage7_1")},
     "the last stage's first level chosen on the map"},
};

// The layout the table opens the screen with.
std::string LayoutOf(const std::string& screen) {
  for (const FlowRule& rule : Rules())
    if (rule.target == screen && !rule.layout.empty()) return rule.layout;
  return "";
}

class FlowWalkE2ETest : public pm::test::GameScreenTest, public testing::WithParamInterface<Group> {
 protected:
  // The steps that bring the screen to the top as the game does, and the state they need;
  // returns the screen the walk starts from.
  static std::string EntryTo(const std::string& screen, std::vector<Step>& steps, Items& state) {
    // Shown over another screen: that screen first, then its command.
    for (const FlowRule& over : Rules()) {
      if (over.target != screen || !over.modal || over.screen == kAny || over.screen == screen)
        continue;
      const std::string first = EntryTo(over.screen, steps, state);
      const Items met = StatesMeeting(over).front();
      state.insert(state.end(), met.begin(), met.end());
      steps.push_back({over.screen, over.event, {}, {}});
      return first;
    }
    // A level: after its ingredients, whose rule closes the curtain.
    if (screen == kLevel) {
      steps.push_back({"new_ingridient_screen", "play", {}, {}});
      return "new_ingridient_screen";
    }
    return screen;
  }

  // What stays beneath a screen shown over `reached` (made by the last of the steps) when
  // `reached` goes first: `reached` itself when it stands over nothing, else the screen it
  // was shown over, or, when that went first in turn, the one beneath that.
  static std::string Beneath(const std::vector<Step>& steps, const std::string& reached) {
    std::string current = reached;
    for (std::size_t k = steps.size(); k-- > 0;) {
      const auto rule = std::find_if(Rules().begin(), Rules().end(), [&](const FlowRule& r) {
        return r.screen == steps[k].screen && r.event == steps[k].event && r.target == current;
      });
      if (rule == Rules().end() || !rule->modal) return current;
      if (!rule->closeFirst) return steps[k].screen;
      current = steps[k].screen;
    }
    return current;
  }

  // The walk of the pair, or none when no state of the sample reaches it: the first state
  // (of each rule's groups of conditions) in which the flow takes the way in, and then, with
  // what that left behind, the way out.
  std::optional<Walk> Plan(const Pair& pair,
                           const std::vector<Items>* exitStatesGiven = nullptr) const {
    const FlowRule& entry = Rules()[pair.entry];
    const std::string& screen = entry.target;
    Walk walk{pair, false, "", {}, {}, ""};
    Items path;
    walk.startUp = IsStartUp(entry);
    if (walk.startUp) {
      walk.first = screen;
    } else if (entry.previousScreen != kAny) {
      // After that screen: its rule into the entry's screen first.
      for (const FlowRule& before : Rules()) {
        if (before.screen != entry.previousScreen || before.target != entry.screen) continue;
        path = StatesMeeting(before).front();
        walk.first = before.screen;
        walk.steps.push_back({before.screen, before.event, {}, {}});
        break;
      }
    } else {
      walk.first = EntryTo(entry.screen, walk.steps, path);
    }
    const std::string lastAtEntry =
        walk.steps.empty() ? "" : Remembered(walk.steps.back().screen, "");
    const std::string lastAtExit = walk.startUp ? "" : Remembered(entry.screen, lastAtEntry);
    // Beneath a screen shown over another: the entry's screen, or, when that went first, the
    // screen it stood over.
    const std::string beneath = !entry.modal ? ""
                                : entry.closeFirst && !walk.steps.empty()
                                    ? Beneath(walk.steps, entry.screen)
                                    : entry.screen;
    const std::vector<Items> exitStates = exitStatesGiven ? *exitStatesGiven
                                          : pair.exit.rule >= 0
                                              ? StatesToTry(Rules()[pair.exit.rule])
                                              : std::vector<Items>(1);
    for (const Items& exitState : exitStates) {
      for (const Items& entryState : StatesToTry(entry)) {
        Items state = kBase;
        for (const Items& more : {path, exitState, entryState})
          state.insert(state.end(), more.begin(), more.end());
        CurrentProfile() = m_player;
        Apply(state);
        const PlayerProfile before = CurrentProfile();
        const CProbe::Outcome in = walk.startUp
                                       ? CProbe::Outcome{entry, before}
                                       : CProbe::Run(entry.screen, entry.event, lastAtEntry);
        if (!in.winner || *in.winner != entry) continue;
        // What the way in left behind stays; a level's end writes its own outcome.
        auto changed = Changed(before, in.after);
        for (const RuleItem& item : Assignments(entry.screen, entry.event))
          changed.insert({item.valueType == RuleValueType::Float ? 1 : 0, item.propertyId});
        // Neither may the exit's values undo what the way in needed.
        for (const Items& needed : {path, entryState})
          for (const RuleItem& item : needed)
            if (std::none_of(exitState.begin(), exitState.end(),
                             [&](const RuleItem& e) { return e == item; }))
              changed.insert({item.valueType == RuleValueType::Float ? 1 : 0, item.propertyId});
        Items atExit;
        for (const RuleItem& item : exitState)
          if (!changed.count({item.valueType == RuleValueType::Float ? 1 : 0, item.propertyId}) ||
              (screen == kLevel && WrittenByTheLevel(item)))
            atExit.push_back(item);
        CurrentProfile() = in.after;
        Apply(atExit);
        const CProbe::Outcome out = CProbe::Run(screen, pair.exit.event, lastAtExit);
        if (!Follows(out.winner, pair.exit)) continue;
        CurrentProfile() = m_player;
        walk.state = state;
        if (!walk.startUp)
          walk.steps.push_back({entry.screen, entry.event, state, Way{pair.entry, entry.event}});
        walk.steps.push_back({screen, pair.exit.event, atExit, pair.exit});
        walk.target = pair.exit.rule < 0 ? beneath : Rules()[pair.exit.rule].target;
        if (pair.exit.rule >= 0 && IsQuit(Rules()[pair.exit.rule])) {
          // Answered "no": back to the screen beneath the question, which went first over a
          // screen shown over another.
          walk.steps.push_back({kExitQuestion, "no", {}, Way{}});
          walk.target = entry.modal ? beneath : screen;
        }
        return walk;
      }
    }
    CurrentProfile() = m_player;
    return std::nullopt;
  }

  // Walks the pairs in one program run: plans them on its first frame, then takes each in
  // turn. Returns the walks and what each saw; the pairs without a walk in `unreached`.
  std::vector<std::pair<Walk, Seen>> WalkAll(const std::vector<Pair>& pairs, bool startUp,
                                             std::vector<Pair>& unreached) {
    AddWalkRules();
    // A screen that closes with nothing to follow stays: the walk goes on from it.
    reopens = [](const std::string&) { return true; };
    const std::string start = StartFor(pairs, startUp);
    FlowWalker walker([&] { return PlanAll(pairs, unreached); }, startUp, log);
    onCreated = [&walker](GF::IScreen& screen) {
      NamePlayer(screen);
      walker.OnCreated(screen);
    };
    Run(start, LayoutOf(start), "step 50\nframes 10000000\n", [&](int) { walker.OnFrame(); });
    onCreated = NamePlayer;  // the walker goes with this call
    return walker.Walks();
  }

  // The run's first screen and what its start sets: the title with the curtain asked to open,
  // or, for a pair of the start-up, the pair's own way in with what its way out needs.
  std::string StartFor(const std::vector<Pair>& pairs, bool startUp) {
    startActions = kBase;
    if (!startUp) {
      startActions.push_back(StringAssignment(ProfileString::ShadesShowRequest, "curtain_open"));
      return "SplashScreen";
    }
    const FlowRule& entry = Rules()[pairs.front().entry];
    startParameter = entry.parameter;
    if (pairs.front().exit.rule >= 0) {
      const Items met = StatesMeeting(Rules()[pairs.front().exit.rule]).front();
      startActions.insert(startActions.end(), met.begin(), met.end());
    }
    return entry.target;
  }

  // The walks of the pairs, in the player's state as the start left it: a pair listed as
  // walked elsewhere, or that no state reaches, goes to `unreached`.
  std::vector<Walk> PlanAll(const std::vector<Pair>& pairs, std::vector<Pair>& unreached) {
    m_player = CurrentProfile();
    std::vector<Walk> walks;
    for (const Pair& pair : pairs) {
      const Unreached* listed = ListedFor(pair);
      if (listed && listed->walkedElsewhere) {
        unreached.push_back(pair);
        continue;
      }
      if (const std::optional<Walk> walk = Plan(pair)) {
        walks.push_back(*walk);
      } else {
        unreached.push_back(pair);
      }
      PlanMoreStates(pair, walks);
    }
    return walks;
  }

  // The pair's walks in the more states it is walked in.
  void PlanMoreStates(const Pair& pair, std::vector<Walk>& walks) const {
    if (pair.exit.rule < 0) return;
    for (const MoreState& more : kMoreStates) {
      if (!more.entry(Rules()[pair.entry]) || !more.exit(Rules()[pair.exit.rule])) continue;
      const std::vector<Items> given = {more.state};
      const std::optional<Walk> walk = Plan(pair, &given);
      EXPECT_TRUE(walk) << Describe(pair) << " in the state " << more.what;
      if (walk) walks.push_back(*walk);
    }
  }

  // The walk's own rules: to each screen, from any, with the curtain asked to open on it.
  void AddWalkRules() {
    std::set<std::string> screens;
    for (const FlowRule& rule : Rules())
      if (!IsQuit(rule)) screens.insert(rule.target);
    for (const std::string& screen : screens) {
      FlowRule rule = Rule(kAny, WalkTo(screen), screen, LayoutOf(screen),
                           {StringAssignment(ProfileString::ShadesHideRequest, ""),
                            StringAssignment(ProfileString::ShadesShowRequest, "curtain_open")});
      for (const FlowRule& into : Rules())
        if (into.target == screen && !into.parameter.empty()) rule.parameter = into.parameter;
      rules.push_back(rule);
    }
  }

  PlayerProfile m_player;
};

TEST_P(FlowWalkE2ETest, EveryWayInWithEveryWayOutEndsOnItsScreenOpenAndWaiting) {
  const Group& group = GetParam();
  const std::vector<Pair> all = PairsOf(group.screen);
  std::vector<Pair> pairs;
  for (const std::size_t i : group.pairs) pairs.push_back(all[i]);
  std::vector<Pair> unreached;
  const auto walks = WalkAll(pairs, group.startUp, unreached);
  for (const Pair& pair : unreached)
    EXPECT_TRUE(ListedFor(pair)) << Describe(pair) << ": no state of the sample reaches it";
  for (const auto& [walk, seen] : walks) {
    EXPECT_FALSE(ListedFor(walk.pair)) << Describe(walk.pair) << " is listed, yet walked";
    EXPECT_EQ(seen.failure, "") << Describe(walk.pair) << ": " << testing::PrintToString(seen.tops);
  }
  std::printf("%s: %zu pairs walked, %zu listed\n", group.screen.c_str(), walks.size(),
              unreached.size());
}

INSTANTIATE_TEST_SUITE_P(Sample, FlowWalkE2ETest, testing::ValuesIn(Groups()),
                         [](const testing::TestParamInfo<Group>& info) {
                           return info.param.screen + "_" + std::to_string(info.index);
                         });

// Each pair listed as out of reach is a pair of the table's.
TEST(FlowWalkListTest, EveryPairListedAsUnreachedIsInTheTable) {
  std::set<const Unreached*> used;
  for (const Group& group : Groups()) {
    const std::vector<Pair> pairs = PairsOf(group.screen);
    for (const std::size_t i : group.pairs)
      if (const Unreached* u = ListedFor(pairs[i])) used.insert(u);
  }
  for (const Unreached& u : kUnreached) EXPECT_TRUE(used.count(&u)) << u.reason;
}

}  // namespace
