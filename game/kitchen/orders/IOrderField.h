#pragma once

#include "framework/core/IAnimation.h"
#include "framework/core/THolder.h"
#include "game/data/BonusDescription.h"
#include "game/data/LevelDescription.h"
#include "game/kitchen/cook/ICookField.h"
#include "game/kitchen/orders/IFetchField.h"
#include "game/kitchen/orders/IServeField.h"

class CZacaz;

// The level as its orders see it. An order hands its field on to the actions that work on
// it, each of which sees only its own side: the device at work (ICookField), the fetch
// (IFetchField), the serving (IServeField). The level fields implement it.
class IOrderField : public ICookField, public IFetchField, public IServeField {
 public:
  // What an order uses besides: the bonuses it hands over, its end, the delivery button's
  // click and the bonuses riding on the level's orders.
  virtual void CreateBonus(const BonusDescription& record, AnimationPtr icon,
                           GF::THolder<CZacaz> order) = 0;
  virtual void OnOrderServed(GF::THolder<CZacaz> order) = 0;
  // The delivery button was clicked.
  virtual void OnDelivery() = 0;
  // The next of the level's bonus entries, drawn at random or in turn as the level says;
  // null when the level has none.
  virtual const LevelBonusEntry* GetNextBonusEntry() = 0;
  // The bonuses riding on orders now; it reads 1 in the level's last 10 s, so that no new
  // bonus rides then.
  virtual int GetRidingBonuses() const = 0;
  // A bonus got on (1) or off (-1) an order: the count as read above changes by that much.
  virtual void CountRidingBonus(int change) = 0;
  // The stage's upgrade lets the level-final order carry the level's bonuses.
  virtual bool HasBonusUpgrade() const = 0;
};
