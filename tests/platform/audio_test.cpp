// Audio: the synthesised clips, audio sources and the recording facility, the global pause,
// WAV loading and the mixer output.
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/clip.h"
#include "platform/audio/pcm.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"

using namespace outwit;

namespace {

// Full positive scale of a signed 16-bit sample: 32767 maps to 1.0, while -32768 lands a hair
// below -1.
constexpr float kFullScale = 32767.0f;

// One channel of a clip as floats in -1..1.
std::vector<float> channel(const AudioClip& c, int ch) {
  // Samples are interleaved, so frame i of channel ch sits at i * channels + ch: frame 3 of the
  // right channel of a stereo clip is sample 3 * 2 + 1 = 7. ch must be below c.channels, or the
  // values come from a neighbouring frame.
  std::vector<float> out;
  out.reserve(c.frames());
  for (std::size_t i = 0; i < c.frames(); ++i) {
    out.push_back(static_cast<float>(c.samples()[i * static_cast<std::size_t>(c.channels) + static_cast<std::size_t>(ch)]) /
                  kFullScale);
  }
  return out;
}

// The sum is kept in double because a music channel has hundreds of thousands of samples, and
// small squares would get lost in a float total. An empty vector gives 0 instead of dividing by
// zero.
float rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Largest magnitude in the half-open range [from, to). The upper end is clamped to the size, and a
// start past the end gives 0. Callers that pass s.size() - n need at least n samples, because the
// unsigned subtraction would otherwise wrap and leave the range empty.
float peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// Sign changes per second between two times: tracks the pitch of sounds of the same make.
float crossingRate(const std::vector<float>& s, float from, float to) {
  // Times become sample indices. The end is clamped to the clip, but the result is divided by the
  // requested span, so both times should lie inside the clip for the rate to be right.
  auto a = static_cast<std::size_t>(from * AudioClip::kSampleRate);
  auto b = std::min(s.size(), static_cast<std::size_t>(to * AudioClip::kSampleRate));
  int n = 0;
  // Zero counts as positive, so a sample resting exactly on zero is not counted twice. A plain
  // sine changes sign twice per cycle: 441 Hz gives about 882 per second. The loop starts at a + 1
  // because it looks back one sample.
  for (std::size_t i = a + 1; i < b; ++i) n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
  return static_cast<float>(n) / (to - from);
}

// Writes a 16-bit PCM WAV file holding a rising ramp.
void writeWav(const std::filesystem::path& p, int rate, int channels, float seconds) {
  // For example 22050 Hz, mono, 0.1 s gives 2205 frames and 2205 * 1 * 2 = 4410 data bytes.
  auto frames = static_cast<uint32_t>(static_cast<float>(rate) * seconds);
  uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
  std::ofstream f(p, std::ios::binary);
  // Both helpers write the integer in the machine's own byte order. WAV fields are little-endian,
  // so the file is well formed on a little-endian host.
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 8 + 16 for the fmt chunk and
  // 8 for the data chunk's header make 36, plus the samples.
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  // The fmt chunk is 16 bytes long, and format tag 1 after it means uncompressed PCM. Then follow
  // channels, frame rate, bytes per second, bytes per frame and bits per sample, in this fixed
  // order.
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    // Climbs from -10000 to 9990 in steps of 10 and starts over after 2000 frames. Its peak is
    // 10000 / 32767, about 0.31, which clears the 0.2 that the loading test asks for. The channels
    // of a frame get the same value.
    auto v = static_cast<int16_t>(static_cast<int>(i % 2000) * 10 - 10000);
    for (int c = 0; c < channels; ++c) u16(static_cast<uint16_t>(v));
  }
}

