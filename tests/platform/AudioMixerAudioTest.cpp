// The mixer on generated Ogg Vorbis tones, measured through its own mixed output (pulled
// with Mix, as the device callback would), plus the SDL dummy device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/AudioMixer.h"
#include "tests/platform/TestOgg.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kRate = AudioMixer::kSampleRate;

// Left channel of `frames` mixed frames.
std::vector<float> Pull(AudioMixer& mixer, int frames) {
  // Mix fills interleaved stereo, two floats per frame, so the left sample of frame i sits at
  // index 2 * i; only that channel is kept for the checks.
  std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
  mixer.Mix(stereo.data(), frames);
  std::vector<float> left(frames);
  for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
  return left;
}

// Largest absolute sample, or exactly 0 for silence or an empty vector, which is why the pause and
// stop checks can compare with 0.0f exactly.
float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

// Frequency in Hz from the rising zero crossings.
double Frequency(const std::vector<float>& s) {
  // Each period of a sine crosses from negative to non-negative once, so crossings over the span's
  // length in seconds (size / kRate) gives Hz: a 441 Hz tone over kRate / 2 frames gives about 220
  // crossings, and 220 * kRate / (kRate / 2) = 440. A crossing lost at either end is why every
  // check allows a few Hz.
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  return crossings * static_cast<double>(kRate) / static_cast<double>(s.size());
}

class AudioMixerAudioTest : public ::testing::Test {
 protected:
  // The mixer is built from Files(), whose loader captures this; disk is declared before mixer, so
  // it already exists when the mixer is constructed.
  AudioMixerAudioTest() : mixer(Files()) {}

  ResourceAccess Files() {
    ResourceAccess files;
    // Names match disk keys exactly; a missing name gives nullptr. A hit gives a malloc'ed copy,
    // which is why free below must be std::free.
    files.load = [this](const char* name, std::uint32_t* size) -> void* {
      auto it = disk.find(name);
      if (it == disk.end()) return nullptr;
      void* data = std::malloc(it->second.size());
      std::memcpy(data, it->second.data(), it->second.size());
      *size = static_cast<std::uint32_t>(it->second.size());
      return data;
    };
    files.free = std::free;
    return files;
  }

  EngineStream Load(const std::vector<unsigned char>& ogg) {
    // Loads from bytes in memory rather than by name, so these tests need nothing in disk.
    return mixer.StreamLoad(reinterpret_cast<const char*>(ogg.data()),
                            static_cast<std::uint32_t>(ogg.size()));
  }

  std::map<std::string, std::vector<unsigned char>> disk;
  AudioMixer mixer;
};

TEST_F(AudioMixerAudioTest, PlaysAToneAtItsVolumeAndFrequency) {
  const EngineStream tone = Load(pm::test::EncodeOggSine(441, 1.0f, 0.5f));
  ASSERT_NE(tone, 0u);
  const EngineChannel full = mixer.StreamPlay(tone, false, 100);
  ASSERT_NE(full, 0u);
  const auto loud = Pull(mixer, kRate / 2);
  EXPECT_NEAR(Peak(loud), 0.5f, 0.05f);
  EXPECT_NEAR(Frequency(loud), 441, 5);

  // Volume scales amplitude linearly: 0.5 * 40 / 100 = 0.2.
  mixer.ChannelSetVolume(full, 40);
  EXPECT_NEAR(Peak(Pull(mixer, kRate / 4)), 0.2f, 0.03f);
  mixer.ChannelSetVolume(full, 250);  // clamped to 100
  EXPECT_NEAR(Peak(Pull(mixer, kRate / 8)), 0.5f, 0.05f);
}

TEST_F(AudioMixerAudioTest, PitchTwoDoublesTheFrequencyAndHalvesTheLength) {
  const EngineStream tone = Load(pm::test::EncodeOggSine(441, 1.0f, 0.5f));
  const EngineChannel c = mixer.StreamPlay(tone, false, 100);
  // At pitch 2 the 1 s tone takes kRate / 2 output frames. Pulling kRate / 4 and then kRate / 4 +
  // 2048 goes past that, so the channel must have ended.
  mixer.ChannelSetPitch(c, 2.0f);
  EXPECT_NEAR(Frequency(Pull(mixer, kRate / 4)), 882, 8);
  Pull(mixer, kRate / 4 + 2048);  // just past half a second: the second is used up
  EXPECT_FALSE(mixer.ChannelIsPlaying(c));
}

