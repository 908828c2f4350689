#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/SampleArt.h"

// The sample resources, one kind per function, each writing below outDir in the folders the
// engine looks in; the writers' shared pieces are in SampleHelpers.h. A texture's number is
// its place in SampleTextures().

// The menu's textures, drawn from tools/content/art.
const std::vector<ArtSheet>& SampleTextures();
const std::vector<std::string>& SampleSoundNames();

// The part of the script with the menu screen's layout and controls ("Menus").
std::string MakeMenuResourceScript();
bool WriteSampleResourceScript(const std::filesystem::path& outDir);
// "Binary/textdata.txt": UTF-16LE behind a byte-order mark, key and text lines in pairs.
std::vector<std::uint8_t> MakeSampleTextTable();
bool WriteSampleTextTable(const std::filesystem::path& outDir);
// "Texture/<n>.png", or "Texture/<n>.jp2" and "Texture/m_<n>.gif".
bool WriteSampleTextures(const std::filesystem::path& outDir);
// The TrueType font the sample font and the contact sheet's labels are drawn from.
const char* SampleFontFile();
// "Font/0.fnt" and its page "Font/0/0_000.png", rasterised from DejaVu Sans in white,
// "Font/1.fnt" with "Font/1/1_000.png", the same glyphs in dark ink, and "Font/2.fnt" with
// its pages, the count-down's big bold letters, yellow in a dark outline.
bool WriteSampleFont(const std::filesystem::path& outDir);
// "Sound/<name>.ogg" and the same as "Sound/<n>", generated tones in Ogg Vorbis.
bool WriteSampleSounds(const std::filesystem::path& outDir);
// "icon.png": the window's icon, 32 x 32, drawn from "icon.svg".
const ArtSheet& SampleIconArt();
bool WriteSampleIcon(const std::filesystem::path& outDir);
// Every kind above.
bool WriteSampleResources(const std::filesystem::path& outDir);

// Packs the content folders below contentDir (every file except the bytecode the program
// writes itself) into the zip archive packPath, and takes away the bytecode that a program
// beside the archive compiled from the script of an earlier pack.
bool WriteResourcePack(const std::filesystem::path& contentDir,
                       const std::filesystem::path& packPath);
