/*
 * Plays Ogg Vorbis sounds by mixing them into interleaved float frames, which an SDL audio
 * callback pulls from MixLocked. Loading copies a file's bytes and decodes sounds of up to
 * kWholeDecodeSeconds completely. Longer sounds keep their bytes, and each voice decodes them in
 * chunks as it plays. Each voice resamples linearly by its pitch and its sound's rate. The mutex
 * is held whenever voices are touched, because the callback runs on SDL's audio thread. Finished
 * voices are emptied under the lock and recycled through a spare list.
 */
#include "platform/AudioMixer.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Sounds up to this long are decoded whole when loaded; longer ones decode while playing.
constexpr double kWholeDecodeSeconds = 10.0;
// Frames decoded per read, both when decoding whole and at each progressive refill.
constexpr int kDecodeChunkFrames = 4096;

// One loaded file. Immutable once loaded, so channels share it with the callback freely.
struct Sound {
  EngineStream handle = 0;
  std::vector<unsigned char> file;  // the Ogg bytes, kept for progressive decoding
  std::vector<float> pcm;           // interleaved; whole sounds only
  bool whole = false;
  int channels = 1;
  int rate = AudioMixer::kSampleRate;
};

// Reading an Ogg file from memory.
struct MemoryCursor {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
};

// Copies no more than what is left and returns whole items. With size 1, count 4096 and 100 bytes
// left it returns 100; a size of 0 returns 0.
std::size_t MemRead(void* out, std::size_t size, std::size_t count, void* source) {
  auto* m = static_cast<MemoryCursor*>(source);
  const std::size_t bytes = std::min(size * count, m->size - m->pos);
  std::memcpy(out, m->data + m->pos, bytes);
  m->pos += bytes;
  return size ? bytes / size : 0;
}

// A target outside 0 to size returns -1 and leaves the position unchanged; SEEK_SET counts from 0.
int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryCursor*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(m->pos);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(m->size);
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
  m->pos = static_cast<std::size_t>(to);
  return 0;
}

long MemTell(void* source) {
  return static_cast<long>(static_cast<MemoryCursor*>(source)->pos);
}

// No close callback: the bytes belong to the Sound, not to the cursor.
const ov_callbacks kMemoryCallbacks = {MemRead, MemSeek, nullptr, MemTell};

// A decoder over a sound's bytes.
struct Decoder {
  MemoryCursor cursor;
  OggVorbis_File file{};
  bool open = false;

  bool Open(const std::vector<unsigned char>& bytes) {
    // The cursor lives inside the Decoder next to the OggVorbis_File that points at it, and the
    // bytes must stay unchanged while it is open.
    cursor = {bytes.data(), bytes.size(), 0};
    open = ov_open_callbacks(&cursor, &file, nullptr, 0, kMemoryCallbacks) == 0;
    return open;
  }
  ~Decoder() {
    if (open) ov_clear(&file);
  }
  // Appends up to `frames` interleaved frames; 0 at the end of the stream.
  long Read(std::vector<float>& out, int channels, int frames) {
    float** planes = nullptr;
    int section = 0;
    long got;
    do {
      // OV_HOLE marks a gap in the data and is read past. Any other negative result is treated
      // like the end of the stream.
      got = ov_read_float(&file, &planes, frames, &section);
    } while (got == OV_HOLE);
    if (got <= 0) return 0;
    const std::size_t base = out.size();
    // The decoder hands back one plane per channel, and they are interleaved here: frame i of
    // channel c goes to base + i × channels + c.
    out.resize(base + static_cast<std::size_t>(got) * channels);
    for (long i = 0; i < got; ++i) {
      for (int c = 0; c < channels; ++c) out[base + i * channels + c] = planes[c][i];
    }
    return got;
  }
};

// A playing (or paused) sound. Handles count up, so a stale one never finds a new channel.
struct Voice {
  EngineChannel handle = 0;
  std::shared_ptr<const Sound> sound;
  bool loop = false;
  bool paused = false;
  bool finished = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  // Resampling between the source frames `prev` and `next`.
  double frac = 0.0;
  float prev[2] = {};
  float next[2] = {};
  bool primed = false;
  // Source position: whole sounds index pcm; progressive ones read `chunk` from `decoder`.
  std::size_t index = 0;
  std::unique_ptr<Decoder> decoder;
  std::vector<float> chunk;

