/*
 * Drives a kitchen screen as a scripted player so that frames can be measured. OnInit loads the
 * level, sets up the scene animation and plates, then steps the field and scene until play starts,
 * so that measured frames begin in steady play. Each IdleUpdate that the base screen accepts runs
 * Play's clicks by the frame's place in the cycle. When made busy, KeepBusy then tops up customers
 * and flights before the field updates. Device looks up a cook object by its description key, and
 * Launch builds one flight from it.
 */
#include "bench/CBenchKitchenScreen.h"

#include "framework/engine/particles/CFGParticle.h"
#include "game/actions/CFlyObjectWorker.h"
#include "game/actions/MotionSetters.h"
#include "game/app/PlayerProfiles.h"
#include "game/data/GameData.h"
#include "game/data/ProfileString.h"
#include "game/kitchen/LevelInterfaceLayer.h"
#include "game/kitchen/orders/CReceptPanel.h"
#include "game/kitchen/orders/CZacaz.h"

namespace {

using AnimationPtr = GF::IAnimation::AnimationPtr;

constexpr const char* kLevel = "stage1_1";
constexpr float kIntroStep = 20.0f;  // ms, as the measured frames
constexpr int kIntroFrames = 2000;   // far more than the intro takes
constexpr int kCycleFrames = 150;    // a batter's walks, flights and mixing, and a little
constexpr int kFlourFrame = 10;      // the second click of a cycle
constexpr int kMixerFrame = 80;      // the mixer, once both ingredients are on their way
constexpr int kBusyFlights = 10;
constexpr float kBusyFlightMs = 700.0f;  // and a tenth more for each later flight
constexpr int kBusyCustomers = 5;

}  // namespace

GF::THolder<GF::IScreen> CBenchKitchenScreen::Create() {
  return GF::THolder<GF::IScreen>(new CBenchKitchenScreen);
}

void CBenchKitchenScreen::OnInit() {
  SetLevelInterfaceLayer(GetScene());
  CurrentProfile().Strings[ProfileString::CurrentLevelKey] = kLevel;
  m_field = CGameField::Create();
  m_field->BuildHUD(GetLayout(), GF::THolder<GF::IScreen>(this));
  if (m_field->LoadLevel(kLevel)) {
    m_kitchen = GetScene()->CreateAnimation(m_field->GetLevelDescription()->SceneAnimationName);
    m_kitchen->SetPosition(400.0f, 300.0f);
    m_kitchen->Play("all", 0, false);
    m_field->SetupPlates(m_kitchen);
    // The count-down is no steady frame: it runs before the phase.
    for (int frame = 0; frame < kIntroFrames && !m_field->IsPlaying(); ++frame) {
      m_field->Update(kIntroStep);
      GetScene()->Update(kIntroStep);
    }
  }
  CMenuScreenAbstract::OnInit();
}

// Returns the first device whose key matches, or an empty holder; Play passes that on as is, while
// Launch checks it.
GF::THolder<CCookObject> CBenchKitchenScreen::Device(const std::string& key) const {
  for (const GF::THolder<CCookObject>& device : m_field->GetCookObjects())
    if (device->GetDescription().Key == key) return device;
  return {};
}

void CBenchKitchenScreen::Play() {
  // m_frame advances only on playing frames, since Play runs only then; for example, m_frame 230
  // gives step 80, the mixer click.
  const int step = m_frame++ % kCycleFrames;
  if (step == 0) m_field->OnObjectClicked(Device("Ingredients.eggs"));
  if (step == kFlourFrame) m_field->OnObjectClicked(Device("Ingredients.flour"));
  if (step == kMixerFrame) m_field->OnObjectClicked(Device("Devices.mixer"));
  const GF::THolder<CZacaz> order = m_field->GetReceptPanel()->GetSelectedOrder();
  // Checked every frame, so the order is served on the first frame it is complete.
  if (order && order->IsComplete()) m_field->OnDelivery();
}

GF::THolder<CFlyObject> CBenchKitchenScreen::Launch(int flight) const {
  // Even flights start from the eggs, odd ones from the flour.
  const char* stand = flight % 2 == 0 ? "Ingredients.eggs" : "Ingredients.flour";
  const GF::THolder<CCookObject> device = Device(stand);
  const AnimationPtr look = device ? device->HolderGetCast() : AnimationPtr();
  const AnimationPtr plate = m_field->GetPlate();
  const AnimationPtr copy = look ? GetScene()->CreateAnimation(look->GetName()) : AnimationPtr();
  // With no copy or plate the slot stays empty, and KeepBusy tries again on the next frame.
  if (!copy || !plate) return {};
  copy->SetPosition(look->GetPosition());
  copy->SetLayer(IngredientFlyLayer);
  // Flight 3 takes 700 × 1.3 = 910 ms; the trail below gets the same time in seconds (0.91).
  const float ms = kBusyFlightMs * (1.0f + 0.1f * static_cast<float>(flight));
  const GF::THolder<GF::HGENS::CFGParticle> trail =
      GF::HGENS::CFGParticle::Create("Particle\\get_object.fgp", "particles_2", ms / 1000.0f, true);
  if (trail) {
    trail->SetPosition(look->GetPosition().x, look->GetPosition().y);
    trail->SetScene(GetScene());
    trail->SetOwner(copy);
    trail->SetLayer(IngredientFlyLayer);
  }
  GF::THolder<CFlyObject> fly = CreateFlyObject();
  fly->AddTarget(copy);
  fly->SetDuration(ms);
  fly->m_removeOnArrival = true;
  SetLineMotion(*fly, look->GetPosition(), plate->GetPosition());
  fly->Update(0.0f);
  AddFlyObject(*m_field, fly);
  return fly;
}

void CBenchKitchenScreen::KeepBusy() {
  for (int i = 0; i < kBusyCustomers; ++i) m_field->AddNextCustomer();
  // Resizing keeps the flights already held; on the first call all ten slots are empty and get
  // launched.
  m_flights.resize(kBusyFlights);
  for (std::size_t i = 0; i < m_flights.size(); ++i)
    if (!m_flights[i] || !m_flights[i]->IsActive()) m_flights[i] = Launch(static_cast<int>(i));
}

bool CBenchKitchenScreen::IdleUpdate(const float& dt) {
  // A frame the base screen refuses runs none of the kitchen's steps.
  if (!CMenuScreenAbstract::IdleUpdate(dt)) return false;
  if (m_field->IsPlaying()) Play();
  if (m_busy && m_field->IsPlaying()) KeepBusy();
  m_field->Update(dt);
  return true;
}

void CBenchKitchenScreen::OnDestroy() {
  // The held flights are released before the field they were added to shuts down.
  m_flights.clear();
  m_field->Shutdown();
  m_field.Reset();
  m_kitchen.Reset();
  SetLevelInterfaceLayer(nullptr);
  CMenuScreenAbstract::OnDestroy();
}
