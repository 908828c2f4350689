/*
 * Looks up an entry's 1-based layout value; for example, index 2 over {5.0, -1.0} finds -1.0 and
 * gives none.
 */
#include "game/data/CookBookGroup.h"

std::optional<float> CookBookEntry::LayoutValue(const std::vector<float>& layoutValues) const {
  if (LayoutIndex < 1 || static_cast<std::size_t>(LayoutIndex) > layoutValues.size()) return {};
  const float value = layoutValues[static_cast<std::size_t>(LayoutIndex) - 1];
  if (value == -1.0f) return {};
  return value;
}
