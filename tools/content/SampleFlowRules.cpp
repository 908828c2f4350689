#include "tools/content/SampleFlowRules.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/data/ProfileFloat.h"
#include "game/data/ProfileString.h"
#include "tools/content/SampleMapScreens.h"
#include "tools/content/SampleMenusScreens.h"
#include "tools/content/SampleStageEnd.h"
#include "tools/content/SampleStagePlan.h"
#include "tools/content/SampleTrophyRoom.h"

namespace {

using Rules = std::vector<FlowRule>;
using Items = std::vector<RuleItem>;

constexpr const char* kAnyScreen = "None";
constexpr const char* kNoTarget = "None";
constexpr const char* kTitle = "SplashScreen";
constexpr const char* kMap = "ProgressMapScreen";
constexpr const char* kLevel = "GameScreen";
constexpr const char* kIngredients = "new_ingridient_screen";
constexpr const char* kResult = "StatisticsScreen";
constexpr const char* kDuelResult = "DuelStatisticsScreen";
constexpr const char* kStageEnd = "StageStatisticsScreen";
constexpr const char* kRecipes = "new_recept_screen";
constexpr const char* kOutfit = "new_dress_screen";
constexpr const char* kBook = "CookingBookScreen";
constexpr const char* kRoom = "GingerRoomScreen";
constexpr const char* kManual = "HelpScreen";
constexpr const char* kExtras = "MainMenuScreen";
constexpr const char* kPlayers = "ChangePlayerScreen";
constexpr const char* kNewPlayer = "new_player_screen";
constexpr const char* kMessage = "message_screen";
constexpr const char* kDialog = "DialogScreen";
constexpr const char* kComic = "ComicsScreen";
constexpr const char* kDroppedOut = "LoserScreen";
constexpr const char* kInGameMenu = "InGameMenuScreen";
constexpr const char* kExitQuestion = "confirm_exit_screen";
constexpr const char* kCredits = "CreditsScreen";
constexpr const char* kLoseScreen = "LoseScreen";
constexpr const char* kDuelLose = "DuelLoseScreen";
constexpr const char* kBonusResult = "BonusStatisticsScreen";

constexpr const char* kTitleLayout = "main_menu.title";
constexpr const char* kLevelLayout = "main_menu.game_screen";
constexpr const char* kConfirmLayout = "main_menu.confirm_screen";
constexpr const char* kMessageLayout = "main_menu.message_screen";
constexpr const char* kNewPlayerLayout = "main_menu.new_player_screen";
constexpr const char* kOptionsLayout = "main_menu.options";
constexpr const char* kIngredientsLayout = "main_menu.ingredients_screen_1";
constexpr const char* kRecipesLayout = "main_menu.new_recept";
constexpr const char* kOutfitLayout = "main_menu.new_dress";
constexpr const char* kStageEndLayout = "main_menu.stage_statistics_screen";
constexpr const char* kBookLayout = "cookingbook.cookbook_screen";
constexpr const char* kDialogLayout = "dialog.dialog_screen";
constexpr const char* kOpeningComicLayout = "comics.comics_1";
constexpr const char* kClosingComicLayout = "comics.comics_3";

// The place values of a level's end that are no kitchen place: a bonus level's 101 to 200, a
// duel's 201 won and 202 lost.
constexpr float kFirstBonusResult = 101.0f, kLastBonusResult = 200.0f, kDuelWon = 201.0f,
                kDuelLost = 202.0f;

// The rule's target replaces every screen.
FlowRule To(const char* screen, const char* event, const char* target, const char* layout,
            Items actions = {}) {
  FlowRule rule = MakeFlowRule(screen, event, target, layout);
  rule.actions = std::move(actions);
  return rule;
}

// The target opens over the screen, which comes back when it closes.
FlowRule Over(const char* screen, const char* event, const char* target, const char* layout,
              Items actions = {}, const char* parameter = "") {
  FlowRule rule = To(screen, event, target, layout, std::move(actions));
  rule.modal = true;
  rule.parameter = parameter;
  return rule;
}

// An overlay that issued the command goes before the target opens.
FlowRule ClosingFirst(FlowRule rule) {
  rule.closeFirst = true;
  return rule;
}

FlowRule Do(const char* screen, const char* event, Items actions) {
  return To(screen, event, kNoTarget, "", std::move(actions));
}

FlowRule When(FlowRule rule, Items conditions) {
  rule.conditions = std::move(conditions);
  return rule;
}

RuleItem Is(std::int32_t id, std::int32_t op, float value) {
  return FloatCondition(id, op, value);
}

// A string condition "property == text" has the fields of the assignment.
RuleItem TextIs(std::int32_t id, const std::string& text) {
  return StringAssignment(id, text);
}

RuleItem Or() {
  RuleItem item;
  item.op = RuleOp::OrSeparator;
  return item;
}

RuleItem Add(std::int32_t id, float by) {
  RuleItem item = FloatAssignment(id, by);
  item.op = RuleOp::Add;
  return item;
}

// "property `to` := property `from`", both floats or both strings.
RuleItem Copy(std::int32_t from, std::int32_t to, std::int32_t type) {
  ExprNode source;
  source.valueType = type;
  source.kind = ExprKind::Property;
  source.propertyId = from;
  ExprNode target = source;
  target.propertyId = to;
  RuleItem item;
  item.expression.valueType = type;
  item.expression.kind = ExprKind::Set;
  item.expression.children = {source, target};
  return item;
}

RuleItem CurtainCloses() {
  return StringAssignment(ProfileString::ShadesHideRequest, "curtain_close");
}

RuleItem CurtainOpens() {
  return StringAssignment(ProfileString::ShadesShowRequest, "curtain_open");
}

Items Curtain() {
  return {CurtainCloses(), CurtainOpens()};
}

// The level to play next, chosen on the map or kept for a replay, is forgotten once a level
// is over; else every later "play" would replay it.
RuleItem ForgetLevel() {
  return StringAssignment(ProfileString::LevelKeyOverride, "");
}

// Conditions in groups, any of which holds when all of its own conditions hold.
using Groups = std::vector<Items>;

// The groups joined by OR, `mark` holding in each.
Items AnyOf(const Groups& groups, const Items& mark = {}) {
  Items items;
  for (const Items& group : groups) {
    if (!items.empty()) items.push_back(Or());
    items.insert(items.end(), mark.begin(), mark.end());
    items.insert(items.end(), group.begin(), group.end());
  }
  return items;
}

// A won level moved on to a new stage, which the map did not choose as a replay.
Items StageBegun() {
  return {Is(ProfileFloat::LevelInStage, RuleOp::Equal, 1.0f),
          Is(ProfileFloat::Replay, RuleOp::Equal, 0.0f)};
}

// The won final ended the last stage: its level number stays past its last level, as the
// game is won.
Items LastStageOver() {
  return {Is(ProfileFloat::StageNumber, RuleOp::Equal, static_cast<float>(kSampleLastStage)),
          Is(ProfileFloat::LevelInStage, RuleOp::Greater, static_cast<float>(kSampleFinalLevel)),
          Is(ProfileFloat::Replay, RuleOp::Equal, 0.0f)};
}

// A won level ended its stage: a new stage has begun, or the last stage is over.
Groups StageEnded() {
  return {StageBegun(), LastStageOver()};
}

// The award screen follows a won level that granted an outfit or a souvenir, and every
// stage's end, whose recipe it offers to print.
Groups AwardShown() {
  Groups groups = StageEnded();
  groups.push_back({Is(ProfileFloat::AwardGranted, RuleOp::Equal, 1.0f)});
  return groups;
}

// The game is won: every stage stays open and the map's "play" replays the chosen stage.
RuleItem GameWon() {
  return Is(ProfileFloat::GameWon, RuleOp::Equal, 1.0f);
}

// A level opens with no outcome of its own yet: in the last stage, where a level's end leaves
// the outcome as it was, its place alone tells won from lost.
FlowRule ToLevel(const char* screen, const char* event, Items actions = {}) {
  actions.push_back(FloatAssignment(ProfileFloat::LastLevelOutcome, 0.0f));
  return To(screen, event, kLevel, kLevelLayout, std::move(actions));
}

void Append(Rules& rules, std::initializer_list<FlowRule> more) {
  rules.insert(rules.end(), more);
}

FlowRule ManualFrom(const char* screen, Items more = {}) {
  more.push_back(FloatAssignment(ProfileFloat::HelpState, 1.0f));
  return Over(screen, "help", kManual, kHelpLayout, std::move(more));
}

FlowRule RoomFrom(const char* screen) {
  return To(screen, "gingerroom", kRoom, kRoomLayout, Curtain());
}

FlowRule ExitQuestion(const char* screen, const char* event) {
  return Over(screen, event, kExitQuestion, kConfirmLayout, {}, "confirm_exit");
}

// The stage's last level won, counted as it ended: the next stage opens on the map, or, after
// the last stage, the game is won. A level played again ends no stage: in a won game, whose
// level number stays past the last stage's end, it goes back to the map.
FlowRule StageEnd(const char* screen, const char* event, std::int32_t stage) {
  using ProfileFloat::LevelInStage;
  using ProfileFloat::StageNumber;
  Items next = {Add(StageNumber, 1.0f), FloatAssignment(LevelInStage, 1.0f),
                Copy(StageNumber, ProfileFloat::StageToOpen, ExprType::Number)};
  const char* layout = kStageEndLayout;
  if (stage == kSampleLastStage) {
    next = {FloatAssignment(ProfileFloat::GameWon, 1.0f)};
    layout = kFinalStandingsLayout;
  }
  return When(To(screen, event, kStageEnd, layout, std::move(next)),
              {Is(StageNumber, RuleOp::Equal, static_cast<float>(stage)),
               Is(LevelInStage, RuleOp::Greater, static_cast<float>(SampleStageLevelCount(stage))),
               Is(ProfileFloat::Replay, RuleOp::Equal, 0.0f)});
}

// A stage's last level won and its result left without "next" (the window closed, the game
// ended there): the way to the map shows the stage's end first, once, its celebrations left
// behind. Not in a won game, whose level number stays past the last stage's end.
void AddStageEndLeft(Rules& rules, const char* screen, const char* event) {
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage) {
    FlowRule rule = StageEnd(screen, event, stage);
    rule.actions.push_back(CurtainCloses());
    rule.actions.push_back(CurtainOpens());
    rule.conditions.push_back(Is(ProfileFloat::GameWon, RuleOp::Equal, 0.0f));
    rules.push_back(std::move(rule));
  }
}

