/*
 * Drives one customer's order card: a bubble animation on the interface layer, with its patience
 * bar, bonus icons, figure, item list, tabs and work indicator. The constructor builds all of this
 * from the level record and the recipe. Update then drains patience, moves the shown points toward
 * the payment, changes the mood and scrolls finished lines out each frame. Items advance through
 * CompleteItem (device work) and SetItemDelivered. m_currentItem is the first unfinished item with
 * a work time and gates which devices and objects fit. Every node put into a place is kept in
 * m_attached so Dispose can take them out last-first, and the field receives score, bonuses,
 * riding-bonus counts and the served notice.
 */
#include "game/kitchen/orders/CZacaz.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <string_view>

#include "framework/core/TMethodDelegate.h"
#include "framework/core/TRect.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/resources/CResource.h"
#include "framework/engine/scene/CTextSpriteObject.h"
#include "framework/engine/scene/ISprite.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/CPlaySoundAction.h"
#include "game/actions/CWaitAction.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/GameData.h"
#include "game/data/LevelsData.h"
#include "game/data/OrderKind.h"
#include "game/data/SoundId.h"
#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/cook/CCookObject.h"
#include "platform/Engine.h"

namespace {

using AnimationPtr = CZacaz::AnimationPtr;
using PlacePtr = CZacaz::PlacePtr;

// Below this patience Drain stops, and only CheckExpired (after closing) drains further and starts
// the alarm.
constexpr float kAlarmPatience = 0.225f;
constexpr float kMoodTwoPatience = 0.625f;
constexpr float kMoodThreePatience = 0.275f;
constexpr float kBonusWarning = 5.0f;  // s before its loss a bonus icon blinks
constexpr float kPointsPerMs = 0.01f;  // the shown points move 10 a second
constexpr std::int32_t kAllDoneSound = SoundId::OrderReady;
// Milliseconds between all items being done and the ready sound.
constexpr float kAllDoneWait = 1000.0f;
constexpr int kBonusIconLayer = 1000;
constexpr float kListTop = -15.0f;
constexpr float kLineX = 35.0f;
constexpr float kIconY = 16.0f;
// An icon may be at most 1.3 times as wide as the icon size.
constexpr float kIconWidthCap = 1.3f;
// Playback speed of strike animations once every item is done.
constexpr float kDoneSpeed = 3.0f;
constexpr std::uint32_t kBonusLineColor = 0xFF00BB00;
// A bonus name stands on two lines a little smaller than the items', inside the card.
constexpr float kBonusLineScale = 0.7f;
constexpr std::uint32_t kTabLit = 0xFF880000;
constexpr std::uint32_t kTabPlain = 0xFF999999;
constexpr std::uint32_t kGreyPicture = 0xFF808080;
constexpr std::uint32_t kOwnColour = 0xFFFFFFFF;  // no colour given: the sprite's own
constexpr int kColourBlend = 2;
// An item line: its first child is the place of its picture, the next its text.
constexpr int kIconChild = 0;
constexpr int kTextChild = 1;
constexpr std::size_t kArrivalAttachments = 4;

// The named drawable of the animation as a place other animations are put into.
PlacePtr FindPlace(const AnimationPtr& animation, const char* name) {
  // A null animation gives an empty place without a warning; a missing name logs one and also
  // gives an empty place.
  if (!animation) return {};
  PlacePtr place(animation->FindDrawable(name));
  if (!place) EngineLog("[W] PLACE %s NOT FOUND", name);
  return place;
}

PlacePtr ChildPlace(const AnimationPtr& animation, int index) {
  return animation ? PlacePtr(animation->GetChildAt(index)) : PlacePtr();
}

// The animation must not be null; there is no check.
GF::TRect<int> Bounds(const AnimationPtr& animation) {
  GF::TRect<int> rect;
  animation->GetBoundingRect(rect);
  return rect;
}

float Width(const GF::TRect<int>& rect) {
  return static_cast<float>(rect.right - rect.left);
}

float Height(const GF::TRect<int>& rect) {
  return static_cast<float>(rect.bottom - rect.top);
}

void SetTextColour(const AnimationPtr& animation, int child, std::uint32_t colour) {
  if (!animation) return;
  const GF::IAnimation::ObjectPtr object = animation->GetChildAt(child);
  if (auto* text = dynamic_cast<GF::HGENS::CTextSpriteObject*>(object.Get()))
    text->SetColor(colour);
}

void SetPictureColour(const AnimationPtr& picture, std::uint32_t colour) {
  const GF::TSmartIPtr<GF::ISprite, GF::kIdSprite> sprite(picture->GetDrawable(0));
  if (sprite) sprite->SetColor(colour, kColourBlend);
}

// The text on two lines, broken at the blank nearest its middle (the text sprites' line
// break is "\n" as text); a single word stays as it is.
std::wstring InTwoLines(std::wstring text) {
  const auto off = [middle = text.size() / 2](std::size_t at) {
    return at > middle ? at - middle : middle - at;
  };
  std::size_t best = std::wstring::npos;
  // off gives the distance from the middle. For example, "Free hot tea" has 12 characters, so the
  // middle is 6 and the blanks are at 4 and 8, both 2 away. The strict < keeps the first, giving
  // "Free\nhot tea".
  for (std::size_t i = text.find(L' '); i != std::wstring::npos; i = text.find(L' ', i + 1))
    if (best == std::wstring::npos || off(i) < off(best)) best = i;
  // One blank becomes the two characters backslash and n.
  if (best != std::wstring::npos) text.replace(best, 1, L"\\n");
  return text;
}

// Truncates toward zero: 7.36 gives 7.3, and -0.25 gives -0.2.
float CutToTenths(float value) {
  return std::trunc(value * 10.0f) / 10.0f;
}

int RandomInt(int min, int max) {
  // An engine interface is taken and released on each call.
  Engine* engine = hgeCreate(ENGINE_VERSION);
  const int value = engine->RandomInt(min, max);
  engine->Release();
  return value;
}

// A catalogue key "module.name", made in one buffer whose room is reused: a customer's
// arrival builds no name strings. Valid until the next call.
const std::string& CatalogueKey(std::string_view module, std::string_view name) {
  static std::string key;
  key.assign(module).append(1, '.').append(name);
  return key;
}

const BonusDescription* FindBonus(int kind) {
  const auto found = BonusTable.find(kind);
  if (found != BonusTable.end()) return &found->second;
  EngineLog("[W] BONUS %s NOT FOUND", std::to_string(kind).c_str());
  return nullptr;
}

}  // namespace

GF::THolder<CZacaz> CZacaz::Create(const LevelOrderRecord& record, GF::THolder<IOrderField> field) {
  // Creation stops here for an unknown recipe, so the lookup in the constructor always finds it.
  if (RecipeTable.find(record.RecipeKey) == RecipeTable.end()) {
    EngineLog("[E] RECIPE %s NOT FOUND", record.RecipeKey.c_str());
    return nullptr;
  }
  return GF::THolder<CZacaz>(new CZacaz(record, std::move(field)));
}

