/*
 * Shows, before a level, the ingredients it brings in. Init decides whether the screen gets a
 * layout at all: the count of new ingredients picks one, and the level is then marked as seen in
 * the profile. Without a layout, Update leaves at once with "play". With one, OnInit lays the
 * elements out with ElementPlaces and gives each a growing delay. StartShow queues a wait and the
 * unlock sound on the CActionWorker queue, which Update advances. OnCommand lets a press first
 * complete the grid.
 */
#include "game/screens/unlock/CNewIngridientScreen.h"

#include <algorithm>

#include "framework/core/ISubstitutedContainer.h"
#include "framework/core/TRect.h"
#include "game/actions/CPlaySoundAction.h"
#include "game/actions/CWaitAction.h"
#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/LibraryData.h"
#include "game/data/SoundId.h"

namespace {

using AnimationPtr = GF::IAnimation::AnimationPtr;
using ContainerPtr = GF::TSmartIPtr<GF::ISubstitutedContainer, GF::kIdSubstitutedContainer>;

constexpr const char* kPlay = "play";
constexpr const char* kElement = "main_menu.element_ingr";
constexpr float kColumnStep = 105.0f;
constexpr float kRowStep = 88.0f;
constexpr float kPictureHeight = 44.0f;
constexpr float kFirstDelay = 1300.0f;  // ms: after the curtain's opening run
constexpr float kDelayStep = 200.0f;
// Waited before the unlock sound only when the curtain is still below its show threshold when the
// show starts.
constexpr float kCurtainWait = 1250.0f;
constexpr std::int32_t kUnlockSound = SoundId::UnlockIngredient;

// Rows needed for count elements in rows of columns.
int RowsFor(int count, int columns) {
  // A ceiling by adding 0.99 and truncating. 4 in rows of 3 gives 1.33 + 0.99 = 2.32, so 2 rows; 3
  // gives 1.99, so 1 row; 0 gives 0 rows. With 3 or 4 columns any fraction is at least 0.25, so
  // the 0.99 never falls short.
  return static_cast<int>(count / static_cast<double>(columns) + 0.99);
}

GF::TRect<int> BoundsOf(GF::IAnimation& animation) {
  GF::TRect<int> rect;
  animation.GetBoundingRect(rect);
  return rect;
}

}  // namespace

GF::THolder<GF::IScreen> CNewIngridientScreen::Create() {
  return GF::MakeHolder<CNewIngridientScreen>();
}

std::string CNewIngridientScreen::LayoutForCount(int count) {
  if (count <= 0) return "";
  // Rows of 3, capped at 3. Seven ingredients make 3 rows and "_3"; twelve make 4 rows and still
  // "_3".
  const int k = std::max(RowsFor(count, 3), 1);
  return "main_menu.ingredients_screen_" + std::to_string(std::min(k, 3));
}

std::string CNewIngridientScreen::ChooseLayout(const std::string& levelKey) {
  return LayoutForCount(static_cast<int>(FindLevel(levelKey).NewIngredients.size()));
}

std::vector<GF::TPoint<float>> CNewIngridientScreen::ElementPlaces(int count) {
  int columns = 3;
  int rows = RowsFor(count, columns);
  // Thirteen elements would need 5 rows of 3, so they become 4 rows of 4.
  if (rows > 4) {
    columns = 4;
    rows = RowsFor(count, columns);
  }
  // The first row starts half the grid's height above the centre. Three rows stand at -88, 0 and
  // +88.
  float y = -(rows - 1) * kRowStep / 2.0f;
  // Two rows stand further apart, clear of each other's names.
  const float rowStep = rows == 2 ? kRowStep + 44.0f : kRowStep;
  // Two rows start at -44 - 22 = -66, and the widened step of 132 puts the second at +66.
  if (rows == 2) y -= 22.0f;
  std::vector<GF::TPoint<float>> places;
  for (int first = 0; first < count; first += columns, y += rowStep) {
    // A short last row is centred on its own. Five elements give x -105, 0, 105 in the first row
    // and -52.5, 52.5 in the second.
    const int inRow = std::min(columns, count - first);
    for (int i = 0; i < inRow; ++i) places.push_back({(i - (inRow - 1) / 2.0f) * kColumnStep, y});
  }
  return places;
}

float CNewIngridientScreen::ElementDelay(int m) {
  // Element 0 appears after 1300 and element 4 after 1300 + 4 × 200 = 2100.
  return kFirstDelay + kDelayStep * static_cast<float>(m);
}

std::wstring CNewIngridientScreen::BreakName(std::wstring name) {
  const std::size_t space = name.find(L' ');
  // Inserts the two characters backslash and n, not a newline character. "Red pepper" becomes "Red
  // \npepper" in that literal form; a name without a space is returned unchanged.
  if (space != std::wstring::npos) name.insert(space + 1, L"\\n");
  return name;
}

float CNewIngridientScreen::PictureScale(int height) {
  // Only shrinks. A height of 88 gives 0.5; a height of 30 keeps 1.
  return static_cast<float>(height) > kPictureHeight ? kPictureHeight / static_cast<float>(height)
                                                     : 1.0f;
}