// The process id keeps test processes running side by side out of each other's files. Tests remove
// the directory when done, and the next call creates it again.
std::filesystem::path tempDir() {
  auto d = std::filesystem::temp_directory_path() / ("outwit-audio-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace

// ---------------------------------------------------------------- synth

TEST(SynthTest, EveryNamedClipIsAudibleAndOfItsExpectedLength) {
  struct Case {
    const char* name;
    float minSeconds, maxSeconds;
    int channels;
  };
  // The length ranges are loose on purpose of retuning a sound; the channel counts are exact, with
  // music the one stereo clip.
  const std::vector<Case> cases = {
      {"pop", 0.05f, 0.25f, 1},   {"click", 0.02f, 0.1f, 1},  {"chime", 0.8f, 2.0f, 1},  {"whoosh", 0.3f, 0.8f, 1},
      {"blast", 0.8f, 2.0f, 1},   {"success", 0.6f, 2.0f, 1}, {"star1", 0.4f, 1.5f, 1},  {"star2", 0.4f, 1.5f, 1},
      {"star3", 0.4f, 1.5f, 1},   {"fail", 0.3f, 1.0f, 1},    {"coin", 0.2f, 0.6f, 1},   {"thud", 0.15f, 0.5f, 1},
      {"music", 8.0f, 16.0f, 2},
  };
  // Checks the opposite direction to the loop below: a clip added to the synthesiser without a row
  // in the table fails here instead of going untested.
  for (const auto& name : AudioClips::synthesizedNames()) {
    bool listed = std::any_of(cases.begin(), cases.end(), [&](const Case& c) { return name == c.name; });
    EXPECT_TRUE(listed) << name << " has no expectations here";
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClipPtr clip = AudioClips::get(c.name);
    // An ASSERT, since the lines after it dereference the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->samples().size(), clip->frames() * static_cast<std::size_t>(c.channels));
    EXPECT_GE(clip->duration(), c.minSeconds);
    EXPECT_LE(clip->duration(), c.maxSeconds);
    for (int ch = 0; ch < c.channels; ++ch) {
      auto s = channel(*clip, ch);
      EXPECT_GT(rms(s), 0.02f);
      EXPECT_GT(peak(s), 0.4f);
      EXPECT_LT(peak(s), 0.999f);  // never clipped
      // 44 samples are about the last millisecond at 44100 Hz. Music is left out because it loops:
      // the next test wants sound right up to its seam.
      if (std::string(c.name) != "music") {
        // Effects fade out: no click at the end.
        EXPECT_LT(peak(s, s.size() - 44), 0.02f);
      }
    }
  }
}

TEST(SynthTest, MusicLoopsSeamlessly) {
  ClipPtr music = AudioClips::get("music");
  ASSERT_NE(music, nullptr);
  for (int ch = 0; ch < music->channels; ++ch) {
    SCOPED_TRACE("channel " + std::to_string(ch));
    auto s = channel(*music, ch);
    // The largest jump between neighbouring samples inside the clip serves as the yardstick for
    // the jump across the loop point.
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    float seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, largestStep);  // the jump from the end to the start is like any other step
    // An absolute limit as well, because a single harsh jump elsewhere in the music would raise
    // largestStep and let a bad seam through the relative check.
    EXPECT_LT(seam, 0.05f);
    // And the music does not just fade to silence at the seam.
    EXPECT_GT(peak(s, s.size() - 4410), 0.05f);
    // 4410 samples are the first 0.1 s; the check before it covers the last 0.1 s.
    EXPECT_GT(peak(s, 0, 4410), 0.05f);
  }
}

TEST(SynthTest, StarSoundsRise) {
  std::vector<float> rates;
  // Measuring from 0.02 s skips the onset, and 0.2 s is well inside the 0.4 s minimum length that
  // the table above sets for the star sounds.
  for (const char* n : {"star1", "star2", "star3"}) rates.push_back(crossingRate(channel(*AudioClips::get(n), 0), 0.02f, 0.2f));
  // A step up must be clearly more than 10 percent: if star1 crosses zero 1000 times a second,
  // star2 has to exceed 1100.
  EXPECT_LT(rates[0] * 1.1f, rates[1]);
  EXPECT_LT(rates[1] * 1.1f, rates[2]);
}

// Compares sample contents, not pointers, between two calls of the synthesiser. Anything that
// carries over from one call to the next and alters the sound would show up as a difference.
TEST(SynthTest, SameCallsMakeTheSameSamples) {
  for (const char* n : {"whoosh", "blast", "music"}) {
    SCOPED_TRACE(n);
    auto a = synth::make(n);
    auto b = synth::make(n);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples(), b->samples());
  }
  EXPECT_EQ(synth::make("nothing"), nullptr);
}

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
  synth::Envelope env{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
  struct Case {
    // t counts from the start of the note and held is the moment of release, so rows with t
    // greater than held look at the release phase.
    float t, held, expected;
  };
  const std::vector<Case> cases = {
      {0.0f, 1.0f, 0.0f},   {0.05f, 1.0f, 0.5f},  // halfway up the attack
      {0.1f, 1.0f, 1.0f},   {0.3f, 1.0f, 0.5f},   // decayed to the sustain level
      {0.8f, 1.0f, 0.5f},                         // held
      {1.2f, 1.0f, 0.125f},                       // halfway through the release: (1/2)^2 of the level
      {1.4f, 1.0f, 0.0f},   {5.0f, 1.0f, 0.0f},
      {0.1f, 0.05f, 0.3828125f},  // released during the attack at level 0.5, 1/8 into the release
  };
  // The release falls with the square of the time left, from the level reached when the note was
  // let go. Held 0.05 of a 0.1 attack gives level 0.5; at t = 0.1 the release is 0.05 / 0.4 = 1/8
  // through, so 0.5 * (7/8)^2 = 0.3828125.
  for (const auto& c : cases) {
    SCOPED_TRACE("t = " + std::to_string(c.t) + ", held " + std::to_string(c.held));
    EXPECT_NEAR(env.level(c.t, c.held), c.expected, 1e-4f);
  }
  // The note ends at held time plus release: 1.0 + 0.4.
  EXPECT_FLOAT_EQ(env.end(1.0f), 1.4f);
  synth::Envelope pluck{.attack = 0.01f, .decay = 0.2f, .sustain = 0.0f, .release = 1.0f};
  // Attack plus decay is 0.01 + 0.2 = 0.21; the held time of 5 and the release of 1 do not extend
  // it.
  EXPECT_FLOAT_EQ(pluck.end(5.0f), 0.21f);  // without sustain the decay ends the note
}

