#pragma once
// The built levels in the real game scene, driven through the pointer as a player would.
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "puzzle/balloon_main_script.h"
#include "shared/builder.h"

namespace outwit::testing {

class LevelFixture : public GameFixture {
 protected:
  // Loads the game scene on `level` with every built level in the table.
  void play(int level) {
    useLevels(content::playableLevels());
    setInt("Level", level);
    loadGame();
    frames(2);
  }
  // The live object of that name (a deactivated one does not count).
  GameObject* live(const std::string& name) {
    for (GameObject* o : engine.allObjects()) {
      if (o->name() == name && o->activeInHierarchy() && !o->isPendingDestroy()) return o;
    }
    return nullptr;
  }
  std::vector<GameObject*> allNamed(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* o : engine.allObjects()) {
      if (o->name() == name && !o->isPendingDestroy()) out.push_back(o);
    }
    return out;
  }
  // Where the live object of that name shows on the screen.
  Vec2 at(const std::string& name) {
    GameObject* o = live(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? content::screenOf(o->position()) : Vec2{0, 0};
  }
  static Vec2 screen(Vec3 world) { return content::screenOf({world.x, world.y, 0}); }
  void tap(Vec2 p) {
    engine.input().fingerDown(0, p);
    frames(2);
    engine.input().fingerUp(0);
    frames(2);
  }
  // A straight drag from `from` to `to` in `steps` frames.
  void drag(Vec2 from, Vec2 to, int steps = 40) {
    engine.input().fingerDown(0, from);
    frames(2);
    for (int i = 1; i <= steps; ++i) {
      engine.input().fingerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      frames(1);
    }
    engine.input().fingerUp(0);
    frames(2);
  }
  // The finger goes down at `from` and glides through `points`, `steps` frames per leg.
  void glide(Vec2 from, const std::vector<Vec2>& points, int steps = 12) {
    engine.input().fingerDown(0, from);
    frames(2);
    Vec2 at = from;
    for (Vec2 to : points) {
      for (int i = 1; i <= steps; ++i) {
        engine.input().fingerMove(0, at + (to - at) * (static_cast<float>(i) / static_cast<float>(steps)));
        frames(1);
      }
      at = to;
    }
    engine.input().fingerUp(0);
    frames(2);
  }
  bool solved() const { return BalloonMainScript::gameFinished; }
  bool markShown() { return named("Checkmark")->activeSelf(); }
  // The current state of the character animator on the object of that name.
  std::string stateOf(const char* character) {
    GameObject* o = named(character);
    const CharacterAnimator* a = o ? o->get<CharacterAnimator>() : nullptr;
    return a ? a->currentState() : "(no animator)";
  }
};

}  // namespace outwit::testing