CZacaz::CZacaz(const LevelOrderRecord& record, GF::THolder<IOrderField> field)
    : m_record(&record),
      m_type(record.OrderType),
      m_field(std::move(field)),
      m_contentOffset(OrderContentOffsetY) {
  // An arrival attaches the bar, a bonus icon, the status frame and the figure: the list
  // grows once for them.
  m_attached.reserve(kArrivalAttachments);
  CreateBubble();
  m_recipe = &RecipeTable.find(record.RecipeKey)->second;
  m_patienceOpen = record.PatienceOpen;
  m_patienceClosed = record.PatienceClosed;
  m_figureNumber = record.CustomerFigure;
  // Needs m_recipe, which is set just above.
  ShowRecipeName();
  m_itemCount = static_cast<int>(m_recipe->Items.size());
  m_delivered.assign(static_cast<std::size_t>(m_itemCount), false);
  // With no item that has a work time, the current item stays at the item count. For example, work
  // times 0, 2000, 0 give current item 1.
  m_currentItem = m_itemCount;
  for (int k = 0; k < m_itemCount; ++k) {
    if (IsSequential(k)) {
      m_currentItem = k;
      break;
    }
  }
  // Runs after the patience values are set, because bonus icon positions are fractions of the open
  // patience.
  BuildStatus();
  CreateFigure();
  // Plays the starting mood part on the background and the figure.
  AdvanceMood();
  SetRingState(0);
  float tips = 0.0f;
  // The shown points start at the full payment for the starting patience; the tips are not used
  // here.
  ComputePayment(m_shownPoints, tips);
  ShowPoints();
}

CZacaz::~CZacaz() {
  Dispose();
}

// ---- Creation -------------------------------------------------------------------------

void CZacaz::CreateBubble() {
  const char* module = "interfaces";
  const char* name = "zakaz";
  // The order type picks the bubble template. Type 100 also takes it from the bonus module and
  // uses the bonus content offset.
  if (m_type == OrderKind::PlayerSpecial) name = "zakaz_2";
  if (m_type == OrderKind::RivalSpecial) name = "zakaz_3";
  if (m_type == 100) {
    module = "bonus";
    name = "zakaz_bonus";
    m_contentOffset = BonusOrderContentOffsetY;
  }
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  m_bubble = layer ? layer->CreateAnimation(CatalogueKey(module, name)) : nullptr;
  // Without a layer or animation the bubble stays empty and the rest of the setup is skipped;
  // later methods check m_bubble.
  if (!m_bubble) return;
  m_bubble->SetLayer(HudLayerBase + 100);
  m_bubble->SetAngle(0.0f);
  m_bubble->SetPosition(OrderStartX, OrderStartY);
  m_bubble->SetVisible(true);
  m_bubble->Play("_idle", 0, false);
  m_itemList = GF::HGENS::FindRequiredPart(m_bubble, "_list");
  if (m_itemList) {
    m_itemList->SetTime(0.0f);
    m_itemList->SetVisible(false);
  }
  m_pointsPanel = GF::HGENS::FindRequiredPart(m_itemList, "_many");
  if (m_pointsPanel) {
    m_pointsPanel->SetVisible(false);
    // A type 100 card keeps its points panel fully transparent.
    if (m_type == 100) m_pointsPanel->SetOpacity(0.0f);
  }
  if (const AnimationPtr button = GF::HGENS::FindRequiredPart(m_itemList, "_item_delivery")) {
    // The card's own button starts disabled until EnableDelivery. Its clicks go to
    // OnDeliveryClicked through the delegate kept for Dispose.
    m_deliveryButton = CDeliveryButton::Create(button, true);
    m_deliveryButton->SetEnabled(false);
    m_deliveryClick = GF::MakeDelegate(this, &CZacaz::OnDeliveryClicked);
    m_deliveryButton->clickEvent.Subscribe(m_deliveryClick);
    button->Rewind();
  }
}

void CZacaz::ShowRecipeName() {
  if (m_bubble) m_bubble->SetText("_recept", m_recipe->DisplayName);
}

void CZacaz::ShowPoints() {
  // A bonus order shows what it still misses: its serving may count past its items, and a
  // count below none means nothing to the player.
  const int missing = std::max(m_itemCount - m_deliveredCount, 0);
  // The last value put on the bubble is cached, and a frame with the same value sets nothing. For
  // a type 100 card with 3 items and 1 delivered, 2 is shown.
  const float value = m_type == 100 ? static_cast<float>(missing) : m_shownPoints;
  // Setting the text lays it out again: a frame that changes nothing sets nothing.
  if (!m_bubble || value == m_pointsOnBubble) return;
  m_pointsOnBubble = value;
  // Every order's text is made in this one buffer: its room is reused.
  static std::wstring text;
  if (m_type == 100)
    m_bubble->SetNumber("_points", missing);
  else
    m_bubble->SetText("_points", FormatNumber(m_shownPoints, text));
}

void CZacaz::BuildStatus() {
  // The bar is made only for a record that drains patience; the frame is made for types 3, 4 and
  // the special orders.
  const bool bar = m_record->DrainsPatience();
  const bool frame = m_type == 3 || m_type == 4 || OrderKind::IsSpecial(m_type);
  if (frame) {
    const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
    m_statusFrame = layer ? layer->CreateAnimation(CatalogueKey("interfaces", "ramka_1")) : nullptr;
  }
  if (bar && m_bubble)
    m_progressBar =
        m_bubble->GetScene()->CreateAnimation(CatalogueKey("interfaces", "progress_new"));
  if (m_progressBar) {
    Attach(m_progressBar, FindPlace(m_bubble, "_status"));
    m_progressBar->Play("all", 0, false);
    // The bar's full time span; Update maps lost patience onto it.
    m_barLength = m_progressBar->GetEndTime() - m_progressBar->GetStartTime();
    m_progressBar->Update(0.0f);
    m_progressBar->SetTime(0.0f);
    // Its time is the patience lost, set every frame: its own clock stands.
    m_progressBar->SetSpeed(0.0f);
  }
  // Bonuses come after the bar, because their icons are positioned along it.
  BuildBonuses();
  // The frame takes the figure's place, and the header is hidden.
  if (m_statusFrame) {
    Attach(m_statusFrame, FindPlace(m_bubble, "_pers_place"));
    m_bubble->ShowObject("_header", false);
  }
}

// A bonus rides only on a level with bonus entries, on a draining order, and while no other bonus
// is riding.
bool CZacaz::TakesBonus() const {
  const LevelDescription* level = m_field ? m_field->GetLevelDescription() : nullptr;
  if (!level || level->BonusEntries.empty()) return false;
  if (!m_record->DrainsPatience()) return false;
  // Near the level's end the count reads 1: no new bonus rides then.
  return m_field->GetRidingBonuses() <= 0;
}