TEST(SynthTest, LoopingBufferWrapsSoundPastItsEnd) {
  // The tone runs from 0.09 s to 0.14 s in a 0.1 s buffer, so about 0.04 s of it has to be mixed
  // in again from the start.
  synth::Synth s(0.1f, 1, true);
  s.tone({.wave = synth::Wave::Sine, .freq = 441, .start = 0.09f, .length = 0.05f, .amp = 1,
          .env = {.attack = 0.001f, .decay = 0.01f, .sustain = 1, .release = 0.001f}});
  const auto& mix = s.mix();
  float early = 0;
  for (std::size_t i = 0; i < 1323; ++i) early = std::max(early, std::abs(mix[i]));  // first 30 ms
  EXPECT_GT(early, 0.5f);
  synth::Synth flat(0.1f, 1, false);
  flat.tone({.wave = synth::Wave::Sine, .freq = 441, .start = 0.09f, .length = 0.05f, .amp = 1,
             .env = {.attack = 0.001f, .decay = 0.01f, .sustain = 1, .release = 0.001f}});
  // Sample 100 is about 2.3 ms in, where the looping buffer carries the wrapped tail. Without
  // looping nothing is mixed there before 0.09 s, and the overhang is dropped.
  EXPECT_FLOAT_EQ(flat.mix()[100], 0.0f);
}

// ---------------------------------------------------------------- rate conversion

TEST(PcmTest, ResamplingKeepsLengthAndPitch) {
  struct Case {
    int inRate, outRate;
  };
  // Covers raising the rate, lowering it, leaving it alone, and a ratio of 1.5 that puts output
  // samples between input ones.
  const std::vector<Case> cases = {{22050, 44100}, {48000, 44100}, {44100, 44100}, {44100, 66150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.inRate) + " -> " + std::to_string(c.outRate));
    // Half a second of a 500 Hz tone on the left and silence-free DC on the right.
    std::vector<int16_t> in;
    auto frames = static_cast<std::size_t>(c.inRate / 2);
    for (std::size_t i = 0; i < frames; ++i) {
      in.push_back(static_cast<int16_t>(20000 * std::sin(6.2831853 * 500.0 * static_cast<double>(i) / c.inRate)));
      in.push_back(7000);
    }
    auto out = pcm::resample(in, 2, c.inRate, c.outRate);
    ASSERT_EQ(out.size() % 2, 0u);
    // The tolerance of 0.0001 s allows about 4 frames at 44100 Hz.
    EXPECT_NEAR(static_cast<double>(out.size() / 2) / c.outRate, 0.5, 1e-4);
    std::vector<float> left, right;
    for (std::size_t i = 0; i < out.size(); i += 2) {
      left.push_back(out[i] / kFullScale);
      right.push_back(out[i + 1] / kFullScale);
    }
    // 500 Hz crosses zero 1000 times a second at any rate.
    auto a = static_cast<std::size_t>(0.05 * c.outRate), b = static_cast<std::size_t>(0.45 * c.outRate);
    // The window from 0.05 s to 0.45 s avoids the ends of the signal. It should hold about 400
    // sign changes, and the tolerance of 10 per second allows 4 more or fewer.
    int n = 0;
    for (std::size_t i = a + 1; i < b; ++i) n += (left[i - 1] < 0) != (left[i] < 0) ? 1 : 0;
    EXPECT_NEAR(n / 0.4, 1000.0, 10.0);
    EXPECT_NEAR(peak(left), 20000 / kFullScale, 0.02f);
    // Between the input samples the tone is interpolated smoothly, not held.
    float worst = 0;
    for (std::size_t i = a; i < b; ++i) {
      // The sine is recomputed at the output sample's own time, so this catches a time shift as
      // well as rough interpolation. At 44100 Hz the tone moves by up to about 0.043 per sample,
      // so being one sample late would exceed the 0.01 limit.
      float ideal = static_cast<float>(20000 * std::sin(6.2831853 * 500.0 * static_cast<double>(i) / c.outRate)) / kFullScale;
      worst = std::max(worst, std::abs(left[i] - ideal));
    }
    EXPECT_LT(worst, 0.01f);
    // The right channel is constant, so any leak from the tone on the left would make it waver.
    for (float v : right) ASSERT_NEAR(v, 7000 / kFullScale, 1e-4f);  // channels stay apart
  }
}

