/*
 * Counts the coins of a run and handles the car driving into one. A pick-up adds to the run's
 * count and the shown total, and also to GameManager's star count; the store is only read here.
 */
#include "carrun/coins.h"

#include <string>

#include "carrun/carrun_keys.h"
#include "carrun/game_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/store/store.h"
#include "shared/feedback.h"
#include "shared/refs.h"
#include "shared/store_keys.h"

namespace outwit {

void CoinCountScript::onFirstActive() {
  // The counts are static, so without this reset they could carry over from the run before.
  coinAddInt = 0;
  coinInt = engine().store().getInt(carrun::kCoins);
  show();
}

void CoinCountScript::AddCoins() {
  coinAddInt = keys::saturatingAdd(coinAddInt);
  coinInt = keys::saturatingAdd(coinInt);
  show();
}

void CoinCountScript::Refresh() {
  // The store does not yet hold this run's coins: with 10 left after a purchase and 3 picked up,
  // the counter shows 13.
  coinInt = keys::saturatingAdd(engine().store().getInt(carrun::kCoins), coinAddInt);
  show();
}

void CoinCountScript::show() {
  if (auto* t = coinText.get()) t->text = std::to_string(coinInt.get());
}

void CoinCollectScript::onEnable() { useOnce = false; }

void CoinCollectScript::onTriggerEnter(Collider& other) {
  if (useOnce || other.object().tag() != kCarTag) return;
  // Set before anything is counted, so further contacts with the same coin add nothing until it is
  // enabled again.
  useOnce = true;
  if (auto* c = coinScript.get()) c->AddCoins();
  GameManager::starCount += 1;
  if (!clip.empty()) feedback::playOneShot(audioSource.get(), clip[0], 0.35f);
  feedback::pulse(engine(), HapticKind::LightImpact);
  refs::play(coinAnim, "CoinAnim001");
}

}  // namespace outwit
