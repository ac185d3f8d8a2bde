#pragma once
// Settings of the build that the game's components read: the store page the rate button opens,
// the web time endpoint of the daily rewards, and how a URL is opened. One per engine:
// `engine.facility<GameConfig>()`; the host fills it in from the command line.
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "shared/store_keys.h"

namespace outwit {

// The puzzle game's time scale: every wait of a level runs at it, and an effect that changes it
// (a slow-motion beat) sets it back to this.
inline constexpr float kPuzzleTimeScale = 1.25f;

class GameConfig : public Facility {
 public:
  static constexpr const char* kDefaultStorePage = "https://outwit.game/rate";

  explicit GameConfig(Engine&) {}

  std::string storePageUrl = kDefaultStorePage;
  // Host (scheme, name, port) of the web time endpoint. Empty: the daily rewards take the date
  // and time from the system clock, in UTC.
  std::string timeUrl;
  // Opens a URL; the platform's opener unless the host says otherwise (headless runs log it).
  std::function<bool(const std::string&)> openUrl;
  // Switches to another mode of the game (a --mode name) and says whether it could; unset while
  // the host offers no mode switch. The house ads lead to the mode they advertise through it.
  std::function<bool(const std::string&)> openMode;
  // The levels of this build's game scene, 1 to levelCount (the game scene sets it from its level
  // table: 100 in the puzzle game); "Level" levelCount + 1 is the trophy's.
  int levelCount = keys::kLevelCount;

  bool isPlayableLevel(int n) const { return n >= 1 && n <= levelCount; }
  int trophyLevel() const { return levelCount + 1; }

  // Opens `url` with openUrl, or the platform's opener when none is set.
  bool open(const std::string& url) const;
};

}  // namespace outwit
