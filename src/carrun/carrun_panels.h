#pragma once
// The pieces of the car-run scene's interface, each built by its own file beside the components
// it wires:
//   run_hud.cpp             the HUD round the run: title, level, coins, progress, play button,
//                           tutorial hand, the steering hint and the crash banner
//   run_complete_panel.cpp  the level-complete panel
//   garage_panel.cpp        the garage: its canvas, the turntable and its camera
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
class GarageScript;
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
  GarageScript& garage;
  MeshRenderer& runCar;           // the body of the car on the track
  std::vector<GameObject*> runWheels;  // its wheel sets, one a car
  std::vector<UIImage*> themed;   // plates in the colour theme
  std::vector<UIText*> themedTexts;  // texts on them
};

void buildRunHud(ui::UiNode& hud, CarRunWiring& w);
void buildCarLevelComplete(ui::UiNode& overlay, CarRunWiring& w);
// The garage over `hudCanvas`, the interface it takes the place of while open.
void buildGarage(Engine& e, CarRunWiring& w, GarageScript& garage, GameObject& hudCanvas);

}  // namespace outwit::content