// The first player's settings; the logo, then the title, faded over, the curtain opening on
// it; a test level at once.
void AddStartRules(Rules& rules) {
  const FlowRule settings = Do(kAnyScreen, "def_settings",
                               {FloatAssignment(ProfileFloat::MusicVolume, 60.0f),
                                FloatAssignment(ProfileFloat::SoundVolume, 100.0f),
                                FloatAssignment(ProfileFloat::FullScreen, 0.0f),
                                FloatAssignment(ProfileFloat::CustomCursor, 1.0f)});
  FlowRule publisher = To(kAnyScreen, "show_publisher", "PublisherScreen", "main_menu.publisher");
  publisher.parameter = "1000,1000";  // each of the two logos held a second
  FlowRule title = To("PublisherScreen", "starting", kTitle, kTitleLayout, {CurtainOpens()});
  title.smooth = true;
  Append(rules,
         {settings, publisher, To(kAnyScreen, "test_starting", kLevel, kLevelLayout), title});
}

void AddTitleRules(Rules& rules) {
  Append(rules, {
                    Over(kTitle, "new_player", kNewPlayer, kNewPlayerLayout),
                    Over(kTitle, "select_player", kPlayers, "main_menu.change_player"),
                    Over(kTitle, "options", "OptionsScreen", kOptionsLayout),
                    Over(kTitle, "score", "HighScoreScreen", kHighScoreLayout),
                    ManualFrom(kTitle),
                    To(kTitle, "comics", kComic, kOpeningComicLayout, Curtain()),
                    To(kTitle, "play", kMap, kMapScreenLayout, Curtain()),
                    ExitQuestion(kTitle, "back"),
                    // Closing the window, over whichever screen is on top.
                    ClosingFirst(ExitQuestion(kAnyScreen, "quit")),
                });
  AddStageEndLeft(rules, kTitle, "play");
}

