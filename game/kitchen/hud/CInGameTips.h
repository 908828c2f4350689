#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/THolder.h"
#include "game/data/TipId.h"
#include "game/data/TipRecord.h"
#include "game/kitchen/hud/CHintStrategyBase.h"

// Chooses the tip for a game event and remembers the tip on screen. Each player's profile
// counts how often each tip was offered, so a tip with a maximum stops once seen enough.
class CInGameTips {
 public:
  // Every tip of the pending id and that flag still below its maximum, in file order; each of
  // them is counted for the current player.
  std::vector<TipRecord> ChooseTip(bool flag);
  // Offers a tip for the game event triggerId (a TipId): the id becomes the pending one, then
  // Trigger. Every event but the delivery reminder comes this way, with flag true.
  void Fire(std::int32_t triggerId, bool flag = true);
  // Shows one of the tips of the pending id, drawn at random; a shown tip clears the id, and
  // without one it stays pending. The delivery reminder (flag false) calls it alone, so takes
  // the id an earlier event left pending, and falls back to the general tips of id 0.
  void Trigger(bool flag);
  // Shows the tip, hiding the one shown before.
  void SetCurrentTip(const TipRecord& tip);
  // The tip showing goes away unreported: the player clicked.
  void HideTip();
  // Every tip on screen goes, a follow-up too: the level ended.
  void HideAll();
  // The strategy reports that the shown tip closed: its follow-up tip, if any, is shown,
  // once: nothing is showing afterwards, so the follow-up's own end shows nothing more.
  void OnTipClosed();
  // Installs a strategy, or removes it with an empty holder.
  void SetStrategy(GF::THolder<CHintStrategyBase> strategy);

  const TipRecord& GetCurrentTip() const { return m_currentTip; }
  std::int32_t GetTriggerId() const { return m_triggerId; }
  CHintStrategyBase* GetStrategy() const { return m_strategy.Get(); }

  bool m_showing = false;  // a tip is on screen whose closing is still to be handled

 private:
  std::int32_t m_triggerId = 0;  // the pending event
  TipRecord m_currentTip;
  GF::THolder<CHintStrategyBase> m_strategy;
};

// The one tips object of the run.
extern CInGameTips InGameTips;
