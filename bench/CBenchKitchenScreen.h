#pragma once

#include <vector>

#include "framework/core/IAnimation.h"
#include "framework/core/THolder.h"
#include "framework/engine/screens/CMenuScreenAbstract.h"
#include "game/actions/CFlyObject.h"
#include "game/kitchen/cook/CCookObject.h"
#include "game/kitchen/fields/CGameField.h"

// The kitchen under load for bench_frame: the kitchen field itself on "stage1_1", its intro
// played through before the first measured frame. Then it plays as a player would: each
// cycle sends the cook to the eggs, the flour and the mixer for the selected order and
// serves it once it is complete, and the next customer comes to the empty queue. The frames
// between those moments show what a steady kitchen frame costs.
//
// Made busy, it also keeps the queue full (five customers) and ten ingredients in the air,
// each flying from its stand to the plate with its trail of particles, as a fetch flies.
class CBenchKitchenScreen : public GF::HGENS::CMenuScreenAbstract {
 public:
  static GF::THolder<GF::IScreen> Create();

  void MakeBusy() { m_busy = true; }

 protected:
  void OnInit() override;
  bool IdleUpdate(const float& dt) override;
  void OnDestroy() override;

 private:
  GF::THolder<CCookObject> Device(const std::string& key) const;
  // The player's clicks of the frame, by the frame's place in the cycle.
  void Play();
  // Fills the queue and sends off a new flight for each one that landed.
  void KeepBusy();
  GF::THolder<CFlyObject> Launch(int flight) const;

  GF::THolder<CGameField> m_field;
  GF::IAnimation::AnimationPtr m_kitchen;
  std::vector<GF::THolder<CFlyObject>> m_flights;
  int m_frame = 0;
  bool m_busy = false;
};
