/*
 * Keeps the program's one curtain. Shared makes it on first use in a function-local holder, and
 * ReleaseShared takes its halves out of their scene and drops it. Construction cuts both halves
 * from the first sprite of the cloth animation; when that is missing the halves stay empty, every
 * method returns early or does nothing, and GetProgress reads 1. Start takes and clears the
 * profile's request for its mode, reads a direction from "open" or "close" in its text, and starts
 * both halves only when that direction differs from the last run's. SetScene and RemoveFromScene
 * keep the halves listed in the stored scene.
 */
#include "game/screens/CWindowShadesEffect.h"

#include <algorithm>

#include "framework/engine/scene/CScene.h"
#include "framework/engine/scene/CSpriteObject.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/data/SoundId.h"
#include "platform/Engine.h"

namespace {

constexpr const char* kCloth = "effects.shtora";
constexpr int kCurtainLayerOffset = 2000;  // above every screen's layout
// The left half spans x = -30 to 410 (440 wide) and y = -1 to 601, a little past the screen's top
// and bottom.
constexpr GF::TRect<int> kLeftRect{-30, -1, 410, 601};
// Negative width: the cloth runs from 830 leftwards and is drawn mirrored.
constexpr GF::TRect<int> kRightRect{830, -1, 410, 601};
constexpr float kRightHalfPace = 0.9f;  // the right half ends in nine tenths of the time
constexpr std::int32_t kCurtainSound = SoundId::Curtain;

GF::THolder<CWindowShadesEffect>& SharedCurtain() {
  static GF::THolder<CWindowShadesEffect> curtain;
  return curtain;
}

void Log(const char* line) {
  EngineLog("%s", line);
}

// The drawable halves as a scene lists them.
GF::IScene::DrawablePtr AsDrawable(const GF::THolder<CWaveEffect>& half) {
  return GF::IScene::DrawablePtr(static_cast<GF::IDrawable*>(half.Get()));
}

}  // namespace

GF::THolder<CWindowShadesEffect> CWindowShadesEffect::Shared() {
  GF::THolder<CWindowShadesEffect>& curtain = SharedCurtain();
  // Later calls return the same curtain until ReleaseShared drops it.
  if (!curtain) curtain = GF::MakeHolder<CWindowShadesEffect>();
  return curtain;
}

void CWindowShadesEffect::ReleaseShared() {
  GF::THolder<CWindowShadesEffect>& curtain = SharedCurtain();
  if (!curtain) return;
  // Uses the stored scene, so the halves leave the scene SetScene last listed them in, whatever
  // screen is current.
  curtain->RemoveFromScene(curtain->m_scene);
  curtain->m_scene.Reset();
  curtain.Reset();
}

CWindowShadesEffect::CWindowShadesEffect() {
  BuildCurtains();
}

void CWindowShadesEffect::BuildCurtains() {
  const GF::THolder<GF::HGENS::CScene> scene = GF::MakeHolder<GF::HGENS::CScene>();
  const GF::IScene::AnimationPtr cloth = scene->CreateAnimation(kCloth);
  const GF::IAnimation::DrawablePtr drawable =
      cloth ? (cloth->Update(0.0f), cloth->GetDrawable(0)) : GF::IAnimation::DrawablePtr();
  const auto* sprite = dynamic_cast<GF::HGENS::CSpriteObject*>(drawable.Get());
  if (!sprite || !sprite->GetSprite()) {
    Log("[W] CURTAIN effects.shtora NOT FOUND");
  } else {
    // Both halves share one layer, 2000 above the screens' base layer.
    const int layer = ScreenLayerBase + kCurtainLayerOffset;
    m_left = CWaveEffect::Create(layer, *sprite->GetSprite(), kLeftRect);
    m_right = CWaveEffect::Create(layer, *sprite->GetSprite(), kRightRect);
  }
  // The animation only served to reach the sprite; each half holds the sprite's texture in its own
  // mesh.
  if (cloth) cloth->Clear();
}

std::string CWindowShadesEffect::TakeRequest(int mode) {
  PlayerProfile& profile = CurrentProfile();
  const bool opening = mode == kOpening;
  profile.Floats[opening ? ProfileFloat::ShadesShowParam : ProfileFloat::ShadesHideParam] = 0.0f;
  // std::exchange returns the text and leaves "" in the profile, so each request serves a single
  // run.
  return std::exchange(profile.Strings[opening ? ProfileString::ShadesShowRequest
                                               : ProfileString::ShadesHideRequest],
                       "");
}

void CWindowShadesEffect::DropRequest(int mode) {
  if (mode == kOpening || mode == kClosing) TakeRequest(mode);
}

bool CWindowShadesEffect::Covers(const GF::THolder<GF::IScene>& scene) const {
  return m_left && scene && scene == m_scene && m_lastDirection == kClosing && m_left->IsShown() &&
         GetProgress() >= 1.0f;
}

void CWindowShadesEffect::Start(int mode, float duration) {
  // Any other mode keeps m_request and reads the previous request again.
  if (mode == kOpening || mode == kClosing) m_request = TakeRequest(mode);
  int direction = 0;
  if (m_request.find("open") != std::string::npos) {
    direction = kOpening;
  } else if (m_request.find("close") != std::string::npos) {
    direction = kClosing;
  }
  // After an opening run, a request containing "close" sets direction 2 and starts; a second
  // closing request matches the last direction and does nothing, and so does a text with neither
  // word.
  if (direction == 0 || direction == m_lastDirection) return;
  m_lastDirection = direction;
  // Any other mode only records the direction: no half starts and no sound plays.
  if (mode != kOpening && mode != kClosing) return;
  if (m_left) m_left->Start(m_request, duration);
  // With the default 1250 ms the right half gets 1125 ms, so it finishes first.
  if (m_right) m_right->Start(m_request, duration * kRightHalfPace);
  PlaySoundById(kCurtainSound);
}

float CWindowShadesEffect::GetProgress() const {
  if (!m_left || !m_right) return 1.0f;
  // The smaller of the two, so a run counts as ended only when the slower left half has ended too.
  return std::min(m_left->GetProgress(), m_right->GetProgress());
}

void CWindowShadesEffect::SetScene(const GF::THolder<GF::IScene>& scene) {
  // The same scene again lists nothing twice; a new scene replaces the stored one, and taking the
  // halves out of the old one is left to RemoveFromScene.
  if (scene == m_scene) return;
  m_scene = scene;
  if (!m_scene || !m_left) return;
  m_scene->AddDrawable(AsDrawable(m_left));
  m_scene->AddDrawable(AsDrawable(m_right));
}

void CWindowShadesEffect::RemoveFromScene(const GF::THolder<GF::IScene>& scene) {
  // Only the stored scene can lose the halves; any other scene is left as it is.
  if (!scene || scene != m_scene || !m_left) return;
  m_scene->RemoveDrawable(AsDrawable(m_left));
  m_scene->RemoveDrawable(AsDrawable(m_right));
}

void CWindowShadesEffect::SetShown(bool shown) {
  if (!m_left) return;
  m_left->SetShown(shown);
  m_right->SetShown(shown);
}
