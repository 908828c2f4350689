#include "game/kitchen/hud/CInGameHintStrategy.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/TMethodDelegate.h"
#include "framework/core/TRect.h"
#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/resources/CResource.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/data/SoundId.h"
#include "game/data/TipId.h"
#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/ScreenSize.h"
#include "game/kitchen/hud/CInGameTips.h"
#include "game/kitchen/hud/HintWindow.h"

namespace {

constexpr const char* kTextBalloon = "interfaces.lili_text";
constexpr float kSelfClosingSpeed = 0.3f;
constexpr float kHiddenSpeed = 7.0f;  // an early-hidden self-closing balloon hurries out
constexpr int kGapOverCook = 5;
// Tips read over the order card (the bubbles lie at HudLayerBase + 100, a falling one 100
// higher), still under the flying bonuses; their own parts keep their order inside.
constexpr int kOverOrderCard = 300;
constexpr int kGapBesideCard = 8;
constexpr const char* kHintScreen = "HintScreen";
constexpr std::int32_t kHintScreenSound = SoundId::HintOpen;

}  // namespace

GF::THolder<CHintStrategyBase> CInGameHintStrategy::Create(GF::THolder<ITipsField> field,
                                                           GF::THolder<CPers> cook) {
  return GF::THolder<CHintStrategyBase>(new CInGameHintStrategy(std::move(field), std::move(cook)));
}

CInGameHintStrategy::CInGameHintStrategy(GF::THolder<ITipsField> field, GF::THolder<CPers> cook)
    : m_field(std::move(field)), m_cook(std::move(cook)) {
  m_balloonTemplate.marginX = 28;
  m_balloonTemplate.marginY = 13;
  m_balloonTemplate.textName = kTextBalloon;
  m_balloonTemplate.backingName = "interfaces.lili_baloon_podkladka";
  m_balloonTemplate.scene = GetLevelInterfaceLayer();
}

CInGameHintStrategy::~CInGameHintStrategy() {
  if (m_hintScreen)
    m_hintScreen->DeactivateEvent().RemoveDelegate(
        GF::MakeDelegate(this, &CInGameHintStrategy::OnHintScreenClosed));
  for (const AnimationPtr& balloon : m_pendingBalloons) {
    balloon->GetFinishedEvent().RemoveDelegate(
        GF::MakeDelegate(this, &CInGameHintStrategy::OnBalloonClosed));
  }
}

void CInGameHintStrategy::Show(const TipRecord& tip) {
  if (tip.ShowInWindow) {
    OpenHintScreen(tip);
  } else {
    ShowBalloon(tip);
  }
}

void CInGameHintStrategy::OpenHintScreen(const TipRecord& tip) {
  // One window at a time: a second one of the same name would be the one "back" finds
  // below it, so the window the player closes would stay. The open window's end reports
  // this tip's end too.
  if (m_hintScreen) return;
  // A follow-up's balloon may still stand (no tip hid it first): it goes as it would for a
  // balloon, and its end, which is not this tip's, is never reported.
  HideBalloons();
  const GF::THolder<GF::HGENS::CGameManager> manager = GF::HGENS::GetGameManager();
  manager->ShowScreen(kHintScreen, tip.SecondName, GetLevelInterfaceLayer(), nullptr);
  const GF::THolder<GF::IScreen> screen = manager->TopScreen();
  if (!screen || screen->GetName() != kHintScreen) {
    InGameTips.OnTipClosed();
    return;
  }
  m_hintScreen = screen;
  screen->DeactivateEvent().Subscribe(
      GF::MakeDelegate(this, &CInGameHintStrategy::OnHintScreenClosed));
  if (m_cook) m_cook->SetPaused(true);
  m_field->ShowBalloon(L"", {});
  CurrentHint() = m_field;
  HintTargetRect = HintTarget(tip);
  PlaySoundById(kHintScreenSound);
}

GF::TRect<float> CInGameHintStrategy::HintTarget(const TipRecord& tip) const {
  // Only the two-orders tip points at something: the first order's bubble, the very
  // rectangle a click on it is judged by, so that a click on the bubble below its open card
  // does not count as a click on the first.
  if (tip.TriggerId != TipId::TwoOrders) return {};
  const GF::TRect<int> bubble = m_field->GetFirstOrderRect();
  if (bubble.IsEmpty()) return {};
  return {static_cast<float>(bubble.left), static_cast<float>(bubble.top),
          static_cast<float>(bubble.right), static_cast<float>(bubble.bottom)};
}

void CInGameHintStrategy::OnHintScreenClosed(GF::THolder<GF::IScreen> screen) {
  // Reporting the end may show the next tip; the strategy must outlive the call.
  const GF::THolder<CInGameHintStrategy> self(this);
  screen->DeactivateEvent().RemoveDelegate(
      GF::MakeDelegate(this, &CInGameHintStrategy::OnHintScreenClosed));
  m_hintScreen.Reset();
  if (screen->GetResult() != "back") return;
  if (m_cook) m_cook->SetPaused(false);
  if (HintTargetClicked) m_field->SelectFirstOrder();
  InGameTips.OnTipClosed();
}

void CInGameHintStrategy::Hide(const TipRecord&) {
  HideBalloons();
}

