/*
 * Plays short rumbles for game feedback through SDL and records each request, whether or not a
 * device moved. pulse() is the way in: it notes the engine's frame and time, has rumble() find a
 * device and play the kind's shape, then updates the history and the per-kind counts. Devices are
 * opened on first need and kept for later pulses, and are dropped when their SDL subsystem is no
 * longer running.
 */
#include "platform/haptics/haptics.h"

#include <SDL.h>

#include <numeric>
#include <string>

#include "platform/core/log.h"

namespace outwit {

const char* hapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Success:
      return "success";
    case HapticKind::Warning:
      return "warning";
    case HapticKind::Failure:
      return "failure";
    case HapticKind::LightImpact:
      return "light impact";
    case HapticKind::MediumImpact:
      return "medium impact";
    case HapticKind::HeavyImpact:
      return "heavy impact";
    case HapticKind::Selection:
      return "selection";
  }
  return "unknown";
}

bool parseHapticKind(std::string_view text, HapticKind& out) {
  // Relies on the kinds being numbered from 0 without gaps. Matching is exact, and `out` stays
  // untouched when nothing matches.
  for (std::size_t i = 0; i < kHapticKindCount; ++i) {
    auto k = static_cast<HapticKind>(i);
    if (text == hapticKindName(k)) {
      out = k;
      return true;
    }
  }
  if (text == "light") {
    out = HapticKind::LightImpact;
  } else if (text == "medium") {
    out = HapticKind::MediumImpact;
  } else if (text == "heavy") {
    out = HapticKind::HeavyImpact;
  } else {
    return false;
  }
  return true;
}

// Strengths are on SDL's 16-bit scale, so they must stay within 65535; the last number is the
// length in milliseconds.
RumbleShape rumbleShape(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return {0, 12000, 15};
    case HapticKind::LightImpact:
      return {8000, 20000, 30};
    case HapticKind::MediumImpact:
      return {24000, 32000, 45};
    case HapticKind::HeavyImpact:
      return {52000, 40000, 70};
    case HapticKind::Success:
      return {20000, 48000, 110};
    case HapticKind::Warning:
      return {40000, 30000, 150};
    case HapticKind::Failure:
      return {60000, 20000, 220};
  }
  return {};
}

Haptics::Haptics(Engine& engine) : engine_(engine) {}

Haptics::~Haptics() { closeDevices(); }

void Haptics::closeDevices() {
  // Devices can only have been opened while their subsystem ran; if the host has shut SDL down
  // since, SDL has closed them already.
  if (controller_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(controller_);
  if (haptic_ && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(haptic_);
  // Cleared even when nothing was closed, so a stale handle is never used and a second call does
  // nothing.
  controller_ = nullptr;
  haptic_ = nullptr;
}

bool Haptics::rumbleAvailable() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    // An unplugged controller is let go first; otherwise the search below, which runs only without
    // one, could not pick up a replacement.
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
      SDL_GameControllerClose(controller_);
      controller_ = nullptr;
    }
    for (int i = 0; !controller_ && i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      SDL_GameController* c = SDL_GameControllerOpen(i);
      if (!c) continue;
      // A controller that cannot rumble is closed again, and the search goes on to the next.
      if (SDL_GameControllerHasRumble(c)) {
        controller_ = c;
      } else {
        SDL_GameControllerClose(c);
      }
    }
  } else {
    controller_ = nullptr;
  }
  if (SDL_WasInit(SDL_INIT_HAPTIC)) {
    for (int i = 0; !haptic_ && i < SDL_NumHaptics(); ++i) {
      SDL_Haptic* h = SDL_HapticOpen(i);
      if (!h) continue;
      // SDL plays simple rumbles only after SDL_HapticRumbleInit has succeeded, so a device that
      // fails it is not kept.
      if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
        haptic_ = h;
      } else {
        SDL_HapticClose(h);
      }
    }
  } else {
    haptic_ = nullptr;
  }
  return controller_ || haptic_;
}

bool Haptics::rumble(HapticKind kind) {
  // SDL_WasInit returns the flags that are running, so either subsystem is enough to go on.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC)) return false;
  if (!rumbleAvailable()) return false;
  RumbleShape s = rumbleShape(kind);
  // The controller comes first; the haptic device is tried when there is none or it refuses.
  if (controller_ && SDL_GameControllerRumble(controller_, s.low, s.high, s.ms) == 0) return true;
  if (haptic_) {
    // This call takes one strength from 0 to 1, so the stronger motor decides: Success gives 48000
    // / 65535, about 0.73.
    float strength = static_cast<float>(s.low > s.high ? s.low : s.high) / 65535.0f;
    if (SDL_HapticRumblePlay(haptic_, strength, s.ms) == 0) return true;
  }
  return false;
}

void Haptics::pulse(HapticKind kind) {
  HapticPulse p;
  p.kind = kind;
  p.frame = engine_.time().frameCount;
  p.gameTime = engine_.time().time;
  p.rumbled = rumble(kind);
  // Dropping the older half at once keeps the history bounded without shifting the whole vector on
  // each pulse. The counts are not reduced.
  if (pulses_.size() >= kKeptPulses) {
    pulses_.erase(pulses_.begin(), pulses_.begin() + static_cast<std::ptrdiff_t>(kKeptPulses / 2));
  }
  pulses_.push_back(p);
  ++counts_[static_cast<std::size_t>(kind)];
  log::line(std::string("Haptic: ") + hapticKindName(kind));
}

// Oldest first, and only the pulses still in the history, so the list can be shorter than total().
std::vector<HapticKind> Haptics::kinds() const {
  std::vector<HapticKind> out;
  out.reserve(pulses_.size());
  for (const auto& p : pulses_) out.push_back(p.kind);
  return out;
}

std::size_t Haptics::total() const { return std::accumulate(counts_.begin(), counts_.end(), std::size_t{0}); }

// History and counts are cleared together, or total() would still include pulses from before the
// reset.
void Haptics::clearRecord() {
  pulses_.clear();
  counts_.fill(0);
}

}  // namespace outwit