TEST(PcmTest, RemixesMonoAndStereo) {
  std::vector<int16_t> mono = {100, -200, 300};
  EXPECT_EQ(pcm::remix(mono, 1, 2), (std::vector<int16_t>{100, 100, -200, -200, 300, 300}));
  std::vector<int16_t> stereo = {100, 300, -200, 0};
  // Stereo is averaged, not summed: (100 + 300) / 2 = 200 and (-200 + 0) / 2 = -100. That keeps
  // loud material within 16 bits.
  EXPECT_EQ(pcm::remix(stereo, 2, 1), (std::vector<int16_t>{200, -100}));
}

TEST(PcmTest, ConvertsOtherSampleFormatsTo16Bit) {
  std::vector<float> f32 = {0.5f, -0.5f, 1.0f, 0.0f};  // two stereo frames
  // The length is given in bytes: 4 floats make 16. The source is already at 44100 Hz and stays
  // stereo, so four samples come out. The tolerance of 2 below allows for scaling by either 32767
  // or 32768.
  auto out = pcm::toS16(reinterpret_cast<const uint8_t*>(f32.data()), f32.size() * sizeof(float), AUDIO_F32SYS, 2, 44100);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->channels, 2);
  ASSERT_EQ(out->samples.size(), 4u);
  EXPECT_NEAR(out->samples[0], 16384, 2);
  EXPECT_NEAR(out->samples[1], -16384, 2);
  // Full scale must saturate at the top and not wrap round to -32768.
  EXPECT_GE(out->samples[2], 32766);
  // Empty input yields no value, not an empty result.
  EXPECT_FALSE(pcm::toS16(nullptr, 0, AUDIO_S16SYS, 1, 44100).has_value());
}

// ---------------------------------------------------------------- clips by name and from files

TEST(AudioClipsTest, ClipsAreSharedByNameAndUnknownNamesAreLogged) {
  // The log outlives a single test, so it is emptied first; otherwise a message left by an earlier
  // test could satisfy the check below.
  log::clear();
  EXPECT_EQ(AudioClips::get("pop").get(), AudioClips::get("pop").get());
  EXPECT_TRUE(AudioClips::has("music"));
  EXPECT_EQ(AudioClips::get("kazoo"), nullptr);
  EXPECT_TRUE(log::contains("No sound clip \"kazoo\""));
  auto custom = std::make_shared<AudioClip>();
  custom->name = "beep";
  custom->setSamples(std::vector<int16_t>(441, 1000));
  // The clip is registered under the name it carries, so the name is set before this call.
  AudioClips::add(custom);
  EXPECT_EQ(AudioClips::get("beep").get(), custom.get());
}

TEST(AudioClipsTest, LoadsWavFilesConvertedTo44kHz) {
  struct Case {
    const char* file;
    int rate, channels;
    float seconds;
  };
  const std::vector<Case> cases = {{"ramp_mono.wav", 22050, 1, 0.1f}, {"ramp_stereo.wav", 48000, 2, 0.25f}};
  auto dir = tempDir();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto path = dir / c.file;
    writeWav(path, c.rate, c.channels, c.seconds);
    // Loading also registers the clip under the file name without its extension, so ramp_mono.wav
    // is afterwards found as "ramp_mono". The rate is converted but the channel count is kept.
    ClipPtr clip = AudioClips::load(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, path.stem().string());
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_NEAR(clip->duration(), c.seconds, 0.005f);
    EXPECT_GT(peak(channel(*clip, 0)), 0.2f);
    EXPECT_EQ(AudioClips::get(path.stem().string()).get(), clip.get());
  }
  std::filesystem::remove_all(dir);
}

