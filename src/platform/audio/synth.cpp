/*
 * Builds the game's sounds from oscillators, noise and bell partials, without any sound files.
 * make() looks up a recipe by name, creates a Synth with a silent float buffer of the recipe's
 * length, lets the compose function add its voices, and renders the result to 16-bit. Voices are
 * simply summed, so their order does not matter, but fadeEnds() has to follow the last of them and
 * render() comes at the end. shapeOf() answers length and channels from the same recipe without
 * making any sound.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace outwit::synth {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Equal temperament with note 69 at 440 Hz; 12 notes up doubles it, so 81 is 880 Hz.
float midiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// Softens the corners of square and saw waves (fewer harsh overtones folding back).
float polyBlep(float t, float dt) {
  // `t` is the phase from 0 to 1 and `dt` the phase step per sample. Only the sample on either
  // side of the wrap is corrected: the result nears +1 just before it and is -1 at it, which turns
  // an upward jump from -1 to 1 into a pass through 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// A xorshift generator giving values from -1 to 1. The same seed repeats the same noise, so a clip
// sounds alike every time it is made. A state of 0 would stay 0 forever, hence the replacement
// seed.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Step size for the filter `y += coef * (x - y)`. It lies between 0 and 1 for a positive cutoff:
// 1000 Hz at 44100 gives about 0.13.
float onePoleCoef(float hz, int rate) {
  return 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(rate));
}

}  // namespace

// ---------------------------------------------------------------- Envelope

float Envelope::level(float t, float held) const {
  // Level while the note is held: a straight rise to 1, then a curved fall to `sustain`. The
  // strict comparisons mean an attack or decay of 0 is never divided by.
  auto before = [&](float x) -> float {
    if (x < 0) return 0.0f;
    if (x < attack) return x / attack;
    float d = x - attack;
    if (d < decay) {
      float u = 1.0f - d / decay;
      return sustain + (1.0f - sustain) * u * u;
    }
    return sustain;
  };
  if (t < held) return before(t);
  float r = t - held;
  if (r >= release) return 0.0f;
  // The release starts from the level reached at `held`, even in mid-attack, so there is no jump.
  // With 0.6 at that point, half the release later it is 0.6 * 0.25 = 0.15.
  float u = 1.0f - r / release;
  return before(held) * u * u;
}

float Envelope::end(float held) const {
  float e = held + release;
  // Without sustain the level is 0 once the decay is over, so a longer hold adds nothing. The
  // pop's sine ends at min(0.09 + 0.01, 0.002 + 0.1) = 0.1 s.
  if (sustain <= 0.0f) e = std::min(e, attack + decay);
  return std::max(0.0f, e);
}

// ---------------------------------------------------------------- Synth

std::size_t Synth::framesFor(float seconds, int sampleRate) {
  // Negative lengths give 0 frames; 0.12 s at 44100 Hz gives 5292.
  return static_cast<std::size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate)));
}

Synth::Synth(float seconds, int channels, bool loop, int sampleRate)
    : rate_(sampleRate), channels_(channels == 2 ? 2 : 1), loop_(loop) {
  frames_ = framesFor(seconds, sampleRate);
  // Kept as float so that overlapping voices may sum past 1; render() brings them back into range.
  mix_.assign(frames_ * static_cast<std::size_t>(channels_), 0.0f);
}

void Synth::addSample(long long frame, float v, float pan) {
  if (frames_ == 0) return;
  // In a loop, a tail that runs past the end continues at the start: of 705600 frames, frame
  // 705700 lands on 100. The remainder of a negative frame is negative in C++, so one length is
  // added. Without a loop such frames are dropped.
  if (loop_) {
    frame %= static_cast<long long>(frames_);
    if (frame < 0) frame += static_cast<long long>(frames_);
  } else if (frame < 0 || frame >= static_cast<long long>(frames_)) {
    return;
  }
  auto i = static_cast<std::size_t>(frame);
  if (channels_ == 1) {
    mix_[i] += v;
  } else {
    // Constant-power pan.
    float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kTwoPi * 0.5f;
    // The angle goes from 0 at the left to a quarter turn at the right. In the centre both sides
    // get about 0.707, whose squares add up to 1, so moving a voice does not change its power.
    mix_[2 * i] += v * std::cos(a);
    mix_[2 * i + 1] += v * std::sin(a);
  }
}

// Adds one voice, sample by sample: pitch with glide and vibrato, waveform, low-pass, high-pass,
// then envelope and pan. It runs until the envelope ends, which can be later than t.length because
// of the release.
void Synth::tone(const Tone& t) {
  const float rate = static_cast<float>(rate_);
  const float total = t.env.end(t.length);
  const auto n = static_cast<long long>(std::ceil(total * rate));
  const auto first = static_cast<long long>(std::llround(static_cast<double>(t.start) * rate_));
  const float hold = std::max(t.length, 1e-4f);
  // Gliding in the logarithm covers equal musical steps in equal times: the pop, from 950 to 260
  // Hz, passes about 497 Hz halfway. Both frequencies must be positive for this; otherwise the
  // pitch stays put.
  const float glide = t.freqEnd > 0 && t.freq > 0 ? std::log(t.freqEnd / t.freq) : 0.0f;
  Noise noise(t.seed);
  float phase = 0;
  float lp = 0, hpState = 0;
  const float lpFixed = t.lowpassHz > 0 ? onePoleCoef(t.lowpassHz, rate_) : 0.0f;
  const float hpCoef = t.highpassHz > 0 ? onePoleCoef(t.highpassHz, rate_) : 0.0f;
  for (long long i = 0; i < n; ++i) {
    float time = static_cast<float>(i) / rate;
    float env = t.env.level(time, t.length);
    float f = t.freq;
    if (glide != 0) f *= std::exp(glide * std::min(time / hold, 1.0f));
    // 1200 cents are an octave, so 12 cents sway the pitch by about 0.7 % each way.
    if (t.vibratoCents != 0) f *= std::exp2(t.vibratoCents / 1200.0f * std::sin(kTwoPi * t.vibratoHz * time));
    float dt = f / rate;
    float s = 0;
    switch (t.wave) {
      case Wave::Sine:
        s = std::sin(kTwoPi * phase);
        break;
      case Wave::Triangle:
        // Runs from -1 at phase 0 up to 1 at phase 0.5 and back.
        s = 1.0f - 4.0f * std::abs(phase - 0.5f);
        break;
      case Wave::Square: {
        float duty = std::clamp(t.duty, 0.05f, 0.95f);
        s = phase < duty ? 1.0f : -1.0f;
        s += polyBlep(phase, dt);
        // Moves the falling edge to the wrap point, where polyBlep() works: with duty 0.25, phase
        // 0.25 becomes 0. It is subtracted because this edge goes down.
        float shifted = phase + (1.0f - duty);
        if (shifted >= 1.0f) shifted -= 1.0f;
        s -= polyBlep(shifted, dt);
        break;
      }
      case Wave::Saw:
        s = 2.0f * phase - 1.0f - polyBlep(phase, dt);
        break;
      case Wave::Noise:
        s = noise.next();
        break;
    }
    // Phase is accumulated rather than computed from time, so a changing frequency bends the wave
    // without breaking it. Dropping the whole part keeps it within one cycle.
    phase += dt;
    phase -= std::floor(phase);
    if (t.lowpassHz > 0) {
      float coef = lpFixed;
      if (t.lowpassEndHz > 0) {
        // The sweep spans the whole sounding time, release included, and moves by equal ratios:
        // 400 to 3500 Hz is near 1183 Hz halfway.
        float u = std::min(time / std::max(total, 1e-4f), 1.0f);
        coef = onePoleCoef(t.lowpassHz * std::pow(t.lowpassEndHz / t.lowpassHz, u), rate_);
      }
      lp += coef * (s - lp);
      s = lp;
    }
    if (t.highpassHz > 0) {
      // hpState follows the low part of the signal, and taking that away leaves the high part.
      hpState += hpCoef * (s - hpState);
      s -= hpState;
    }
    // The envelope comes after the filters, so nothing they still hold can sound past its end.
    addSample(first + i, s * env * t.amp, t.pan);
  }
}

// Sums five sine partials, most of them at ratios that are not whole numbers, which gives the
// metallic colour. Higher partials are weaker and die sooner: the fifth has a `dec` of b.decay /
// 3.8.
void Synth::bell(const Bell& b) {
  static constexpr float kRatio[] = {1.0f, 2.0f, 2.76f, 5.4f, 8.93f};
  static constexpr float kAmp[] = {1.0f, 0.45f, 0.35f, 0.18f, 0.08f};
  const float rate = static_cast<float>(rate_);
  const auto first = static_cast<long long>(std::llround(static_cast<double>(b.start) * rate_));
  const auto n = static_cast<long long>(std::ceil(b.decay * rate));
  for (int k = 0; k < 5; ++k) {
    float f = b.freq * kRatio[k];
    // Leaves out partials close to half the sample rate, which would fold back as false tones. The
    // limit is 19845 Hz at 44100, so a 2500 Hz bell loses its fifth partial at 22325 Hz.
    if (f >= rate * 0.45f) continue;
    float dec = b.decay / (1.0f + 0.7f * static_cast<float>(k));
    for (long long i = 0; i < n; ++i) {
      float time = static_cast<float>(i) / rate;
      // Exponential fall to 1/1000 at `dec`, shaped to end at exactly 0 by the bell's decay.
      float env = std::exp(-6.9f * time / dec) * (1.0f - time / b.decay);
      // A 2 ms ramp so that the strike does not begin with a click.
      float attack = std::min(1.0f, time / 0.002f);
      addSample(first + i, std::sin(kTwoPi * f * time) * env * attack * kAmp[k] * b.amp, b.pan);
    }
  }
}

void Synth::fadeEnds(float seconds) {
  // A loop is left alone, as fading its ends would put a dip at every repeat.
  if (loop_ || frames_ == 0) return;
  // At most half the clip, so the two ramps never overlap in a very short one.
  auto n = std::min(frames_ / 2, static_cast<std::size_t>(seconds * static_cast<float>(rate_)));
  for (std::size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(n);
    for (int c = 0; c < channels_; ++c) {
      mix_[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] *= g;
      mix_[(frames_ - 1 - i) * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] *= g;
    }
  }
}

ClipPtr Synth::render(std::string name, float peak) const {
  float maxAbs = 0;
  for (float v : mix_) maxAbs = std::max(maxAbs, std::abs(v));
  // The loudest sample is brought to `peak`, so the amps in a recipe only set the balance between
  // its voices. A silent mix gets scale 0 instead of a division by zero.
  float scale = maxAbs > 0 ? std::clamp(peak, 0.0f, 1.0f) / maxAbs : 0.0f;
  std::vector<int16_t> samples(mix_.size());
  for (std::size_t i = 0; i < mix_.size(); ++i) {
    float v = std::clamp(mix_[i] * scale, -1.0f, 1.0f) * 32767.0f;
    samples[i] = static_cast<int16_t>(std::lround(v));
  }
  return std::make_shared<AudioClip>(std::move(name), channels_, std::move(samples), rate_);
}

// ---------------------------------------------------------------- the game's sounds

namespace {

void composePop(Synth& s) {
  s.tone({.wave = Wave::Sine, .freq = 950, .freqEnd = 260, .length = 0.09f, .amp = 0.8f,
          .env = {.attack = 0.002f, .decay = 0.1f, .sustain = 0, .release = 0.01f}});
  s.tone({.wave = Wave::Noise, .length = 0.01f, .amp = 0.15f,
          .env = {.attack = 0.0005f, .decay = 0.012f, .sustain = 0, .release = 0.005f}, .lowpassHz = 3000});
  s.fadeEnds();
}

void composeClick(Synth& s) {
  s.tone({.wave = Wave::Sine, .freq = 1800, .freqEnd = 1200, .length = 0.02f, .amp = 0.7f,
          .env = {.attack = 0.001f, .decay = 0.035f, .sustain = 0, .release = 0.005f}});
  s.tone({.wave = Wave::Noise, .length = 0.01f, .amp = 0.3f,
          .env = {.attack = 0.0005f, .decay = 0.015f, .sustain = 0, .release = 0.005f}, .highpassHz = 2000, .seed = 7});
  s.fadeEnds();
}

void composeChime(Synth& s) {
  s.bell({.freq = midiHz(88), .start = 0, .amp = 0.5f, .decay = 1.1f});
  // A fifth above the first bell. It ends at 0.09 + 1.2 = 1.29 s, just inside the recipe's 1.3 s;
  // anything later would be dropped.
  s.bell({.freq = midiHz(95), .start = 0.09f, .amp = 0.35f, .decay = 1.2f});
  s.fadeEnds();
}

void composeWhoosh(Synth& s) {
  // The attack lasts as long as the note, so the noise swells throughout while the low-pass opens.
  s.tone({.wave = Wave::Noise, .length = 0.22f, .amp = 0.9f,
          .env = {.attack = 0.22f, .decay = 0.27f, .sustain = 0, .release = 0.01f}, .lowpassHz = 400,
          .highpassHz = 150, .lowpassEndHz = 3500, .seed = 11});
  s.fadeEnds();
}

void composeBlast(Synth& s) {
  s.tone({.wave = Wave::Noise, .length = 0.05f, .amp = 1.0f,
          .env = {.attack = 0.003f, .decay = 1.15f, .sustain = 0, .release = 0.02f}, .lowpassHz = 2500,
          .lowpassEndHz = 150, .seed = 23});
  s.tone({.wave = Wave::Sine, .freq = 90, .freqEnd = 35, .length = 0.4f, .amp = 0.9f,
          .env = {.attack = 0.002f, .decay = 0.45f, .sustain = 0, .release = 0.02f}});
  // Its seed differs from that of the first noise layer, so the two do not repeat the same
  // sequence on top of each other.
  s.tone({.wave = Wave::Noise, .length = 0.03f, .amp = 0.35f,
          .env = {.attack = 0.001f, .decay = 0.08f, .sustain = 0, .release = 0.01f}, .highpassHz = 1500, .seed = 29});
  s.fadeEnds();
}

void composeSuccess(Synth& s) {
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    bool last = i == 3;
    float start = 0.1f * static_cast<float>(i);
    // The first three notes are short steps 0.1 s apart. The last is held with vibrato and ends at
    // 0.3 + 0.5 + 0.3 = 1.1 s, within the 1.2 s buffer.
    s.tone({.wave = Wave::Triangle, .freq = midiHz(notes[i]), .start = start, .length = last ? 0.5f : 0.09f,
            .amp = 0.45f, .env = {.attack = 0.005f, .decay = 0.08f, .sustain = 0.6f, .release = last ? 0.3f : 0.06f},
            .vibratoHz = last ? 5.5f : 0.0f, .vibratoCents = last ? 12.0f : 0.0f, .lowpassHz = 4000});
    s.tone({.wave = Wave::Sine, .freq = midiHz(notes[i] + 12), .start = start, .length = 0.05f, .amp = 0.15f,
            .env = {.attack = 0.002f, .decay = 0.1f, .sustain = 0, .release = 0.02f}});
  }
  s.bell({.freq = midiHz(96), .start = 0.3f, .amp = 0.2f, .decay = 0.85f});
  s.fadeEnds();
}

// Three rising star sounds: a bell and a soft body tone, each a fourth or fifth higher.
void composeStar(Synth& s, int which) {
  const int notes[] = {76, 81, 88};  // E5, A5, E6
  // `which` must be 0 to 2, as it indexes the notes unchecked.
  int note = notes[which];
  s.bell({.freq = midiHz(note), .amp = 0.55f, .decay = 0.85f});
  s.bell({.freq = midiHz(note + 7), .start = 0.05f, .amp = 0.2f, .decay = 0.7f});
  s.tone({.wave = Wave::Triangle, .freq = midiHz(note - 12), .length = 0.05f, .amp = 0.25f,
          .env = {.attack = 0.004f, .decay = 0.3f, .sustain = 0, .release = 0.05f}, .lowpassHz = 2500});
  s.fadeEnds();
}

void composeFail(Synth& s) {
  auto buzz = [&](float freq, float start, float length) {
    // Two saws 12 cents apart drift against each other, at 196 Hz about 1.4 times a second, which
    // roughens the tone.
    for (float detune : {-6.0f, 6.0f}) {
      s.tone({.wave = Wave::Saw, .freq = freq * std::exp2(detune / 1200.0f), .start = start, .length = length,
              .amp = 0.35f, .env = {.attack = 0.005f, .decay = 0.05f, .sustain = 0.8f, .release = 0.06f},
              .lowpassHz = 1800});
    }
    s.tone({.wave = Wave::Square, .freq = freq * 0.5f, .start = start, .length = length, .amp = 0.2f,
            .env = {.attack = 0.005f, .decay = 0.05f, .sustain = 0.8f, .release = 0.06f}, .lowpassHz = 900});
  };
  buzz(196.0f, 0.0f, 0.14f);
  // The lower buzz starts as the first one's release ends, at 0.14 + 0.06 = 0.2 s.
  buzz(147.0f, 0.2f, 0.3f);
  s.fadeEnds();
}

void composeCoin(Synth& s) {
  s.tone({.wave = Wave::Square, .freq = midiHz(83), .length = 0.06f, .amp = 0.4f,
          .env = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.7f, .release = 0.01f}, .lowpassHz = 6000, .duty = 0.25f});
  // Starts just as the first note has died away, at 0.06 + 0.01 = 0.07 s, a fourth higher.
  s.tone({.wave = Wave::Square, .freq = midiHz(88), .start = 0.07f, .length = 0.05f, .amp = 0.4f,
          .env = {.attack = 0.002f, .decay = 0.25f, .sustain = 0, .release = 0.02f}, .lowpassHz = 6000, .duty = 0.25f});
  s.fadeEnds();
}

void composeThud(Synth& s) {
  s.tone({.wave = Wave::Sine, .freq = 140, .freqEnd = 55, .length = 0.2f, .amp = 0.9f,
          .env = {.attack = 0.002f, .decay = 0.26f, .sustain = 0, .release = 0.02f}});
  s.tone({.wave = Wave::Noise, .length = 0.02f, .amp = 0.4f,
          .env = {.attack = 0.001f, .decay = 0.08f, .sustain = 0, .release = 0.01f}, .lowpassHz = 600, .seed = 41});
  s.fadeEnds();
}

// A gentle 16 s loop at 120 beats per minute: eight bars of C - G - Am - F, pads, bass, a soft
// kick and shaker, and a plucked arpeggio that changes its pattern in the second half.
constexpr float kBeat = 0.5f;
// 2 s, so the eight bars fill exactly the 16 s the recipe asks for; a different bar count has to
// change both places.
constexpr float kBar = 4 * kBeat;

// Lays the parts bar by bar into a looping buffer. Notes of the last bar that ring on wrap round
// to the first, which hides the seam, and so there is no fadeEnds() here.
void composeMusic(Synth& s) {
  struct Chord {
    int bass;
    int voices[3];
  };
  const Chord chords[4] = {
      {48, {60, 64, 67}},  // C
      {43, {59, 62, 67}},  // G
      {45, {60, 64, 69}},  // Am
      {41, {60, 65, 69}},  // F
  };
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[bar % 4];
    const float t0 = static_cast<float>(bar) * kBar;
    const float pans[3] = {-0.4f, 0.0f, 0.4f};
    for (int v = 0; v < 3; ++v) {
      // Each pad lasts 1.9 s plus a 0.45 s release and so overlaps the next chord by 0.35 s. The
      // slightly different vibrato rates keep the three voices from swaying together.
      s.tone({.wave = Wave::Triangle, .freq = midiHz(c.voices[v]), .start = t0, .length = kBar - 0.1f, .amp = 0.11f,
              .env = {.attack = 0.3f, .decay = 0.4f, .sustain = 0.7f, .release = 0.45f}, .pan = pans[v],
              .vibratoHz = 4.5f + 0.3f * static_cast<float>(v), .vibratoCents = 5, .lowpassHz = 1400});
    }
    // Semitones above the chord's bass note: the third beat goes up a fifth, for C from 48 to 55.
    const int bassPattern[4] = {0, 0, 7, 0};
    for (int beat = 0; beat < 4; ++beat) {
      float tb = t0 + static_cast<float>(beat) * kBeat;
      s.tone({.wave = Wave::Sine, .freq = midiHz(c.bass + bassPattern[beat]), .start = tb, .length = 0.38f,
              .amp = 0.32f, .env = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.6f, .release = 0.08f}});
      if (beat % 2 == 0) {
        s.tone({.wave = Wave::Sine, .freq = 110, .freqEnd = 45, .start = tb, .length = 0.12f, .amp = 0.4f,
                .env = {.attack = 0.002f, .decay = 0.16f, .sustain = 0, .release = 0.02f}});
      }
    }
    for (int step = 0; step < 8; ++step) {
      float ts = t0 + static_cast<float>(step) * kBeat * 0.5f;
      // The shaker falls midway between arpeggio notes, 0.125 s after each. Seeds run from 101 to
      // 164, a different one for every hit, so the noise does not repeat audibly.
      s.tone({.wave = Wave::Noise, .start = ts + 0.25f * kBeat, .length = 0.01f, .amp = step % 2 ? 0.05f : 0.03f,
              .env = {.attack = 0.002f, .decay = 0.04f, .sustain = 0, .release = 0.01f}, .pan = 0.2f,
              .highpassHz = 6000, .seed = static_cast<uint32_t>(101 + bar * 8 + step)});
      // Arpeggio over the chord an octave up: up in the first half, up and down in the second.
      static const int up[8] = {0, 1, 2, 3, 0, 1, 2, 3};
      static const int upDown[8] = {0, 1, 2, 3, 4, 3, 2, 1};
      int idx = bar < 4 ? up[step] : upDown[step];
      // Indexes 0 to 2 are the chord one octave up, and 3 and 4 its first two voices another
      // octave higher. For C, index 0 is 72 and index 3 is 84.
      int note = idx < 3 ? c.voices[idx] + 12 : c.voices[idx - 3] + 24;
      s.tone({.wave = Wave::Sine, .freq = midiHz(note), .start = ts, .length = 0.05f, .amp = 0.13f,
              .env = {.attack = 0.003f, .decay = 0.24f, .sustain = 0, .release = 0.03f},
              .pan = step % 2 ? 0.3f : -0.3f});
      s.tone({.wave = Wave::Triangle, .freq = midiHz(note), .start = ts, .length = 0.03f, .amp = 0.05f,
              .env = {.attack = 0.002f, .decay = 0.12f, .sustain = 0, .release = 0.02f}});
    }
    if (bar >= 4) s.bell({.freq = midiHz(c.voices[2] + 24), .start = t0, .amp = 0.06f, .decay = 1.5f, .pan = -0.2f});
  }
}

// How each built-in clip is made: its buffer and the peak it is rendered to.
struct Recipe {
  // Has to cover the latest voice with its release, since a clip that does not loop loses what
  // lies beyond.
  float seconds;
  int channels;
  bool loop;
  float peak;
  std::function<void(Synth&)> compose;
};

const std::map<std::string, Recipe, std::less<>>& recipes() {
  // Built on the first call and only read afterwards. std::less<> allows lookup by string_view
  // without making a string.
  static const std::map<std::string, Recipe, std::less<>> m = {
      {"pop", {0.12f, 1, false, 0.8f, composePop}},
      {"click", {0.05f, 1, false, 0.7f, composeClick}},
      {"chime", {1.3f, 1, false, 0.75f, composeChime}},
      {"whoosh", {0.5f, 1, false, 0.7f, composeWhoosh}},
      {"blast", {1.2f, 1, false, 0.9f, composeBlast}},
      {"success", {1.2f, 1, false, 0.8f, composeSuccess}},
      {"star1", {0.9f, 1, false, 0.75f, [](Synth& s) { composeStar(s, 0); }}},
      {"star2", {0.9f, 1, false, 0.75f, [](Synth& s) { composeStar(s, 1); }}},
      {"star3", {0.9f, 1, false, 0.75f, [](Synth& s) { composeStar(s, 2); }}},
      {"fail", {0.6f, 1, false, 0.7f, composeFail}},
      {"coin", {0.4f, 1, false, 0.7f, composeCoin}},
      {"thud", {0.3f, 1, false, 0.85f, composeThud}},
      {"music", {8 * kBar, 2, true, 0.6f, composeMusic}},
  };
  return m;
}

}  // namespace

ClipPtr make(std::string_view name) {
  auto it = recipes().find(name);
  if (it == recipes().end()) return nullptr;
  const Recipe& r = it->second;
  // Each call has its own Synth, so clips being made share nothing but the constant recipes.
  Synth s(r.seconds, r.channels, r.loop);
  r.compose(s);
  return s.render(it->first, r.peak);
}

std::optional<Shape> shapeOf(std::string_view name) {
  auto it = recipes().find(name);
  if (it == recipes().end()) return std::nullopt;
  // Uses the same rounding as the Synth constructor, so a length announced early agrees with the
  // samples made later. For the music it is 705600 frames in stereo.
  return Shape{Synth::framesFor(it->second.seconds, AudioClip::kSampleRate), it->second.channels};
}

const std::vector<std::string>& builtInNames() {
  // Filled once, in the map's alphabetical order; the returned reference stays valid while the
  // program runs.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& [n, r] : recipes()) v.push_back(n);
    return v;
  }();
  return names;
}

}  // namespace outwit::synth
