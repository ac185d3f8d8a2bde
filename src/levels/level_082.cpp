// Level 82: a puppy shut in its kennel behind ten logs jammed across the doorway. Tapping a log
// only knocks on it; shaking the phone (Level87Script) shakes every log loose, and they tumble
// down in front of the kennel: that solves it.
#include <array>
#include <string>

#include "levels/device_motion/device_motion.h"
#include "levels/registry.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(200, 230, 250);
const Color kGrass = Color::rgb(132, 196, 96);
const Color kKennel = Color::rgb(214, 84, 64);
const Color kRoof = Color::rgb(150, 56, 44);
const Color kDoorway = Color::rgb(60, 40, 36);
const Color kLog = Color::rgb(150, 98, 58);
const Color kLogEnd = Color::rgb(222, 178, 120);

constexpr float kGroundY = -2.3f;
constexpr int kLogs = 10;
constexpr float kLogHeight = 0.3f;
constexpr float kDoorBottom = -0.9f;  // the doorway is raised on a step; the logs fill it
}  // namespace

GameObject* level082(Engine& e) {
  Obj root = levelRoot(e, 82);
  prompt(root, "Let the puppy out!");
  Obj mark = checkmark(root, -2.0f, 2.6f);

  root.child("Sky").at(0, 0.6f, 0.5f).rect(6.6f, 5.6f, kSky).order(-5);
  root.child("Sun").at(2.3f, 2.7f, 0.5f).emoji(emoji::kSun, 0.9f).order(-4);
  root.child("Grass").at(0, kGroundY - 0.6f, 0.5f).rect(6.6f, 1.4f, kGrass).order(-4)
      .box({6.6f, 0.4f, 3.0f}, {0, 0.4f, -0.5f});
  // Walls keep the tumbling logs in the picture.
  root.child("WallLeft").at(-3.45f, 0, 0.1f).box(0.4f, 8.0f, 3.0f);
  root.child("WallRight").at(3.45f, 0, 0.1f).box(0.4f, 8.0f, 3.0f);

  // The kennel on its step, the puppy inside the dark doorway.
  Obj kennel = root.child("Kennel").at(0, 0, 0.4f);
  kennel.child("Step").at(0, (kGroundY + kDoorBottom) * 0.5f, 0).rect(4.0f, kDoorBottom - kGroundY, kRoof).order(-3);
  kennel.child("Walls").at(0, kDoorBottom + 1.5f, 0).rect(3.8f, 3.0f, kKennel).order(-3);
  kennel.child("Roof").at(0, kDoorBottom + 3.2f, 0).rect(4.4f, 0.6f, kRoof).order(-2);
  kennel.child("Doorway").at(0, kDoorBottom + 1.35f, -0.01f).rect(2.2f, 2.7f, kDoorway).order(-2);
  root.child("Puppy").at(0, kDoorBottom + 0.75f, 0.3f).emoji(emoji::kDog, 1.4f).order(-1);

  // The logs, jammed across the doorway one above the other.
  std::array<Ref<RigidBody>, kLogs> bodies;
  for (int i = 0; i < kLogs; ++i) {
    const float y = kDoorBottom + kLogHeight * (0.5f + static_cast<float>(i));
    const float lean = (i % 2 == 0 ? 1.5f : -1.5f) * static_cast<float>(1 + i % 3);
    Obj log = root.child("Log" + std::to_string(i + 1)).at(0.08f * static_cast<float>(i % 3 - 1), y).turn(lean);
    log.child("Bark").rect(2.6f, kLogHeight - 0.03f, kLog).order(2);
    log.child("End").at(1.25f, 0, -0.01f).shape(Primitive::Sphere, {0.22f, kLogHeight - 0.05f, 0.05f}, kLogEnd).order(3);
    log.hitBox().body(true, false, 2.0f).apply(toolkit::notThis());
    log.rigidBody()->setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
    bodies[static_cast<std::size_t>(i)] = log.rigidBody();
  }

  root.with<Level87Script>([&](Level87Script& s) {
    s.rb = bodies;
    s.checkmarkGO = mark;
  });
  return root;
}

}  // namespace outwit::content::levels