  // The next source frame as left/right; false at the end of a sound that does not loop.
  bool ReadFrame(float* lr) {
    const Sound& s = *sound;
    const std::vector<float>& data = s.whole ? s.pcm : chunk;
    // data refers to the same vector that Refill refills in place, so it stays valid after the
    // call.
    if (index * s.channels >= data.size() && !Refill()) return false;
    const float* f = data.data() + index * s.channels;
    lr[0] = f[0];
    // A mono sound feeds both sides; channels beyond the second are ignored.
    lr[1] = s.channels > 1 ? f[1] : f[0];
    ++index;
    return true;
  }

  bool Refill() {
    const Sound& s = *sound;
    if (s.whole) {
      // The empty check keeps a looping whole sound with no frames from rewinding forever.
      if (!loop || s.pcm.empty()) return false;
      index = 0;
      return true;
    }
    chunk.clear();
    index = 0;
    if (decoder->Read(chunk, s.channels, kDecodeChunkFrames) > 0) return true;
    // At the end of the stream a looping voice seeks back to frame 0 and reads again. A failed
    // seek or an empty read ends the voice.
    if (!loop || ov_pcm_seek(&decoder->file, 0) != 0) return false;
    return decoder->Read(chunk, s.channels, kDecodeChunkFrames) > 0;
  }

  void MixInto(float* out, int frames) {
    if (!primed) {
      primed = true;
      // The first mix loads two frames to interpolate between. A sound with fewer than two frames
      // finishes without adding anything.
      if (!ReadFrame(prev) || !ReadFrame(next)) {
        finished = true;
        return;
      }
    }
    // With pitch 1, a sound at half the device rate steps 0.5, so each source frame spans two
    // output frames. Pitch 2 on the same sound steps 1.
    const double step = static_cast<double>(pitch) * sound->rate / AudioMixer::kSampleRate;
    for (int i = 0; i < frames; ++i) {
      const float t = static_cast<float>(frac);
      // Adds rather than writes, so the voices sum; the clamp comes after all of them.
      out[2 * i] += volume * (prev[0] + (next[0] - prev[0]) * t);
      out[2 * i + 1] += volume * (prev[1] + (next[1] - prev[1]) * t);
      frac += step;
      // A step above 1 skips frames. A step of 2.5 advances two or three source frames per output
      // frame.
      while (frac >= 1.0) {
        frac -= 1.0;
        prev[0] = next[0];
        prev[1] = next[1];
        if (!ReadFrame(next)) {
          // The rest of the buffer keeps only what the other voices add.
          finished = true;
          return;
        }
      }
    }
  }
};

}  // namespace

struct AudioMixer::Impl {
  ResourceAccess files;
  std::mutex mutex;  // guards voices against the audio callback
  std::vector<std::shared_ptr<Sound>> sounds;
  std::vector<std::unique_ptr<Voice>> voices = Reserved();
  // Finished voices, emptied, for the next plays: steps and fetches play all the time, and a
  // sound played again then allocates nothing.
  std::vector<std::unique_ptr<Voice>> spare = Reserved();
  // Both counters start at 1, so 0 can mean no handle or failure.
  EngineStream nextStream = 1;
  EngineChannel nextChannel = 1;
  SDL_AudioDeviceID device = 0;
  bool initedAudio = false;

