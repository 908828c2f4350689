/*
 * Draws one of six bonus kinds with std::rand when made and builds it on the same field and icon,
 * using the levels data's record for that kind. The drawn bonus starts once this bonus's own icon
 * lands. From then on Update only forwards to the inner bonus and copies its done state. Finish
 * ends the inner bonus first and then this one, which removes the icon.
 */
#include "game/kitchen/powerups/CRandomBonus.h"

#include <cstdlib>
#include <iterator>
#include <utility>

#include "game/data/LevelsData.h"
#include "game/kitchen/powerups/CCookDecreaseBonus.h"
#include "game/kitchen/powerups/CJinjerQuickBonus.h"
#include "game/kitchen/powerups/CLightNextIngrBonus.h"
#include "game/kitchen/powerups/CQualityBonus.h"
#include "game/kitchen/powerups/CStopTimerBonus.h"
#include "game/kitchen/powerups/CTimeFreazeBonus.h"
#include "game/kitchen/powerups/IBonusField.h"

namespace {

using AnimationPtr = GF::IAnimation::AnimationPtr;

constexpr int kPictureLayer = 100;

template <class Bonus>
GF::THolder<CBonusBase> MakeInner(GF::THolder<IBonusField> field, const BonusDescription& record,
                                  AnimationPtr visual) {
  return GF::THolder<CBonusBase>(new Bonus(std::move(field), record, std::move(visual)));
}

struct InnerKind {
  GF::THolder<CBonusBase> (*make)(GF::THolder<IBonusField>, const BonusDescription&, AnimationPtr);
  int record;  // the levels data's bonus record it acts by
};

// By the drawn number: the ginger bonus has no record of its own and takes the quality's.
constexpr InnerKind kInnerKinds[] = {
    {&MakeInner<CTimeFreazeBonus>, 0},  {&MakeInner<CCookDecreaseBonus>, 1},
    {&MakeInner<CStopTimerBonus>, 2},   {&MakeInner<CQualityBonus>, 3},
    {&MakeInner<CJinjerQuickBonus>, 3}, {&MakeInner<CLightNextIngrBonus>, 4},
};
// Six kinds, so a draw of 13 gives index 13 % 6 = 1, the cook-speed bonus on record 1.
constexpr int kInnerCount = static_cast<int>(std::size(kInnerKinds));

}  // namespace

CActionBase::Holder CRandomBonus::Create(GF::THolder<IBonusField> field,
                                         const BonusDescription& record, AnimationPtr visual) {
  return CActionBase::Holder(new CRandomBonus(std::move(field), record, std::move(visual)));
}

// The base gets copies of the field and icon holders, so the same holders can still be moved into
// the inner bonus. When the record is missing, m_inner stays null.
CRandomBonus::CRandomBonus(GF::THolder<IBonusField> field, const BonusDescription& record,
                           AnimationPtr visual)
    : CBonusBase(field, record, visual) {
  const InnerKind& kind = kInnerKinds[std::rand() % kInnerCount];
  const auto found = BonusTable.find(kind.record);
  if (found != BonusTable.end())
    m_inner = kind.make(std::move(field), found->second, std::move(visual));
}

void CRandomBonus::OnCollected(GF::THolder<CFlyObject> flight) {
  CBonusBase::OnCollected(std::move(flight));
  // Without an inner bonus this one is done as soon as the sound has played.
  if (!m_inner) {
    m_done = true;
    return;
  }
  m_running = true;
  m_inner->Start();
  ShowInnerPicture();
}

void CRandomBonus::ShowInnerPicture() {
  if (!m_visual) return;
  const GF::IAnimation::ParentPtr container(m_visual->GetChildAt(0));
  const AnimationPtr picture =
      container ? container->AddSubstitutedAnimation(m_inner->GetRecord().SecondName) : nullptr;
  if (!picture) return;
  picture->Play("_show", 1, false);
  picture->SetOpacity(1.0f);
  picture->SetLayer(kPictureLayer);
}

void CRandomBonus::Update(const float& dt) {
  // The base countdown never runs here; the lifetime is the inner bonus's, and nothing happens
  // before the icon lands.
  if (!m_running || m_done) return;
  m_inner->Update(dt);
  m_done = m_inner->IsDone();
}

void CRandomBonus::Finish() {
  // Only a started inner bonus is finished, so its OnEnd never undoes a change it never made.
  if (m_running) m_inner->Finish();
  CBonusBase::Finish();
}