TEST_F(AudioMixerAudioTest, ASoundEndsUnlessItLoops) {
  const EngineStream tone = Load(pm::test::EncodeOggSine(441, 0.1f, 0.5f));
  const EngineChannel once = mixer.StreamPlay(tone, false, 100);
  // Volume 50 halves the 0.5 amplitude, which is the 0.25 peak checked once the non-looping
  // channel has ended.
  const EngineChannel looping = mixer.StreamPlay(tone, true, 50);
  EXPECT_TRUE(mixer.ChannelIsPlaying(once));
  Pull(mixer, kRate);  // ten times its length
  EXPECT_FALSE(mixer.ChannelIsPlaying(once));
  EXPECT_TRUE(mixer.ChannelIsPlaying(looping));
  EXPECT_NEAR(Peak(Pull(mixer, kRate / 10)), 0.25f, 0.04f);
}

// Steps and fetches play all the time: a finished channel serves the next play, so playing
// a short sound again allocates nothing, however many times.
TEST_F(AudioMixerAudioTest, PlayingAShortSoundAgainAllocatesNothing) {
  const EngineStream tone = Load(pm::test::EncodeOggSine(441, 0.1f, 0.5f));
  std::vector<float> out(static_cast<std::size_t>(kRate) * 2);
  // Round 0 may allocate while setting up its first channel. Counting covers only StreamPlay, so
  // the mixing in between is not counted.
  for (int round = 0; round < 4; ++round) {
    pm::test::CountAllocations(true);
    const std::uint64_t before = pm::test::CountedAllocations();
    const EngineChannel c = mixer.StreamPlay(tone, false, 100);
    const std::uint64_t made = pm::test::CountedAllocations() - before;
    pm::test::CountAllocations(false);
    ASSERT_NE(c, 0u);
    if (round > 0) {
      EXPECT_EQ(made, 0u) << "play " << round;
    }
    // Half a second is five times the 0.1 s tone, so each channel has finished before the next
    // round plays again.
    mixer.Mix(out.data(), kRate / 2);
    EXPECT_FALSE(mixer.ChannelIsPlaying(c));
  }
}

TEST_F(AudioMixerAudioTest, LongMusicDecodesWhilePlayingAndLoops) {
  // Longer than what is decoded whole at load.
  const EngineStream music = Load(pm::test::EncodeOggSine(220, 12.0f, 0.4f, 22050, 2));
  ASSERT_NE(music, 0u);
  const EngineChannel c = mixer.StreamPlay(music, true, 100);
  const auto start = Pull(mixer, kRate);
  EXPECT_NEAR(Peak(start), 0.4f, 0.05f);
  EXPECT_NEAR(Frequency(start), 220, 4);
  // After the first second this reaches 13 s in all, past the 12 s end, so the channel only keeps
  // playing if it wrapped to the start.
  Pull(mixer, 12 * kRate);
  EXPECT_TRUE(mixer.ChannelIsPlaying(c));
  EXPECT_NEAR(Frequency(Pull(mixer, kRate)), 220, 4);  // around the loop point and on
}

TEST_F(AudioMixerAudioTest, PauseResumeAndStop) {
  const EngineStream tone = Load(pm::test::EncodeOggSine(441, 1.0f, 0.5f));
  const EngineChannel c = mixer.StreamPlay(tone, false, 100);
  Pull(mixer, 1000);
  mixer.ChannelPause(c);
  // While paused the channel adds nothing at all, not even a faded tail.
  EXPECT_EQ(Peak(Pull(mixer, kRate)), 0.0f);
  EXPECT_TRUE(mixer.ChannelIsPlaying(c));  // a paused channel counts as playing
  mixer.ChannelResume(c);
  EXPECT_GT(Peak(Pull(mixer, 2000)), 0.4f);
  mixer.ChannelStop(c);
  EXPECT_FALSE(mixer.ChannelIsPlaying(c));
  EXPECT_EQ(Peak(Pull(mixer, 2000)), 0.0f);

  // Both channels loop, so only ChannelStopAll can end them here.
  const EngineChannel a = mixer.StreamPlay(tone, true, 100);
  const EngineChannel b = mixer.StreamPlay(tone, true, 100);
  mixer.ChannelStopAll();
  EXPECT_FALSE(mixer.ChannelIsPlaying(a));
  EXPECT_FALSE(mixer.ChannelIsPlaying(b));
  EXPECT_EQ(Peak(Pull(mixer, 2000)), 0.0f);
}

