/*
 * Builds the store keys of one level: 12 gives "Level12" and "Level12Stars".
 */
#include "shared/store_keys.h"

namespace outwit::keys {

std::string levelReached(int n) { return std::string(kLevel) + std::to_string(n); }

std::string levelStars(int n) { return std::string(kLevel) + std::to_string(n) + "Stars"; }

}  // namespace outwit::keys
