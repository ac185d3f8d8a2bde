#pragma once
// The start-up scene of a bot-match build (index 0): a splash in the mode's colours, the music
// object, the first values the mode needs written to its own save, and the game scene a second
// later.
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace outwit::botmatch {

struct Splash {
  std::string title;
  std::string tagline;
  std::string picture;  // an emoji
  Color background;
};

// Writes the mode's first values (only those it needs; nothing when empty).
using FirstValues = std::function<void(Store&)>;

// A build of the mode `mode` with its save `saveFile`: the start-up scene at index 0 and
// `gameScene` at index 1 (also reached by the name "Scene01").
Build build(std::string mode, std::string saveFile, Splash splash, FirstValues firstValues, SceneBuilder gameScene);

}  // namespace outwit::botmatch