TEST(AudioClipsTest, UnreadableFilesAreLoggedAndNothingIsRegistered) {
  log::clear();
  auto dir = tempDir();
  auto bad = dir / "garbage.wav";
  {
    // The inner scope closes the stream, which flushes the text to disk before load() opens the
    // file.
    std::ofstream f(bad, std::ios::binary);
    f << "this is not a sound file at all";
  }
  EXPECT_EQ(AudioClips::load(bad.string()), nullptr);
  EXPECT_TRUE(log::contains("garbage.wav\" could not be read"));
  EXPECT_FALSE(AudioClips::has("garbage"));
  EXPECT_EQ(AudioClips::load((dir / "missing.wav").string()), nullptr);
  EXPECT_TRUE(log::contains("missing.wav"));
  std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------- sources and the recording

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { log::clear(); }
  AudioFacility& audio() { return engine.facility<AudioFacility>(); }
  AudioSource& speaker(std::string name = "Speaker") { return engine.createObject(std::move(name)).add<AudioSource>(); }
  Engine engine;
  // Declared after engine because it is built on a reference to it: members are constructed in
  // this order and destroyed in reverse, so the engine outlives its host.
  HeadlessHost host{engine};
};

}  // namespace

TEST_F(AudioTest, OneShotIsRecordedWithVolumeSourceAndPitch) {
  struct Case {
    float sourceVolume, oneShotVolume, effective;
  };
  // The effective volume is source times one-shot, capped at 1: 0.5 * 0.3 = 0.15, while 0.5 * 3 =
  // 1.5 becomes 1. The record also keeps the one-shot volume as requested, uncapped.
  const std::vector<Case> cases = {{1.0f, 0.35f, 0.35f}, {0.5f, 0.3f, 0.15f}, {0.5f, 3.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sourceVolume) + " x " + std::to_string(c.oneShotVolume));
    audio().clearHistory();
    auto& src = speaker("Brain");
    src.setVolume(c.sourceVolume);
    src.setPitch(1.2f);
    src.playOneShot(AudioClips::get("pop"), c.oneShotVolume);
    ASSERT_EQ(audio().history().size(), 1u);
    const PlayRecord& r = audio().history().back();
    EXPECT_EQ(r.clip, "pop");
    EXPECT_EQ(r.object, "Brain");
    EXPECT_EQ(r.source.get(), &src);
    EXPECT_FLOAT_EQ(r.volume, c.oneShotVolume);
    EXPECT_FLOAT_EQ(r.effectiveVolume, c.effective);
    EXPECT_FLOAT_EQ(r.pitch, 1.2f);
    EXPECT_TRUE(r.oneShot);
    EXPECT_FALSE(r.loop);
    EXPECT_TRUE(audio().isClipPlaying("pop"));
    EXPECT_TRUE(src.isPlaying());
  }
}

TEST_F(AudioTest, OneShotCountsAsPlayingForItsDurationInRealTime) {
  struct Case {
    const char* name;
    float timeScale, pitch;
  };
  const std::vector<Case> cases = {
      {"normal", 1.0f, 1.0f}, {"the game's time scale does not matter", 0.0f, 1.0f}, {"pitch 2 plays twice as fast", 1.0f, 2.0f}};
  ClipPtr chime = AudioClips::get("chime");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    HeadlessHost h(e);
    e.setTimeScale(c.timeScale);
    auto& src = e.createObject("S").add<AudioSource>();
    src.setPitch(c.pitch);
    src.playOneShot(chime, 0.5f);
    // Pitch shortens the sound: a 1 s clip at pitch 2 lasts 0.5 s. The time scale is absent from
    // the formula because it must not matter.
    float frames = chime->duration() / c.pitch * HeadlessHost::kFramesPerSecond;
    // Stops just short of the computed end; the three frames further down then carry it past. The
    // slack on both sides absorbs rounding to whole frames.
    h.frames(static_cast<int>(std::floor(frames)) - 1);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(e.facility<AudioFacility>().playing().size(), 1u);
    h.frames(3);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(e.facility<AudioFacility>().playing().empty());
  }
}

TEST_F(AudioTest, StopCutsTheOwnClipAndTheOneShots) {
  auto& src = speaker();
  src.setClip(AudioClips::get("music"));
  src.setLoop(true);
  src.play();
  src.playOneShot(AudioClips::get("chime"), 0.3f);
  src.playOneShot(AudioClips::get("blast"), 0.1f);
  auto& other = speaker("Other");
  other.playOneShot(AudioClips::get("chime"), 0.3f);
  host.frame();
  // Three sounds of src, its looping clip and two one-shots, plus the chime of the other source.
  EXPECT_EQ(audio().playing().size(), 4u);
  src.stop();
  EXPECT_FALSE(src.isPlaying());
  ASSERT_EQ(audio().playing().size(), 1u);  // another source's sound goes on
  EXPECT_EQ(audio().playing()[0].object, "Other");
  // The history lists sounds that were started, so stopping does not shorten it, unlike playing().
  EXPECT_EQ(audio().history().size(), 4u);
}

