/*
 * Joins a fixed word and a decimal number into a store key, without checking the number's range.
 */
#include "carrun/carrun_keys.h"

namespace outwit::carrun {

std::string obstacleKey(int slot) { return "Obstacle" + std::to_string(slot); }
std::string carUnlockedKey(int car) { return "Car" + std::to_string(car) + "Unlocked"; }

}  // namespace outwit::carrun