// A name already taken is told in a notice in the name entry's place, whose one answer
// brings the entry back for another name. A removal is asked first. The arrival mark marks
// the notice or the question as such until it is answered; the removal's answer reaches the
// player list through the question's answer.
void AddPlayerRules(Rules& rules) {
  const RuleItem refused = StringAssignment(ProfileString::ArrivalMark, "name_taken");
  const RuleItem removing = StringAssignment(ProfileString::ArrivalMark, "remove");
  const RuleItem answered = StringAssignment(ProfileString::ArrivalMark, "");
  for (const char* answer : {"yes", "no"}) {
    rules.push_back(When(
        ClosingFirst(Over(kMessage, answer, kNewPlayer, kNewPlayerLayout, {answered})), {refused}));
  }
  Append(
      rules,
      {
          ClosingFirst(
              Over(kNewPlayer, "error", kMessage, kMessageLayout, {refused}, "name_taken")),
          Over(kPlayers, "new_player", kNewPlayer, kNewPlayerLayout),
          Over(kPlayers, "remove", "confirm_screen", kConfirmLayout, {removing}, "confirm_remove"),
          When(
              Do("confirm_screen", "yes", {StringAssignment(ProfileString::QuestionAnswer, "yes")}),
              {removing}),
          When(Do("confirm_screen", "none", {answered}), {removing}),
      });
}