void CNewIngridientScreen::Init(const std::string&, const GF::THolder<GF::IScene>& scene,
                                const char* parameter) {
  m_levelKey = GetCurrentLevelKey();
  const std::string layout = ChooseLayout(m_levelKey);
  auto& records = CurrentProfile().LevelRecords;
  const auto record = records.find(m_levelKey);
  // A record that already exists with its flag set means the screen was shown to this player for
  // this level.
  const bool seen = record != records.end() && record->second.Flag;
  // Returning before the base Init leaves the screen without a layout. It also does not mark a
  // level that has no new ingredients.
  if (layout.empty() || seen) return;
  // Marked before anything is shown, so leaving early still counts as seen. operator[] creates the
  // record when it is absent.
  records[m_levelKey].Flag = true;
  CCurtainScreen::Init(layout, scene, parameter);
  StopMusic();
}

bool CNewIngridientScreen::Update(const float& dt) {
  if (!CCurtainScreen::Update(dt)) return false;
  // The result check makes GoTo run once; later updates return false without asking again.
  if (!GetLayout() && GetResult() != kPlay) {
    GoTo(kPlay, kUsualFlags);
    // It leaves without the closing run its rule asked for: the request must not wait for
    // another screen (or the save).
    GetEffect()->DropRequest(CWindowShadesEffect::kClosing);
    return false;
  }
  // Actions run only while a layout exists and the base update went on.
  CActionWorker::Update(dt);
  return true;
}

void CNewIngridientScreen::OnInit() {
  CCurtainScreen::OnInit();
  AddMenuItem("ok", kPlay, false, kUsualFlags);
  // Without its layout the screen leaves with "play" at its first update.
  const AnimationPtr layout = GetLayout();
  if (!layout) return;
  if (const GF::IAnimation::DrawablePtr caption = layout->FindDrawable("caption_2"))
    caption->SetShown(false);
  ShowElements(FindLevel(m_levelKey).NewIngredients);
}

void CNewIngridientScreen::OnDestroy() {
  // The elements hang on the layout's "_place", so they are detached before the base tears the
  // layout down.
  for (const AnimationPtr& element : m_elements) element->Detach();
  CCurtainScreen::OnDestroy();
}

void CNewIngridientScreen::StartShow() {
  CCurtainScreen::StartShow();
  // A queued tail means StartShow already ran, so the sound is not queued twice.
  if (!GetLayout() || GetTail()) return;
  if (GetEffect()->GetProgress() < GetShowThreshold()) Append(MakeWaitAction(kCurtainWait));
  Append(MakePlaySoundActionById(kUnlockSound));
}

void CNewIngridientScreen::OnCommand(const std::string&) {
  // A held element has not appeared yet: the press completes the grid instead of leaving.
  if (m_elements.empty() || m_elements.back()->IsActive()) return;
  WithdrawCommand();
  for (const AnimationPtr& element : m_elements) {
    // Applied to every element, including the ones already shown, so the whole grid ends in its
    // final frame together.
    element->SetDelay(0.0f, true);
    element->SetShown(true);
    element->SkipToEnd();
  }
}

AnimationPtr CNewIngridientScreen::CreateElement(const std::string& ingredient) {
  const AnimationPtr element = GetScene()->CreateAnimation(kElement);
  // A failed creation returns null, and ShowElements skips that ingredient.
  if (!element) return element;
  const ObjectDescription* object = GetLibraryData().FindObject(ingredient);
  // An ingredient missing from the library gets an empty name.
  element->SetText("_text", BreakName(object ? object->WideName : std::wstring()));
  const ContainerPtr place{element->FindDrawable("_place")};
  const AnimationPtr picture = place ? place->AddSubstitutedAnimation(ingredient) : AnimationPtr();
  if (picture) picture->Play("_idle", 0, false);
  // Updating with 0 makes the bounding rectangle reflect the played frame before it is measured.
  element->Update(0.0f);
  if (!picture) return element;
  GF::TRect<int> rect = BoundsOf(*picture);
  const float scale = PictureScale(rect.bottom - rect.top);
  // A scaled picture is measured again, since the lift below uses its new bottom.
  if (scale != 1.0f) {
    picture->SetScale(scale, scale);
    element->Update(0.0f);
    rect = BoundsOf(*picture);
  }
  // The picture rests on the name.
  if (const GF::IAnimation::DrawablePtr text = element->FindDrawable("_text")) {
    const float top = static_cast<float>(text->GetBoundingRect().top);
    // With the text's top at 10 and the picture's bottom at 30, the picture moves up by 20.
    picture->SetY(picture->GetPosition().y + top - static_cast<float>(rect.bottom));
  }
  return element;
}

void CNewIngridientScreen::ShowElements(const std::vector<std::string>& ingredients) {
  // Places are computed for the full list, so a skipped element leaves its place empty instead of
  // shifting the others.
  const std::vector<GF::TPoint<float>> places = ElementPlaces(static_cast<int>(ingredients.size()));
  // Without a "_place" the elements stay unparented at their grid coordinates.
  const ContainerPtr place{GetLayout()->FindDrawable("_place")};
  for (std::size_t m = 0; m < ingredients.size(); ++m) {
    const AnimationPtr element = CreateElement(ingredients[m]);
    if (!element) continue;
    element->SetPosition(places[m]);
    element->Update(0.0f);
    if (place) element->SetParent(place, true);
    m_elements.push_back(element);
    element->Play("_show", 0, false);
    // The delay follows the index in the full list, so a skipped element also leaves a gap in the
    // timing.
    element->SetDelay(ElementDelay(static_cast<int>(m)), true);
  }
}
