/*
 * Runs the order queue's frame routines and sends bubbles off the screen. Update calls whichever
 * routine m_routine points at. StartSliding switches it to UpdateSliding, which glides the bubbles
 * to their slots and then falls back to UpdateIdle. UpdateIdle updates the orders and, while
 * closing, removes expired ones. RemoveOrder hands the bubble to ThrowAway, whose falling flight
 * is kept in m_falling until OnFlightDone disposes of its order.
 */
#include "game/kitchen/orders/CReceptPanel.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "framework/core/TMethodDelegate.h"
#include "game/actions/MotionSetters.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/data/OrderKind.h"
#include "game/data/TipId.h"
#include "game/kitchen/hud/CInGameTips.h"

namespace {

// A click this close to a bubble's left edge still misses it.
constexpr int kHitInset = 10;
constexpr float kFallAboveFirstX = 100.0f;
constexpr int kFallingLayerRaise = 100;

// Closing only marks the order and plays the bubble's "_hide" once; the order stays in the queue.
void CloseBubble(CZacaz& order) {
  order.SetOpened(false);
  if (order.GetBubble()) order.GetBubble()->Play("_hide", 1, false);
}

}  // namespace

CReceptPanel::~CReceptPanel() {
  DisposeAll();
}

CReceptPanel::OrderHolder CReceptPanel::AddOrder(const LevelOrderRecord& record) {
  OrderHolder order = CZacaz::Create(record, m_field);
  if (!order) return order;
  PlaySoundByName("client_come");
  if (order->GetType() == OrderKind::PlayerSpecial)
    m_orders.push_front(order);
  else
    m_orders.push_back(order);
  // The first order that comes while nothing is selected becomes the selection, unless it is a
  // rival's order, which SelectOrder refuses.
  if (!m_selected) SelectOrder(order);
  if (IsSpecial(*order)) order->Open();
  StartSliding();
  return order;
}

void CReceptPanel::SelectOrder(OrderHolder order) {
  if (order == m_selected || (order && order->GetType() == OrderKind::RivalSpecial)) return;
  // Special bubbles are never closed here, so they stay open after the selection moves on.
  if (m_selected && !IsSpecial(*m_selected) && m_selected->IsOpened()) CloseBubble(*m_selected);
  m_selected = std::move(order);
  if (m_selected) m_selected->Open();
  EnableDelivery();
  StartSliding();
}

void CReceptPanel::EnableDelivery() const {
  const GF::THolder<CDeliveryButton> button = m_field ? m_field->GetDeliveryButton() : nullptr;
  if (button) button->SetEnabled(m_selected && m_selected->IsComplete());
}

void CReceptPanel::StartSliding() {
  m_slideTimer = 0.0f;
  m_routine = &CReceptPanel::UpdateSliding;
}

void CReceptPanel::UpdateSliding(const float& dt) {
  m_slideTimer += dt;
  const float total = static_cast<float>(OrderSlideTime);
  // Once the slide time is passed, the timer is pinned to it, which makes u exactly 1 and switches
  // to UpdateIdle. The two-orders tip fires if exactly two orders are queued at that moment.
  if (total < m_slideTimer) {
    m_slideTimer = total;
    m_routine = &CReceptPanel::UpdateIdle;
    if (m_orders.size() == 2) InGameTips.Fire(TipId::TwoOrders);
  }
  // The glide lands exactly when the slide time is up.
  const float u = m_slideTimer == total ? 1.0f : std::min(1.0f, dt / (total - m_slideTimer));
  // Each bubble moves the fraction u of its gap toward its slot. With 300 ms in total, a 50 ms
  // frame that takes the timer to 100 ms gives u = 50 / 200, a quarter. Slots step down by
  // OrderSlotStep, plus OrderSlotSelectedOffset below an opened bubble.
  GF::TPoint<float> slot{OrderSlotFirstX, OrderSlotFirstY};
  for (const OrderHolder& order : m_orders) {
    if (const GF::IAnimation::AnimationPtr bubble = order->GetBubble()) {
      const GF::TPoint<float> at = bubble->GetPosition();
      bubble->SetPosition(at.x + (slot.x - at.x) * u, at.y + (slot.y - at.y) * u);
    }
    slot.y += OrderSlotStep;
    if (order->IsOpened()) slot.y += OrderSlotSelectedOffset;
  }
}

