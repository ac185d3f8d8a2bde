/*
 * Plays clips through SDL_mixer on a fixed set of channels. open() starts SDL audio and the mixer
 * and keeps the output format actually in use. start() then finds or converts a chunk for the clip
 * and pitch, picks a channel not marked in taken_, sets its volume and plays it. A channel stays
 * marked until halt() or release(), so the caller must give it back even when its sound has ended
 * by itself.
 */
#include "platform/audio/device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio/pcm.h"
#include "platform/core/log.h"

namespace outwit {

std::vector<unsigned char> convertForDevice(const AudioClip& clip, float pitch, int freq, unsigned short format,
                                            int channels) {
  std::vector<unsigned char> out;
  if (clip.samples().empty() || clip.channels < 1 || clip.channels > 2 || freq <= 0) return out;
  // Resampling from a rate declared faster or slower than the clip's shifts its pitch.
  int srcRate = std::max(1000, static_cast<int>(std::lround(static_cast<double>(clip.sampleRate) * pitch)));
  // At pitch 2 a 44100 Hz clip counts as 88200 Hz, so resampling to 44100 leaves half the frames:
  // an octave higher and half as long.
  std::vector<int16_t> s = pcm::resample(clip.samples(), clip.channels, srcRate, freq);
  if (format == AUDIO_S16SYS && (channels == 1 || channels == 2)) {
    s = pcm::remix(s, clip.channels, channels);
    out.resize(s.size() * sizeof(int16_t));
    std::memcpy(out.data(), s.data(), out.size());
    return out;
  }
  return pcm::fromS16(s, clip.channels, freq, format, channels);
}

std::unique_ptr<AudioFacility::Device> AudioFacility::Device::open() {
  bool inited = false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::line(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silent");
      return nullptr;
    }
    // Remembered so that the destructor shuts down SDL audio only if it was started here.
    inited = true;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log::line(std::string("Audio: the audio device did not open (") + Mix_GetError() + "); playing silent");
    if (inited) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The mixer may open with other values than those requested, and chunks must match the real
  // ones.
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  Mix_AllocateChannels(kChannels);
  log::line("Audio: device open at " + std::to_string(freq) + " Hz, " + std::to_string(channels) + " channels");
  return std::unique_ptr<Device>(new Device(freq, format, channels, inited));
}

AudioFacility::Device::Device(int freq, unsigned short format, int channels, bool initedAudio)
    : freq_(freq), format_(format), channels_(channels), initedAudio_(initedAudio), taken_(kChannels, false) {}

AudioFacility::Device::~Device() {
  // Channels stop first because they read the chunk data freed below; the mixer closes only after
  // its chunks are gone.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) {
    Mix_FreeChunk(c.chunk);
    SDL_free(c.data);
  }
  chunks_.clear();
  Mix_CloseAudio();
  if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioFacility::Device::chunkFor(const ClipPtr& clip, float pitch) {
  // Pitch is keyed in thousandths, so 1.0 and 1.0004 share the chunk converted first.
  auto key = std::make_pair(clip.get(), static_cast<int>(std::lround(pitch * 1000.0f)));
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second.chunk;
  std::vector<unsigned char> bytes = convertForDevice(*clip, pitch, freq_, format_, channels_);
  if (bytes.empty()) {
    log::line("Audio: clip \"" + clip->name + "\" could not be converted for the device");
    return nullptr;
  }
  auto* data = static_cast<unsigned char*>(SDL_malloc(bytes.size()));
  if (!data) return nullptr;
  std::memcpy(data, bytes.data(), bytes.size());
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(data, static_cast<Uint32>(bytes.size()));
  if (!chunk) {
    SDL_free(data);
    return nullptr;
  }
  // The mixer plays straight from `data` without copying it, so the entry keeps it until the
  // destructor. Holding the clip also stops its address, used as the key, from being reused by
  // another clip.
  chunks_[key] = Chunk{clip, chunk, data};
  return chunk;
}

int AudioFacility::Device::start(const ClipPtr& clip, float pitch, float volume, bool loop) {
  if (!clip) return -1;
  Mix_Chunk* chunk = chunkFor(clip, pitch);
  if (!chunk) return -1;
  int ch = -1;
  for (int i = 0; i < kChannels; ++i) {
    if (!taken_[static_cast<std::size_t>(i)]) {
      ch = i;
      break;
    }
  }
  if (ch < 0) return -1;
  // Set before playing, since a channel keeps the volume of its previous sound. 0.5 becomes 64 of
  // 128.
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
  taken_[static_cast<std::size_t>(ch)] = true;
  return ch;
}

void AudioFacility::Device::halt(int channel) {
  if (channel < 0 || channel >= kChannels) return;
  Mix_HaltChannel(channel);
  taken_[static_cast<std::size_t>(channel)] = false;
}

void AudioFacility::Device::release(int channel) {
  if (channel < 0 || channel >= kChannels) return;
  // Nothing is halted here, but the next start() may pick this channel and replace whatever still
  // sounds on it.
  taken_[static_cast<std::size_t>(channel)] = false;
}

void AudioFacility::Device::setVolume(int channel, float volume) {
  if (channel < 0 || channel >= kChannels) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioFacility::Device::pauseAll(bool on) {
  if (on) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

int AudioFacility::Device::sounding() const { return Mix_Playing(-1); }

}  // namespace outwit
