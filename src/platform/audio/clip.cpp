#include "platform/audio/clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/audio/pcm.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"

namespace outwit {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, ClipPtr, std::less<>> clips;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Converts raw PCM of any SDL format to 16-bit at 44.1 kHz (mono stays mono, more channels
// become stereo).
ClipPtr convert(const Uint8* data, Uint32 bytes, SDL_AudioFormat format, int channels, int freq, std::string name) {
  auto s16 = pcm::toS16(data, bytes, format, channels, freq);
  if (!s16) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = s16->channels;
  clip->samples = pcm::resample(s16->samples, s16->channels, freq, AudioClip::kSampleRate);
  return clip;
}

}  // namespace

ClipPtr AudioClips::get(std::string_view name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.clips.find(name);
  if (it != r.clips.end()) return it->second;
  if (ClipPtr made = synth::make(name)) {
    r.clips.emplace(std::string(name), made);
    return made;
  }
  log::line("No sound clip \"" + std::string(name) + "\"");
  return nullptr;
}

bool AudioClips::has(std::string_view name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (r.clips.find(name) != r.clips.end()) return true;
  const auto& names = synth::builtInNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> AudioClips::synthesizedNames() { return synth::builtInNames(); }

void AudioClips::synthesizeAll() {
  for (const auto& n : synth::builtInNames()) get(n);
}

void AudioClips::add(ClipPtr clip) {
  if (!clip) return;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.clips[clip->name] = std::move(clip);
}

ClipPtr AudioClips::load(const std::string& path, std::string name) {
  if (name.empty()) name = std::filesystem::path(path).stem().string();
  ClipPtr clip;
  SDL_AudioSpec wavFormat;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &len)) {
    clip = convert(buf, len, wavFormat.format, wavFormat.channels, wavFormat.freq, name);
    SDL_FreeWAV(buf);
    if (!clip) {
      log::line("Sound \"" + path + "\" could not be converted (" + SDL_GetError() + ")");
      return nullptr;
    }
  } else {
    std::string wavError = SDL_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0) {
      log::line("Sound \"" + path + "\" could not be read (" + wavError +
                "); formats other than WAV need the audio device");
      return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      log::line("Sound \"" + path + "\" could not be read (" + Mix_GetError() + ")");
      return nullptr;
    }
    clip = convert(chunk->abuf, chunk->alen, format, channels, freq, name);
    Mix_FreeChunk(chunk);
    if (!clip) {
      log::line("Sound \"" + path + "\" could not be converted (" + SDL_GetError() + ")");
      return nullptr;
    }
  }
  if (clip->samples.empty()) {
    log::line("Sound \"" + path + "\" holds no samples");
    return nullptr;
  }
  add(clip);
  return clip;
}

}  // namespace outwit