// The comics lead to the map, the closing comic of a won game to the credits and on to the
// title; a dialogue before a level to its new ingredients, the next dialogue, the won final's
// to the closing comic, any other end to the map.
void AddStoryRules(Rules& rules) {
  FlowRule creditsDone = To(kCredits, "back", kTitle, kTitleLayout, Curtain());
  creditsDone.previousScreen = kComic;
  Append(rules, {
                    To(kComic, "ok", kMap, kMapScreenLayout, Curtain()),
                    When(To(kComic, "ok", kCredits, kClosingCreditsLayout, Curtain()), {GameWon()}),
                    When(creditsDone, {GameWon()}),
                    To(kDialog, "exit", kIngredients, kIngredientsLayout, Curtain()),
                    To(kDialog, "next", kDialog, kDialogLayout),
                    To(kDialog, "comics", kComic, kClosingComicLayout),
                });
  AddStageEndLeft(rules, kComic, "ok");
  for (const char* end : {"remove", "yes", "no"})
    rules.push_back(To(kDialog, end, kMap, kMapScreenLayout));
}

// The level to play is the last stage's first, which opens without a curtain run of its own:
// chosen on the map, or next in turn.
Items NoCurtainLevelNext() {
  using ProfileString::LevelKeyOverride;
  return AnyOf({{TextIs(LevelKeyOverride, SampleLevelKey(kSampleLastStage, 1))},
                {TextIs(LevelKeyOverride, ""),
                 Is(ProfileFloat::StageNumber, RuleOp::Equal, static_cast<float>(kSampleLastStage)),
                 Is(ProfileFloat::LevelInStage, RuleOp::Equal, 1.0f)}});
}

// The ingredients close the curtain into a level, but not into one that would not open it.
void AddMapRules(Rules& rules) {
  Append(
      rules,
      {
          To(kMap, "play", kIngredients, kIngredientsLayout, Curtain()),
          ToLevel(kIngredients, "play", {CurtainCloses()}),
          When(Do(kIngredients, "play", {StringAssignment(ProfileString::ShadesHideRequest, "")}),
               NoCurtainLevelNext()),
          To(kMap, "dialog", kDialog, kDialogLayout, Curtain()),
          Over(kMap, "main_menu", kExtras, kExtrasLayout),
          RoomFrom(kMap),
      });
}

// The level closes the curtain as it goes, and the screen after it opens it again.
FlowRule LevelExit(const char* target, const char* layout, Items conditions, Items more = {}) {
  more.push_back(CurtainCloses());
  more.push_back(CurtainOpens());
  return When(To(kLevel, "exit", target, layout, std::move(more)), std::move(conditions));
}

// The final duel lost: the rival's dialogue (the last record, chosen by the dialogue screen)
// comes before the duel's result.
Items FinalLost() {
  return {Is(ProfileFloat::CurrentPlace, RuleOp::Equal, kDuelLost),
          Is(ProfileFloat::LevelInStage, RuleOp::Equal, static_cast<float>(kSampleFinalLevel))};
}

