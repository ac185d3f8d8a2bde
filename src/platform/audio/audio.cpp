/*
 * Keeps a list of voices, one per sound in progress, and mirrors them onto an output device when
 * one is open. AudioSource calls startVoice(), which logs a PlayRecord and adds a voice; advance()
 * then ages the voices and drops those that have ended. What counts as playing is decided by a
 * voice's position and clip length, not by the device, so the answers are the same with or without
 * output. A voice is tied to its source by pointer and to a mixer channel by number, and an id of
 * 0 marks it for removal.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/audio/device.h"
#include "platform/core/log.h"

namespace outwit {

// ---------------------------------------------------------------- AudioFacility

AudioFacility::AudioFacility(Engine& e) : engine_(e) {}

// Defined here because the unique_ptr member needs the complete Device type to delete it, and the
// header only declares that class.
AudioFacility::~AudioFacility() { closeDevice(); }

namespace {
// A clip this short is synthesised on the spot when it must sound before the worker made it (a
// few milliseconds); a longer one (the music) starts once the worker is done.
constexpr float kMakeOnTheSpotSeconds = 2.0f;
}  // namespace

bool AudioFacility::openDevice() {
  // Repeated calls are harmless: an open device is kept and the clips are not queued again.
  if (device_) return true;
  device_ = Device::open();
  if (!device_) return false;
  AudioClips::prepareAll();
  // A pause set before the device existed has not reached it yet, so it is passed on now.
  if (paused_) device_->pauseAll(true);
  return true;
}

void AudioFacility::closeDevice() {
  for (auto& v : voices_) {
    // Channel numbers belong to the device about to go, and must not be used on one opened later.
    // The voices themselves stay and keep ageing.
    v.channel = -1;
    v.waiting = false;
  }
  device_.reset();
}

// Needs an open device. A clip of at most 2 seconds goes straight to the device even when unmade;
// a longer unmade one is queued and marked waiting, so that the game does not stall while it is
// synthesised.
void AudioFacility::sound(Voice& v, float volume) {
  v.waiting = false;
  if (!v.clip->ready() && v.clip->duration() > kMakeOnTheSpotSeconds) {
    v.clip->prepare();
    v.waiting = true;
    v.channel = -1;
    return;
  }
  v.channel = device_->start(v.clip, v.pitch, volume, v.loop);
}

float AudioFacility::effectiveVolume(const Voice& v) const {
  // The source may already be gone, in which case its volume counts as 1. With a source at 0.5 and
  // a one-shot at 0.8 the result is 0.4.
  const AudioSource* src = v.source.get();
  float base = src ? src->volume() : 1.0f;
  return std::clamp(base * v.oneShotVolume, 0.0f, 1.0f);
}

void AudioFacility::setPaused(bool on) {
  if (paused_ == on) return;
  paused_ = on;
  if (!device_) return;
  device_->pauseAll(on);
  if (!on) {
    // Sounds started during the pause begin now.
    for (auto& v : voices_) {
      // startVoice() skips sound() during a pause and paused voices do not age, so such a voice
      // still has position 0 and no channel. A voice waiting for its samples may have aged
      // already, hence the second test.
      if (v.channel < 0 && (v.position == 0 || v.waiting)) sound(v, effectiveVolume(v));
    }
  }
}

uint64_t AudioFacility::startVoice(AudioSource& src, const ClipPtr& clip, float volume, float effective, float pitch,
                                   bool loop, bool oneShot) {
  Voice v;
  v.id = nextVoice_++;
  v.clip = clip;
  v.source = &src;
  v.sourcePtr = &src;
  v.object = src.object().name();
  // The own clip stores 1 because effectiveVolume() multiplies by the source's volume again:
  // storing 0.5 for a source at 0.5 would give 0.25.
  v.oneShotVolume = oneShot ? volume : 1.0f;
  v.pitch = pitch;
  v.loop = loop;
  v.oneShot = oneShot;
  if (device_ && !paused_) sound(v, effective);

  // At 20000 records the oldest 10000 go in one erase, so the cost of shifting the vector is paid
  // rarely rather than on each new sound.
  if (history_.size() >= kMaxHistory) history_.erase(history_.begin(), history_.begin() + kMaxHistory / 2);
  PlayRecord r;
  r.clip = clip->name;
  r.object = v.object;
  r.source = &src;
  r.volume = volume;
  r.effectiveVolume = effective;
  r.pitch = pitch;
  r.loop = loop;
  r.oneShot = oneShot;
  r.startedPaused = paused_;
  r.frame = engine_.time().frameCount;
  r.realTime = engine_.time().unscaledTime;
  history_.push_back(std::move(r));

  uint64_t id = v.id;
  voices_.push_back(std::move(v));
  return id;
}

// Only marks the voice with id 0, which no live voice has since numbering starts at 1. Callers
// erase the marked voices after their loop, as erasing inside it would upset the iteration.
void AudioFacility::retire(Voice& v) {
  if (device_ && v.channel >= 0) device_->halt(v.channel);
  v.channel = -1;
  v.id = 0;
}

void AudioFacility::stopVoice(uint64_t id) {
  if (id == 0) return;
  for (auto& v : voices_) {
    if (v.id == id) retire(v);
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; }), voices_.end());
}

void AudioFacility::stopVoicesOf(const AudioSource& src, bool oneShotsToo) {
  for (auto& v : voices_) {
    if (v.sourcePtr == &src && (oneShotsToo || !v.oneShot)) retire(v);
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; }), voices_.end());
}

void AudioFacility::sourceChanged(const AudioSource& src) {
  for (auto& v : voices_) {
    if (v.sourcePtr != &src) continue;
    v.pitch = src.pitch();
    if (device_ && v.channel >= 0) device_->setVolume(v.channel, effectiveVolume(v));
  }
}

bool AudioFacility::voiceAlive(uint64_t id) const {
  if (id == 0) return false;
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

double AudioFacility::voicePosition(uint64_t id) const {
  for (const auto& v : voices_) {
    if (v.id == id) return v.position;
  }
  return 0;
}

bool AudioFacility::sourceHasVoices(const AudioSource& src) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sourcePtr == &src; });
}

void AudioFacility::advance(float /*dt*/) {
  if (paused_) return;
  // Uses unscaled time instead of the parameter, so slow motion does not stretch sounds.
  const double dt = engine_.time().unscaledDeltaTime;
  if (device_) {
    // Voices whose clip the worker has made since start sounding now.
    for (auto& v : voices_) {
      if (v.waiting && v.clip->ready()) sound(v, effectiveVolume(v));
    }
  }
  for (auto& v : voices_) {
    if (!v.source) {  // the source went away without stopping (should not happen)
      retire(v);
      continue;
    }
    double len = v.clip->duration();
    // Position counts seconds of clip, not of real time: a 2 second clip at pitch 2 ends after 1
    // second.
    v.position += dt * v.pitch;
    if (v.loop) {
      // Keeps the overshoot, so a 2 second loop going from 1.9 by 0.3 continues at 0.2. The length
      // test avoids fmod by zero, which gives NaN.
      if (len > 0) v.position = std::fmod(v.position, len);
    } else if (v.position >= len) {
      if (device_ && v.channel >= 0) device_->release(v.channel);
      v.channel = -1;
      v.id = 0;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; }), voices_.end());
}

