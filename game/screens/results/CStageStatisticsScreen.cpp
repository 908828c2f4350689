/*
 * Shows the standings after a stage. Init picks the layout with "_2" for the final stage. OnInit
 * builds the ranked standings from the stage totals, stores the dropped-out competitor in the
 * profile, and fills figures, ribbons, country, cups and cup points. StartShow plays the
 * stage-complete sound and queues the menu music after 9000 ms. OnShown raises the player's cup
 * when the player holds one, then shows and enables "continue". m_standings and m_playerCup are
 * set in OnInit and read by every later step, so OnInit must run first.
 */
#include "game/screens/results/CStageStatisticsScreen.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/core/TMethodDelegate.h"
#include "framework/core/TRect.h"
#include "framework/engine/particles/CFGParticle.h"
#include "framework/engine/screens/CBaseControl.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/CAnimationWaitAction.h"
#include "game/actions/CExecuteAction.h"
#include "game/actions/CPlaySoundAction.h"
#include "game/actions/CWaitAction.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/data/SoundId.h"
#include "game/screens/MenuRows.h"
#include "game/screens/results/ResultScreenParts.h"

namespace {

using AnimationPtr = GF::IAnimation::AnimationPtr;

constexpr int kFinalStage = 6;  // two cup places instead of three
constexpr int kFirstRibbonIndex = 3;
constexpr std::int32_t kStageCompleteSound = SoundId::StageComplete;
constexpr const char* kStageCompleteName = "Stage_complete";
constexpr float kMusicDelay = 9000.0f;  // ms after the show starts
// The player's start total in BuildStandings; every other competitor starts at 0.
constexpr float kPlayerStartPoints = 0.1f;
constexpr const char* kRibbon = "main_menu.ribbon_5";

// The stage the pictures are of: profile float 1 less one.
int PictureStage() {
  const int stage = IntegerPart(CurrentProfile().Floats[ProfileFloat::StageNumber]);
  // The minimum int is returned as it is, so subtracting 1 cannot overflow.
  return stage == std::numeric_limits<int>::min() ? stage : stage - 1;
}

// The cup places: two in the final stage.
int CupPlaces(int stage) {
  return stage == kFinalStage ? 2 : 3;
}

std::wstring PointsText(const StageStanding& standing) {
  return std::to_wstring(IntegerPart(standing.Total));
}

class CStageStatisticsScreen final : public CResultScreen {
 public:
  void Init(const std::string& layout, const GF::THolder<GF::IScene>& scene,
            const char* parameter) override {
    // Decided from the stage key before the base loads the layout, so the final stage, with its
    // two places, gets the layout name plus "_2".
    const bool final = GetStageNumber(CurrentProfile().StageKey) == kFinalStage;
    CResultScreen::Init(final ? layout + "_2" : layout, scene, parameter);
  }

 protected:
  void OnInit() override {
    CResultScreen::OnInit();
    const AnimationPtr layout = GetLayout();
    PlayerProfile& profile = CurrentProfile();
    const int stage = GetStageNumber(profile.StageKey);
    m_standings = BuildStandings(profile.StageKey);
    float& dropped = profile.Floats[ProfileFloat::DroppedOutCompetitor];
    // The stored value is passed as the fallback, so it stays when the stage lies outside 1 to
    // CompetitorCount.
    dropped = DroppedOutCompetitor(m_standings, stage, dropped);
    if (layout) {
      layout->SetLayer(ScreenLayerBase);
      // The pictures follow PictureStage (profile float less one), while the cup point texts below
      // follow the key's stage. For example, a float of 4 fills the figures, ribbons, country and
      // cups of stage 3.
      FillStandings(layout, PictureStage());
      for (int i = 0; i < CupPlaces(stage); ++i)
        layout->SetText("_points_" + std::to_string(i + 1), PointsText(m_standings[i]));
    }
    AddMenuItem("continue", "next", false, kUsualFlags);
    // Stays disabled until EnableContinue runs at the end of OnShown's chain.
    if (const GF::THolder<GF::HGENS::CBaseControl> next = GetControl("continue"))
      next->SetEnabled(false);
  }

