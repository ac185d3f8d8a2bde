#pragma once
// The pieces of the car-run scene's interface, each built by its own file beside the components
// it wires:
//   run_hud.cpp             the HUD round the run: title, level, coins, progress, play button,
//                           tutorial hand, the steering hint and the crash banner
//   run_complete_panel.cpp  the level-complete panel
// carrun_scene.cpp makes the world and the components and only assembles these.
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"
#include "shared/ui_kit.h"

namespace outwit {
class ButtonsScript;
class CarDrive;
class CoinCountScript;
class GameManager;
class SpawnColors;
}  // namespace outwit

namespace outwit::content {

struct CarRunWiring {
  Engine& engine;
  GameManager& gm;
  ButtonsScript& buttons;
  CoinCountScript& coinCount;
  CarDrive& drive;
  SpawnColors& theme;
  int level;
  MeshRenderer& runCar;           // the body of the car on the track
  std::vector<GameObject*> runWheels;  // its wheel sets, one a car
  std::vector<UIImage*> themed;   // plates in the colour theme
  std::vector<UIText*> themedTexts;  // texts on them
};

void buildRunHud(ui::UiNode& hud, CarRunWiring& w);
void buildCarLevelComplete(ui::UiNode& overlay, CarRunWiring& w);

}  // namespace outwit::content
