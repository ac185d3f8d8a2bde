#pragma once
// Haptic pulses. One instance per engine: `engine.facility<Haptics>()`.
//
// Every pulse is recorded (tests ask what fired, and when) and written to the log as
// "Haptic: medium impact". Where a device can rumble it rumbles too: a game controller
// (SDL_GameControllerRumble) or a haptic device (SDL_HapticRumblePlay), but only when the host has
// already started SDL's game-controller or haptic subsystem. This class never starts an SDL
// subsystem itself, so headless runs never touch a device.
//
// The game's rule that a pulse fires only while "Vibrate" reads 0 is the caller's business:
// pulse() always fires.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace outwit {

enum class HapticKind { Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, Selection };
inline constexpr std::size_t kHapticKindCount = 7;

// "success", "warning", "failure", "light impact", "medium impact", "heavy impact", "selection".
const char* hapticKindName(HapticKind kind);
// Accepts the names above and the short forms "light", "medium", "heavy".
bool parseHapticKind(std::string_view text, HapticKind& out);

struct HapticPulse {
  HapticKind kind = HapticKind::LightImpact;
  uint64_t frame = 0;     // engine frame count when it fired
  double gameTime = 0;    // scaled game time when it fired
  bool rumbled = false;   // a device rumbled for it
};

// What a device plays for each kind of pulse.
struct RumbleShape {
  uint16_t low = 0;   // low-frequency motor, 0..65535
  uint16_t high = 0;  // high-frequency motor
  uint32_t ms = 0;
};
RumbleShape rumbleShape(HapticKind kind);

class Haptics : public Facility {
 public:
  // Pulses kept in the record (the newest); counts cover every pulse ever fired.
  static constexpr std::size_t kKeptPulses = 10000;

  explicit Haptics(Engine& engine);
  ~Haptics() override;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  void pulse(HapticKind kind);

  const std::vector<HapticPulse>& pulses() const { return pulses_; }
  // The kinds of the recorded pulses, oldest first.
  std::vector<HapticKind> kinds() const;
  std::size_t count(HapticKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  std::size_t total() const;
  void clearRecord();

  // True when a device that can rumble is open (looks for one if needed).
  bool rumbleAvailable();

 private:
  bool rumble(HapticKind kind);
  void closeDevices();

  Engine& engine_;
  std::vector<HapticPulse> pulses_;
  std::array<std::size_t, kHapticKindCount> counts_{};
  _SDL_GameController* controller_ = nullptr;
  _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace outwit