void CZacaz::BuildBonuses() {
  // Normally at most one bonus. A player special with the bonus upgrade takes as many as the level
  // has entries.
  int count = TakesBonus() ? 1 : 0;
  if (m_type == OrderKind::PlayerSpecial && m_field && m_field->HasBonusUpgrade() &&
      m_field->GetLevelDescription())
    count = static_cast<int>(m_field->GetLevelDescription()->BonusEntries.size());
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  for (int n = 0; n < count && layer; ++n) {
    // Each call takes the field's next entry, whether or not its icon can then be made.
    const LevelBonusEntry* entry = m_field->GetNextBonusEntry();
    const BonusDescription* bonus = entry ? FindBonus(entry->Kind) : nullptr;
    AnimationPtr icon = bonus ? layer->CreateAnimation(bonus->Name) : nullptr;
    // A bonus without its description or icon does not ride.
    if (!icon) continue;
    m_bonusEntries.push_back({entry->Kind, entry->Position});
    icon->SetLayer(kBonusIconLayer);
    icon->Play("_show", 0, false);
    // Position is in seconds of open patience. For example, position 20 with 60 s patience puts
    // the icon a third of the way along the bar.
    const float fraction =
        m_patienceOpen > 0 ? entry->Position / static_cast<float>(m_patienceOpen) : 0.0f;
    PlaceBonusIcon(icon, fraction);
    // m_bonusEntries, m_bonusIcons and m_bonusLines stay index-aligned; a line slot stays empty
    // until AddBonusLines fills it.
    m_bonusIcons.push_back(icon);
    m_bonusLines.emplace_back();
    // Each +1 here is matched by a -1 in CheckBonusLoss, GiveBonuses or GiveItemBonus.
    CountRidingBonus(1);
  }
}

void CZacaz::CountRidingBonus(int change) {
  if (m_field) m_field->CountRidingBonus(change);
}

void CZacaz::PlaceBonusIcon(const AnimationPtr& icon, float fraction) {
  // Without a bar the picture has no place to stand (a final order's icon waits for its
  // bonus line): it is not shown.
  if (OrderKind::IsSpecial(m_type) || !m_progressBar) {
    icon->SetVisible(false);
    return;
  }
  const GF::IAnimation::DrawablePtr bar(m_progressBar->GetChildAt(0));
  const GF::TRect<int> extent = bar ? bar->GetBoundingRect() : GF::TRect<int>{};
  const PlacePtr place = FindPlace(m_bubble, "_status");
  // The bar's extent is on the screen; the icon stands in the place's own frame.
  const float origin = place ? place->GetProperties().x : 0.0f;
  // For example, a bar from x 100 with width 200, fraction 0.25 and place origin 90 gives
  // trunc(100 + 50 - 90) = 60.
  const float x = std::trunc(static_cast<float>(extent.left) + Width(extent) * fraction - origin);
  icon->SetPosition(x, 0.0f);
  Attach(icon, place);
}

void CZacaz::AddBonusIcon(AnimationPtr icon, float fraction) {
  if (!icon) return;
  PlaceBonusIcon(icon, fraction);
  // The icon is placed and attached like the order's own, but is kept apart from its bonus
  // entries.
  m_foreignIcons.push_back(std::move(icon));
}

void CZacaz::CreateFigure() {
  // A type 100 card has no figure.
  if (m_type == 100 || !m_bubble) return;
  // A previous figure is taken out before the new one is made.
  if (m_figure) {
    m_figure->RemoveFromParent();
    m_figure.Reset();
  }
  const GF::THolder<GF::IScene> scene = m_bubble->GetScene();
  // A figure the data lack is no fault: the stand-in shows.
  char name[32];
  std::snprintf(name, sizeof name, "judge_%d", m_figureNumber);
  // Without "judge_N" in the resources the figure falls back to "pers_1".
  const bool known = GF::HGENS::GetResources()->HasAnimation("interfaces", name);
  m_figure = scene->CreateAnimation(CatalogueKey("interfaces", known ? name : "pers_1"));
  if (m_figure) Attach(m_figure, FindPlace(m_bubble, "_pers_place"));
}

// Each call raises the mood by one and plays "_part_N" on the background. Up to mood 3 it also
// plays that part on the figure, which becomes the part UpdateFigureIdle repeats.
void CZacaz::AdvanceMood() {
  ++m_mood;
  const std::string part = "_part_" + std::to_string(m_mood);
  if (const AnimationPtr fon = GF::HGENS::FindRequiredPart(m_bubble, "_fon"))
    fon->Play(part.c_str(), 0, false);
  if (m_mood <= 3 && m_figure) {
    m_idleAnimation = part;
    m_figure->Play(part.c_str(), 0, false);
  }
}

void CZacaz::SetRingState(int state) {
  const char* part = "";
  // State 0 plays "_bed" once the alarm has started. Any state other than 0, 1 or 3, such as 2
  // from StartWorkIndicator, passes an empty part name.
  if (state == 0) part = m_alarmStarted ? "_bed" : "_idle";
  if (state == 1) part = "_work_end_2";
  if (state == 3) part = "_work_end";
  for (const char* ring : {"_ring_3", "_ring_2"})
    if (const AnimationPtr node = GF::HGENS::FindRequiredPart(m_bubble, ring))
      node->Play(part, 0, false);
}

void CZacaz::Attach(const AnimationPtr& node, const PlacePtr& place) {
  if (!node) return;
  node->SetParent(place, true);
  // Updated right after parenting, so bounds measured next reflect the new place.
  node->Update(0.0f);
  m_attached.push_back(node);
}

// ---- Patience ---------------------------------------------------------------------------

void CZacaz::Update(const float& dt) {
  UpdateFigureIdle(dt);
  // A type 100 card shows the missing count; the others move their points until paid.
  if (m_type == 100) {
    ShowPoints();
  } else if (!m_paid) {
    UpdateShownPoints(dt);
  }
  // Draining stops only once the delivered count passes the item count.
  if (m_record->DrainsPatience() && m_deliveredCount < m_itemCount + 1) {
    Drain(dt);
    // Bar time is the lost patience times the bar length. For example, patience 0.6 with length
    // 1000 gives 400.
    if (m_progressBar) m_progressBar->SetTime((1.0f - m_patience) * m_barLength);
    CheckBonusLoss();
  }
  // Only one mood step per frame. Patience falling from 0.7 to 0.2 in one frame gives mood 2 now
  // and 3 on the next frame.
  if (m_patience <= kMoodTwoPatience && m_mood <= 1)
    AdvanceMood();
  else if (m_patience <= kMoodThreePatience && m_mood <= 2)
    AdvanceMood();
  if (m_deliveryButton && m_deliveryButton->IsEnabled()) {
    m_deliveryButton->Update(dt);
    // While working or leaving, the card's button is disabled again.
    if (m_working || m_leaving) m_deliveryButton->SetEnabled(false);
  }
  // Lines scroll only on an open card whose bubble animation has stopped and that is not leaving.
  if (IsScrolling() && m_opened && m_bubble && m_bubble->IsStopped() && !m_leaving)
    UpdateLineScroll(dt);
}

void CZacaz::UpdateFigureIdle(const float& dt) {
  if (!m_figure || !m_figure->IsStopped()) return;
  if (m_idleTimer > 0.0f) {
    m_idleTimer -= dt;
    return;
  }
  // Once the figure stops, it waits 3000–6999 ms before replaying its idle part.
  m_idleTimer = static_cast<float>(std::rand() % 4000) + 3000.0f;
  m_figure->Play(m_idleAnimation.c_str(), 0, false);
}

