#pragma once
// Coins of the car run: each coin on the track is picked up once by the car driving through it;
// the counter on screen shows the coins owned plus those picked up in this run. Nothing is
// banked until the run reaches its end (GameManager::LevelCompleteFunc).
#include <vector>

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"

namespace outwit {

class CoinCountScript : public Component {
 public:
  static inline ClassFlag<int> coinInt{0};     // shown: "Coins" at the start plus this run's
  static inline ClassFlag<int> coinAddInt{0};  // picked up in this run

  Ref<UIText> coinText;

  void onFirstActive() override;
  // One more coin picked up (every coin is worth 1).
  void AddCoins();
  // Shows "Coins" again plus this run's coins (after the garage has spent some).
  void Refresh();

 private:
  void show();
};

class CoinCollectScript : public Component {
 public:
  static constexpr const char* kCarTag = "PlayerTag";

  Ref<CoinCountScript> coinScript;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the pick-up sound
  Ref<AnimationPlayer> coinAnim;  // "CoinAnim001": the coin flies off
  bool useOnce = false;

  void onEnable() override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace outwit
