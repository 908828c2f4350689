/*
 * Exercises CheckSystem against scripted OS state: a DirectX version value in the registry, the
 * desktop colour depth, the OS major version and a video memory size found through the video
 * device map. The fixture records every message box as "caption: text", so a failing check is
 * matched by its exact wording. TearDown resets each hook and scripted value so nothing carries
 * into the next test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/engine/app/ProgramEntry.h"
#include "platform/OsServices.h"

namespace {

using Words = std::vector<std::string>;

// Scripted registry values, colour depth and system version; the message boxes are recorded.
class CheckSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    // The responder answers true to every box, and each box is kept so tests can compare
    // m_messages against the joined caption and text.
    Os::SetMessageBoxResponder(
        [this](const std::string& text, const std::string& caption, Os::MessageBoxButtons) {
          m_messages.push_back(caption + ": " + text);
          return true;
        });
  }
  void TearDown() override {
    Os::SetMessageBoxResponder(nullptr);
    Os::ClearRegistryValues();
    Os::SetDesktopColourDepthOverride(0);
    Os::SetOsMajorVersionOverride(0);
  }

  static void SetDirectX(std::vector<std::uint8_t> value) {
    Os::SetRegistryValue("SOFTWARE\\Microsoft\\DirectX", "InstalledVersion", std::move(value));
  }
  static void SetVideoMemory(std::uint32_t bytes) {
    const std::string path = "\\Registry\\Machine\\System\\Video\\Card0";
    Os::SetRegistryValue("HARDWARE\\DEVICEMAP\\VIDEO", "\\Device\\Video0",
                         std::vector<std::uint8_t>(path.begin(), path.end()));
    Os::SetRegistryValue(
        "System\\Video\\Card0", "HardwareInformation.MemorySize",
        {static_cast<std::uint8_t>(bytes), static_cast<std::uint8_t>(bytes >> 8),
         static_cast<std::uint8_t>(bytes >> 16), static_cast<std::uint8_t>(bytes >> 24)});
  }

  Words m_messages;
};

TEST_F(CheckSystemTest, ThisSystemPasses) {
  EXPECT_TRUE(GF::HGENS::CheckSystem());
  EXPECT_EQ(m_messages, Words{});
}

TEST_F(CheckSystemTest, TheDirectXVersionByteDecides) {
  const std::string message = "Sizzlewick: Panmaster: DirectX 8 or later is required";
  struct Case {
    std::vector<std::uint8_t> value;
    bool passes;
  };
  // Only the fourth byte varies: 7, 1 and 0x80 fail, 8 and 0 pass, and a value of only three bytes
  // passes as well.
  const Case cases[] = {
      {{4, 0, 9, 7}, false}, {{4, 0, 9, 1}, false}, {{4, 0, 9, 0x80}, false},
      {{4, 0, 9, 8}, true},  {{4, 0, 9, 0}, true},  {{4, 0, 1}, true},  // short value
  };
  for (const Case& c : cases) {
    m_messages.clear();
    SetDirectX(c.value);
    // The streamed byte names the failing case; for the short value it is the third byte.
    EXPECT_EQ(GF::HGENS::CheckSystem(), c.passes) << int(c.value.back());
    EXPECT_EQ(m_messages, c.passes ? Words{} : Words{message}) << int(c.value.back());
  }
}

TEST_F(CheckSystemTest, OnlySixteenAndThirtyTwoBitDesktopsPass) {
  for (int depth : {8, 15, 16, 24, 32}) {
    m_messages.clear();
    Os::SetDesktopColourDepthOverride(depth);
    const bool passes = depth == 16 || depth == 32;
    EXPECT_EQ(GF::HGENS::CheckSystem(), passes) << depth;
    EXPECT_EQ(m_messages, passes ? Words{}
                                 : Words{"Sizzlewick: Panmaster: Please change color depth to "
                                         "16 or 32 bit"})
        << depth;
  }
}

TEST_F(CheckSystemTest, VideoMemoryIsReadOnOldSystemsOnly) {
  SetVideoMemory(0x400000);
  EXPECT_TRUE(GF::HGENS::CheckSystem());  // a modern system never reads it

  // Only with the major version set to 5 is the 4 MB size read and rejected; 8 MB then passes, and
  // so does an empty registry.
  Os::SetOsMajorVersionOverride(5);
  EXPECT_FALSE(GF::HGENS::CheckSystem());
  EXPECT_EQ(m_messages, Words{"Sizzlewick: Panmaster: Not enough video memory to start game."});

  SetVideoMemory(0x800000);
  EXPECT_TRUE(GF::HGENS::GetVideoMemorySize());
  Os::ClearRegistryValues();
  EXPECT_TRUE(GF::HGENS::GetVideoMemorySize());  // nothing to read passes
}

}  // namespace