// The level's end that goes on to the stage's next level: a kitchen won (the last stage's by
// its place, as its outcome stays 0), any bonus level's result (101 to 200), a duel won (201).
Groups LevelWon() {
  using ProfileFloat::CurrentPlace;
  using ProfileFloat::LastLevelOutcome;
  return {{Is(LastLevelOutcome, RuleOp::Equal, 1.0f)},
          {Is(LastLevelOutcome, RuleOp::Equal, 0.0f), Is(CurrentPlace, RuleOp::Equal, 1.0f)},
          {Is(CurrentPlace, RuleOp::GreaterOrEqual, kFirstBonusResult),
           Is(CurrentPlace, RuleOp::LessOrEqual, kLastBonusResult)},
          {Is(CurrentPlace, RuleOp::Equal, kDuelWon)}};
}

// A level's end: won, failed, a bonus level's result (101 to 200) or a duel's (201 won, 202
// lost); the last stage's kitchen levels by their place, as their outcome stays 0. A won
// level marks its ribbon as the map's new one. The last target wins. A level won in turn
// counts as it ends, not on its result's buttons: however the player leaves the result (the
// window closed, the game ended there), the next start plays the level after it; a replay
// chosen on the map counts nothing. The pause menu and the manual stand over the closed
// curtain, however the level was entered; the level, or the screen the pause menu goes to,
// opens it again.
void AddLevelRules(Rules& rules) {
  using ProfileFloat::CurrentPlace;
  using ProfileFloat::LastLevelOutcome;
  const RuleItem newRibbon =
      Copy(ProfileString::CurrentLevelKey, ProfileString::NewRibbonLevel, ExprType::Text);
  const Groups won = LevelWon();
  const char* const result = "main_menu.statistics_screen";
  const char* const lost = "main_menu.lose_screen";
  Append(
      rules,
      {
          Over(kLevel, "menu", kInGameMenu, kOptionsLayout, Curtain()),
          ManualFrom(kLevel, Curtain()),
          LevelExit(kResult, result, won[0], {newRibbon}),
          LevelExit(kResult, result, won[1], {newRibbon}),
          LevelExit(kLoseScreen, lost, {Is(LastLevelOutcome, RuleOp::Equal, -1.0f)}),
          LevelExit(
              kLoseScreen, lost,
              {Is(LastLevelOutcome, RuleOp::Equal, 0.0f), Is(CurrentPlace, RuleOp::Greater, 1.0f),
               Is(CurrentPlace, RuleOp::Less, kFirstBonusResult)}),
          LevelExit(kBonusResult, "main_menu.bonus_statistics_screen", won[2]),
          LevelExit(kDuelResult, "main_menu.duel_statistics", won[3], {newRibbon}),
          LevelExit(kDuelLose, "main_menu.duel_lose", {Is(CurrentPlace, RuleOp::Equal, kDuelLost)}),
          LevelExit(kDialog, kDialogLayout, FinalLost()),
          When(Do(kLevel, "exit", {Add(ProfileFloat::LevelInStage, 1.0f)}),
               AnyOf(won, {Is(ProfileFloat::Replay, RuleOp::Equal, 0.0f)})),
          When(To(kDialog, "exit", kDuelLose, "main_menu.duel_lose", Curtain()), FinalLost()),
          To(kInGameMenu, "main_menu", kTitle, kTitleLayout, {ForgetLevel(), CurtainOpens()}),
          To(kInGameMenu, "map", kMap, kMapScreenLayout, {ForgetLevel(), CurtainOpens()}),
          ToLevel(kInGameMenu, "replay"),
      });
}

// On from a won level's unlock screens: the map, the stage's end, and (from the recipes) the
// outfit when the level granted one or a new stage began; the last target wins. `mark` is
// what every one of them needs besides.
void AddOnward(Rules& rules, const char* screen, const char* event, const Items& mark,
               bool toOutfit) {
  Append(rules, {
                    When(To(screen, event, kMap, kMapScreenLayout, {CurtainOpens()}), mark),
                    When(To(screen, event, kStageEnd, kStageEndLayout), AnyOf(StageEnded(), mark)),
                });
  // The won final's standings give two cups.
  rules.push_back(
      When(To(screen, event, kStageEnd, kFinalStandingsLayout), AnyOf({LastStageOver()}, mark)));
  if (!toOutfit) return;
  rules.push_back(When(To(screen, event, kOutfit, kOutfitLayout), AnyOf(AwardShown(), mark)));
}

