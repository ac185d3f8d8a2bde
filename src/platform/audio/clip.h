#pragma once
// Sound clips: 16-bit PCM, mono or stereo (interleaved), at 44.1 kHz for everything the synth
// makes and for loaded files (which are converted on load).
//
//   auto pop = AudioClips::get("pop");       // shared; synthesised when its samples are first needed
//   auto voice = AudioClips::load("/path/hello.wav", "hello");
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace outwit {

struct AudioClip : std::enable_shared_from_this<AudioClip> {
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;
  AudioClip(std::string name, int channels, std::vector<int16_t> samples, int sampleRate = kSampleRate);
  // A clip of a known length whose samples `make` produces when they are first needed (by
  // samples(), or ahead of that on a worker thread after prepare()). Its length and channels are
  // known at once, so a run that only counts time (headless) never makes them.
  static std::shared_ptr<AudioClip> deferred(std::string name, int channels, std::size_t frames,
                                             std::function<std::vector<int16_t>()> make, int sampleRate = kSampleRate);

  std::string name{};
  int sampleRate = kSampleRate;
  int channels = 1;

  // The samples, interleaved when stereo. Those of a deferred clip are made now, or waited for
  // when the worker is making them.
  const std::vector<int16_t>& samples() const;
  void setSamples(std::vector<int16_t> s);
  // True once the samples exist (always, for a clip that was not deferred).
  bool ready() const;
  // Has a deferred clip's samples made on the clip worker, in the order asked; returns at once.
  void prepare() const;

  std::size_t frames() const;
  float duration() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0; }

 private:
  struct Deferred;
  std::vector<int16_t> samples_{};
  std::size_t frames_ = 0;  // a deferred clip's length (its samples are held by deferred_)
  std::shared_ptr<Deferred> deferred_{};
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
  // Synthesises every built-in clip now, instead of when its samples are first needed.
  static void synthesizeAll();
  // Has every built-in clip synthesised on the clip worker, the music first (a host with a
  // sound device calls this as it opens); returns at once.
  static void prepareAll();
  // Registers a clip under its name, replacing one of the same name.
  static void add(ClipPtr clip);
  // Loads a sound file: WAV always; other formats (OGG) through the mixer once the audio device
  // is open. The clip is registered under `name` (the file's stem when empty). A file that cannot
  // be read or decoded gets a log line and null; nothing is registered.
  static ClipPtr load(const std::string& path, std::string name = {});
};

}  // namespace outwit
