#include "game/data/CookBookGroup.h"

#include "game/data/DataFileFormat.h"

namespace {
constexpr std::size_t MinEntryBytes = 35;
}  // namespace

std::optional<float> CookBookEntry::LayoutValue(const std::vector<float>& layoutValues) const {
  if (LayoutIndex < 1 || static_cast<std::size_t>(LayoutIndex) > layoutValues.size()) return {};
  const float value = layoutValues[static_cast<std::size_t>(LayoutIndex) - 1];
  if (value == -1.0f) return {};
  return value;
}

void ReadCookBookEntry(GF::CStreamReader& in, CookBookEntry& e) {
  e.NewSpreadAfter = in.Bool();
  e.VerticalAlignment = in.Int32BE();
  e.NoAdvance = in.Bool();
  e.InFlow = in.Bool();
  e.VerticalGap = in.Float();
  e.LayoutScale = in.Float();
  e.LayoutIndex = in.Int32BE();
  e.MaximumWidth = in.Float();
  e.Text = in.WideString();
  e.PageBreakAfter = in.Bool();
  e.FitToHeight = in.Bool();
  e.LayoutMode = in.Int32BE();
  e.Name = in.String();
  e.BasePosition = in.Float();
}

void WriteCookBookEntry(GF::COutputStream& out, const CookBookEntry& e) {
  GF::WriteBool(out, e.NewSpreadAfter);
  GF::WriteInt32BE(out, e.VerticalAlignment);
  GF::WriteBool(out, e.NoAdvance);
  GF::WriteBool(out, e.InFlow);
  GF::WriteFloat(out, e.VerticalGap);
  GF::WriteFloat(out, e.LayoutScale);
  GF::WriteInt32BE(out, e.LayoutIndex);
  GF::WriteFloat(out, e.MaximumWidth);
  GF::WriteWideString(out, e.Text);
  GF::WriteBool(out, e.PageBreakAfter);
  GF::WriteBool(out, e.FitToHeight);
  GF::WriteInt32BE(out, e.LayoutMode);
  GF::WriteString(out, e.Name);
  GF::WriteFloat(out, e.BasePosition);
}

void ReadCookBookGroup(GF::CStreamReader& in, CookBookGroup& group) {
  group.IsRecipe = in.Bool();
  group.AlwaysAvailable = in.Bool();
  group.SectionStart = in.Bool();
  ReadList(in, group.Entries, MinEntryBytes, ReadCookBookEntry);
  group.Name = in.String();
}

void WriteCookBookGroup(GF::COutputStream& out, const CookBookGroup& group) {
  GF::WriteBool(out, group.IsRecipe);
  GF::WriteBool(out, group.AlwaysAvailable);
  GF::WriteBool(out, group.SectionStart);
  WriteList(out, group.Entries, WriteCookBookEntry);
  GF::WriteString(out, group.Name);
}
