#pragma once
// The car run's settings-store vocabulary and the garage's price list. The car run keeps its own
// save file ("outwit-carrun.db"), so "Level" here is the car run's level, never the puzzle game's.
#include <array>
#include <string>
#include <string_view>

namespace outwit::carrun {

inline constexpr std::string_view kLevel = "Level";                  // the level to drive, from 1
inline constexpr std::string_view kCoins = "Coins";                  // coins owned
inline constexpr std::string_view kLevelObstacles = "LevelObstacles";  // 1: this level's layout is stored
inline constexpr std::string_view kLevelColors = "LevelColors";      // colour theme of the run, 0 to 6
inline constexpr std::string_view kCar = "Car";                      // the chosen car, 0 to 8

// "Obstacle1" ... "Obstacle4": the stored choice of slot 1 ... 4.
std::string obstacleKey(int slot);
// "Car1Unlocked" ... "Car9Unlocked": 1 once car n is owned.
std::string carUnlockedKey(int car);

// How many templates each of the four obstacle slots draws from.
inline constexpr std::array<int, 4> kSlotChoices = {5, 5, 3, 4};
inline constexpr int kColorCount = 7;

// Cars 0 to 8 are sold (0 is free); car 9 has a slot and a key but is not for sale.
inline constexpr int kCarsForSale = 9;
inline constexpr int kCarSlots = 10;
inline constexpr std::array<int, kCarsForSale> kCarPrices = {0, 25, 50, 50, 50, 50, 75, 100, 150};

// The coins the garage's free-coins offer pays for a watched video, and its placement.
inline constexpr int kFreeCoins = 25;
inline constexpr const char* kFreeCoinsPlacement = "freecoins";

}  // namespace outwit::carrun
