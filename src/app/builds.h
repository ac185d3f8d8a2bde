#pragma once
// The builds (scene lists) of every game mode the executable offers, chosen by --mode.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace outwit::app {

// Names accepted by --mode, in the order --help lists them.
std::vector<std::string> modeNames();

// The build of `mode`, or nothing when no such mode exists.
std::optional<Build> makeBuild(std::string_view mode);

// How many levels the game scene of `mode` has (the puzzle game's 100, the arena's two), for
// modes played in the puzzle game's frame; nothing for the others.
std::optional<int> frameLevelCount(std::string_view mode);

}  // namespace outwit::app