std::size_t AudioFacility::timesPlayed(std::string_view clip) const {
  return static_cast<std::size_t>(
      std::count_if(history_.begin(), history_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

std::vector<VoiceInfo> AudioFacility::playing() const {
  std::vector<VoiceInfo> out;
  out.reserve(voices_.size());
  for (const auto& v : voices_) {
    VoiceInfo i;
    i.id = v.id;
    i.clip = v.clip->name;
    i.object = v.object;
    i.source = v.source;
    i.volume = effectiveVolume(v);
    i.pitch = v.pitch;
    i.loop = v.loop;
    i.oneShot = v.oneShot;
    i.position = v.position;
    i.paused = paused_;
    out.push_back(std::move(i));
  }
  return out;
}

bool AudioFacility::isClipPlaying(std::string_view clip) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip->name == clip; });
}

// ---------------------------------------------------------------- AudioSource

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (auto* f = engine().findFacility<AudioFacility>()) f->sourceChanged(*this);
}

void AudioSource::setPitch(float p) {
  pitch_ = std::clamp(p, 0.05f, 4.0f);
  if (auto* f = engine().findFacility<AudioFacility>()) f->sourceChanged(*this);
}

void AudioSource::play() {
  if (!clip_) {
    log::line("Audio source on \"" + object().name() + "\" has no clip to play");
    return;
  }
  if (!isLive()) {
    log::line("Audio source on \"" + object().name() + "\" is inactive; \"" + clip_->name + "\" not played");
    return;
  }
  auto& f = engine().facility<AudioFacility>();
  // Ends only the previous run of the own clip; one-shots continue. If that run has already ended,
  // its id matches no voice, because ids are not reused.
  f.stopVoice(mainVoice_);
  mainVoice_ = f.startVoice(*this, clip_, volume_, volume_, pitch_, loop_, false);
}

void AudioSource::stop() {
  if (auto* f = engine().findFacility<AudioFacility>()) f->stopVoicesOf(*this, true);
  mainVoice_ = 0;
}

void AudioSource::playOneShot(const ClipPtr& clip, float volume) {
  if (!clip) {
    log::line("Audio source on \"" + object().name() + "\": one-shot without a clip");
    return;
  }
  if (!isLive()) {
    log::line("Audio source on \"" + object().name() + "\" is inactive; \"" + clip->name + "\" not played");
    return;
  }
  // Negative volumes become 0, but values above 1 are kept and only the product is clamped: 1.5 on
  // a source at 0.5 is heard at 0.75.
  volume = std::max(0.0f, volume);
  engine().facility<AudioFacility>().startVoice(*this, clip, volume, std::clamp(volume_ * volume, 0.0f, 1.0f), pitch_,
                                                false, true);
}

bool AudioSource::isPlaying() const {
  auto* f = engine().findFacility<AudioFacility>();
  return f && f->sourceHasVoices(*this);
}

float AudioSource::time() const {
  auto* f = engine().findFacility<AudioFacility>();
  // mainVoice_ is not reset when the clip ends by itself; voicePosition() then finds no such voice
  // and returns 0.
  return f ? static_cast<float>(f->voicePosition(mainVoice_)) : 0.0f;
}

void AudioSource::onEnable() {
  if (playOnEnable_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace outwit