void CInGameHintStrategy::HideBalloons() {
  HideLastingBalloon();
  if (m_selfClosingBalloon) {
    // Straight to its fade-out: held up in its idle part, it and its text would stand under
    // the next balloon for a moment.
    m_selfClosingBalloon->Play("_hide", 1, true);
    m_selfClosingBalloon->SetSpeed(kHiddenSpeed);
    m_selfClosingBalloon.Reset();
  }
}

void CInGameHintStrategy::ShowBalloon(const TipRecord& tip) {
  m_field->ShowBalloon(L"", {});
  HideBalloons();
  AnimationPtr balloon = CreateBalloon(tip);
  if (!balloon) return;
  PlaceOverCook(balloon);
  balloon->SetLayer(HudLayerBase + kOverOrderCard);
  if (!tip.PlaysOnce) {
    balloon->Play("_show", 0, false);
    m_lastingBalloon = std::move(balloon);
    return;
  }
  balloon->Play("all", 1, true);
  balloon->SetSpeed(kSelfClosingSpeed);
  balloon->GetFinishedEvent().Subscribe(
      GF::MakeDelegate(this, &CInGameHintStrategy::OnBalloonClosed));
  m_pendingBalloons.push_back(balloon);
  m_selfClosingBalloon = std::move(balloon);
}

CInGameHintStrategy::AnimationPtr CInGameHintStrategy::CreateBalloon(const TipRecord& tip) const {
  const std::wstring text = GF::HGENS::GetResources()->GetText(tip.Name);
  if (tip.SecondName == kTextBalloon) return SetObjectText(m_balloonTemplate, text, true);
  if (!m_balloonTemplate.scene) return nullptr;
  AnimationPtr balloon = m_balloonTemplate.scene->CreateAnimation(tip.SecondName);
  if (balloon) balloon->SetText("_text", text);
  return balloon;
}

void CInGameHintStrategy::PlaceOverCook(const AnimationPtr& balloon) const {
  balloon->Update(0.0f);
  GF::TRect<int> own;
  balloon->GetBoundingRect(own);
  GF::TRect<int> cook;
  if (const AnimationPtr figure = m_cook ? m_cook->GetAnimation() : nullptr) {
    figure->GetBoundingRect(cook);
  }
  // No cook drawn (the list search lets her go): nobody speaks, so the balloon stays above
  // the screen, where her empty figure puts it, instead of being pulled into a corner.
  if (cook.IsEmpty()) {
    balloon->SetPosition(0.0f, static_cast<float>(-own.bottom - kGapOverCook));
    return;
  }
  // Over a cook at the back of the floor it comes down below the standings' ribbons.
  const float y = std::max(static_cast<float>(cook.top - own.bottom - kGapOverCook),
                           BelowStandings() - static_cast<float>(own.top));
  // A wide tip over a cook near a side of the floor would run off the screen: it stays whole,
  // and left of the open order card when it stands as high.
  const float lowest = static_cast<float>(-own.left);
  const float right = std::min(kScreenWidth, RightOfBalloon(static_cast<float>(own.top) + y,
                                                            static_cast<float>(own.bottom) + y));
  const float x = std::clamp(static_cast<float>((cook.left + cook.right) / 2), lowest,
                             std::max(lowest, right - static_cast<float>(own.right)));
  balloon->SetPosition(x, y);
}

float CInGameHintStrategy::BelowStandings() const {
  CStandingsPanel& standings = m_field->GetStandings();
  float below = 0.0f;
  for (int place = 1; place <= standings.GetCount(); ++place) {
    const AnimationPtr ribbon = standings.GetRibbon(place);
    if (!ribbon) continue;
    GF::TRect<int> rect;
    ribbon->GetBoundingRect(rect);
    below = std::max(below, static_cast<float>(rect.bottom + kGapBesideCard));
  }
  return below;
}

float CInGameHintStrategy::RightOfBalloon(float top, float bottom) const {
  const AnimationPtr bubble = m_field->GetSelectedOrderBubble();
  if (!bubble) return kScreenWidth;
  GF::TRect<int> card;
  bubble->GetBoundingRect(card);
  if (bottom < static_cast<float>(card.top) || top > static_cast<float>(card.bottom))
    return kScreenWidth;
  return static_cast<float>(card.left - kGapBesideCard);
}

void CInGameHintStrategy::HideLastingBalloon() {
  if (!m_lastingBalloon) return;
  m_lastingBalloon->Play("_hide", 1, true);
  m_lastingBalloon.Reset();
}

void CInGameHintStrategy::OnBalloonClosed(AnimationPtr balloon) {
  // Reporting the end may show the next tip; the strategy must outlive the call.
  const GF::THolder<CInGameHintStrategy> self(this);
  balloon->GetFinishedEvent().RemoveDelegate(
      GF::MakeDelegate(this, &CInGameHintStrategy::OnBalloonClosed));
  std::erase(m_pendingBalloons, balloon);
  // A balloon hidden early has left its slot to the tip shown since: only the tip showing
  // reports its end.
  if (balloon != m_selfClosingBalloon) return;
  m_selfClosingBalloon.Reset();
  InGameTips.OnTipClosed();
}
