#pragma once
// A small synthesiser for the game's sounds: oscillators with pitch glides and vibrato, ADSR
// envelopes, seeded noise, one-pole filters and a bell voice, mixed into a float buffer that is
// rendered to a 16-bit clip. Deterministic: the same calls make the same samples.
//
//   Synth s(0.3f);                                   // 0.3 s, mono
//   s.tone({.wave = Wave::Sine, .freq = 880, .freqEnd = 300, .length = 0.1f, .env = {0.002f, 0.09f, 0, 0}});
//   ClipPtr pop = s.render("pop");
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"

namespace outwit::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack, decay and release in seconds; sustain as a level (0..1) held until the note's length,
// then released. With sustain 0 the decay ends the note.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.05f;
  // Level at `t` seconds into a note that is held for `held` seconds.
  float level(float t, float held) const;
  // Time after which the level stays 0.
  float end(float held) const;
};

struct Tone {
  Wave wave = Wave::Sine;
  float freq = 440;     // Hz at the start
  float freqEnd = 0;    // Hz at the end of `length` (0: no glide); glides are exponential
  float start = 0;      // seconds
  float length = 0.2f;  // seconds the note is held (the release follows)
  float amp = 0.5f;
  Envelope env;
  float pan = 0;           // -1 left .. 1 right (stereo buffers)
  float vibratoHz = 0;     // vibrato rate
  float vibratoCents = 0;  // vibrato depth
  float lowpassHz = 0;     // 0: no filter
  float highpassHz = 0;
  float lowpassEndHz = 0;  // a filter sweep to this cutoff over the note (0: fixed)
  float duty = 0.5f;       // square wave duty cycle
  uint32_t seed = 1;       // noise seed
};

// A bell: a few inharmonic partials decaying at their own rates.
struct Bell {
  float freq = 880;
  float start = 0;
  float amp = 0.4f;
  float decay = 0.8f;  // seconds to fall to about 1/1000 for the fundamental
  float pan = 0;
};

class Synth {
 public:
  // A buffer of `seconds`; with `loop` set, sound running past the end wraps to the start, so
  // the buffer repeats seamlessly.
  explicit Synth(float seconds, int channels = 1, bool loop = false, int sampleRate = AudioClip::kSampleRate);

  void tone(const Tone& t);
  void bell(const Bell& b);
  // A short fade at both ends of a non-looping buffer (a few ms) so it never starts or stops
  // with a click.
  void fadeEnds(float seconds = 0.003f);

  // Scales the mix so its peak sits at `peak` (0..1) and converts it to a clip.
  ClipPtr render(std::string name, float peak = 0.8f) const;

  // Frames in a buffer of `seconds`.
  static std::size_t framesFor(float seconds, int sampleRate = AudioClip::kSampleRate);

  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return frames_; }
  const std::vector<float>& mix() const { return mix_; }

 private:
  void addSample(long long frame, float v, float pan);

  int rate_;
  int channels_;
  bool loop_;
  std::size_t frames_;
  std::vector<float> mix_;  // interleaved
};

// Builds the named built-in clip; null for an unknown name.
ClipPtr make(std::string_view name);
// The length and channels make() gives the named built-in clip, known without making it.
struct Shape {
  std::size_t frames;
  int channels;
};
std::optional<Shape> shapeOf(std::string_view name);
// Names make() knows.
const std::vector<std::string>& builtInNames();

}  // namespace outwit::synth
