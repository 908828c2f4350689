#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/OsServices.h"
#include "tests/platform/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes a zip archive of the given entries; with a password every entry is encrypted with
// the given method.
void WriteZip(const std::filesystem::path& path, const std::map<std::string, std::string>& files,
              const char* password = nullptr, zip_uint16_t method = ZIP_EM_AES_256) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, data] : files) {
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    if (password) {
      ASSERT_EQ(
          zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), method, password), 0);
    }
  }
  ASSERT_EQ(zip_close(archive), 0);
}

class EnginePackTest : public pm::test::EngineFixture {
 protected:
  std::string Load(const char* name, bool* found = nullptr) {
    std::uint32_t size = 12345;
    void* data = engine->ResourceLoad(name, &size);
    if (found) *found = data != nullptr;
    if (!data) {
      EXPECT_EQ(size, 0u);
      return "<null>";
    }
    std::string text(static_cast<const char*>(data), size);
    engine->ResourceFree(data);
    return text;
  }

  const std::filesystem::path dir = pm::test::MakeTempDir("pack");
};

TEST_F(EnginePackTest, NamesMatchWindowsStyleWithoutRegardToCase) {
  WriteZip(dir / "resource.dat", {{"dir/file.txt", "hello"},
                                  {"Binary/Empty.bin", ""},
                                  {"Particle/3.PSI", "psi"},
                                  {"folder/", ""}});
  ASSERT_TRUE(engine->AttachPack((dir / "resource.dat").c_str()));
  EXPECT_EQ(Load("Dir\\File.TXT"), "hello");
  EXPECT_EQ(Load("dir/file.txt"), "hello");
  EXPECT_EQ(Load("particle\\3.psi"), "psi");
  // An empty file is refused with a line, as every reader would refuse it.
  log.clear();
  EXPECT_EQ(Load("BINARY\\EMPTY.BIN"), "<null>");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Can't read \"BINARY\\EMPTY.BIN\""), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("the file is empty"), std::string::npos) << log[0];
  EXPECT_EQ(Load("Dir\\Missing.txt"), "<null>");
  // What holds a name is there whether it reads or not.
  EXPECT_TRUE(engine->ResourceExists("BINARY\\EMPTY.BIN"));
  EXPECT_TRUE(engine->ResourceExists("Dir\\File.TXT"));
  EXPECT_FALSE(engine->ResourceExists("Dir\\Missing.txt"));
  EXPECT_FALSE(engine->ResourceExists(""));
  EXPECT_EQ(Load("folder"), "<null>");
  EXPECT_EQ(Load(""), "<null>");
  EXPECT_EQ(engine->ResourceLoad(nullptr), nullptr);
  // The size may be left out.
  void* data = engine->ResourceLoad("Dir\\File.TXT");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::memcmp(data, "hello", 6), 0) << "a zero byte follows the data";
  engine->ResourceFree(data);
}

TEST_F(EnginePackTest, PasswordProtectedPacksNeedTheirPassword) {
  const std::pair<zip_uint16_t, const char*> methods[] = {{ZIP_EM_AES_256, "aes"},
                                                          {ZIP_EM_TRAD_PKWARE, "pkware"}};
  for (const auto& [method, name] : methods) {
    SCOPED_TRACE(name);
    const auto path = dir / "resource.dat";  // each attach replaces the one before
    WriteZip(path, {{"dir/file.txt", std::string(5000, 'p')}}, "secret", method);
    ASSERT_TRUE(engine->AttachPack(path.c_str(), "secret"));
    EXPECT_EQ(Load("Dir\\File.TXT"), std::string(5000, 'p'));
    ASSERT_TRUE(engine->AttachPack(path.c_str(), "wrong"));  // replaces the first
    log.clear();
    EXPECT_EQ(Load("Dir\\File.TXT"), "<null>");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Can't read \"Dir\\File.TXT\""), std::string::npos) << log[0];
    ASSERT_TRUE(engine->AttachPack(path.c_str()));
    EXPECT_EQ(Load("Dir\\File.TXT"), "<null>");
  }
}

TEST_F(EnginePackTest, TheNewestPackIsSearchedFirst) {
  WriteZip(dir / "old.dat", {{"a.txt", "old"}, {"b.txt", "only old"}});
  WriteZip(dir / "new.dat", {{"A.TXT", "new"}});
  ASSERT_TRUE(engine->AttachPack((dir / "old.dat").c_str()));
  ASSERT_TRUE(engine->AttachPack((dir / "new.dat").c_str()));
  EXPECT_EQ(Load("a.txt"), "new");
  EXPECT_EQ(Load("b.txt"), "only old");
  ASSERT_TRUE(engine->AttachPack((dir / "old.dat").c_str()));  // again: now the newest
  EXPECT_EQ(Load("a.txt"), "old");
}

// The engine's error text says what is wrong: "missing" only for a pack that is not there.
TEST_F(EnginePackTest, MissingOrBrokenPacksAreRefusedAndSaidToBeSo) {
  std::ofstream(dir / "broken.dat") << "not a zip archive";
  WriteZip(dir / "whole.dat", {{"a.txt", "a"}});
  std::vector<char> whole(std::filesystem::file_size(dir / "whole.dat"));
  std::ifstream(dir / "whole.dat", std::ios::binary).read(whole.data(), whole.size());
  whole[whole.size() - 6] ^= 0x40;  // the central directory's place, in its end record
  std::ofstream(dir / "lost.dat", std::ios::binary).write(whole.data(), whole.size());
  std::filesystem::create_directory(dir / "folder.dat");
  const std::pair<const char*, const char*> cases[] = {
      {"missing.dat", "\" is missing"},
      {"broken.dat", "\" is damaged (Not a zip archive)"},
      {"lost.dat", "\" is damaged (Zip archive inconsistent)"},
      {"folder.dat", "\" cannot be read ("},
  };
  for (const auto& [name, told] : cases) {
    SCOPED_TRACE(name);
    const std::string path = (dir / name).string();
    EXPECT_FALSE(engine->AttachPack(path.c_str()));
    const std::string said = engine->GetErrorMessage();
    EXPECT_TRUE(said.starts_with("The pack \"" + path + told)) << said;
  }
  EXPECT_FALSE(engine->AttachPack(nullptr));
  EXPECT_EQ(log.size(), std::size(cases));
}