float CZacaz::CutPoints() const {
  float points = 0.0f;
  float tips = 0.0f;
  ComputePayment(points, tips);
  return CutToTenths(points);
}

void CZacaz::UpdateShownPoints(const float& dt) {
  float target = CutPoints();
  // A target just under 10, such as 9.9, is shown as 10.
  if (target > 9.88f && target < 10.0f) target = 10.0f;
  if (target != m_shownPoints && dt != 0.0f) {
    // At 0.01 per ms, a 16 ms frame moves the shown points at most 0.16 toward the target.
    const float step = std::min(std::fabs(target - m_shownPoints), dt * kPointsPerMs);
    m_shownPoints += target > m_shownPoints ? step : -step;
  }
  ShowPoints();
}

void CZacaz::Drain(const float& dt) {
  // Below the alarm level this method drains nothing; CheckExpired takes over.
  if (m_patience <= kAlarmPatience) return;
  const int seconds = m_opened ? m_patienceOpen : m_patienceClosed;
  // Full patience lasts seconds × 1000 / PatienceDrainFactor ms. For example, 60 s with factor 1
  // and dt 16 loses about 0.000267 per frame.
  if (seconds > 0) m_patience -= dt * PatienceDrainFactor / (static_cast<float>(seconds) * 1000.0f);
}

void CZacaz::CheckBonusLoss() {
  // Only the last entry is checked; once it is gone, the one before it is checked on the next
  // frame.
  if (m_bonusEntries.empty() || m_bonusIcons.empty()) return;
  const float position = m_bonusEntries.back().position;
  // Seconds of open patience used so far.
  const float waited = (1.0f - m_patience) * static_cast<float>(m_patienceOpen);
  const AnimationPtr& icon = m_bonusIcons.back();
  // The hide part starts 5 s before the loss; IsStopped keeps it from restarting each frame.
  if (waited + kBonusWarning > position && icon->IsStopped()) icon->Play("_hide", 0, false);
  // For example, with 60 s patience and position 30, hiding starts below patience 0.583 and the
  // bonus is lost below 0.5.
  if (waited <= position) return;
  CountRidingBonus(-1);
  icon->RemoveFromParent();
  std::erase(m_attached, icon);
  m_bonusIcons.pop_back();
  m_bonusLines.pop_back();
  m_bonusEntries.pop_back();
}

bool CZacaz::CheckExpired(const float& dt) {
  // Asked only once the restaurant has closed. An order without a bar never runs out, and
  // the level ends only on an empty queue: its customer leaves now. The special orders end
  // their level themselves.
  if (!m_record->DrainsPatience()) return !OrderKind::IsSpecial(m_type);
  // Below the alarm level the order drains at the open rate, opened or not. The first time, it
  // switches the rings to "_bed".
  if (m_patience <= kAlarmPatience && m_deliveredCount < m_itemCount + 1) {
    if (m_patienceOpen > 0)
      m_patience -= dt * PatienceDrainFactor / (static_cast<float>(m_patienceOpen) * 1000.0f);
    if (!m_alarmStarted) {
      m_alarmStarted = true;
      SetRingState(0);
    }
  }
  return m_patience <= 0.0f;
}

// ---- Opening ----------------------------------------------------------------------------

void CZacaz::Open() {
  // Opening happens once; a card without a bubble never opens.
  if (m_opened || !m_bubble) return;
  // The rings are reset only while the button is not yet enabled.
  if (m_deliveryButton && !m_deliveryButton->IsEnabled()) SetRingState(0);
  m_bubble->Play("_show", 0, false);
  // A scroll in progress is run to its end at once, and "_show" is started again.
  if (IsScrolling()) {
    FinishPendingScroll();
    m_bubble->Update(0.0f);
    m_bubble->Play("_show", 0, false);
  }
  m_bubble->Update(0.0f);
  m_opened = true;
  // The item list is built on the first opening only.
  if (m_itemLines.empty() && m_itemList) {
    m_itemList->SetVisible(true);
    BuildItemList();
  }
  // The points panel shows only on a paid order.
  if (m_pointsPanel) m_pointsPanel->SetVisible(m_paid);
  // An indicator left from finished work is hidden on opening.
  if (m_workIndicator && !m_working) HideWorkIndicator("_hide");
}

// ---- Items ------------------------------------------------------------------------------

bool CZacaz::IsSequential(int item) const {
  // An item with a work time is a device step; one without is delivered as an object.
  return m_recipe->Items[static_cast<std::size_t>(item)].WorkTime != 0;
}

bool CZacaz::IsDelivered(int item) const {
  return m_delivered[static_cast<std::size_t>(item)];
}

bool CZacaz::IsLineShown(int item) const {
  const auto k = static_cast<std::size_t>(item);
  return k < m_itemLines.size() && m_itemLines[k] && m_itemLines[k]->IsShown();
}

// Matches by key, or by a non-empty wide name equal on both sides.
bool CZacaz::Matches(int item, const ObjectDescription& object) const {
  const std::string& name = m_recipe->Items[static_cast<std::size_t>(item)].ObjectName;
  if (name == object.Key) return true;
  const std::wstring& wide = GetObjectDescription(name).WideName;
  return !wide.empty() && wide == object.WideName;
}

int CZacaz::GetNextItem(bool advance, bool randomStart) {
  // Without advance only the items before the current step are searched. For example, current item
  // 2 gives items 0 and 1.
  const int limit = std::min(m_currentItem + (advance ? 1 : 0), m_itemCount);
  const int start = randomStart ? RandomInt(0, limit) : 0;
  for (int k = 0; k < limit; ++k) {
    int i = start + k;
    // The search wraps, so a random start equal to limit behaves like a start of 0.
    if (i >= limit) i -= limit;
    if (IsDelivered(i) || !IsLineShown(i)) continue;
    if (!IsSequential(i)) return i;
    // The current step is offered only when advancing, no work is running and every item before it
    // is done.
    if (advance && !m_working && m_itemsDone == m_currentItem && i == m_currentItem) return i;
  }
  return -1;
}

bool CZacaz::CanUseObject(const ObjectDescription& object) const {
  return m_currentItem < m_itemCount && object.WorkFlag != 0 && Matches(m_currentItem, object) &&
         IsLineShown(m_currentItem) && !IsDelivered(m_currentItem);
}

int CZacaz::FindItemForDevice(const std::string& objectName) const {
  const ObjectDescription& object = GetObjectDescription(objectName);
  // A device fits only once every item before the current step is delivered and no work is
  // running.
  if (object.WorkFlag == 0 || m_currentItem != m_deliveredCount || m_working ||
      m_currentItem >= m_itemCount)
    return -1;
  return CanUseObject(object) ? m_currentItem : -1;
}

