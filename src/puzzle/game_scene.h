#pragma once
// The game scene (build index 1, also loadable as "Scene01"), rebuilt at every level start,
// restart, skip and advance: the level spawner with the 100 level templates, the level play
// controller with the brain guy, the level-complete screen, the menus (options, level select,
// trophy), the tap indicator and the colour theme, around a portrait phone frame.
//
// Screen (logical 1080 x 1920, origin bottom left):
//   top bar      y 1700-1920  options button (left), caption "Level N" (centre), levels button (right)
//   level area   y  380-1700  the level template, seen by the camera
//   bottom bar   y  170- 380  hint, skip and restart buttons
//   banner       y    0- 150  the advertising banner
//
// World: the camera "Main Camera" (tag "MainCamera", perspective, field of view 60) stands at
// (0, 0, -10) looking along +z, so the world origin is the screen centre and at z = 0 the screen
// shows x -3.25 to 3.25 and y -5.77 to 5.77 (166 pixels per unit); the level area is about
// y -3.5 to 4.4. Levels are instantiated at the origin.
//
// Object names that replays, tests and bug reports rely on:
//   OptionsButton LevelsButton HintButton SkipButton RestartButton  the frame buttons
//   LevelCaption (tag "LevelText")                                  the caption
//   BrainGuy BrainGuyTap0 BrainGuyTap1                              the brain guy and its tap areas
//   NextLevelButton                                                 the level-complete screen
//   SoundToggle VibrationToggle MusicToggle RateButton CharactersButton OptionsReturnButton
//   LevelButton1 ... LevelButton100 LevelsReturnButton LevelsCounter StarsCounter
//   LevelsPrevPage LevelsNextPage                                   level select and its pages
//   TrophyCloseButton                                               the trophy screen
#include "platform/core/engine.h"
#include "platform/ui/widgets.h"
#include "puzzle/level_table.h"

namespace outwit {
class BalloonEndscreen;
class BalloonMainScript;
class ButtonsScript;
}  // namespace outwit

namespace outwit::content {

// What later parts of the game hang on the scene (the hint panel binds the hint and skip
// buttons and puts its panel on the overlay canvas).
struct GameSceneParts {
  GameObject* frameCanvas = nullptr;    // the frame around the level (sort order kFrameOrder)
  GameObject* overlayCanvas = nullptr;  // panels over the frame (sort order kOverlayOrder)
  Button* hintButton = nullptr;
  Button* skipButton = nullptr;
  UIText* hintCounter = nullptr;  // the token badge of the hint button
  BalloonMainScript* controller = nullptr;
  BalloonEndscreen* endscreen = nullptr;
  ButtonsScript* buttons = nullptr;
};

inline constexpr int kFrameOrder = 10;
inline constexpr int kOverlayOrder = 20;

// Builds the game scene with `levels` as the 100 templates.
GameSceneParts buildGameScene(Engine& e, const LevelTable& levels);

}  // namespace outwit::content
