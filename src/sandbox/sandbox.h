#pragma once
// The toolkit sandbox: one scene where a developer tries the toolkit's pieces by hand, one tool
// at a time (the tabs at the bottom switch which one takes the finger):
//   Drag       a word block (DragObject, each pick-up a wrong attempt) and a basket
//              (CheckSuccess with checkRelease): carry the word over the basket and let go.
//   Explosion  a firecracker (ExplosionScript): a tap gives the slow-motion beat and the blast
//              that throws the crates about.
//   Wind       a wind maker (DragScript) whose wind zone (WindArea2) follows the finger and
//              blows the leaves.
//   Blade      the swipe blade (Blade) over a row of fruit: a fast stroke cuts, a slow one not.
// Reset reloads the scene. The camera is orthographic, as in the wind levels, so every tool
// works in the z = 0 plane.
//
// Object names tests and replays rely on: Word, Basket, BasketCheck, Bomb, Crate0..Crate5,
// WindMaker, Wind, Leaf0..Leaf4, Blade, Fruit0..Fruit3, and the buttons DragTab, ExplosionTab,
// WindTab, BladeTab, ResetButton; the texts SandboxHint and SandboxStatus.
#include "platform/core/engine.h"

namespace outwit::content {

// Builds the sandbox scene (a scene builder of a build).
void buildSandboxScene(Engine& e);

}  // namespace outwit::content