// Replay for a level won, counted, and played again from its result: it counts nothing more.
constexpr float kCountedReplay = 2.0f;

// "next" after a won level, in this order, each rule seeing what those before it did: a level
// won in turn again after its replay from its result; the map; a stage's last level moves on
// to the next stage (the map opens it) through the stage's end; the level to play is
// forgotten; the outfit; the new recipes. Shown first: the recipes, then the outfit, the
// stage's end, the map.
void AddWonLevelRules(Rules& rules, const char* screen) {
  Append(rules, {
                    When(Do(screen, "next", {FloatAssignment(ProfileFloat::Replay, 0.0f)}),
                         {Is(ProfileFloat::Replay, RuleOp::Equal, kCountedReplay)}),
                    To(screen, "next", kMap, kMapScreenLayout, {CurtainOpens()}),
                });
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage)
    rules.push_back(StageEnd(screen, "next", stage));
  Append(rules, {
                    Do(screen, "next", {ForgetLevel()}),
                    When(To(screen, "next", kOutfit, kOutfitLayout), AnyOf(AwardShown())),
                    When(To(screen, "next", kRecipes, kRecipesLayout),
                         {Is(ProfileFloat::NewRecipeCount, RuleOp::Greater, 0.0f)}),
                });
}

FlowRule ToMapAfterLevel(const char* screen, const char* event) {
  return To(screen, event, kMap, kMapScreenLayout, {ForgetLevel()});
}

// A level's result played again: a level won in turn, counted as it ended, plays the same
// level (string 11, the level just played) whatever the count says next, and counts nothing
// more. A replay chosen on the map counts nothing. A stage's last level is counted back: it
// counts when a win of it goes on to the stage's end, so its replay is played in turn.
void AddReplay(Rules& rules, const char* screen) {
  using ProfileFloat::LevelInStage;
  using ProfileFloat::Replay;
  Groups inStage, stageEnded;
  for (std::int32_t stage = 1; stage <= kSampleLastStage; ++stage) {
    const RuleItem number = Is(ProfileFloat::StageNumber, RuleOp::Equal, static_cast<float>(stage));
    const auto last = static_cast<float>(SampleStageLevelCount(stage));
    inStage.push_back({number, Is(LevelInStage, RuleOp::LessOrEqual, last)});
    stageEnded.push_back({number, Is(LevelInStage, RuleOp::Greater, last)});
  }
  const Items inTurn = {Is(Replay, RuleOp::Equal, 0.0f)};
  Append(rules,
         {
             When(Do(screen, "replay",
                     {Copy(ProfileString::CurrentLevelKey, ProfileString::LevelKeyOverride,
                           ExprType::Text),
                      FloatAssignment(Replay, kCountedReplay)}),
                  AnyOf(inStage, inTurn)),
             When(Do(screen, "replay", {Add(LevelInStage, -1.0f)}), AnyOf(stageEnded, inTurn)),
             ToLevel(screen, "replay"),
         });
}

// A bonus level goes on to the stage's next level whatever its result, as a won level does.
void AddResultRules(Rules& rules) {
  AddWonLevelRules(rules, kResult);
  AddWonLevelRules(rules, kDuelResult);
  AddWonLevelRules(rules, kBonusResult);
  AddReplay(rules, kResult);
  for (const char* screen : {kLoseScreen, kDuelLose})
    Append(rules, {ToLevel(screen, "replay"), ToMapAfterLevel(screen, "map"),
                   ToMapAfterLevel(screen, "next")});
  AddReplay(rules, kBonusResult);
}