TEST_F(AudioMixerAudioTest, StaleAndZeroHandlesDoNothing) {
  const EngineStream tone = Load(pm::test::EncodeOggSine(441, 1.0f, 0.5f));
  const EngineChannel old = mixer.StreamPlay(tone, false, 100);
  mixer.ChannelStop(old);
  const EngineChannel fresh = mixer.StreamPlay(tone, false, 100);
  EXPECT_NE(fresh, old);  // never reused
  // Neither the stopped handle nor 0 may reach the fresh channel: it must keep full volume and
  // pitch 1, as the peak and frequency checks below show.
  for (EngineChannel h : {old, EngineChannel{0}}) {
    mixer.ChannelSetVolume(h, 0);
    mixer.ChannelSetPitch(h, 3.0f);
    mixer.ChannelPause(h);
    mixer.ChannelStop(h);
    EXPECT_FALSE(mixer.ChannelIsPlaying(h));
  }
  EXPECT_TRUE(mixer.ChannelIsPlaying(fresh));
  const auto s = Pull(mixer, kRate / 4);
  EXPECT_NEAR(Peak(s), 0.5f, 0.05f);
  EXPECT_NEAR(Frequency(s), 441, 8);

  EXPECT_EQ(mixer.StreamPlay(0, false, 100), 0u);
  mixer.StreamFree(tone);  // stops its channels
  EXPECT_FALSE(mixer.ChannelIsPlaying(fresh));
  // A freed stream refuses to play, and freeing it again or freeing 0 is harmless.
  EXPECT_EQ(mixer.StreamPlay(tone, false, 100), 0u);
  mixer.StreamFree(tone);
  mixer.StreamFree(0);
}

TEST_F(AudioMixerAudioTest, LoadsByNameWithOrWithoutExtensionAndRefusesOtherData) {
  // Stored under a name without an extension, beside the same bytes under a name with .ogg.
  disk["Sound\\12"] = pm::test::EncodeOggSine(441, 0.2f, 0.5f);
  disk["Sound\\click.ogg"] = disk["Sound\\12"];
  // 500 bytes that are not Ogg, which the load must refuse even though the loader finds the file.
  disk["Sound\\noise.ogg"] = std::vector<unsigned char>(500, 'x');
  EXPECT_NE(mixer.StreamLoad("Sound\\12"), 0u);
  EXPECT_NE(mixer.StreamLoad("Sound\\click.ogg"), 0u);
  EXPECT_EQ(mixer.StreamLoad("Sound\\noise.ogg"), 0u);
  EXPECT_EQ(mixer.StreamLoad("Sound\\missing.ogg"), 0u);
  // Only the first 60 bytes of a valid file, which must fail to load rather than give a stream.
  const std::vector<unsigned char> truncated(disk["Sound\\12"].begin(),
                                             disk["Sound\\12"].begin() + 60);
  EXPECT_EQ(Load(truncated), 0u);
}

TEST_F(AudioMixerAudioTest, OpensTheDummyDevice) {
  // The test stops here if no device opens, since the rest depends on one.
  ASSERT_TRUE(mixer.OpenDevice());
  EXPECT_TRUE(mixer.HasDevice());
  const EngineStream tone = Load(pm::test::EncodeOggSine(441, 0.05f, 0.5f));
  // A looping tone stays playing however much the open device mixes before the check.
  const EngineChannel c = mixer.StreamPlay(tone, true, 100);
  EXPECT_TRUE(mixer.ChannelIsPlaying(c));
  mixer.CloseDevice();
  EXPECT_FALSE(mixer.HasDevice());
}

}  // namespace