void CReceptPanel::UpdateIdle(const float& dt) {
  for (auto it = m_orders.begin(); it != m_orders.end();) {
    // The iterator moves on and the holder is copied before RemoveOrder can erase this entry, so
    // both the loop and the order survive the erase.
    const OrderHolder order = *it++;
    order->Update(dt);
    // CheckExpired is not called at all unless the panel is closing.
    if (!m_closing || !order->CheckExpired(dt)) continue;
    if (m_field && order->GetRecipe()) m_field->OnOrderExpired(*order->GetRecipe());
    RemoveOrder(order);
  }
}

CReceptPanel::OrderHolder CReceptPanel::HitTest(const GF::TPoint<float>& point) const {
  if (point.x <= static_cast<float>(OrderPanelMinX)) return nullptr;
  for (const OrderHolder& order : m_orders) {
    if (order->GetType() == OrderKind::RivalSpecial || !order->GetBubble()) continue;
    const GF::TRect<int> r = order->GetBubbleRect();
    // The bounds are strict, with the left edge moved in by kHitInset. For a bubble from x 500 to
    // 700, x 510 misses and x 511 hits.
    if (static_cast<float>(r.left + kHitInset) < point.x && point.x < static_cast<float>(r.right) &&
        static_cast<float>(r.top) < point.y && point.y < static_cast<float>(r.bottom))
      return order;
  }
  return nullptr;
}

CReceptPanel::OrderHolder CReceptPanel::FirstSelectable() const {
  const auto found = std::find_if(m_orders.begin(), m_orders.end(), [](const OrderHolder& order) {
    return order->GetType() != OrderKind::RivalSpecial;
  });
  return found == m_orders.end() ? nullptr : *found;
}

void CReceptPanel::RemoveOrder(OrderHolder order) {
  const auto queued = std::find(m_orders.begin(), m_orders.end(), order);
  if (!order || queued == m_orders.end()) return;
  m_orders.erase(queued);
  // When the removed order was the selection, the first non-rival order (or none) takes over.
  // SelectOrder then closes the removed bubble unless it is special.
  if (order == m_selected)
    SelectOrder(FirstSelectable());
  else if (order->IsOpened() && !IsSpecial(*order))
    CloseBubble(*order);
  order->SetLeaving(true);
  ThrowAway(order);
  if (!IsSpecial(*order)) StartSliding();
}

void CReceptPanel::ThrowAway(const OrderHolder& order) {
  const GF::IAnimation::AnimationPtr bubble = order->GetBubble();
  // Without a bubble or a field there is nothing to animate, so the order is disposed of at once.
  if (!bubble || !m_field) {
    order->Dispose();
    return;
  }
  const GF::THolder<CFlyObject> fall = CreateFlyObject();
  fall->AddTarget(bubble);
  fall->SetDuration(static_cast<float>(OrderSlideTime));
  SetFloatLineMotion2(*fall, 0.0f, std::numbers::pi_v<float> / 2.0f);
  // g is 0.0005 or 0.0006 at random, so bubbles thrown at the same time fall at different speeds.
  const float g = static_cast<float>(5 + std::rand() % 2) / 10000.0f;
  SetFreeFallMotion(*fall, bubble->GetPosition(), {OrderSlotFirstX + kFallAboveFirstX, 0.0f},
                    {0.0f, g});
  fall->GetFinishedEvent().Subscribe(GF::MakeDelegate(this, &CReceptPanel::OnFlightDone));
  fall->Update(0.0f);
  bubble->SetLayer(bubble->GetLayer() + kFallingLayerRaise);
  AddFlyObject(m_field->GetFlyWorker(), fall);
  m_falling.push_back({fall, order});
}

void CReceptPanel::OnFlightDone(GF::THolder<GF::ICurve> flight) {
  if (!flight) return;
  // Targets are cleared before the lookup, so any flight that reaches here lets go of its bubble,
  // whether it is tracked or not.
  flight->ClearTargets(true);
  const auto landed = std::find_if(m_falling.begin(), m_falling.end(), [&](const Falling& f) {
    return static_cast<GF::ICurve*>(f.flight.Get()) == flight.Get();
  });
  if (landed == m_falling.end()) return;
  const OrderHolder order = landed->order;
  m_falling.erase(landed);
  order->Dispose();
}

void CReceptPanel::DisposeAll() {
  for (const OrderHolder& order : m_orders) {
    if (order->GetBubble()) order->GetBubble()->RemoveFromParent();
    order->Dispose();
  }
  for (const Falling& falling : m_falling) {
    falling.flight->ClearTargets(true);
    falling.order->Dispose();
  }
  m_orders.clear();
  m_falling.clear();
  m_selected.Reset();
}

void CReceptPanel::Clear() {
  DisposeAll();
}

void CReceptPanel::Shutdown() {
  DisposeAll();
  // Without a field, a later ThrowAway disposes of orders at once.
  m_field.Reset();
}
