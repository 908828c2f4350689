/*
 * Writes the sample content: each kind's writer runs in turn, and WriteContentFile puts bytes
 * below the output folder after creating its folders.
 */
#include "tools/content/SampleContent.h"

#include <fstream>
#include <system_error>

#include "tools/content/SampleHelpers.h"
#include "tools/content/SampleParticles.h"

bool WriteContentFile(const std::filesystem::path& outDir,
                      const std::filesystem::path& relativePath,
                      const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path path = outDir / relativePath;
  std::error_code ec;
  // Errors go into ec instead of throwing; a missing folder makes the open fail, which the
  // returned stream state reports.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

bool WriteSampleContent(const std::filesystem::path& outDir) {
  bool ok = WriteSampleGameData(outDir);
  // The call comes before "&& ok", so every writer runs even after an earlier one fails.
  ok = WriteSampleLevelsData(outDir) && ok;
  ok = WriteSampleLibraryData(outDir) && ok;
  ok = WriteSampleParticles(outDir) && ok;
  return ok;
}
