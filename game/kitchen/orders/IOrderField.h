#pragma once

#include <string>

#include "framework/core/IAnimation.h"
#include "framework/core/THolder.h"
#include "game/actions/CActionWorker.h"
#include "game/actions/CDeliveryButton.h"
#include "game/actions/CFlyObject.h"
#include "game/actions/CFlyObjectWorker.h"
#include "game/data/BonusDescription.h"
#include "game/data/LevelDescription.h"
#include "game/data/RecipeRecord.h"
#include "game/kitchen/cook/CCookObject.h"
#include "game/kitchen/cook/ICookField.h"

class CReceptPanel;
class CZacaz;

// The level as its orders see it. The level fields implement it.
class IOrderField : public ICookField {
 public:
  using AnimationPtr = GF::IAnimation::AnimationPtr;

  // What an order uses: the score its payment goes to, the bonuses it hands over, its end,
  // the field's action chains and delivery button, and the bonus bookkeeping of the level.
  virtual void AddScore(float points) = 0;
  virtual void CreateBonus(const BonusDescription& record, AnimationPtr icon,
                           GF::THolder<CZacaz> order) = 0;
  virtual void OnOrderServed(GF::THolder<CZacaz> order) = 0;
  // The delivery button was clicked.
  virtual void OnDelivery() = 0;
  virtual CActionWorker& GetActionWorker() = 0;
  virtual GF::THolder<CDeliveryButton> GetDeliveryButton() const = 0;
  // The next of the level's bonus entries, drawn at random or in turn as the level says;
  // null when the level has none.
  virtual const LevelBonusEntry* GetNextBonusEntry() = 0;
  // The bonuses riding on orders now.
  virtual int& BonusCounter() = 0;
  // Set when the level-final order carries the level's bonuses.
  virtual bool& UpgradeFlag() = 0;

  // What the order panel and the actions that fill and serve an order use besides: the
  // flights, the plate, the placed objects and the queue.
  virtual void OnOrderExpired(RecipeRecord recipe) = 0;
  virtual CFlyObjectWorker& GetFlyWorker() = 0;
  virtual AnimationPtr GetPlate() const = 0;
  // Queues the order record with that id; false when there is none.
  virtual bool AddOrder(int id) = 0;
  virtual CReceptPanel* GetReceptPanel() = 0;
  // The placed device or ingredient source of that catalogue key; only a shown and active
  // one with availableOnly.
  virtual GF::THolder<CCookObject> FindObject(const std::string& key, bool availableOnly) = 0;
  // A fetched ingredient source, hidden for a while.
  virtual void AddDelayedObject(GF::THolder<CCookObject> object) = 0;
  // The landed handler of an ingredient's flight.
  virtual void OnIngredientLanded(GF::THolder<CFlyObject> flight) = 0;
};
