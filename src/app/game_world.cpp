/*
 * Passes a replay's input to the running engine and answers its checks from the live scene, the
 * settings store and the log. Input calls run no frame themselves; time moves on in `runFrames`,
 * so a caller sends input and then runs frames to let the game react. Lookups by name walk the
 * engine's object list afresh on each call and keep nothing in between. Visibility checks and
 * press targets share the test in `screenPoint`, so whatever counts as visible also has a point to
 * tap.
 */
#include "app/game_world.h"

#include <algorithm>
#include <chrono>

#include "carrun/game_manager.h"
#include "platform/ads/ads.h"
#include "platform/core/log.h"
#include "platform/headless/offscreen.h"
#include "platform/net/web.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/store/store.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/widgets.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/tessel_game_script.h"

namespace outwit::app {

namespace {

// The root canvas above a UI object, or null for a world object.
const Canvas* canvasOf(const GameObject& o) {
  const Canvas* found = nullptr;
  // The walk goes right to the top, and a later find replaces an earlier one, so the outermost of
  // nested canvases wins.
  for (const GameObject* p = &o; p; p = p->parent()) {
    if (auto* c = p->get<Canvas>()) found = c;
  }
  return found;
}

// The alpha the canvas groups above (and on) a UI object leave it.
float groupAlpha(const GameObject& o) {
  float a = 1;
  for (const GameObject* p = &o; p; p = p->parent()) {
    // Alphas multiply down the chain: 0.5 on a panel inside a group of 0.5 leaves 0.25. The clamp
    // keeps an alpha above 1 from making up for a faded parent.
    if (auto* g = p->get<CanvasGroup>(); g && g->isLive()) a *= std::clamp(g->alpha, 0.0f, 1.0f);
  }
  return a;
}

// Logical pixels of the 1080 x 1920 screen, with the edges counted as on it.
bool onScreen(Vec2 p) { return p.x >= 0 && p.x <= 1080 && p.y >= 0 && p.y <= 1920; }

// The centre of an object that counts as visible, or nothing. Under a canvas the rectangle gives
// the point; otherwise the main camera projects the object's position.
std::optional<Vec2> screenPoint(Engine& e, const GameObject& o) {
  if (!o.activeInHierarchy() || o.isPendingDestroy()) return std::nullopt;
  if (canvasOf(o)) {
    // The limit is just above zero, so an almost faded panel is already hidden: groups of 0.05 and
    // 0.1 leave 0.005.
    if (!o.get<RectTransform>() || groupAlpha(o) <= 0.01f) return std::nullopt;
    Vec2 c = o.get<RectTransform>()->screenRect().center();
    if (!onScreen(c)) return std::nullopt;
    return c;
  }
  // One live renderer is enough, whatever state the object's others are in.
  bool drawn = false;
  for (auto* r : o.getAll<Renderer>()) drawn = drawn || r->isLive();
  if (!drawn) return std::nullopt;
  Camera* cam = Camera::main(e);
  if (!cam) return std::nullopt;
  Vec3 s = cam->worldToScreen(o.position());
  // A point behind the camera can still project to x and y inside the screen, so the depth is
  // tested too.
  if (s.z <= 0 || !onScreen({s.x, s.y})) return std::nullopt;
  return Vec2{s.x, s.y};
}

// With `activeFirst` the first active match wins and the first inactive one is the fallback;
// without it the first match is taken. Objects about to be destroyed are passed over.
const GameObject* findNamed(const Engine& e, const std::string& name, bool activeFirst) {
  const GameObject* any = nullptr;
  for (GameObject* o : e.allObjects()) {
    if (o->name() != name || o->isPendingDestroy()) continue;
    if (!activeFirst || o->activeInHierarchy()) return o;
    if (!any) any = o;
  }
  return any;
}

std::optional<std::string> textOn(const GameObject& o) {
  if (auto* t = o.get<UIText>()) return t->text;
  if (auto* t = o.get<TextRenderer>()) return t->text;
  return std::nullopt;
}

// Searches depth first, the object before its children, so a button's name leads to its label. An
// empty text counts as found and ends the search.
std::optional<std::string> textIn(const GameObject& o) {
  if (auto t = textOn(o)) return t;
  for (const GameObject* c : o.children()) {
    if (auto t = textIn(*c)) return t;
  }
  return std::nullopt;
}

}  // namespace

void GameWorld::runFrames(int n) {
  for (int i = 0; i < n; ++i) {
    // A web request (the daily reward's time check) answers between two frames, however fast
    // the headless frames run: a replay then plays out the same on every machine.
    if (net::requestsInFlight() > 0) net::waitForAnswers();
    host_.frame();
  }
}
void GameWorld::fingerDown(int finger, Vec2 pos) { engine_.input().fingerDown(finger, pos); }
void GameWorld::fingerMove(int finger, Vec2 pos) { engine_.input().fingerMove(finger, pos); }
void GameWorld::fingerUp(int finger) { engine_.input().fingerUp(finger); }
void GameWorld::setAcceleration(Vec3 g) { engine_.input().setAcceleration(g); }

// An unknown name returns false before the input is touched.
bool GameWorld::setOrientation(const std::string& name) {
  DeviceOrientation o;
  if (!parseOrientation(name, o)) return false;
  engine_.input().setOrientation(o);
  return true;
}

void GameWorld::key(const std::string& name, bool down) {
  if (down) {
    engine_.input().keyDown(name);
  } else {
    engine_.input().keyUp(name);
  }
}

// Names need not be unique: a hidden object does not mask a visible one of the same name further
// on.
std::optional<Vec2> GameWorld::visiblePoint(const std::string& name) const {
  for (GameObject* o : engine_.allObjects()) {
    if (o->name() != name) continue;
    if (auto p = screenPoint(engine_, *o)) return p;
  }
  return std::nullopt;
}

std::optional<Vec2> GameWorld::screenPointOf(const std::string& name) { return visiblePoint(name); }

bool GameWorld::screenshot(const std::string& path) { return saveScreenshot(engine_, path); }

bool GameWorld::scriptNextAd(const std::string& outcome) {
  AdOutcome o;
  if (outcome == "complete") {
    o = AdOutcome::Complete;
  } else if (outcome == "error") {
    o = AdOutcome::Error;
  } else if (outcome == "close") {
    o = AdOutcome::CloseEarly;
  } else {
    return false;
  }
  engine_.facility<AdsService>().scriptNextRewarded(o);
  return true;
}

bool GameWorld::isSolved() {
  // The car run's level is done once its car has reached the end of the track.
  if (const GameManager* run = engine_.findFirst<GameManager>()) return run->levelCompleted();
  // A static flag, read without looking for a script object in the scene.
  return BalloonMainScript::gameFinished;
}

int GameWorld::starsShown() {
  if (const GameManager* run = engine_.findFirst<GameManager>()) return run->starsShown();
  const BalloonEndscreen* end = engine_.findFirst<BalloonEndscreen>();
  return end ? end->starsShown() : 0;
}

// A missing key and an empty value both come back as an empty string.
std::string GameWorld::storeValue(const std::string& key) {
  for (const StoreEntry& entry : engine_.store().dump()) {
    if (entry.key == key) return entry.text;
  }
  return {};
}

// Unlike `isVisible`, this also reads objects that are inactive, faded or off the screen.
std::optional<std::string> GameWorld::textOf(const std::string& name) {
  const GameObject* o = findNamed(engine_, name, true);
  if (!o) return std::nullopt;
  return textIn(*o);
}

bool GameWorld::isVisible(const std::string& name) { return visiblePoint(name).has_value(); }

bool GameWorld::logContains(const std::string& text) { return log::contains(text); }

int GameWorld::levelPlayed() const {
  if (const GameManager* run = engine_.findFirst<GameManager>()) return run->level();
  const TesselGameScript* spawner = engine_.findFirst<TesselGameScript>();
  return spawner ? spawner->spawnedLevel : 0;
}

}  // namespace outwit::app