  void StartShow() override {
    CResultScreen::StartShow();
    StopMusic();
    PlaySoundById(kStageCompleteSound);
    // The wait holds the chain so the menu music starts 9000 ms into the show. OnDeactivate stops
    // the sound named "Stage_complete".
    Append(MakeWaitAction(kMusicDelay));
    Append(MakePlaySoundAction("music_game_menu", false));
  }

  // The player's cup rises with sparkles and its sound, then "continue" shows and is
  // enabled; without a cup only "continue" shows, so the screen can always be left.
  void OnShown() override {
    CResultScreen::OnShown();
    const GF::THolder<GF::HGENS::CButtonControl> next = FindButton(*this, "continue");
    const AnimationPtr button = next ? next->GetAnimation() : AnimationPtr();
    Holder shown = MakeAnimationWaitAction(button, "_show", 0, false);
    if (m_playerCup) {
      // The cup's "_show" runs first and the button's show follows it; without a player's cup, the
      // button shows at once.
      Run(MakeAnimationWaitAction(m_playerCup, "_show", 0, false))->AddNext(shown);
      ShowCupSparkles();
      PlaySoundByName("level_place");
    } else {
      Run(shown);
    }
    // Although it is added after Run, this step still follows the button's show in both branches,
    // so "continue" becomes usable only after it has appeared.
    shown->AddNext(
        MakeExecuteAction(GF::MakeDelegate(this, &CStageStatisticsScreen::EnableContinue)));
  }

  void OnDeactivate() override {
    StopSoundByName(kStageCompleteName);
    CResultScreen::OnDeactivate();
  }

 private:
  // Fills stage k: a big figure of each cup-place competitor in "_place_N", the ribbons for the
  // places after them, the country of k, then the cups. Index i of m_standings is place i + 1
  // throughout.
  void FillStandings(const AnimationPtr& layout, int k) {
    const int places = CupPlaces(k);
    for (int i = 0; i < places; ++i) {
      const std::string figure = "interfaces.pers_big_" + Id(i);
      if (const AnimationPtr made = GetScene()->CreateAnimation(figure)) {
        made->Play("all", 0, false);
        AttachToPart(made, layout, "_place_" + std::to_string(i + 1));
      }
    }
    ShowRibbons(layout, k);
    SubstitutePart(layout, "place_country", "main_menu.country_" + std::to_string(k));
    for (int i = 0; i < places; ++i) FillCup(layout, i, k);
  }

  // The places after the cups, lowest first, left to right under "_place_4".
  void ShowRibbons(const AnimationPtr& layout, int k) {
    const RibbonRow row = LayRibbonRow(k, MeasureRibbon(), RibbonGap);
    float x = static_cast<float>(row.x);
    // Runs from index row.first down to index 3 (place 4), so places row.first + 1 down to 4 are
    // laid left to right, each row.step further. A ribbon that can't be made ends the row there.
    for (int i = row.first; i > row.first - row.count; --i) {
      const AnimationPtr ribbon = GetScene()->CreateAnimation(kRibbon);
      if (!ribbon) return;
      ribbon->Play("all", 0, false);
      ribbon->SetText("_place", std::to_wstring(i + 1));
      ribbon->SetText("_points", PointsText(m_standings[i]));
      SubstitutePart(ribbon, "_pers_place", "interfaces.pers_" + Id(i));
      ribbon->SetX(x);
      AttachToPart(ribbon, layout, "_place_4");
      x += static_cast<float>(row.step);
    }
  }

  // The width of a ribbon; the measuring one leaves the scene again.
  int MeasureRibbon() {
    const AnimationPtr ribbon = GetScene()->CreateAnimation(kRibbon);
    // Without the animation the width is 0, and the ribbon spacing becomes the gap alone.
    if (!ribbon) return 0;
    // The animation is brought up to date by 0 ms before its rectangle is read.
    ribbon->Update(0.0f);
    GF::TRect<int> rect;
    ribbon->GetBoundingRect(rect);
    ribbon->Detach();
    return rect.right - rect.left;
  }

