#pragma once

#include "framework/core/THolder.h"
#include "game/actions/CDeliveryButton.h"
#include "game/data/RecipeRecord.h"
#include "game/kitchen/orders/IPlateField.h"

class CReceptPanel;

// The level as the order panel and the serving of a dish see it: the delivery button, the
// queue the special orders bring their next order to, and a customer who gave up. The level
// fields implement it.
class IServeField : public virtual IPlateField {
 public:
  virtual GF::THolder<CDeliveryButton> GetDeliveryButton() const = 0;
  // Queues the order record with that id; false when there is none.
  virtual bool AddOrder(int id) = 0;
  virtual CReceptPanel* GetReceptPanel() = 0;
  virtual void OnOrderExpired(RecipeRecord recipe) = 0;
};