TEST_F(AudioTest, OwnClipLoopsOrEndsAndPlayRestartsIt) {
  auto& music = speaker("Music");
  music.setClip(AudioClips::get("music"));
  music.setLoop(true);
  music.setVolume(0.6f);
  music.play();
  for (int i = 0; i < 40; ++i) engine.runFrame(0.5f);  // 20 s, longer than the loop
  EXPECT_TRUE(music.isPlaying());
  // The position wraps with the loop and so stays below the clip's length even after 20 s.
  EXPECT_LT(music.time(), AudioClips::get("music")->duration());
  EXPECT_GT(music.time(), 0.0f);
  music.play();
  EXPECT_FLOAT_EQ(music.time(), 0.0f);
  ASSERT_EQ(audio().playing().size(), 1u);  // restarted, not doubled
  EXPECT_TRUE(audio().history().back().loop);
  EXPECT_FLOAT_EQ(audio().history().back().volume, 0.6f);

  auto& sfx = speaker("Sfx");
  sfx.setClip(AudioClips::get("pop"));
  sfx.play();
  // One step of 0.5 s is longer than a pop, which lasts 0.25 s at most, so a clip that does not
  // loop must have ended.
  engine.runFrame(0.5f);
  EXPECT_FALSE(sfx.isPlaying());
}

