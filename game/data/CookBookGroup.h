#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DataFileFormat.h"

// One page entry of a cook-book group; the cook-book screen lays its pages out from these.
struct CookBookEntry {
  bool NewSpreadAfter = false;  // the next entry starts a left-hand page
  std::int32_t VerticalAlignment = 0;
  bool NoAdvance = false;
  bool InFlow = false;
  float VerticalGap = 0.0f;
  float LayoutScale = 0.0f;      // scale for the layout value
  std::int32_t LayoutIndex = 0;  // 1-based into the layout values; 0 = none
  float MaximumWidth = 0.0f;
  std::wstring Text;
  bool PageBreakAfter = false;
  bool FitToHeight = false;
  std::int32_t LayoutMode = 0;
  std::string Name;
  float BasePosition = 0.0f;

  bool operator==(const CookBookEntry&) const = default;

  // The other fields as the page layout reads them, in file order.
  float HorizontalOffset() const { return LayoutScale; }
  std::int32_t Column() const { return LayoutIndex; }
  std::int32_t HorizontalAlignment() const { return LayoutMode; }
  const std::string& ObjectName() const { return Name; }
  float Height() const { return BasePosition; }

  // The entry's layout value, or none for an index of 0 or outside the values, and for a
  // value of -1.0.
  std::optional<float> LayoutValue(const std::vector<float>& layoutValues) const;
};

// One group (tab) of the cook book.
struct CookBookGroup {
  bool IsRecipe = false;         // followed by its stand-in entry
  bool AlwaysAvailable = false;  // else shown once its name is unlocked
  bool SectionStart = false;
  std::vector<CookBookEntry> Entries;
  std::string Name;  // looked up in the player's profile and in the recipe table

  bool operator==(const CookBookGroup&) const = default;
};

template <typename IO, FieldsOf<CookBookEntry> Entry>
void Fields(IO& io, Entry& e) {
  io(e.NewSpreadAfter);
  io(e.VerticalAlignment);
  io(e.NoAdvance);
  io(e.InFlow);
  io(e.VerticalGap);
  io(e.LayoutScale);
  io(e.LayoutIndex);
  io(e.MaximumWidth);
  io(e.Text);
  io(e.PageBreakAfter);
  io(e.FitToHeight);
  io(e.LayoutMode);
  io(e.Name);
  io(e.BasePosition);
}

template <typename IO, FieldsOf<CookBookGroup> Group>
void Fields(IO& io, Group& group) {
  io(group.IsRecipe);
  io(group.AlwaysAvailable);
  io(group.SectionStart);
  io.List(group.Entries);
  io(group.Name);
}
