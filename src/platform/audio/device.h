#pragma once
// The SDL2_mixer output of the audio facility (desktop). Internal to platform/audio.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"

struct Mix_Chunk;

namespace outwit {

class AudioFacility::Device {
 public:
  static constexpr int kChannels = 48;

  // Opens the mixer; null and a log line when there is no device.
  static std::unique_ptr<Device> open();
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Starts a clip on a free channel; -1 when every channel is taken (the sound stays silent).
  int start(const ClipPtr& clip, float pitch, float volume, bool loop);
  // Cuts a channel and frees it.
  void halt(int channel);
  // Frees a channel whose sound has run out (its last moments may still sound).
  void release(int channel);
  void setVolume(int channel, float volume);
  void pauseAll(bool on);
  // Channels the mixer is sounding right now.
  int sounding() const;

 private:
  Device(int freq, unsigned short format, int channels, bool initedAudio);
  Mix_Chunk* chunkFor(const ClipPtr& clip, float pitch);

  struct Chunk {
    ClipPtr clip;  // keeps the key's clip alive
    Mix_Chunk* chunk = nullptr;
    unsigned char* data = nullptr;
  };
  int freq_;
  unsigned short format_;
  int channels_;
  bool initedAudio_;
  std::map<std::pair<const AudioClip*, int>, Chunk> chunks_;
  std::vector<bool> taken_;
};

// Converts 16-bit PCM of `clip` (played at `pitch`) to the device's format; empty on failure.
std::vector<unsigned char> convertForDevice(const AudioClip& clip, float pitch, int freq, unsigned short format,
                                            int channels);

}  // namespace outwit