int CZacaz::FindItemForObject(const std::string& objectName) const {
  const ObjectDescription& object = GetObjectDescription(objectName);
  // A work object follows the device rules, but compares done items instead of delivered ones.
  if (object.WorkFlag != 0) {
    if (m_currentItem != m_itemsDone || m_working || m_currentItem >= m_itemCount) return -1;
    return CanUseObject(object) ? m_currentItem : -1;
  }
  // Other objects fill the first undelivered item before the current step with exactly this name.
  for (int i = 0; i < m_currentItem; ++i) {
    if (!IsDelivered(i) && m_recipe->Items[static_cast<std::size_t>(i)].ObjectName == objectName &&
        IsLineShown(i))
      return i;
  }
  return -1;
}

void CZacaz::SetItemDelivered(int item) {
  // An index outside the items fills nothing, so it counts nothing either: counted, it would
  // let the delivered count reach the item count with an item still missing.
  if (item < 0 || item >= m_itemCount) return;
  m_delivered[static_cast<std::size_t>(item)] = true;
  ++m_deliveredCount;
  // Special orders give a bonus for each delivered item.
  if (OrderKind::IsSpecial(m_type)) GiveItemBonus();
}

void CZacaz::CompleteItem(int item) {
  if (item < 0 || item >= m_itemCount) return;
  // A completed item also counts as delivered, and its line scrolls out.
  m_delivered[static_cast<std::size_t>(item)] = true;
  ++m_itemsDone;
  if (static_cast<std::size_t>(item) < m_itemLines.size())
    StartLineScroll(m_itemLines[static_cast<std::size_t>(item)]);
  // A finished step strikes its tab and moves to the next step. A finished object lights the
  // current step once every item before it is done.
  if (IsSequential(item)) {
    StrikeNextTab();
    AdvanceCurrentItem(item);
  } else if (m_itemsDone == m_currentItem && m_currentItem < m_itemCount) {
    ShowItemState(m_currentItem, true, true);
  }
  CheckAllDone();
  StrikeItemLine(item);
}

// Object items after the finished step are shown available, and the next step is lit only when it
// follows directly. For example, with [step, object, step], finishing item 0 makes item 1
// available, and item 2 is lit when item 1 completes.
void CZacaz::AdvanceCurrentItem(int item) {
  m_currentItem = m_itemCount;
  for (int j = item + 1; j < m_itemCount; ++j) {
    if (!IsSequential(j)) {
      ShowItemState(j, false, true);
      continue;
    }
    m_currentItem = j;
    if (j == item + 1) ShowItemState(j, true, true);
    break;
  }
}

void CZacaz::ShowItemState(int item, bool sequential, bool available) {
  if (static_cast<std::size_t>(item) >= m_itemLines.size()) return;
  SetItemLineState(item, m_recipe->Items[static_cast<std::size_t>(item)], sequential, available,
                   false);
}

void CZacaz::CheckAllDone() {
  // Only once every item is done.
  if (m_itemsDone != m_itemCount) return;
  if (m_field)
    m_field->GetActionWorker()
        .Run(MakeWaitAction(kAllDoneWait))
        ->AddNext(MakePlaySoundActionById(kAllDoneSound));
  SetRingState(1);
  // A type 100 order reports itself served. A player special with a non-zero current place stops
  // here, without enabling delivery or striking the tab. The others enable delivery.
  if (m_type == 100) {
    if (m_field) m_field->OnOrderServed(GF::THolder<CZacaz>(this));
  } else if (m_type == OrderKind::PlayerSpecial &&
             CurrentProfile().Floats[ProfileFloat::CurrentPlace] != 0.0f) {
    return;
  } else {
    EnableDelivery();
  }
  StrikeNextTab();
}

void CZacaz::EnableDelivery() {
  if (m_deliveryButton) m_deliveryButton->SetEnabled(true);
  const GF::THolder<CDeliveryButton> fieldButton = m_field ? m_field->GetDeliveryButton() : nullptr;
  // The plate's button is enabled only for an open card that is not working and not the rival's.
  if (m_opened && !m_working && m_type != OrderKind::RivalSpecial && fieldButton)
    fieldButton->SetEnabled(true);
}

void CZacaz::OnDeliveryClicked(GF::THolder<GF::HGENS::CBaseControl>, const GF::TPoint<int>&, int) {
  // The open card's button serves as the plate's does; a closed card's list is not seen.
  if (m_opened && m_field) m_field->OnDelivery();
}

bool CZacaz::IsComplete() const {
  // The last item, when it is the current step, must also be done, not just delivered.
  return m_opened && !m_working && m_deliveredCount == m_itemCount &&
         (m_currentItem != m_itemCount - 1 || m_itemsDone == m_itemCount);
}

// ---- Work -------------------------------------------------------------------------------

void CZacaz::SetWorking(bool working, int item, const std::string& object, float duration) {
  m_working = working;
  // An item value of 100 disables the card's button.
  if (item == 100 && m_deliveryButton) m_deliveryButton->SetEnabled(false);
  const bool line = item >= 0 && static_cast<std::size_t>(item) < m_itemLines.size();
  if (working && line) {
    StartWorkIndicator(item, object, duration);
    return;
  }
  // Starting work on an item without a line shows nothing.
  if (working) return;
  // Stopping on an open card hides the indicator. On a closed card the rings play "_work_end" and
  // the indicator blinks once.
  if (m_opened && m_workIndicator) {
    SetRingState(0);
    HideWorkIndicator("_hide_2");
    return;
  }
  SetRingState(3);
  if (!m_workIndicator) return;
  m_workIndicator->SetSpeed(1.0f);
  m_workIndicator->Play("_blink", 1, false);
  if (m_workPicture) m_workPicture->Play("_show", 1, false);
}

void CZacaz::StartWorkIndicator(int item, const std::string& object, float duration) {
  const auto k = static_cast<std::size_t>(item);
  if (k < m_pictures.size() && m_pictures[k].picture) {
    m_pictures[k].picture->Play("_work", 0, false);
    m_pictures[k].picture->Update(0.0f);
  }
  // A previous indicator is hidden before the new one is made.
  if (m_workIndicator) HideWorkIndicator("_hide_2");
  m_workIndicator = m_bubble->GetScene()->CreateAnimation("interfaces.icon_fon");
  if (m_workIndicator) {
    if (!object.empty()) {
      m_workPicture = m_bubble->GetScene()->CreateAnimation(GetObjectShownName(object));
      if (m_workPicture) {
        Attach(m_workPicture, FindPlace(m_workIndicator, "_icon_place"));
        m_workPicture->Play("_show", 0, false);
        m_workPicture->Update(0.0f);
        m_workPicture->Play("all", 0, false);
      }
    }
    m_workIndicator->Play("_show", 0, false);
    m_workLength = m_workIndicator->GetEndTime() - m_workIndicator->GetStartTime();
    // For example, length 1000 and duration 2000 ms give 0.5 per ms, so the indicator fills just
    // as the work ends.
    m_workRate = duration > 0.0f ? m_workLength / duration : m_workLength;
    Attach(m_workIndicator, FindPlace(m_bubble, "_icon_place"));
    m_workIndicator->SetTime(0.0f);
    // Its time is the work done (UpdateWorkProgress): its own clock stands.
    m_workIndicator->SetSpeed(0.0f);
  }
  SetRingState(2);
  // The line is recoloured as working, and its text and icon stay.
  SetItemLineState(item, m_recipe->Items[k], true, true, true);
}