  static void Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<Impl*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // len counts bytes: four per float, kChannels floats per frame.
    const int frames = len / static_cast<int>(sizeof(float) * kChannels);
    // The lock is held for the whole mix, so game-thread calls wait for the current buffer to
    // finish.
    std::lock_guard lock(self->mutex);
    self->MixLocked(out, frames);
  }

  void MixLocked(float* out, int frames) {
    // Zeroed first because voices add into the buffer.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    for (auto& v : voices) {
      if (!v->paused && !v->finished) v->MixInto(out, frames);
    }
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }

  // Room, made once, for more sounds than a busy kitchen plays at once.
  static std::vector<std::unique_ptr<Voice>> Reserved() {
    std::vector<std::unique_ptr<Voice>> list;
    list.reserve(64);
    return list;
  }

  // Called with the mutex held; the finished voices let go of their sounds here, not in the
  // callback.
  void PruneLocked() {
    for (auto& v : voices) {
      if (!v->finished) continue;
      *v = Voice{};
      spare.push_back(std::move(v));
    }
    // Removes the null slots left by the moves above.
    std::erase_if(voices, [](const auto& v) { return !v; });
  }

  // A finished voice to play again, or a new one.
  std::unique_ptr<Voice> TakeVoice() {
    std::lock_guard lock(mutex);
    PruneLocked();
    if (spare.empty()) return std::make_unique<Voice>();
    std::unique_ptr<Voice> voice = std::move(spare.back());
    spare.pop_back();
    return voice;
  }

  Voice* FindLocked(EngineChannel handle) {
    if (!handle) return nullptr;
    for (auto& v : voices) {
      if (v->handle == handle) return v.get();
    }
    return nullptr;
  }

  std::shared_ptr<Sound> Decode(const unsigned char* bytes, std::size_t size) {
    // Recognised by content: names come with or without an extension.
    if (size < 4 || std::memcmp(bytes, "OggS", 4) != 0) return nullptr;
    auto sound = std::make_shared<Sound>();
    sound->file.assign(bytes, bytes + size);
    Decoder decoder;
    if (!decoder.Open(sound->file)) return nullptr;
    const vorbis_info* info = ov_info(&decoder.file, -1);
    // -1 asks for the info of the current bitstream.
    if (!info || info->channels < 1 || info->rate <= 0) return nullptr;
    sound->channels = info->channels;
    sound->rate = static_cast<int>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&decoder.file, -1);
    // A length that is known and within the limit is decoded whole; at a rate of 44100 that allows
    // up to 441000 frames. An unknown (negative) or longer length stays progressive.
    if (total >= 0 && total <= static_cast<ogg_int64_t>(kWholeDecodeSeconds * info->rate)) {
      sound->pcm.reserve(static_cast<std::size_t>(total) * sound->channels);
      while (decoder.Read(sound->pcm, sound->channels, kDecodeChunkFrames) > 0) {
      }
      sound->whole = true;
      // Whole sounds no longer need their bytes. One that decoded to no samples is rejected.
      sound->file = {};
      if (sound->pcm.empty()) return nullptr;
    }
    return sound;
  }
};

AudioMixer::AudioMixer(ResourceAccess files) : impl_(std::make_unique<Impl>()) {
  impl_->files = std::move(files);
}

AudioMixer::~AudioMixer() {
  CloseDevice();
}

bool AudioMixer::OpenDevice() {
  Impl& m = *impl_;
  // Opening again while a device is open changes nothing.
  if (m.device) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Recorded so that CloseDevice quits only a subsystem this object started.
    m.initedAudio = true;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &Impl::Callback;
  want.userdata = &m;
  // With no obtained spec and no allowed changes, SDL converts to exactly the requested format,
  // rate and channels.
  m.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!m.device) {
    // Undoes the subsystem start when the device cannot be opened.
    CloseDevice();
    return false;
  }
  // Devices open paused; unpausing starts the callback.
  SDL_PauseAudioDevice(m.device, 0);
  return true;
}

void AudioMixer::CloseDevice() {
  Impl& m = *impl_;
  if (m.device) SDL_CloseAudioDevice(m.device);
  m.device = 0;
  if (m.initedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m.initedAudio = false;
}

bool AudioMixer::HasDevice() const {
  return impl_->device != 0;
}

// The same mix as the callback, into a buffer the caller owns. A null buffer or a count of zero or
// less does nothing.
void AudioMixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard lock(impl_->mutex);
  impl_->MixLocked(out, frames);
}