// The standings at a stage's end, then the competitor who dropped out (by float 18), whose
// screen goes on with the stage's dialogue, the closing comic after the last stage, or the
// map. The won final's standings drop no one: its dialogue follows them.
void AddStageEndRules(Rules& rules) {
  FlowRule out = To(kStageEnd, "next", kDroppedOut, "main_menu.loser_screen");
  out.parameter = "pierre";
  Append(rules, {
                    out,
                    When(To(kStageEnd, "next", kDialog, kDialogLayout), {GameWon()}),
                    To(kDroppedOut, "dialog", kDialog, kDialogLayout),
                    To(kDroppedOut, "comics", kComic, kClosingComicLayout),
                    To(kDroppedOut, "ok", kMap, kMapScreenLayout),
                });
}

// The unlock screens go on, or open the cook book at their entry (the arrival mark says which).
// An outfit won inside a stage is celebrated in the trophy room (AwardGranted still set); at a
// stage's end the standings come first.
void AddUnlockRules(Rules& rules) {
  AddOnward(rules, kRecipes, "ok", {}, true);
  AddOnward(rules, kOutfit, "ok", {}, false);
  const Items granted = {Is(ProfileFloat::AwardGranted, RuleOp::Equal, 1.0f)};
  rules.push_back(When(To(kOutfit, "ok", kRoom, kRoomLayout, Curtain()),
                       AnyOf({{Is(ProfileFloat::LevelInStage, RuleOp::NotEqual, 1.0f)},
                              {Is(ProfileFloat::Replay, RuleOp::Equal, 1.0f)}},
                             granted)));
  Append(rules, {
                    To(kRecipes, "cookbook", kBook, kBookLayout,
                       {StringAssignment(ProfileString::ArrivalMark, "new_recept")}),
                    To(kOutfit, "cookbook", kBook, kBookLayout,
                       {StringAssignment(ProfileString::ArrivalMark, "new_print")}),
                });
}

// The book goes back to the trophy room, or on as its opener's "ok" would; then its mark is
// cleared.
void AddTrophyRoomRules(Rules& rules) {
  using ProfileString::ArrivalMark;
  Append(rules, {
                    To(kRoom, "exit", kMap, kMapScreenLayout, Curtain()),
                    To(kRoom, "cookbook", kBook, kBookLayout, {StringAssignment(ArrivalMark, "")}),
                    To(kBook, "exit", kMap, kMapScreenLayout),
                    When(To(kBook, "exit", kRoom, kRoomLayout), {TextIs(ArrivalMark, "")}),
                });
  AddOnward(rules, kBook, "exit", {TextIs(ArrivalMark, "new_recept")}, true);
  AddOnward(rules, kBook, "exit", {TextIs(ArrivalMark, "new_print")}, false);
  rules.push_back(Do(kBook, "exit", {StringAssignment(ArrivalMark, "")}));
}

// The manual turns its pages by opening again in place of itself; "exit" closes it as "back".
// The extras menu opens over the map.
void AddMenuRules(Rules& rules) {
  Append(rules,
         {
             ClosingFirst(
                 Over(kManual, "next", kManual, kHelpLayout, {Add(ProfileFloat::HelpState, 1.0f)})),
             ClosingFirst(Over(kManual, "prev", kManual, kHelpLayout,
                               {Add(ProfileFloat::HelpState, -1.0f)})),
             Do(kManual, "exit", {StringAssignment(ProfileString::RuleScreenCommand, "back")}),
             Over(kExtras, "options", "OptionsScreen", kOptionsLayout),
             Over(kExtras, "credits", "CreditsScreen", kCreditsLayout),
             ManualFrom(kExtras),
         });
  // Its "Cook book" opens the book, which goes back to the map.
  rules.push_back(
      To(kExtras, "gingerroom", kBook, kBookLayout,
         {CurtainCloses(), CurtainOpens(), StringAssignment(ProfileString::ArrivalMark, "menu")}));
}

}  // namespace

void AddFlowRules(GameData& data) {
  Rules& rules = data.FlowRules;
  AddStartRules(rules);
  AddTitleRules(rules);
  AddPlayerRules(rules);
  AddStoryRules(rules);
  AddMapRules(rules);
  AddLevelRules(rules);
  AddResultRules(rules);
  AddStageEndRules(rules);
  AddUnlockRules(rules);
  AddTrophyRoomRules(rules);
  AddMenuRules(rules);
}
