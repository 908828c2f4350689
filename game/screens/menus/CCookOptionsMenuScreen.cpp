/*
 * Options screen. Two check boxes and two sliders start from the current profile's floats, and
 * each control's handler applies its setting at once and writes it back to the profile. The
 * profiles are saved when the screen deactivates. The MenuVariant given at construction decides
 * which layout parts are hidden and which buttons and keys are added. The default constructor
 * gives the plain options menu, and the protected one lets a derived screen reuse it with other
 * buttons. Every idle frame re-checks the full-screen box against the engine's window mode.
 */
#include "game/screens/menus/CCookOptionsMenuScreen.h"

#include "framework/core/TMethodDelegate.h"
#include "framework/core/TStaticDelegate.h"
#include "framework/engine/app/EngineCallbacks.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/data/SoundId.h"
#include "platform/Engine.h"

namespace {

constexpr std::int32_t kMouseOverSound = SoundId::MouseOver;

// The in-game variant's parts, hidden in this variant.
constexpr const char* kOptionsHidden[] = {"_item_continue", "_item_main_menu", "_item_map",
                                          "_item_replay"};
constexpr MenuItemRow kOptionsItems[] = {{"ok", "back"}};
constexpr ShortcutRow kOptionsKeys[] = {{GF::CKeyset::kEscape, "back"}};

// In the default variant the ok button and Escape both issue "back".
const CCookOptionsMenuScreen::MenuVariant kOptions{kOptionsHidden, kOptionsItems, kOptionsKeys};

// The profile keeps on/off settings as floats: true is stored as 1.0 and false as 0.0. Readers
// treat any nonzero value as on.
float Flag(bool on) {
  return on ? 1.0f : 0.0f;
}

// Played when the sound slider is let go, so the player hears the new volume.
void OnSoundSliderReleased(GF::THolder<GF::HGENS::CBaseControl>, const GF::TPoint<int>&, int) {
  PlaySoundById(kMouseOverSound);
}

// The cursor of the slider in the layout's part: the knob inside its "_cursor" place.
GF::IAnimation::AnimationPtr FindSliderCursor(const GF::IAnimation::AnimationPtr& layout,
                                              const std::string& part) {
  // The first lookup finds the slider's part in the layout, and the second finds "_cursor" inside
  // that part.
  return GF::HGENS::FindRequiredPart(GF::HGENS::FindRequiredPart(layout, part), "_cursor");
}

}  // namespace

GF::THolder<GF::IScreen> CreateOptionsScreen() {
  return GF::MakeHolder<CCookOptionsMenuScreen>();
}

CCookOptionsMenuScreen::CCookOptionsMenuScreen() : CCookOptionsMenuScreen(kOptions) {}

CCookOptionsMenuScreen::CCookOptionsMenuScreen(const MenuVariant& variant)
    : m_variant(variant), m_engine(hgeCreate(ENGINE_VERSION)), m_profile(&CurrentProfile()) {}

CCookOptionsMenuScreen::~CCookOptionsMenuScreen() {
  m_engine->Release();
}

void CCookOptionsMenuScreen::OnInit() {
  CCurtainScreen::OnInit();
  // The order matters. Controls must exist before SubscribeControls dereferences them.
  // SyncFullScreenBox runs after the handlers are subscribed, so a stored flag that disagrees with
  // the engine's real mode is corrected and written back through OnFullScreenChanged.
  HideItems();
  CreateControls();
  AddMenuItems();
  SubscribeControls();
  StartSliderCursors();
  SyncFullScreenBox();
  if (const AnimationPtr layout = GetLayout()) layout->SetLayer(ScreenLayerBase);
}

void CCookOptionsMenuScreen::OnDeactivate() {
  // The profiles, with every change made on this screen, are saved before the base class
  // deactivates.
  SaveProfiles();
  CCurtainScreen::OnDeactivate();
}

bool CCookOptionsMenuScreen::IdleUpdate(const float& dt) {
  SyncFullScreenBox();
  return CCurtainScreen::IdleUpdate(dt);
}

void CCookOptionsMenuScreen::HideItems() {
  const AnimationPtr layout = GetLayout();
  if (!layout) return;
  for (const char* part : m_variant.hiddenParts) layout->ShowObject(part, false);
}