// A nonzero size means name points at that many bytes of file data. A size of 0 means name is
// loaded through files. The undecodable flag is set only when bytes were obtained but could not be
// decoded.
EngineStream AudioMixer::StreamLoad(const char* name, std::uint32_t size, bool* undecodable) {
  Impl& m = *impl_;
  if (undecodable) *undecodable = false;
  if (!name) return 0;
  std::shared_ptr<Sound> sound;
  if (size) {
    sound = m.Decode(reinterpret_cast<const unsigned char*>(name), size);
  } else {
    void* bytes = m.files.load ? m.files.load(name, &size) : nullptr;
    if (!bytes) return 0;
    sound = m.Decode(static_cast<const unsigned char*>(bytes), size);
    // Decode has copied the bytes, so the loaded buffer is freed right away.
    if (m.files.free) m.files.free(bytes);
  }
  if (!sound) {
    if (undecodable) *undecodable = true;
    return 0;
  }
  sound->handle = m.nextStream++;
  m.sounds.push_back(sound);
  return sound->handle;
}

void AudioMixer::StreamFree(EngineStream stream) {
  Impl& m = *impl_;
  if (!stream) return;
  std::lock_guard lock(m.mutex);
  for (auto& v : m.voices) {
    // Voices playing the stream are finished and pruned before the sound leaves the list.
    if (v->sound->handle == stream) v->finished = true;
  }
  m.PruneLocked();
  std::erase_if(m.sounds, [stream](const auto& s) { return s->handle == stream; });
}

EngineChannel AudioMixer::StreamPlay(EngineStream stream, bool loop, int volume) {
  Impl& m = *impl_;
  auto found = std::find_if(m.sounds.begin(), m.sounds.end(),
                            [stream](const auto& s) { return s->handle == stream; });
  // A 0 handle or an unknown stream gives no channel.
  if (!stream || found == m.sounds.end()) return 0;
  // TakeVoice locks on its own. The voice is then prepared unlocked and published under the lock
  // only once it is complete.
  std::unique_ptr<Voice> voice = m.TakeVoice();
  voice->sound = *found;
  voice->loop = loop;
  // Volumes map 0 to 100 onto 0 to 1; 150 plays at 1 and -5 at 0.
  voice->volume = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
  if (!voice->sound->whole) {
    voice->decoder = std::make_unique<Decoder>();
    if (!voice->decoder->Open(voice->sound->file)) return 0;
    voice->chunk.reserve(static_cast<std::size_t>(kDecodeChunkFrames) * voice->sound->channels);
  }
  voice->handle = m.nextChannel++;
  const EngineChannel handle = voice->handle;
  std::lock_guard lock(m.mutex);
  m.voices.push_back(std::move(voice));
  return handle;
}

void AudioMixer::ChannelSetVolume(EngineChannel channel, int volume) {
  std::lock_guard lock(impl_->mutex);
  if (Voice* v = impl_->FindLocked(channel)) {
    v->volume = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
  }
}

void AudioMixer::ChannelSetPitch(EngineChannel channel, float pitch) {
  std::lock_guard lock(impl_->mutex);
  Voice* v = impl_->FindLocked(channel);
  // A rate of 0 (or not a number) would stall the channel for good.
  if (v && pitch > 0.0f) v->pitch = std::min(pitch, 16.0f);
}

void AudioMixer::ChannelPause(EngineChannel channel) {
  std::lock_guard lock(impl_->mutex);
  if (Voice* v = impl_->FindLocked(channel)) v->paused = true;
}

void AudioMixer::ChannelResume(EngineChannel channel) {
  std::lock_guard lock(impl_->mutex);
  if (Voice* v = impl_->FindLocked(channel)) v->paused = false;
}

void AudioMixer::ChannelStop(EngineChannel channel) {
  std::lock_guard lock(impl_->mutex);
  if (Voice* v = impl_->FindLocked(channel)) v->finished = true;
  // Pruning right away releases the stopped voice's sound now rather than at the next play.
  impl_->PruneLocked();
}

bool AudioMixer::ChannelIsPlaying(EngineChannel channel) {
  std::lock_guard lock(impl_->mutex);
  const Voice* v = impl_->FindLocked(channel);
  // A stale or unknown handle reports false.
  return v && !v->finished;
}

void AudioMixer::ChannelStopAll() {
  std::lock_guard lock(impl_->mutex);
  // Dropped outright rather than moved to spare, releasing their sounds under the lock.
  impl_->voices.clear();
}
