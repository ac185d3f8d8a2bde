#pragma once
// The start-up scene (build index 0): InitOptions, the music object that lives for the whole
// process (tagged "MusicTag"), and a short splash with the game's name while the game scene
// is being prepared.
#include <string>

#include "platform/core/engine.h"

namespace outwit::content {

// What the splash says and shows: the puzzle game's by default; a build of other levels (the
// arena) says what it holds.
struct Splash {
  std::string tagline = "100 tricky puzzles. Think outside the box!";
  // The mascot's picture; empty: the brain with the nerd face.
  std::string picture;
};

void buildStartupScene(Engine& e, const Splash& splash);
// The puzzle game's start-up scene.
inline void buildPuzzleStartupScene(Engine& e) { buildStartupScene(e, Splash{}); }

}  // namespace outwit::content
