#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// What the sample's writers share: writing a file of the content, the text table's keys, the
// script's numbering and its marks, and the PNG and Ogg Vorbis encoders. The script, the text
// table, the textures and the sounds agree through the lists of SampleResources.h: a text
// info's text index is the place of its key in SampleTexts().

// Writes bytes to outDir / relativePath, creating its folders.
bool WriteContentFile(const std::filesystem::path& outDir,
                      const std::filesystem::path& relativePath,
                      const std::vector<std::uint8_t>& bytes);

struct SampleText {
  std::string key;
  std::u16string text;
};
const std::vector<SampleText>& SampleTexts();
// The text-table index of key: its place in SampleTexts().
int SampleTextIndex(const std::string& key);

// "Animation/effects.as" (and no stale "Animation/effects.bs"): a part reads it to number
// what it adds.
std::string MakeResourceScript();
// How often a call ("r.AddTexture(") occurs in a script: the number the next one gets.
int CountScriptCalls(const std::string& script, const std::string& call);
// Replaces every "{name}" in text by value.
void FillScriptNumber(std::string& text, const std::string& name, int value);
// Puts a button's face at "{button_face}" in the script part: the animation named by the
// script expression `name`, its looks "_up" (also "all" and "_leave"), "_over", "_down" and
// "_disabled", 100 ms each, drawn by the sprites "{<faces>_up}" to "{<faces>_disabled}" on
// `layer`. The lines after the mark add the button's other objects.
void FillButtonFace(std::string& part, const std::string& name, const std::string& faces,
                    int layer);

// A text info of a script part: its name, font (0 light, 1 dark ink), flags (0x40 centred
// vertically; alignment 0 left, 1 centred, 2 right) and the key of its text.
struct SampleTextInfo {
  const char* name;
  int font;
  int flags;
  const char* key;
};
// Puts the infos' "r.AddTextInfo" calls, numbered from `first`, at "{textinfos}" in the
// script part and their numbers at each "{t:<name>}".
void FillTextInfos(std::string& part, int first, std::span<const SampleTextInfo> infos);

// A sine sweep in Ogg Vorbis: a short attack and an exponential decay.
std::vector<std::uint8_t> EncodeSampleTone(double startHz, double endHz, double seconds);
// A tune in Ogg Vorbis: the notes one after the other, each plucked (a short attack) and
// fading at `decay` per second.
std::vector<std::uint8_t> EncodeSampleTune(const std::vector<double>& notesHz, double noteSeconds,
                                           double decay);
// A PNG of 0xAARRGGBB pixels, rows from the top.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint32_t>& argb);
