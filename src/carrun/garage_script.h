#pragma once
// The garage: spends the coins the car run earns on other cars and chooses the car to drive.
// Car 0 is free, cars 1 to 8 are sold at their prices (a purchase also chooses the car), and a
// tenth slot holds car 9, which is not for sale. Its buttons show each car's state (yellow:
// chosen, blue: owned, else locked with its price tag); the chosen car's body and wheel set show
// on both car displays, the run's car and the garage's turntable. The free-coins offer plays a
// rewarded video and pays 25 coins only once the video reports it was watched to the end.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "carrun/coins.h"
#include "platform/ads/ads.h"
#include "platform/anim/player.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"

namespace outwit {

// Turns its object slowly about the vertical (the garage's turntable).
class Turntable : public Component {
 public:
  float degreesPerSecond = 35;
  void onFrame() override;

 private:
  float angle_ = 0;
};

class GarageScript : public Component, public RewardedVideoListener {
 public:
  // --- Wired in the scene ---
  Ref<UIText> coinText;
  Ref<CoinCountScript> runCoins;  // the run's coin counter, told when coins change here
  Ref<AnimationPlayer> coinAnim;  // played when a car costs more than the coins owned
  Ref<GameObject> coinsGO2;       // the free-coins offer
  Ref<GameObject> worldCanvasGO, scaledCanvasGO;  // the garage view and the normal interface
  Ref<GameObject> garageStageGO;  // the turntable and its camera, shown with the garage view
  std::array<Ref<UIImage>, 10> carButtons;
  std::array<Ref<UIImage>, 9> carImgs;     // pictures of cars 1-9 on their buttons
  std::array<std::string, 9> carSprites;   // their unlocked pictures
  std::array<Ref<GameObject>, 9> coinsGO, coinsIntGO;  // price tags and price texts of cars 1-9
  std::array<std::shared_ptr<const Mesh>, 9> carMesh;  // bodies of cars 0-8
  std::array<std::shared_ptr<Material>, 9> carPaint;   // their paint
  Ref<MeshRenderer> carFilter, carFilter2;             // the two car displays
  std::array<Ref<GameObject>, 9> wheelsGO, wheelsGO2;  // wheel sets of cars 0-8 in each display
  Ref<AnimationPlayer> noticeAnim;  // "no video right now"
  Ref<UIText> carNameText;  // the chosen car's name under the turntable
  std::array<std::string, 9> carNames;
  Color whiteColor{1, 1, 1, 1};
  Color blueColor{0.2f, 0.5f, 0.9f, 1};
  Color yellowColor{1, 0.8f, 0.2f, 1};

  // --- Set by code ---
  int lastInt = 0;
  bool videoRequested = false;  // a free-coins video is showing and has not answered yet

  void onCreate() override;
  void onFirstActive() override;
  void onDestroy() override;

  void OpenCharacters();
  void HomeButton();
  void CarButton000();
  void CarButton001();
  void CarButton002();
  void CarButton003();
  void CarButton004();
  void CarButton005();
  void CarButton006();
  void CarButton007();
  void CarButton008();
  void OnRewardedVideoSuccess();
  void ShowRewardedAd();
  void OnRewardedVideoFailure();
  void OnPreloadRewardedVideo(int loaded);

  // The car a stored "Car" shows: the value itself, or car 0 for one the garage does not sell
  // (the key is left as it is).
  static int carFor(int stored);

  // The rewarded video's answers (only the free-coins placement counts).
  void onRewardedVideoStarted(const std::string& placement) override;
  void onRewardedVideoPlaybackError(const std::string& placement, int code, const std::string& message) override;
  void onRewardedVideoClicked(const std::string&) override {}
  void onRewardedVideoClosed(const std::string& placement) override;
  void onRewardedVideoCompleted(const std::string& placement) override;

  static constexpr const char* kNoVideo = "No video right now, try again soon";

 private:
  void choose(int n);
  void buy(int n);
  void showCoins(int coins);
  void showUnlocked(int n);
  bool registered_ = false;
};

}  // namespace outwit