TEST_F(AudioTest, VolumeAndPitchChangesReachSoundsAlreadyPlaying) {
  auto& src = speaker();
  ClipPtr chime = AudioClips::get("chime");
  src.playOneShot(chime, 0.5f);
  // Changed after the start on purpose: the running voice is expected to go to 0.5 * 0.5 = 0.25.
  src.setVolume(0.5f);
  src.setPitch(4.0f);
  ASSERT_EQ(audio().playing().size(), 1u);
  EXPECT_FLOAT_EQ(audio().playing()[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(audio().playing()[0].pitch, 4.0f);
  // At pitch 4 a 1 s chime would need 15 frames, plus one for rounding. At its original pitch it
  // would still be sounding then, so this shows that the new pitch shortens the remaining time.
  host.frames(static_cast<int>(std::ceil(chime->duration() / 4 * 60)) + 1);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, GlobalPauseHoldsEverythingIncludingMusic) {
  auto& music = speaker("Music");
  music.setClip(AudioClips::get("music"));
  music.setLoop(true);
  music.play();
  auto& sfx = speaker("Sfx");
  ClipPtr pop = AudioClips::get("pop");
  host.frames(6);
  audio().setPaused(true);
  float heldAt = music.time();
  sfx.playOneShot(pop, 0.4f);  // started during the pause: waits
  EXPECT_TRUE(audio().history().back().startedPaused);
  // Two seconds at 60 frames per second, far longer than the pop, so without the pause it would be
  // over by now.
  host.frames(120);
  EXPECT_FLOAT_EQ(music.time(), heldAt);
  EXPECT_TRUE(sfx.isPlaying());
  for (const auto& v : audio().playing()) EXPECT_TRUE(v.paused);
  audio().setPaused(false);
  // The pop's full length is run from here, since none of it was used up while paused.
  host.frames(static_cast<int>(std::ceil(pop->duration() * 60)) + 1);
  EXPECT_FALSE(sfx.isPlaying());
  EXPECT_GT(music.time(), heldAt);
}

TEST_F(AudioTest, DeactivatingOrDestroyingTheSourceEndsItsSounds) {
  struct Case {
    const char* name;
    // Takes both the engine and the object because one case acts through the object and the other
    // through the engine.
    std::function<void(Engine&, GameObject&)> end;
  };
  const std::vector<Case> cases = {
      {"deactivated", [](Engine&, GameObject& o) { o.setActive(false); }},
      {"destroyed", [](Engine& e, GameObject& o) { e.destroy(&o); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    HeadlessHost h(e);
    auto& obj = e.createObject("Src");
    auto& src = obj.add<AudioSource>(AudioClips::get("music"));
    src.setLoop(true);
    src.play();
    src.playOneShot(AudioClips::get("chime"));
    c.end(e, obj);
    // The result is checked after one more frame, so it does not matter whether the sounds end at
    // once or during that frame.
    h.frame();
    EXPECT_TRUE(e.facility<AudioFacility>().playing().empty());
  }
}

TEST_F(AudioTest, PlayOnEnableStartsTheOwnClip) {
  auto& obj = engine.createObject("Jukebox");
  // The object is switched off before the source is added, so that the flag is already set when
  // the source is first enabled. No frame runs in between: activation itself starts the clip.
  obj.setActive(false);
  auto& src = obj.add<AudioSource>(AudioClips::get("music"));
  src.setPlayOnEnable(true);
  EXPECT_FALSE(src.isPlaying());
  obj.setActive(true);
  EXPECT_TRUE(src.isPlaying());
}

TEST_F(AudioTest, BadRequestsAreLoggedAndPlayNothing) {
  auto& src = speaker("Mute");
  src.play();
  EXPECT_TRUE(log::contains("has no clip to play"));
  src.playOneShot(nullptr);
  EXPECT_TRUE(log::contains("one-shot without a clip"));
  auto& obj = engine.createObject("Off");
  auto& off = obj.add<AudioSource>(AudioClips::get("pop"));
  obj.setActive(false);
  off.playOneShot(AudioClips::get("pop"));
  off.play();
  EXPECT_TRUE(log::contains("\"Off\" is inactive"));
  // Refused requests leave no record, so the history can be read as a list of sounds that really
  // started.
  EXPECT_TRUE(audio().history().empty());
}

// ---------------------------------------------------------------- the mixer output

TEST(AudioDeviceTest, DesktopOutputPlaysThroughTheMixer) {
  // SDL reads this variable when audio is opened, so it must be set first; the 1 replaces a value
  // already in the environment. The dummy driver needs no sound hardware.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  log::clear();
  Engine e;
  HeadlessHost h(e);
  auto& audio = e.facility<AudioFacility>();
  if (!audio.openDevice()) GTEST_SKIP() << "no dummy audio driver here";
  EXPECT_TRUE(audio.deviceOpen());
  // Opening the device set the clip worker on the built-in clips; the music is waited for here
  // (a voice started before it is made sounds once it is: see the test below).
  AudioClips::get("music")->samples();
  auto& src = e.createObject("Speaker").add<AudioSource>(AudioClips::get("music"));
  src.setLoop(true);
  src.play();
  src.setPitch(1.5f);
  src.playOneShot(AudioClips::get("chime"), 0.5f);
  // With -1 the mixer returns the number of channels in use: the looping music and the chime.
  EXPECT_EQ(Mix_Playing(-1), 2);
  audio.setPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 2);
  src.playOneShot(AudioClips::get("pop"), 0.5f);  // waits for the pause to end
  // SDL_mixer counts paused channels as playing, so an unchanged 2 means the pop has not been
  // given a channel yet. It gets one when the pause ends, which makes 3.
  EXPECT_EQ(Mix_Playing(-1), 2);
  audio.setPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_Playing(-1), 3);
  h.frame();
  src.stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
  audio.closeDevice();
  EXPECT_FALSE(audio.deviceOpen());
}

TEST(AudioDeviceTest, AVoiceWhoseClipIsStillBeingMadeSoundsOnceItIsMade) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine e;
  HeadlessHost h(e);
  auto& audio = e.facility<AudioFacility>();
  if (!audio.openDevice()) GTEST_SKIP() << "no dummy audio driver here";
  // Holds the slow clip's maker back until the test lets go, so "still being made" is a fixed
  // state here and not a matter of timing.
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  struct Release {
    std::promise<void>& p;
    bool done = false;
    void now() {
      // Setting a promise twice throws, so done lets the explicit call and the destructor both
      // run. On an early exit the destructor runs before those of the host and engine declared
      // above it, which frees the worker first.
      if (!done) p.set_value();
      done = true;
    }
    ~Release() { now(); }  // never leave the worker waiting
  } release{go};
  const std::size_t frames = 3 * AudioClip::kSampleRate;
  // The maker takes its own copies of the future and the frame count because it runs on the worker
  // thread. It returns frames * 2 samples, matching the two channels announced.
  ClipPtr slow = AudioClip::deferred("slow pad", 2, frames, [released, frames] {
    released.wait();
    return std::vector<int16_t>(frames * 2, 900);
  });
  // A default id stands for no thread, so the comparison below also proves that the maker ran.
  std::thread::id madeOn;
  // Made on the spot yet long enough (1.5 s) that the device, playing in real time, cannot finish
  // it while a loaded machine holds this thread between the checks below.
  constexpr std::size_t kQuickFrames = AudioClip::kSampleRate * 3 / 2;
  ClipPtr quick = AudioClip::deferred("quick tick", 1, kQuickFrames, [&madeOn] {
    madeOn = std::this_thread::get_id();
    return std::vector<int16_t>(kQuickFrames, 900);
  });

  auto& src = e.createObject("Speaker").add<AudioSource>(slow);
  src.play();
  EXPECT_TRUE(audio.isClipPlaying("slow pad")) << "the voice runs meanwhile";
  EXPECT_EQ(Mix_Playing(-1), 0) << "nothing to sound yet";
  src.playOneShot(quick);
  EXPECT_EQ(madeOn, std::this_thread::get_id()) << "a short clip is made on the spot";
  EXPECT_EQ(Mix_Playing(-1), 1);
  h.frame();
  EXPECT_FALSE(slow->ready());
  EXPECT_EQ(Mix_Playing(-1), 1);

  release.now();
  // samples() blocks until the clip exists, so release.now() has to come first or this line would
  // wait for ever.
  EXPECT_EQ(slow->samples().size(), frames * 2);  // waits for the worker to finish
  h.frame();
  // The long clip's own channel, found by its length (3 s of 16-bit stereo), so the check does
  // not hang on whether the tick has ended by now.
  bool slowSounds = false;
  // Passing -1 asks for the number of channels without changing it.
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
    // The mixer may still hand out the chunk last used on a finished channel, so only busy
    // channels are asked.
    const Mix_Chunk* chunk = Mix_Playing(ch) ? Mix_GetChunk(ch) : nullptr;
    // alen is in bytes: 132300 frames * 2 channels * 2 bytes = 529200.
    if (chunk && chunk->alen == frames * 4) slowSounds = true;
  }
  EXPECT_TRUE(slowSounds) << "the long clip sounds from the next frame on";
  src.stop();
  audio.closeDevice();
}

