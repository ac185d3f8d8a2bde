#pragma once
// The pieces of the game scene, each built by its own file beside the components it wires:
//   frame_panel.cpp           the frame: top and bottom bars, brain guy, praise word, tap ripple
//   level_complete_panel.cpp  the level-complete screen
//   options_panel.cpp         the options panel and the coming-soon notice
//   level_select_panel.cpp    level select
//   trophy_panel.cpp          the trophy screen
//   hint_panel.cpp            the hint panel and its notices (hint_panel.h)
//   daily_reward_popup.cpp    the daily reward calendar (daily_reward_popup.h)
// game_scene.cpp creates the world and the components and only assembles these.
#include <vector>

#include "puzzle/game_scene.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"

namespace outwit {
class BalloonEndscreen;
class BalloonMainScript;
class ButtonsScript;
class DetectClickOnScreen;
class LevelsScreenScript;
class TrophyScript;
}  // namespace outwit

namespace outwit::content {

using ui::UiNode;
using namespace ui;  // the interface kit: plates, cards, fading parts, call()

// What the colour theme paints, gathered while the pieces are built.
struct ThemedParts {
  UIImage* optionsPlate = nullptr;
  UIImage* levelsPlate = nullptr;
  UIImage* captionPill = nullptr;
  UIImage* hintPlate = nullptr;
  UIImage* skipPlate = nullptr;
  UIImage* restartPlate = nullptr;
  std::vector<UIImage*> images;  // further plates, after the frame's
  std::vector<UIText*> texts;    // texts on themed plates (black on the light theme)
};

// The scene's components, made before any piece is built, and what the pieces hand on.
struct SceneWiring {
  Engine& engine;
  BalloonMainScript& controller;
  ButtonsScript& buttons;
  LevelsScreenScript& levelsScript;
  TrophyScript& trophy;
  BalloonEndscreen& endscreen;
  DetectClickOnScreen& tap;
  GameSceneParts& parts;
  ThemedParts themed;
};

void buildFrame(UiNode& frame, SceneWiring& w);
void buildLevelComplete(UiNode& overlay, SceneWiring& w);
void buildOptionsPanel(UiNode& overlay, SceneWiring& w);
void buildLevelSelect(UiNode& overlay, SceneWiring& w);
void buildTrophyScreen(UiNode& overlay, SceneWiring& w);

}  // namespace outwit::content
