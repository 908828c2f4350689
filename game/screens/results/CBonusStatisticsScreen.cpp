/*
 * Result screen after a bonus level. OnInit writes the points into the layout's text, collects the
 * names of the level's device slots, and offers either replay and continue or continue_2 alone.
 * Once shown, it throws the first object, plays applause and menu music. Each throw resets a 250
 * ms countdown, and IdleUpdate throws again when it runs out, so objects keep flying while the
 * screen stays open. Each flight is a fly object with a free-fall arc and a spin, and its object
 * is removed on landing. The free functions at the end hold the screen's rules.
 */
#include "game/screens/results/CBonusStatisticsScreen.h"

#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "framework/core/TMethodDelegate.h"
#include "framework/engine/screens/CBaseControl.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/CFlyObjectWorker.h"
#include "game/actions/MotionSetters.h"
#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/data/ProfileFloat.h"
#include "game/data/SoundId.h"
#include "game/data/SpecialPlace.h"
#include "game/screens/CShowHideEffectScreen.h"
#include "game/screens/results/ResultScreenParts.h"
#include "platform/Engine.h"

namespace {

constexpr std::int32_t kOpeningSound = SoundId::ResultOpen;
constexpr float kThrowInterval = 250.0f;  // ms
constexpr float kFlightTime = 2000.0f;    // ms
constexpr float kThrowY = 650.0f;         // below the screen: throws rise into view and fall back

struct MenuItemRow {
  const char* control;
  const char* command;
  bool single;  // offered when only continue is
};
constexpr MenuItemRow kItems[] = {
    {"replay", "replay", false},
    {"continue", "next", false},
    {"continue_2", "next", true},
};

class CBonusStatisticsScreen final : public CCurtainScreen, public CFlyObjectWorker {
 protected:
  void OnInit() override {
    CCurtainScreen::OnInit();
    if (const AnimationPtr layout = GetLayout()) {
      layout->SetLayer(ScreenLayerBase);
      // The whole-number points replace the "_points" token inside the "_texts" part.
      ReplacePartToken(*layout, "_texts", L"_points", std::to_wstring(IntegerPart(Points())));
    }
    m_flyPlace = GF::HGENS::FindRequiredPlace(GetLayout(), "_fly_place");
    for (const DeviceSlot& slot :
         FindLevel(CurrentProfile().Strings[ProfileString::CurrentLevelKey]).DeviceSlots)
      m_objects.push_back(slot.Name);
    const bool single = OffersOnlyContinue(PlaceValue());
    for (const MenuItemRow& item : kItems) {
      AddMenuItem(item.control, item.command, false, kUsualFlags);
      // Rows whose single flag differs are disabled. A Won result leaves only continue_2 enabled;
      // any other result leaves replay and continue.
      if (item.single != single) GetControl(item.control)->SetEnabled(false);
    }
  }

  void StartShow() override {
    CCurtainScreen::StartShow();
    PlaySoundById(kOpeningSound);
  }

  void OnShown() override {
    // The first throw starts the countdown chain that IdleUpdate keeps going.
    ThrowObject();
    PlaySoundByName("Applause" + std::to_string(BonusApplauseNumber(Points(), PlaceValue())));
    PlayMusic("music_game_menu");
    CCurtainScreen::OnShown();
  }

  bool IdleUpdate(const float& dt) override {
    UpdateFlyObjects(*this, dt);
    // Throws repeat only after one has set the countdown. With no place or no objects it stays 0
    // and nothing is thrown.
    if (RunThrowCountdown(m_countdown, dt)) ThrowObject();
    return CCurtainScreen::IdleUpdate(dt);
  }

 private:
  using ContainerPtr = GF::TSmartIPtr<GF::ISubstitutedContainer, GF::kIdSubstitutedContainer>;

  static float Points() { return CurrentProfile().Floats[ProfileFloat::BonusResult]; }
  static float PlaceValue() { return CurrentProfile().Floats[ProfileFloat::CurrentPlace]; }

  // A random object of the level, spinning in an arc from one half of the screen to the other.
  void ThrowObject() {
    if (!m_flyPlace || m_objects.empty()) return;
    m_countdown = kThrowInterval;
    Engine* engine = hgeCreate(ENGINE_VERSION);
    // The index bounds are 0 and the last index of m_objects.
    const int last = static_cast<int>(m_objects.size()) - 1;
    const std::string& name = m_objects[static_cast<std::size_t>(engine->RandomInt(0, last))];
    const float x1 = engine->RandomFloat(50.0f, 750.0f);
    // A start at x 300 lands between 400 and 750, and a start at 500 lands between 50 and 400.
    const ThrowRange range = LandingRange(x1);
    const float x2 = engine->RandomFloat(range.from, range.to);
    const float turns = engine->RandomFloat(-3.0f, 3.0f);
    engine->Release();
    const AnimationPtr object = m_flyPlace->AddSubstitutedAnimation(name);
    if (!object) return;
    object->Play("_idle", 0, false);
    // rand() % 6 gives 0 to 5, plus 7 gives 7 to 12, so the downward pull is 0.0007 to 0.0012.
    const float gravity = static_cast<float>(std::rand() % 6 + 7) / 10000.0f;
    const GF::THolder<CFlyObject> flight = CreateFlyObject();
    flight->AddTarget(object);
    flight->SetDuration(kFlightTime);
    flight->m_landedEvent.Subscribe(GF::MakeDelegate(this, &CBonusStatisticsScreen::OnLanded));
    // The start and end both lie at y 650, so the arc rises into view and falls back out.
    SetFreeFallMotion(*flight, {x1, kThrowY}, {x2, kThrowY}, {0.0f, gravity});
    // The spin runs from 0 to turns × π, so turns 2 ends near 6.28.
    SetFloatLineMotion2(*flight, 0.0f, turns * std::numbers::pi_v<float>);
    // Applies the motions at time zero before the flight joins the others.
    flight->Update(0.0f);
    AddFlyObject(*this, flight);
  }

  // A landed object leaves the place, so a long stay does not pile objects up.
  void OnLanded(GF::THolder<CFlyObject> flight) {
    // Removes the object only when the flight still has a target.
    if (const AnimationPtr object = GetFlyObjectTarget(flight))
      m_flyPlace->RemoveSubstitutedAnimation(object);
  }

  ContainerPtr m_flyPlace;
  std::vector<std::string> m_objects;  // the level's objects, by resource name
  float m_countdown = 0.0f;            // ms to the next throw
};

}  // namespace

GF::THolder<GF::IScreen> CreateBonusStatisticsScreen() {
  return GF::MakeHolder<CBonusStatisticsScreen>();
}

bool OffersOnlyContinue(float placeValue) {
  // An exact float comparison: only the precise BonusPlace::Won value qualifies.
  return placeValue == BonusPlace::Won;
}

int BonusApplauseNumber(float points, float placeValue) {
  // Points of 0.7 have a whole part of 0, so the number is 3 whatever the place.
  return IntegerPart(points) > 0 ? ResultPlace(placeValue) : 3;
}

bool RunThrowCountdown(float& countdown, float dt) {
  // For example, countdown 100 and dt 40 leave 60 and return false. A dt of 70 leaves -10 and
  // returns true. A later call at -10 returns false.
  if (countdown <= 0.0f) return false;
  countdown -= dt;
  return countdown <= 0.0f;
}

ThrowRange LandingRange(float x1) {
  // x1 of exactly 400 counts as the right half and lands between 50 and 400.
  return x1 >= 400.0f ? ThrowRange{50.0f, 400.0f} : ThrowRange{400.0f, 750.0f};
}
