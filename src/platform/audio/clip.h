#pragma once
// Sound clips: 16-bit PCM, mono or stereo (interleaved), at 44.1 kHz for everything the synth
// makes and for loaded files (which are converted on load).
//
//   auto pop = AudioClips::get("pop");       // synthesised on first use, shared
//   auto voice = AudioClips::load("/path/hello.wav", "hello");
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace outwit {

struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name{};
  int sampleRate = kSampleRate;
  int channels = 1;
  std::vector<int16_t> samples{};  // interleaved when stereo

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  float duration() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  // A clip by name: the synthesised ones ("pop", "click", "chime", "whoosh", "blast", "success",
  // "star1", "star2", "star3", "fail", "coin", "thud", "music") or one registered or loaded
  // under that name. Null and a log line when there is none.
  static ClipPtr get(std::string_view name);
  static bool has(std::string_view name);
  // Names of the synthesised clips.
  static std::vector<std::string> synthesizedNames();
  // Synthesises every built-in clip now (the start-up of a host), instead of on first use.
  static void synthesizeAll();
  // Registers a clip under its name, replacing one of the same name.
  static void add(ClipPtr clip);
  // Loads a sound file: WAV always; other formats (OGG) through the mixer once the audio device
  // is open. The clip is registered under `name` (the file's stem when empty). A file that cannot
  // be read or decoded gets a log line and null; nothing is registered.
  static ClipPtr load(const std::string& path, std::string name = {});
};

}  // namespace outwit