TEST(AudioClipsTest, DeferredClipsAreMadeOnceAndOnlyWhenTheirSamplesAreNeeded) {
  int made = 0;
  ClipPtr clip = AudioClip::deferred("hum", 1, 22050, [&made] {
    ++made;
    return std::vector<int16_t>(22050, 1200);
  });
  // What a headless run needs is there without the samples.
  EXPECT_EQ(clip->frames(), 22050u);
  // The length comes from the announced frame count, 22050 / 44100 = 0.5 s, without running the
  // maker.
  EXPECT_FLOAT_EQ(clip->duration(), 0.5f);
  Engine e;
  HeadlessHost h(e);
  auto& src = e.createObject("Speaker").add<AudioSource>(clip);
  src.play();
  // At 60 frames per second 20 frames are about 0.33 s, inside the clip; 20 more reach about 0.67
  // s, past its end.
  h.frames(20);
  EXPECT_TRUE(src.isPlaying());
  h.frames(20);
  EXPECT_FALSE(src.isPlaying()) << "it ended after its length, counted without its samples";
  // No audio device is open here, so nothing has needed the samples yet. The first samples() call
  // below runs the maker and later ones reuse the result.
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(clip->ready());

  EXPECT_EQ(clip->samples().size(), 22050u);
  EXPECT_EQ(clip->samples().front(), 1200);
  EXPECT_TRUE(clip->ready());
  EXPECT_EQ(made, 1);

  // One asked of the worker ahead of need is made there, once.
  int madeAhead = 0;
  ClipPtr ahead = AudioClip::deferred("drone", 1, 100, [&madeAhead] {
    ++madeAhead;
    return std::vector<int16_t>(100, 7);
  });
  // prepare() gives the work to the worker, and samples() then waits for it if need be. That wait
  // also makes it sound to read madeAhead here afterwards. The second prepare() finds the clip
  // made and must not run the maker again.
  ahead->prepare();
  EXPECT_EQ(ahead->samples(), std::vector<int16_t>(100, 7));
  ahead->prepare();
  EXPECT_EQ(ahead->samples().size(), 100u);
  EXPECT_EQ(madeAhead, 1);
}

// Built-in clips are known by length before they are synthesised: the length given beforehand
// must be the one synthesis makes, and the samples those of the synthesiser.
TEST(AudioClipsTest, BuiltInClipsKeepTheirLengthAndSamplesWhenMadeLate) {
  for (const std::string& name : AudioClips::synthesizedNames()) {
    SCOPED_TRACE(name);
    ClipPtr made = synth::make(name);
    ClipPtr shared = AudioClips::get(name);
    ASSERT_TRUE(made && shared);
    // Lengths are compared before samples() is called on the shared clip, so one that has not been
    // made yet is judged by its announced length.
    EXPECT_EQ(shared->frames(), made->frames());
    EXPECT_EQ(shared->channels, made->channels);
    EXPECT_EQ(shared->samples(), made->samples());
  }
}