TEST_F(EnginePackTest, AnEntryClaimingMoreThanItHoldsIsRefused) {
  // A damaged header claims nearly 4 GB for a few bytes of data: the read fails without
  // taking the claimed memory (the fuzz target's malloc limit watches that part).
  std::ifstream in(PANMASTER_SOURCE_DIR "/fuzz/regressions/Pack/claims-gigabytes.zip",
                   std::ios::binary);
  ASSERT_TRUE(in);
  std::ofstream(dir / "claims.dat", std::ios::binary) << in.rdbuf();
  ASSERT_TRUE(engine->AttachPack((dir / "claims.dat").c_str()));
  EXPECT_EQ(Load("Animation\\effects.as"), "<null>");
  EXPECT_EQ(log.size(), 1u);
}

// One entry, packed or stored; its bytes as they lie in the file and where its data starts.
std::pair<std::string, std::size_t> OneEntryZip(const std::filesystem::path& path,
                                                const std::string& data, zip_int32_t method) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
  const zip_int64_t index = zip_file_add(archive, "dir/file.txt", source, ZIP_FL_ENC_UTF_8);
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0);
  zip_close(archive);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto word = [&bytes](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  return {bytes, 30 + word(26) + word(28)};  // the local header, its name and its extra field
}

// An entry whose bytes do not match its checksum is said to be damaged, not missing: a byte
// flipped in a stored entry, or a packed entry that unpacks past the size its headers claim
// (the library's own check at the stream's end never comes).
TEST_F(EnginePackTest, AnEntryFailingItsChecksumIsSaidToBeDamaged) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += static_cast<char>('a' + i * 7 % 26);
  const auto path = dir / "resource.dat";
  const struct {
    const char* name;
    zip_int32_t method;
    void (*damage)(std::string& bytes, std::size_t data);
  } cases[] = {
      {"a stored byte flipped", ZIP_CM_STORE,
       [](std::string& bytes, std::size_t data) { bytes[data + 100] ^= 0x20; }},
      {"a packed entry claiming fewer bytes", ZIP_CM_DEFLATE,
       [](std::string& bytes, std::size_t) {
         bytes[22] = static_cast<char>(bytes[22] - 1);  // the local header's size
         const std::size_t central = bytes.rfind("PK\x01\x02");
         bytes[central + 24] = static_cast<char>(bytes[central + 24] - 1);
       }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    auto [bytes, data] = OneEntryZip(path, text, test.method);
    ASSERT_TRUE(engine->AttachPack(path.c_str()));
    EXPECT_EQ(Load("Dir\\File.TXT"), text);
    test.damage(bytes, data);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_TRUE(engine->AttachPack(path.c_str()));
    log.clear();
    EXPECT_EQ(Load("Dir\\File.TXT"), "<null>");
    EXPECT_EQ(log, std::vector<std::string>{"Can't read \"Dir\\File.TXT\" from \"" + path.string() +
                                            "\": its bytes fail their checksum"});
  }
}

TEST_F(EnginePackTest, FilesOnDiskUnderTheProgramFolderAreTheFallback) {
  // The program's folder is the test binary's; a folder of a unique name keeps tests apart.
  const std::string unique =
      "pack-fallback-" + dir.filename().string() + "-" + std::to_string(getpid());
  const std::filesystem::path root = Os::GetProgramDirectory() + unique;
  std::filesystem::create_directories(root / "Sub");
  std::ofstream(root / "Sub" / "Data.TXT") << "on disk";
  std::ofstream(root / "Sub" / "empty.bin");
  WriteZip(dir / "resource.dat",
           {{unique + "/sub/packed.txt", "in pack"}, {unique + "/sub/data.txt", "pack wins"}});

  EXPECT_EQ(Load((unique + "\\SUB\\data.txt").c_str()), "on disk");
  log.clear();
  EXPECT_EQ(Load((unique + "\\sub\\EMPTY.BIN").c_str()), "<null>");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("empty.bin\": the file is empty"), std::string::npos) << log[0];
  EXPECT_EQ(Load((unique + "\\Sub\\none.txt").c_str()), "<null>");
  EXPECT_TRUE(engine->ResourceExists((unique + "\\sub\\EMPTY.BIN").c_str()));
  EXPECT_FALSE(engine->ResourceExists((unique + "\\Sub\\none.txt").c_str()));
  EXPECT_EQ(Load((unique + "\\Sub").c_str()), "<null>") << "a folder is not a file";
  const std::string absolute = (root / "sub" / "data.txt").string();
  EXPECT_EQ(Load(absolute.c_str()), "on disk");

  ASSERT_TRUE(engine->AttachPack((dir / "resource.dat").c_str()));
  EXPECT_EQ(Load((unique + "\\Sub\\Data.TXT").c_str()), "pack wins");
  EXPECT_EQ(Load((unique + "\\Sub\\Packed.txt").c_str()), "in pack");
  std::filesystem::remove_all(root);
}

}  // namespace