  // The cup of place i + 1 in its holder; the player's starts hidden, with its light.
  void FillCup(const AnimationPtr& layout, int i, int k) {
    const std::string place = std::to_string(i + 1);
    const AnimationPtr holder = GF::HGENS::FindRequiredPart(layout, "cup_" + place);
    if (!holder) return;
    SubstitutePart(holder, "_cup_place", "main_menu.cup_" + place + "_" + std::to_string(k));
    // Only the holder with the player's id is remembered, so m_playerCup stays empty when the
    // player holds no cup place.
    if (m_standings[i].CompetitorId == PlayerCompetitorId) {
      m_playerCup = holder;
      holder->Play("_hide", 0, false);
      SubstitutePart(holder, "_light_place", "main_menu.cup_light_1");
    }
    // The player's cup is skipped to the end of "_hide", so it starts hidden until OnShown plays
    // "_show". Every other cup is skipped to the end of what it plays.
    holder->SkipToEnd();
  }

  // Sparkles one layer under the player's cup; the particle registry keeps them while they
  // live.
  void ShowCupSparkles() {
    // Called only from OnShown's branch with a player's cup, so m_playerCup is set here.
    const GF::THolder<GF::HGENS::CFGParticle> sparkles =
        GF::HGENS::CFGParticle::Create("Particle\\show_cup_1.fgp", "particles_2", 1.0f, true);
    sparkles->SetScene(GetScene());
    sparkles->SetLayer(m_playerCup->GetLayer() - 1);
    const GF::TPoint<float> at = m_playerCup->GetPosition();
    sparkles->SetPosition(at.x, at.y);
  }

  void EnableContinue() {
    const GF::THolder<GF::HGENS::CBaseControl> next = GetControl("continue");
    if (next && !next->IsEnabled()) next->SetEnabled(true);
  }

  // The competitor id at ranked index i, used in resource names; for example, id 5 at index 0
  // gives "interfaces.pers_big_5".
  std::string Id(int index) const { return std::to_string(m_standings[index].CompetitorId); }

  std::vector<StageStanding> m_standings;
  AnimationPtr m_playerCup;
};

}  // namespace

GF::THolder<GF::IScreen> CreateStageStatisticsScreen() {
  return GF::MakeHolder<CStageStatisticsScreen>();
}

std::vector<StageStanding> BuildStandings(const std::string& stageKey) {
  std::vector<StageStanding> standings;
  // One entry per competitor, indexed by id until ranking.
  for (std::int32_t id = 0; id < CompetitorCount; ++id)
    standings.push_back({id, id == PlayerCompetitorId ? kPlayerStartPoints : 0.0f});
  for (const auto& [id, points] : StageTotals(stageKey))
    if (id >= 0 && id < CompetitorCount) standings[id].Total += points;
  RankStandings(standings);
  return standings;
}

float DroppedOutCompetitor(const std::vector<StageStanding>& standings, int stage, float current) {
  // Stage s drops the competitor at index CompetitorCount − s (place CompetitorCount − s + 1), so
  // stage 1 drops the last place. A stage outside 1 to CompetitorCount keeps the current value.
  if (stage > CompetitorCount || stage < 1) return current;
  const std::size_t index = static_cast<std::size_t>(CompetitorCount - stage);
  // The id is returned as a float because it is stored in the profile's float map.
  return index < standings.size() ? static_cast<float>(standings[index].CompetitorId) : current;
}

// For example, width 100, gap 10 and 3 ribbons give step 110 and half 165. Then x = 10 + 50 − 165
// = −105, which puts the ribbons at −105, 5 and 115.
RibbonRow LayRibbonRow(int k, int width, float gap) {
  RibbonRow row;
  // first is the index of the lowest place shown: CompetitorCount − k, capped at the last index,
  // or the last index for a stage below 1. count reaches down to index 3 and is 0 when first is
  // under 3.
  row.first = k < 1 ? CompetitorCount - 1 : std::min(CompetitorCount - k, CompetitorCount - 1);
  row.count = std::max(0, row.first - kFirstRibbonIndex + 1);
  row.step = IntegerPart(static_cast<float>(width) + gap);
  // The product is taken in 64 bits, so count times step cannot overflow before it is halved.
  const std::int64_t half = static_cast<std::int64_t>(row.count) * row.step / 2;
  row.x = IntegerPart(gap + static_cast<float>(width / 2) - static_cast<float>(half));
  return row;
}
