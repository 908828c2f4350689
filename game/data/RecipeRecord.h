#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataFileFormat.h"

// One step of a dish, or one own item of a catalogue object.
struct RecipeItem {
  std::wstring DisplayName;
  // Milliseconds the cook works at the device for this step; non-zero also makes the step
  // one done in its turn, 0 an item delivered in any order.
  std::int32_t WorkTime = 0;
  std::string ObjectName;  // catalogue key of the device, ingredient or dish

  bool operator==(const RecipeItem&) const = default;
};

// One dish of the restaurant.
struct RecipeRecord {
  std::wstring DisplayName;  // shown in the order bubble and the cook book
  std::string PictureName;
  std::wstring Text;  // the method, the body of a printed page
  std::int32_t Value1 = 0;
  std::int32_t Value2 = 0;
  std::int32_t Payment = 0;  // price; 0 = none (the order pays half its item count)
  std::string Name3;
  std::wstring NameText;  // under the picture, printed heading
  std::vector<std::int32_t> Numbers;
  std::string RecipeKey;  // key; the order records name their dish by it
  std::int32_t Value3 = 0;
  std::vector<RecipeItem> Items;  // the steps in order

  bool operator==(const RecipeRecord&) const = default;
};

template <typename IO, FieldsOf<RecipeItem> Item>
void Fields(IO& io, Item& item) {
  io(item.DisplayName);
  io(item.WorkTime);
  io(item.ObjectName);
}

template <typename IO, FieldsOf<RecipeRecord> Recipe>
void Fields(IO& io, Recipe& recipe) {
  io(recipe.DisplayName);
  io(recipe.PictureName);
  io(recipe.Text);
  io(recipe.Value1);
  io(recipe.Value2);
  io(recipe.Payment);
  io(recipe.Name3);
  io(recipe.NameText);
  io.List(recipe.Numbers);
  io(recipe.RecipeKey);
  io(recipe.Value3);
  io.List(recipe.Items);
}