void CCookOptionsMenuScreen::CreateControls() {
  auto& floats = m_profile->Floats;
  // Any nonzero stored flag starts the box checked.
  m_fullScreenBox = CreateCheckBox("full_screen", floats[ProfileFloat::FullScreen] != 0.0f);
  m_customCursorBox = CreateCheckBox("custom_cursor", floats[ProfileFloat::CustomCursor] != 0.0f);
  // Both sliders run from 0 to 100 and start at the whole-number part of the stored volume.
  m_musicSlider =
      CreateSlider("slider_musik", IntegerPart(floats[ProfileFloat::MusicVolume]), 0, 100, true);
  m_soundSlider =
      CreateSlider("slider_sound", IntegerPart(floats[ProfileFloat::SoundVolume]), 0, 100, true);
}

void CCookOptionsMenuScreen::AddMenuItems() {
  ::AddMenuItems(*this, m_variant.items);
  ::AddShortcuts(*this, m_variant.keys);
}

void CCookOptionsMenuScreen::SubscribeControls() {
  m_fullScreenBox->checkedChangedEvent.Subscribe(
      GF::MakeDelegate(this, &CCookOptionsMenuScreen::OnFullScreenChanged));
  m_customCursorBox->checkedChangedEvent.Subscribe(
      GF::MakeDelegate(this, &CCookOptionsMenuScreen::OnCustomCursorChanged));
  m_musicSlider->valueChangedEvent.Subscribe(
      GF::MakeDelegate(this, &CCookOptionsMenuScreen::OnMusicVolumeChanged));
  m_soundSlider->valueChangedEvent.Subscribe(
      GF::MakeDelegate(this, &CCookOptionsMenuScreen::OnSoundVolumeChanged));
  m_soundSlider->upEvent.Subscribe(GF::MakeDelegate(&OnSoundSliderReleased));
}

void CCookOptionsMenuScreen::StartSliderCursors() {
  const AnimationPtr layout = GetLayout();
  m_musicSliderCursor = FindSliderCursor(layout, "_item_slider_musik");
  m_soundSliderCursor = FindSliderCursor(layout, "_item_slider_sound");
  // Only cursors found in the layout start their "_idle" animation; a missing one is skipped.
  for (const AnimationPtr& cursor : {m_musicSliderCursor, m_soundSliderCursor})
    if (cursor) cursor->Play("_idle", 0, false);
}

void CCookOptionsMenuScreen::SyncFullScreenBox() {
  const bool fullScreen = !m_engine->GetStateBool(EngineState::Windowed);
  // Returns early before the box exists, and when the box already matches the engine. This keeps
  // the per-frame call from re-notifying every frame.
  if (!m_fullScreenBox || m_fullScreenBox->IsChecked() == fullScreen) return;
  m_fullScreenBox->SetChecked(fullScreen);
  // Notifies the box's listeners after the engine-driven change, so the profile's flag follows the
  // real window mode.
  m_fullScreenBox->OnCheckChanged(m_fullScreenBox);
}

void CCookOptionsMenuScreen::OnFullScreenChanged(GF::THolder<GF::HGENS::CBaseControl>) {
  const bool checked = m_fullScreenBox->IsChecked();
  // The mode change takes "windowed", so a checked box passes false.
  GF::HGENS::ChangeWindowMode(!checked);
  m_profile->Floats[ProfileFloat::FullScreen] = Flag(checked);
}

// Follows the box rather than flipping the stored flag: a stored value such as 0.5 would
// otherwise leave box and cursor disagreeing.
void CCookOptionsMenuScreen::OnCustomCursorChanged(GF::THolder<GF::HGENS::CBaseControl>) {
  const bool checked = m_customCursorBox->IsChecked();
  ApplyCustomCursor(checked);
  m_profile->Floats[ProfileFloat::CustomCursor] = Flag(checked);
}

void CCookOptionsMenuScreen::OnMusicVolumeChanged(GF::THolder<GF::HGENS::CBaseControl>) {
  const int volume = m_musicSlider->GetValue();
  ApplyMusicVolume(volume);
  // The slider's integer is stored as a float, so 60 becomes 60.0f.
  m_profile->Floats[ProfileFloat::MusicVolume] = static_cast<float>(volume);
}

void CCookOptionsMenuScreen::OnSoundVolumeChanged(GF::THolder<GF::HGENS::CBaseControl>) {
  const int volume = m_soundSlider->GetValue();
  // The sound volume goes to the game properties under "SoundVolume", while the music volume goes
  // through ApplyMusicVolume.
  GF::HGENS::GetGameProperties()->SetInt("SoundVolume", volume);
  m_profile->Floats[ProfileFloat::SoundVolume] = static_cast<float>(volume);
}
