/*
 * Runs the shared life of a power-up bonus for the kitchen bonuses derived from it. Start fills
 * the countdown from the record and either flies the icon through Collect or counts it collected
 * at once. The flight's landed event calls OnCollected, which plays the record's sound. Update
 * drains the countdown, lets the icon's play finish, plays "_hide" and then calls End. End runs
 * the subclass's OnEnd once and takes any icon off its parent and the field's bonus row. Finish
 * ends early through the same End.
 */
#include "game/kitchen/powerups/CBonusBase.h"

#include <numbers>
#include <utility>

#include "framework/core/IScene.h"
#include "framework/core/TMethodDelegate.h"
#include "framework/engine/particles/CFGParticle.h"
#include "game/actions/MotionSetters.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/powerups/IBonusField.h"

namespace {

constexpr float kCollectTime = 1000.0f;
constexpr float kCoinHalfTime = 500.0f;
constexpr float kCoinScale = 3.0f;
constexpr float kVisualWait = 2000.0f;
constexpr float kBannerX = 400.0f;
constexpr float kBannerY = 200.0f;
constexpr float kSparkleEmission = 5.0f;

}  // namespace

// Keeps the value found before setting and the value it wrote, so Track can tell another writer's
// change from its own. Example: with the value at 1.0, Set(2.0) saves 1.0 and writes 2.0.
void CBonusBase::TuningRestore::Set(float value) {
  m_saved = m_value;
  m_set = value;
  m_value = value;
}

// Continuing the example, if other code changes the value to 3.0, Track saves 3.0, so Restore
// writes 3.0 rather than 1.0.
void CBonusBase::TuningRestore::Track() {
  if (m_value != m_set) m_saved = m_value;
}

CBonusBase::CBonusBase(GF::THolder<IBonusField> field, const BonusDescription& record,
                       AnimationPtr visual)
    : m_visual(std::move(visual)), m_field(std::move(field)), m_record(&record) {}

void CBonusBase::Start() {
  // The countdown starts here, so the icon's 1000 ms flight is spent out of the bonus's duration.
  m_remaining = m_record->Duration;
  if (m_visual)
    Collect(0.0f, 0.0f);
  else
    OnCollected(nullptr);
}

void CBonusBase::Collect(float, float) {
  m_flight = CreateFlyObject();
  m_flight->AddTarget(m_visual);
  m_flight->SetDuration(kCollectTime);
  // One full turn, from 0 to 2π, over the flight, while the scale reaches 3 at 500 ms.
  SetFloatLineMotion2(*m_flight, 0.0f, 2.0f * std::numbers::pi_v<float>);
  SetScaleCoinMotion(*m_flight, kCoinHalfTime, {kCoinScale, kCoinScale});
  m_flight->m_landedEvent.Subscribe(GF::MakeDelegate(this, &CBonusBase::OnCollected));
  if (m_field) AddFlyObject(m_field->GetFlyWorker(), m_flight);

  const GF::THolder<GF::HGENS::CFGParticle> sparkle =
      GF::HGENS::CFGParticle::Create("Particle\\get_object.fgp", "particles_2", 1.0f, true);
  if (!sparkle) return;
  // A burst thicker than the file's trail, carried by the icon alone.
  sparkle->SetSegmentsFollow(false);
  sparkle->SetEmission(sparkle->GetEmission() * kSparkleEmission);
  const GF::TPoint<float> at = m_visual->GetPosition();
  sparkle->SetPosition(at.x, at.y);
  sparkle->SetScene(m_visual->GetScene());
  sparkle->SetOwner(m_visual);
  sparkle->SetLayer(m_visual->GetLayer() - 1);
}

void CBonusBase::OnCollected(GF::THolder<CFlyObject>) {
  PlaySoundByName(m_record->Name);
}

void CBonusBase::ShowBanner(const std::string& name) {
  const GF::THolder<GF::IScene> layer = GetLevelInterfaceLayer();
  const AnimationPtr banner = layer ? layer->CreateAnimation(name) : nullptr;
  if (!banner) return;
  banner->SetPosition(kBannerX, kBannerY);
  banner->Play("all", 1, true);
  banner->SetLayer(HudLayerBase);
}

bool CBonusBase::WaitForVisual(const float& dt) {
  if (!m_visual || m_visual->IsStopped() || m_visualWait >= kVisualWait) return false;
  m_visualWait += dt;
  return true;
}

void CBonusBase::Update(const float& dt) {
  if (m_done) return;
  m_remaining -= dt;
  // Once the time is up, the frame still returns while the icon's play runs, for at most 2000 ms
  // in all.
  if (m_remaining > 0.0f || WaitForVisual(dt)) return;
  if (m_visual && !m_hiding) {
    m_hiding = true;
    // The hide play gets a fresh 2000 ms wait; the bonus ends once that play stops or the wait
    // runs out.
    m_visualWait = 0.0f;
    m_visual->Play("_hide", 1, false);
    return;
  }
  m_done = true;
  End();
}

void CBonusBase::End() {
  // The guard keeps OnEnd from running twice when Finish follows an Update that already ended the
  // bonus, since subclasses undo multiplications there.
  if (m_ended) return;
  m_ended = true;
  OnEnd();
  if (!m_visual) return;
  m_visual->RemoveFromParent();
  if (m_field) m_field->GetBonusRow().Remove(m_visual);
}

void CBonusBase::Finish() {
  End();
  // The flight may outlive this bonus in the field's fly worker.
  if (m_flight) m_flight->m_landedEvent.Clear();
  // Dropped only after End, which still needs the field to take the icon out of the bonus row.
  m_field.Reset();
}