void CZacaz::HideWorkIndicator(const char* part) {
  // The picture goes with its indicator, which leaves the scene at the end of its part.
  if (m_workPicture) {
    m_workPicture->RemoveFromParent();
    std::erase(m_attached, m_workPicture);
    m_workPicture.Reset();
  }
  // The caller must make sure an indicator exists.
  m_workIndicator->SetSpeed(1.0f);
  m_workIndicator->Play(part, 1, true);
  std::erase(m_attached, m_workIndicator);
  m_workIndicator.Reset();
}

void CZacaz::UpdateWorkProgress(const float& dt) {
  if (!m_workIndicator) return;
  // Clamped so it never runs past the end.
  m_workIndicator->SetTime(std::min(m_workIndicator->GetTime() + m_workRate * dt, m_workLength));
}

// ---- Bonuses and payment ----------------------------------------------------------------

void CZacaz::GiveBonuses() {
  // Every riding bonus goes to the field with its detached icon, and each lowers the riding count.
  for (std::size_t i = 0; i < m_bonusEntries.size(); ++i) {
    CountRidingBonus(-1);
    AnimationPtr icon = i < m_bonusIcons.size() ? m_bonusIcons[i] : nullptr;
    if (icon) {
      icon->SetParent(nullptr, false);
      std::erase(m_attached, icon);
    }
    const BonusDescription* bonus = FindBonus(m_bonusEntries[i].kind);
    if (bonus && m_field) m_field->CreateBonus(*bonus, icon, nullptr);
  }
  m_bonusEntries.clear();
  m_bonusIcons.clear();
  m_bonusLines.clear();
}

