/*
 * Passes the engine's sound calls on to the audio mixer, doing nothing, or returning 0 or false,
 * when there is no mixer. StreamLoad alone adds behaviour: it logs when the mixer finds the data
 * undecodable.
 */
#include "platform/AudioMixer.h"
#include "platform/EngineImpl.h"

EngineStream EngineImpl::StreamLoad(const char* name, std::uint32_t size) {
  if (!mixer_) return 0;
  bool undecodable = false;
  const EngineStream stream = mixer_->StreamLoad(name, size, &undecodable);
  // A nonzero size marks a sound held in memory, so the message does not print name as a file
  // name.
  if (undecodable && size) {
    Log("Can't play the sound in memory: it is no Ogg Vorbis sound, or a damaged one");
  } else if (undecodable) {
    Log("Can't play the sound \"%s\": it is no Ogg Vorbis sound, or a damaged one", name);
  }
  return stream;
}
void EngineImpl::StreamFree(EngineStream stream) {
  if (mixer_) mixer_->StreamFree(stream);
}
EngineChannel EngineImpl::StreamPlay(EngineStream stream, bool loop, int volume) {
  return mixer_ ? mixer_->StreamPlay(stream, loop, volume) : 0;
}
void EngineImpl::ChannelSetVolume(EngineChannel channel, int volume) {
  if (mixer_) mixer_->ChannelSetVolume(channel, volume);
}
void EngineImpl::ChannelSetPitch(EngineChannel channel, float pitch) {
  if (mixer_) mixer_->ChannelSetPitch(channel, pitch);
}
void EngineImpl::ChannelPause(EngineChannel channel) {
  if (mixer_) mixer_->ChannelPause(channel);
}
void EngineImpl::ChannelResume(EngineChannel channel) {
  if (mixer_) mixer_->ChannelResume(channel);
}
void EngineImpl::ChannelStop(EngineChannel channel) {
  if (mixer_) mixer_->ChannelStop(channel);
}
bool EngineImpl::ChannelIsPlaying(EngineChannel channel) {
  return mixer_ && mixer_->ChannelIsPlaying(channel);
}
void EngineImpl::ChannelStopAll() {
  if (mixer_) mixer_->ChannelStopAll();
}
