#pragma once
// The settings-store vocabulary of the puzzle game: every key it reads or writes, in one place.
// Keys built from a level number write the number in decimal without leading zeros
// ("Level7", "Level7Stars").
#include <string>
#include <string_view>

namespace outwit::keys {

// Levels of the puzzle game, 1 to kLevelCount.
inline constexpr int kLevelCount = 100;
// "Level" holds this only between finishing level 100 and the next game-scene load (trophy).
inline constexpr int kTrophyLevel = kLevelCount + 1;

inline constexpr std::string_view kLevel = "Level";        // the level to play, 1 to 100
inline constexpr std::string_view kHintInt = "HintInt";    // hint tokens owned
inline constexpr std::string_view kColor = "Color";        // colour theme, 0 to 6
inline constexpr std::string_view kMute = "mute";          // 1: one-shot sounds off
inline constexpr std::string_view kVibrate = "Vibrate";    // 1: haptic pulses off
inline constexpr std::string_view kMusic = "Music";        // 1: background music off
inline constexpr std::string_view kUpdate005 = "Update005";  // the one-time wipe has been done
inline constexpr std::string_view kUpdate004 = "Update004";  // the starting hint tokens were granted
inline constexpr std::string_view kDay = "Day";            // daily rewards claimed in this cycle
inline constexpr std::string_view kTimer = "_timer";       // daily reward timer state (string)
inline constexpr std::string_view kDate = "_date";         // server date of the last claim

// "Level" + n: 1 once level n has been reached.
std::string levelReached(int n);
// "Level" + n + "Stars": the rating of the latest completion of level n.
std::string levelStars(int n);

// A counter read from the store plus `by` (>= 0), held at the int's maximum instead of wrapping:
// a store may hold any value, and a token count must never turn negative.
inline constexpr int saturatingAdd(int value, int by = 1) {
  constexpr int kMax = 2147483647;
  return value > kMax - by ? kMax : value + by;
}

// True for a playable level number.
inline constexpr bool isPlayableLevel(int n) { return n >= 1 && n <= kLevelCount; }

}  // namespace outwit::keys
