#pragma once
// The small world the toolkit tests play in: an engine with an in-memory settings store, the
// headless host, and a perspective camera (tag "MainCamera") at (0, 0, -10) looking along +z,
// as in the game scene. Helpers make boxes, bodies and trigger zones, and move fingers.
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/haptics/haptics.h"
#include "platform/headless/host.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"

namespace outwit::toolkit_test {

// An animation player on `o` whose default clip is the shared library clip `clip`.
inline AnimationPlayer* libraryPlayer(GameObject& o, std::string_view clip) {
  auto& p = o.add<AnimationPlayer>();
  p.addLibraryClip(clip);
  return &p;
}

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    log::clear();
    engine.setStore(store.get());
    engine.setTimeScale(1.25f);
    GameObject& camObj = engine.createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.setPosition({0, 0, -10});
    cam = &camObj.add<Camera>();
  }
  void TearDown() override { class_state::resetAll(); }

  Physics& physics() { return engine.facility<Physics>(); }
  Haptics& haptics() { return engine.facility<Haptics>(); }
  AudioFacility& audio() { return engine.facility<AudioFacility>(); }

  GameObject& object(const std::string& name, Vec3 pos, GameObject* parent = nullptr) {
    GameObject& o = engine.createObject(name, parent);
    o.setPosition(pos);
    return o;
  }
  // A solid box collider.
  GameObject& box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, const std::string& tag = "Untagged") {
    GameObject& o = object(name, pos);
    o.setTag(tag);
    o.add<BoxCollider>(size);
    return o;
  }
  // A box with a rigid body.
  RigidBody& bodyBox(const std::string& name, Vec3 pos, bool kinematic, bool gravity,
                     const std::string& tag = "Untagged", Vec3 size = {1, 1, 1}) {
    GameObject& o = box(name, pos, size, tag);
    auto& rb = o.add<RigidBody>(1.0f);
    rb.setKinematic(kinematic);
    rb.setUseGravity(gravity);
    rb.setSleepThreshold(0);
    return rb;
  }
  // A static trigger zone.
  GameObject& zone(const std::string& name, Vec3 pos, Vec3 size = {2, 2, 2}) {
    GameObject& o = box(name, pos, size);
    o.get<BoxCollider>()->setTrigger(true);
    return o;
  }

  // Where a world point shows on the screen.
  Vec2 screenOf(Vec3 world) const {
    Vec3 s = cam->worldToScreen(world);
    return {s.x, s.y};
  }
  // Finger 0 (the primary pointer), one frame per call.
  void down(Vec2 p) {
    engine.input().fingerDown(0, p);
    host.frame();
  }
  void move(Vec2 p) {
    engine.input().fingerMove(0, p);
    host.frame();
  }
  void up() {
    engine.input().fingerUp(0);
    host.frame();
  }
  // Runs frames for `s` seconds of game time at the current time scale.
  void gameSeconds(float s) {
    double until = engine.time().time + s;
    for (int guard = 0; engine.time().time < until && guard < 100000; ++guard) host.frame();
  }

  // Puts a (kinematic) mover somewhere and lets physics see it there: its trigger events fire.
  void placeAndStep(GameObject& mover, Vec3 where) {
    mover.setPosition(where);
    host.frames(2);
  }

  ClipPtr sound(const char* name = "pop") { return AudioClips::get(name); }

  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  HeadlessHost host{engine};
  Camera* cam = nullptr;
};

}  // namespace outwit::toolkit_test
