#pragma once

#include <string>

#include "framework/core/THolder.h"
#include "game/actions/CActionWorker.h"
#include "game/actions/CFlyObject.h"
#include "game/kitchen/cook/CCookObject.h"
#include "game/kitchen/orders/IPlateField.h"

// The level as the fetch of an ingredient or a device's work sees it: the points of a click
// series, the chains a device's work runs beside, the placed objects and the ingredient's
// flight. The level fields implement it.
class IFetchField : public virtual IPlateField {
 public:
  virtual void AddScore(float points) = 0;
  virtual CActionWorker& GetActionWorker() = 0;
  // The placed device or ingredient source of that catalogue key; only a shown and active
  // one with availableOnly.
  virtual GF::THolder<CCookObject> FindObject(const std::string& key, bool availableOnly) = 0;
  // A fetched ingredient source, hidden for a while.
  virtual void AddDelayedObject(GF::THolder<CCookObject> object) = 0;
  // The landed handler of an ingredient's flight.
  virtual void OnIngredientLanded(GF::THolder<CFlyObject> flight) = 0;
};