void CZacaz::GiveItemBonus() {
  // The entry whose position is the index of this delivery. For example, the second delivery looks
  // for position 1.
  const float item = static_cast<float>(m_deliveredCount - 1);
  const auto found = std::find_if(m_bonusEntries.begin(), m_bonusEntries.end(),
                                  [item](const BonusEntry& e) { return e.position == item; });
  if (found == m_bonusEntries.end()) return;
  const auto index = static_cast<std::size_t>(found - m_bonusEntries.begin());
  CountRidingBonus(-1);
  if (index < m_bonusIcons.size()) {
    // Shown where it stood, the picture fades out there and leaves the scene; one that
    // never stood anywhere just leaves.
    const AnimationPtr icon = m_bonusIcons[index];
    if (icon->GetParent()) {
      icon->SetParent(nullptr, false);
      icon->SetOpacity(1.0f);
      icon->SetVisible(true);
      icon->Play("_hide", 1, true);
    } else {
      icon->RemoveFromParent();
    }
    std::erase(m_attached, icon);
    m_bonusIcons.erase(m_bonusIcons.begin() + static_cast<std::ptrdiff_t>(index));
  }
  const BonusDescription* bonus = FindBonus(found->kind);
  m_bonusEntries.erase(found);
  // Given with this order and no icon.
  if (bonus && m_field) m_field->CreateBonus(*bonus, nullptr, GF::THolder<CZacaz>(this));
  // The line of the very entry given fades and scrolls out.
  if (index < m_bonusLines.size()) {
    if (const AnimationPtr line = m_bonusLines[index]) {
      line->SetOpacity(0.0f);
      StartLineScroll(line);
    }
    m_bonusLines.erase(m_bonusLines.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

void CZacaz::ComputePayment(float& points, float& tips) const {
  // Points run from 3 (no patience) to 10 (full) times QualityFactor. For example, patience 0.5
  // gives 6.5.
  points = (m_patience * 7.0f + 3.0f) * QualityFactor;
  // For example, 4 items with no recipe payment give 2 tips, plus BonusPointsPerOrder.
  tips = m_recipe->Payment != 0 ? static_cast<float>(m_recipe->Payment)
                                : static_cast<float>(m_itemCount) * 0.5f;
  tips += BonusPointsPerOrder;
}

void CZacaz::Pay() {
  // Special orders pay nothing here.
  if (OrderKind::IsSpecial(m_type)) return;
  float points = 0.0f;
  float tips = 0.0f;
  ComputePayment(points, tips);
  // Cut the same way as the shown points, so the paid value matches the card.
  points = CutToTenths(points);
  m_paid = true;
  ShowPaidPanel(points, tips);
  if (m_field) m_field->AddScore(points + tips);
}

void CZacaz::ShowPaidPanel(float points, float tips) {
  if (!m_pointsPanel) return;
  const GF::THolder<GF::HGENS::CResource> resources = GF::HGENS::GetResources();
  m_pointsPanel->SetText("_many", resources->GetText("bals") + L" " + FormatNumber(points));
  m_pointsPanel->SetText(
      "_tips", tips != 0.0f ? resources->GetText("tips_many") + L" " + FormatNumber(tips) : L" ");
  if (m_opened) m_pointsPanel->SetVisible(true);
  m_pointsPanel->Play("_show", 0, false);
  // The show part is advanced by 10 time units at once.
  m_pointsPanel->Update(10.0f);
}

void CZacaz::ShowDish(AnimationPtr dish, bool serving) {
  // A different previous dish is taken out first.
  if (m_dish && m_dish != dish) {
    m_dish->RemoveFromParent();
    std::erase(m_attached, m_dish);
  }
  m_dish = std::move(dish);
  // Serving disables an enabled card button, or else hides every list line. The order is then
  // marked leaving, which stops the button and scrolling in Update.
  if (serving) {
    if (m_deliveryButton && m_deliveryButton->IsEnabled())
      m_deliveryButton->SetEnabled(false);
    else
      for (const AnimationPtr& line : m_lines) ShowLine(line, false);
    m_leaving = true;
  }
  if (!m_dish) return;
  m_dish->SetLayer(0);
  m_dish->SetPosition(0.0f, 0.0f);
  Attach(m_dish, FindPlace(m_itemList, "_recept_place"));
}

// ---- The item list ----------------------------------------------------------------------

void CZacaz::BuildItemList() {
  // The current step is recomputed as the first sequential item.
  m_currentItem = m_itemCount;
  m_listPlace = FindPlace(m_itemList, "_item_place");
  const GF::THolder<GF::IScene> scene = m_bubble->GetScene();
  float y = kListTop;
  bool afterSequential = false;
  m_itemLines.assign(static_cast<std::size_t>(m_itemCount), nullptr);
  m_pictures.assign(static_cast<std::size_t>(m_itemCount), {});
  for (int k = 0; k < m_itemCount; ++k) {
    // A tab comes before item 0 and after each step. For example, [step, object, step, object]
    // gives tabs before items 0, 1 and 3.
    if (m_type != 100 && (k == 0 || IsSequential(k - 1))) AddTab(scene, y);
    // Special orders put the bonus lines for position k-1 just before item k.
    if (OrderKind::IsSpecial(m_type)) AddBonusLines(scene, k, y);
    const AnimationPtr line = scene->CreateAnimation("interfaces.item");
    if (!line) continue;
    m_itemLines[static_cast<std::size_t>(k)] = line;
    const bool sequential = IsSequential(k);
    if (sequential) m_currentItem = std::min(m_currentItem, k);
    // A step whose turn has come (every item before it done) starts available.
    const bool available = !afterSequential && (!sequential || m_itemsDone == k);
    afterSequential = afterSequential || sequential;
    line->SetX(kLineX);
    SetItemLineState(k, m_recipe->Items[static_cast<std::size_t>(k)], sequential, available, false);
    line->Play("_idle", 0, false);
    line->Update(0.0f);
    LayOutLine(line, y);
  }
}

void CZacaz::AddTab(const GF::THolder<GF::IScene>& scene, float& y) {
  const AnimationPtr tab = scene->CreateAnimation("interfaces.zakladka");
  if (!tab) return;
  // Tabs are numbered from 1.
  tab->SetText("_text", std::to_wstring(m_tabs.size() + 1));
  tab->Update(0.0f);
  m_tabs.push_back(tab);
  // Only the current tab is lit; a special rival order lights none.
  SetTabHighlight(tab, m_tabs.size() == 1);
  LayOutLine(tab, y);
}

void CZacaz::AddBonusLines(const GF::THolder<GF::IScene>& scene, int item, float& y) {
  const auto wanted = static_cast<float>(item - 1);
  const GF::THolder<GF::HGENS::CResource> resources = GF::HGENS::GetResources();
  // Goes from the last entry to the first.
  for (std::size_t e = m_bonusEntries.size(); e-- > 0;) {
    if (m_bonusEntries[e].position != wanted) continue;
    const AnimationPtr line = scene->CreateAnimation("interfaces.item");
    // A failed line creation stops the remaining entries for this item.
    if (!line) return;
    line->SetText("_text", InTwoLines(resources->GetText("bonus_name_" +
                                                         std::to_string(m_bonusEntries[e].kind))));
    SetTextColour(line, kTextChild, kBonusLineColor);
    line->SetX(kLineX);
    line->SetScale(kBonusLineScale, kBonusLineScale);
    line->Update(0.0f);
    const PlacePtr place = ChildPlace(line, 0);
    if (e < m_bonusIcons.size() && place) {
      const AnimationPtr& icon = m_bonusIcons[e];
      // The icon stands to the left of the line's own left edge.
      icon->SetPosition(static_cast<float>(Bounds(line).left) - kLineX - 19.0f, 0.0f);
      Attach(icon, place);
      icon->SetVisible(true);
    }
    if (e < m_bonusLines.size()) m_bonusLines[e] = line;
    LayOutLine(line, y);
    // Re-applies the line's shown state to what stands in its icon place, and hides its "_icon".
    ShowLine(line, line->IsShown());
  }
}

void CZacaz::LayOutLine(const AnimationPtr& line, float& y) {
  // m_lines and m_lineHeights stay index-aligned for scrolling.
  m_lines.push_back(line);
  // Measured in its place, where it will be drawn: rectangles are whole pixels.
  Attach(line, m_listPlace);
  const GF::TRect<int> rect = Bounds(line);
  const float height = Height(rect);
  m_lineHeights.push_back(height);
  const float placeY = m_listPlace ? m_listPlace->GetProperties().y : 0.0f;
  const float top = static_cast<float>(rect.top) - line->GetPosition().y;
  // The line's top edge lands at placeY + y. For example, placeY 50, y -15 and top offset -10 give
  // SetY(45), with the top at 35.
  line->SetY(placeY + y - top);
  line->Update(0.0f);
  y += height;
  // Lines below the content offset start hidden, with "_stroke" rewound.
  if (y > m_contentOffset) {
    // Shown later, when the lines above it have scrolled out.
    line->Play("_stroke", 0, false);
    line->Rewind();
    ShowLine(line, false);
    return;
  }
  m_lastFittingLine = static_cast<int>(m_lines.size()) - 1;
}

void CZacaz::SetItemLineState(int k, const RecipeItem& item, bool sequential, bool available,
                              bool working) {
  const AnimationPtr& line = m_itemLines[static_cast<std::size_t>(k)];
  if (!line) return;
  // Unavailable or rival lines use colour 2. Available steps use colour 1, or 4 while working, and
  // available objects use colour 3.
  std::uint32_t colour = OrderTextColor3;
  if (!available || m_type == OrderKind::RivalSpecial)
    colour = OrderTextColor2;
  else if (sequential)
    colour = working ? OrderTextColor4 : OrderTextColor1;
  SetTextColour(line, kTextChild, colour);
  // Working only recolours the line.
  if (working) return;
  line->SetText("_text", item.DisplayName);
  line->Update(0.0f);
  BuildItemIcon(k, item.ObjectName, line, sequential, available);
}

void CZacaz::BuildItemIcon(int k, const std::string& objectName, const AnimationPtr& line,
                           bool sequential, bool available) {
  ItemPicture& shown = m_pictures[static_cast<std::size_t>(k)];
  // An existing picture is recoloured; when available it also follows its line's shown state.
  if (shown.picture) {
    // The picture stays; an unavailable item's is greyed.
    SetPictureColour(shown.picture, available ? kOwnColour : kGreyPicture);
    if (!available) return;
    shown.picture->SetShown(line->IsShown());
    if (shown.shadow) shown.shadow->SetShown(line->IsShown());
    return;
  }
  const PlacePtr place = ChildPlace(line, kIconChild);
  if (!place) return;
  // A step shows its device's shown picture, and an object item its own.
  const std::string name = sequential ? GetObjectShownName(objectName) : objectName;
  shown.picture = MakeIconPicture(name, place, 1);
  if (!shown.picture) return;
  if (!available) SetPictureColour(shown.picture, kGreyPicture);
  // The shadow sits on layer 0, under the picture on layer 1.
  shown.shadow = MakeIconPicture("interfaces.icon_shadow", place, 0);
}

AnimationPtr CZacaz::MakeIconPicture(const std::string& name, const PlacePtr& place, int layer) {
  const AnimationPtr picture = m_bubble->GetScene()->CreateAnimation(name);
  if (!picture) return picture;
  picture->Play("_idle", 0, false);
  const GF::IAnimation::DrawablePtr placeDrawable(place);
  const float placeWidth = placeDrawable ? Width(placeDrawable->GetBoundingRect()) : 0.0f;
  const auto size = static_cast<float>(OrderIconOffset);
  // Centred across the place and kIconY down.
  picture->SetPosition(std::trunc((placeWidth - size) * 0.5f), kIconY);
  picture->SetLayer(layer);
  // Measured in its place, where it will be drawn: rectangles are whole pixels.
  Attach(picture, place);
  const GF::TRect<int> own = Bounds(picture);
  // The height plus 2 is fitted to the icon size, and the width is capped at 1.3 sizes. For
  // example, size 40 and a 60×38 picture give scale 1, capped to 52/60 ≈ 0.867.
  float scale = size / (Height(own) + 2.0f);
  if (Width(own) * scale > size * kIconWidthCap) scale = size * kIconWidthCap / Width(own);
  picture->SetScale(scale, scale);
  picture->Rewind();
  picture->Update(0.0f);
  return picture;
}

void CZacaz::ShowLine(const AnimationPtr& line, bool shown) {
  line->SetVisible(shown);
  // A bonus's line has no slot to show: its picture stands left of it.
  if (std::find(m_bonusLines.begin(), m_bonusLines.end(), line) != m_bonusLines.end())
    line->ShowObject("_icon", false);
  // What stands in the line's icon place goes with it.
  const PlacePtr place = ChildPlace(line, kIconChild);
  // Everything attached in the line's icon place (picture, shadow, bonus icon) follows its
  // visibility.
  for (const AnimationPtr& node : m_attached)
    if (place && node->GetParent().Get() == place.Get()) node->SetVisible(shown);
}

void CZacaz::StrikeItemLine(int item) {
  const auto k = static_cast<std::size_t>(item);
  if (k >= m_itemLines.size() || !m_itemLines[k]) return;
  m_itemLines[k]->Play("_stroke", 0, false);
  if (m_itemsDone == m_itemCount) m_itemLines[k]->SetSpeed(kDoneSpeed);
}

void CZacaz::StrikeNextTab() {
  const auto current = static_cast<std::size_t>(m_currentTab);
  if (current >= m_tabs.size()) return;
  const AnimationPtr& tab = m_tabs[current];
  tab->Play("_stroke", 0, false);
  if (m_itemsDone == m_itemCount) tab->SetSpeed(kDoneSpeed);
  // A struck tab scrolls out, and the next tab is lit.
  StartLineScroll(tab);
  ++m_currentTab;
  if (current + 1 < m_tabs.size()) SetTabHighlight(m_tabs[current + 1], true);
}

void CZacaz::SetTabHighlight(const AnimationPtr& tab, bool highlighted) {
  const std::uint32_t colour =
      highlighted && m_type != OrderKind::RivalSpecial ? kTabLit : kTabPlain;
  SetTextColour(tab, 0, colour);
  SetTextColour(tab, 2, colour);
}

void CZacaz::StartLineScroll(const AnimationPtr& line) {
  const auto found = std::find(m_lines.begin(), m_lines.end(), line);
  if (line && found != m_lines.end()) QueueLineScroll(static_cast<int>(found - m_lines.begin()));
}

// One line scrolls at a time, and later ones wait in order. A distance of 0 means the line's
// height is taken at its first step.
void CZacaz::QueueLineScroll(int index) {
  if (IsScrolling()) {
    m_scrollQueue.push_back(index);
    return;
  }
  m_scrollDistanceLeft = 0.0f;
  m_scrollLine = index;
  m_scrollTimeLeft = OrderChangeTime;
}

void CZacaz::UpdateLineScroll(const float& dt) {
  // Waits for the line's own animation, such as its strike, to stop.
  if (m_lines[static_cast<std::size_t>(m_scrollLine)]->IsStopped()) StepLineScroll(dt);
}

void CZacaz::StepLineScroll(const float& dt) {
  const auto from = static_cast<std::size_t>(m_scrollLine);
  if (m_scrollDistanceLeft == 0.0f) m_scrollDistanceLeft = m_lineHeights[from];
  float step = 0.0f;
  if (m_scrollTimeLeft > 0.0f) {
    // An even rate. For example, height 30 with 300 ms left and dt 10 moves 1 px.
    step = m_scrollDistanceLeft / m_scrollTimeLeft * dt;
    m_scrollTimeLeft -= dt;
  }
  // The last step takes the rest of the distance and starts the next queued line.
  if (m_scrollTimeLeft <= 0.0f) {
    step = m_scrollDistanceLeft;
    m_scrollDistanceLeft = 0.0f;
    m_scrollTimeLeft = 0.0f;
    if (!m_scrollQueue.empty()) {
      const int next = m_scrollQueue.front();
      m_scrollQueue.pop_front();
      QueueLineScroll(next);
    }
  } else {
    m_scrollDistanceLeft -= step;
  }
  const float bottom = (m_listPlace ? m_listPlace->GetProperties().y : 0.0f) + m_contentOffset;
  // This line and every later one move up. Hidden lines whose bottom reaches the content bottom
  // are shown with "_show".
  for (std::size_t j = from; j < m_lines.size(); ++j) {
    const AnimationPtr& line = m_lines[j];
    const GF::TPoint<float> at = line->GetPosition();
    line->SetPosition(at.x, at.y - step);
    line->Update(0.0f);
    if (!line->IsShown() && static_cast<float>(Bounds(line).bottom) <= bottom) {
      ShowLine(line, true);
      line->PlayAndRefresh("_show", 0, false);
    }
  }
}

void CZacaz::FinishPendingScroll() {
  // Each queued line scrolls its full height at once, whatever its animation.
  while (IsScrolling()) {
    // With no time left, each step moves the full remainder and pulls in the next queued line.
    m_scrollTimeLeft = 0.0f;
    StepLineScroll(0.0f);
  }
}

std::wstring CZacaz::FormatNumber(float value) {
  std::wstring text;
  return FormatNumber(value, text);
}

const std::wstring& CZacaz::FormatNumber(float value, std::wstring& text) {
  wchar_t digits[48];
  // One decimal, for example 6.5 gives "6.5". A failed format gives empty text.
  const int length = std::swprintf(digits, std::size(digits), L"%.1f", static_cast<double>(value));
  text.assign(digits, static_cast<std::size_t>(std::max(length, 0)));
  return text;
}

void CZacaz::Dispose() {
  // Marked leaving first, as in ShowDish.
  m_leaving = true;
  if (m_itemList) m_itemList->RemoveFromParent();
  // Last attached first: a picture leaves before the line whose place holds it.
  for (auto node = m_attached.rbegin(); node != m_attached.rend(); ++node)
    (*node)->RemoveFromParent();
  if (m_workIndicator) m_workIndicator->RemoveFromParent();
  for (const AnimationPtr& icon : m_bonusIcons) icon->RemoveFromParent();
  m_attached.clear();
  m_pictures.clear();
  m_itemList.Reset();
  m_figure.Reset();
  m_dish.Reset();
  m_lines.clear();
  m_itemLines.clear();
  m_tabs.clear();
  m_bonusLines.clear();
  m_workIndicator.Reset();
  m_workPicture.Reset();
  m_progressBar.Reset();
  m_statusFrame.Reset();
  m_bonusIcons.clear();
  m_foreignIcons.clear();
  m_pointsPanel.Reset();
  m_listPlace.Reset();
  // The very delegate subscribed: making an equal one to remove would allocate.
  if (m_deliveryButton) m_deliveryButton->clickEvent.RemoveDelegate(m_deliveryClick);
  m_deliveryButton.Reset();
  m_deliveryClick.Reset();
  m_field.Reset();
}

GF::TRect<int> CZacaz::GetBubbleRect() const {
  GF::TRect<int> rect;
  if (!m_bubble) return rect;
  // The union of every drawable's rectangle; without a bubble the rectangle is left default.
  for (int i = 0; i < m_bubble->GetObjectCount(); ++i)
    if (const auto drawable = m_bubble->GetDrawable(i)) rect.Unite(drawable->GetBoundingRect());
  return rect;
}
