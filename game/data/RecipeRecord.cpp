/*
 * Reads and writes a dish record and its steps in the data file's binary layout. Each reader takes
 * its fields in exactly the order its writer emits them: big-endian 32-bit integers between narrow
 * and wide strings, with the two lists framed by ReadList and WriteList. The fields carry no tags,
 * so moving a field on one side only shifts every later field of the stream.
 */
#include "game/data/RecipeRecord.h"

#include "game/data/DataFileFormat.h"

void ReadRecipeItem(GF::CStreamReader& in, RecipeItem& item) {
  item.DisplayName = in.WideString();
  item.WorkTime = in.Int32BE();
  item.ObjectName = in.String();
}

void WriteRecipeItem(GF::COutputStream& out, const RecipeItem& item) {
  GF::WriteWideString(out, item.DisplayName);
  GF::WriteInt32BE(out, item.WorkTime);
  GF::WriteString(out, item.ObjectName);
}

void ReadRecipeRecord(GF::CStreamReader& in, RecipeRecord& recipe) {
  recipe.DisplayName = in.WideString();
  recipe.PictureName = in.String();
  recipe.Text = in.WideString();
  recipe.Value1 = in.Int32BE();
  recipe.Value2 = in.Int32BE();
  recipe.Payment = in.Int32BE();
  recipe.Name3 = in.String();
  recipe.NameText = in.WideString();
  // The numbers list sits between NameText and RecipeKey in the stream, so it must be read here
  // and not next to Items; ReadList also gets the smallest byte size of one element.
  ReadList(in, recipe.Numbers, MinInt32Bytes, ReadInt32Item);
  recipe.RecipeKey = in.String();
  recipe.Value3 = in.Int32BE();
  ReadList(in, recipe.Items, MinRecipeItemBytes, ReadRecipeItem);
}

void WriteRecipeRecord(GF::COutputStream& out, const RecipeRecord& recipe) {
  GF::WriteWideString(out, recipe.DisplayName);
  GF::WriteString(out, recipe.PictureName);
  GF::WriteWideString(out, recipe.Text);
  GF::WriteInt32BE(out, recipe.Value1);
  GF::WriteInt32BE(out, recipe.Value2);
  GF::WriteInt32BE(out, recipe.Payment);
  GF::WriteString(out, recipe.Name3);
  GF::WriteWideString(out, recipe.NameText);
  WriteList(out, recipe.Numbers, GF::WriteInt32BE);
  GF::WriteString(out, recipe.RecipeKey);
  GF::WriteInt32BE(out, recipe.Value3);
  // The steps list comes last, after Value3, in both directions.
  WriteList(out, recipe.Items, WriteRecipeItem);
}
