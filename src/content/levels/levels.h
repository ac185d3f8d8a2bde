#pragma once
// The level templates, one builder per level (level_001.cpp ... level_100.cpp), each listed in
// content/level_registry.cpp. A builder makes the level's objects around the origin and returns
// the level's root; see core/balloon_main_script.h for the contract every level keeps and
// content/game_scene.h for the screen area a level has.
#include "platform/core/engine.h"

namespace outwit::content::levels {

// Drag-to-target levels.
GameObject* level001(Engine& e);
GameObject* level009(Engine& e);
GameObject* level012(Engine& e);
GameObject* level015(Engine& e);
GameObject* level023(Engine& e);
GameObject* level028(Engine& e);
GameObject* level029(Engine& e);
GameObject* level038(Engine& e);
GameObject* level044(Engine& e);
GameObject* level045(Engine& e);
GameObject* level046(Engine& e);
GameObject* level047(Engine& e);
GameObject* level049(Engine& e);
GameObject* level058(Engine& e);
GameObject* level063(Engine& e);
GameObject* level068(Engine& e);

// Drag-to-target levels, second batch: 74, 75, 79, 80, 86, 87, 88.
GameObject* level074(Engine& e);
GameObject* level075(Engine& e);
GameObject* level079(Engine& e);
GameObject* level080(Engine& e);
GameObject* level086(Engine& e);
GameObject* level087(Engine& e);
GameObject* level088(Engine& e);

// Levels answered through the game's own frame.
GameObject* level051(Engine& e);
GameObject* level055(Engine& e);
GameObject* level067(Engine& e);
GameObject* level077(Engine& e);
GameObject* level083(Engine& e);
GameObject* level090(Engine& e);
GameObject* level096(Engine& e);

}  // namespace outwit::content::levels
