#pragma once
// Audio sources and the audio facility.
//
// An AudioSource plays its own clip (play/stop, volume, pitch, loop) and any number of one-shots
// (playOneShot(clip, volume)). The facility keeps every sound that plays as a voice, ages the
// voices in real (unscaled) time and sends them to the output:
//   - headless (the default) there is no output: the facility is a recording null device. Tests
//     ask it what played (clip, volume, source, pitch, loop) and what is playing now; a one-shot
//     counts as playing for its clip's duration divided by its pitch, in real time.
//   - on the desktop the host calls openDevice(), which opens SDL2_mixer; the voices are then
//     also heard. The recording works the same way.
// The global pause (setPaused) holds every voice, music included, like a paused listener: paused
// voices do not age, and sounds started while paused wait, paused, until the pause ends.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/engine.h"

namespace outwit {

class AudioSource;

// One sound that was started.
struct PlayRecord {
  std::string clip{};
  std::string object{};  // the source's object ("" once unknown)
  Ref<AudioSource> source{};
  float volume = 1;           // one-shot: the volume asked for; play(): the source's volume
  float effectiveVolume = 1;  // as heard: the source's volume times the one-shot volume
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  bool startedPaused = false;
  uint64_t frame = 0;       // engine frame it started in
  double realTime = 0;      // unscaled seconds since start-up
};

// A sound that is playing now (or waiting in the global pause).
struct VoiceInfo {
  uint64_t id = 0;
  std::string clip{};
  std::string object{};
  Ref<AudioSource> source{};
  float volume = 1;  // effective
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  double position = 0;  // seconds into the clip
  bool paused = false;
};

class AudioFacility : public Facility {
 public:
  explicit AudioFacility(Engine& e);
  ~AudioFacility() override;

  // Opens the audio device (SDL2_mixer, 44.1 kHz stereo) and has the clip worker synthesise the
  // built-in clips. False and a log line when there is no device; the game then runs silent, with
  // the recording still working (and no clip is synthesised: the recording needs only lengths).
  bool openDevice();
  void closeDevice();
  bool deviceOpen() const { return device_ != nullptr; }

  void setPaused(bool on);
  bool paused() const { return paused_; }

  // Every sound started, oldest first (capped: the oldest half goes when kMaxHistory is reached).
  const std::vector<PlayRecord>& history() const { return history_; }
  void clearHistory() { history_.clear(); }
  // How many times a clip was started since the history was cleared.
  std::size_t timesPlayed(std::string_view clip) const;
  const PlayRecord* lastPlayed() const { return history_.empty() ? nullptr : &history_.back(); }
  std::vector<VoiceInfo> playing() const;
  bool isClipPlaying(std::string_view clip) const;

  static constexpr std::size_t kMaxHistory = 20000;

  // Ages the voices by the frame's real time.
  void advance(float dt) override;

  // --- used by AudioSource ---
  uint64_t startVoice(AudioSource& src, const ClipPtr& clip, float volume, float effectiveVolume, float pitch,
                      bool loop, bool oneShot);
  void stopVoice(uint64_t id);
  void stopVoicesOf(const AudioSource& src, bool oneShotsToo);
  void sourceChanged(const AudioSource& src);
  bool voiceAlive(uint64_t id) const;
  double voicePosition(uint64_t id) const;
  bool sourceHasVoices(const AudioSource& src) const;

  class Device;  // the SDL2_mixer output

 private:
  struct Voice {
    uint64_t id = 0;
    ClipPtr clip;
    Ref<AudioSource> source;
    const AudioSource* sourcePtr = nullptr;
    std::string object;
    float oneShotVolume = 1;  // 1 for the source's own clip
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    double position = 0;
    int channel = -1;  // mixer channel, -1 when not (yet) sounding
    bool waiting = false;  // for the clip worker to make its clip's samples
  };
  // Puts a voice on the device: at once when its clip's samples exist or are quick to make,
  // else as soon as the clip worker has made them (advance() looks).
  void sound(Voice& v, float volume);
  void retire(Voice& v);
  float effectiveVolume(const Voice& v) const;

  Engine& engine_;
  std::vector<Voice> voices_;
  std::vector<PlayRecord> history_;
  uint64_t nextVoice_ = 1;
  bool paused_ = false;
  std::unique_ptr<Device> device_;
};

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(ClipPtr clip) : clip_(std::move(clip)) {}

  void setClip(ClipPtr c) { clip_ = std::move(c); }
  const ClipPtr& clip() const { return clip_; }
  // 0..1; applies to the own clip and scales one-shots, also those already playing.
  void setVolume(float v);
  float volume() const { return volume_; }
  // Playback rate (1 normal, 2 an octave up); applies to every sound of this source, also those
  // already playing. Clamped to 0.05..4.
  void setPitch(float p);
  float pitch() const { return pitch_; }
  void setLoop(bool on) { loop_ = on; }
  bool loop() const { return loop_; }
  // Plays the own clip when the source becomes live.
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }

  // Plays the own clip from the start (restarting it if it plays). No clip: a log line.
  void play();
  // Stops the own clip and every one-shot of this source.
  void stop();
  // Plays `clip` once at `volume` (times the source's volume) alongside whatever plays.
  void playOneShot(const ClipPtr& clip, float volume = 1.0f);
  // True while the own clip or a one-shot of this source is playing (also during the global pause).
  bool isPlaying() const;
  // Seconds into the own clip (0 when it is not playing).
  float time() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  ClipPtr clip_;
  uint64_t mainVoice_ = 0;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnEnable_ = false;
};

}  // namespace outwit
