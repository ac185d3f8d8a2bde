// Level 19: a pink flower in a pot, with eight petals. The finger is a gust of wind here
// (Level5Script turns the camera in close, with the wind maker under it): wherever it presses
// or swipes, a puff blows, and every petal it touches comes loose (DetectWind) and drifts down out
// of the picture. A press beside the petals only blows the air; once all eight are gone, solved.
#include <cmath>
#include <memory>
#include <string>

#include "levels/registry.h"
#include "levels/wind/wind.h"
#include "platform/anim/clip.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
// The camera is orthographic here, 3.2 units from the middle to the top of the screen: the level
// area shows x -1.8 to 1.8 and y about -1.9 to 2.45.
const Color kSky = Color::rgb(214, 236, 250);
const Color kGrass = Color::rgb(140, 200, 100);
const Color kStem = Color::rgb(70, 150, 70);
const Color kPetal = Color::rgb(246, 140, 186);
const Color kPetalEdge = Color::rgb(220, 96, 150);
const Color kMiddle = Color::rgb(255, 210, 60);
const Color kPot = Color::rgb(196, 104, 64);

constexpr int kPetals = 8;
constexpr float kFlowerY = 1.0f;
constexpr float kPetalReach = 0.5f;

// A petal spins as it leaves the picture.
std::shared_ptr<AnimationClip> twirl() {
  auto c = std::make_shared<AnimationClip>("Twirl");
  c->localEuler(Axis::Y, Curve::linear({{0, 0}, {0.6f, 360}}));
  return c;
}
}  // namespace

GameObject* level019(Engine& e) {
  Obj root = levelRoot(e, 19);
  prompt(root, "Pick all the petals!", 0.24f).at(0, 2.15f);
  Obj mark = checkmark(root, 1.25f, 1.75f, 0.55f);

  root.child("Sky").at(0, 0.25f, 0.5f).rect(3.8f, 4.4f, kSky).order(-4);
  root.child("Grass").at(0, -1.6f, 0.5f).rect(3.8f, 0.9f, kGrass).order(-3);
  root.child("Cloud").at(-1.1f, 1.8f, 0.5f).emoji(emoji::kCloud, 0.5f).order(-3);

  // The flower: its pot, stem and leaves, and its middle.
  root.child("PotBody").at(0, -1.35f, 0.3f).rect(0.9f, 0.7f, kPot).order(1);
  root.child("PotRim").at(0, -0.95f, 0.3f).rect(1.05f, 0.18f, kPot).order(1);
  root.child("Stem").at(0, -0.05f, 0.35f).rect(0.1f, 2.0f, kStem).order(0);
  root.child("LeafLeft").at(-0.25f, -0.2f, 0.35f).turn(30).shape(Primitive::Sphere, {0.5f, 0.2f, 0.05f}, kStem).order(0);
  root.child("LeafRight").at(0.25f, 0.2f, 0.35f).turn(-30).shape(Primitive::Sphere, {0.5f, 0.2f, 0.05f}, kStem).order(0);
  root.child("Middle").at(0, kFlowerY, 0.2f).shape(Primitive::Sphere, {0.42f, 0.42f, 0.05f}, kMiddle).order(5);

  // The petals, round the middle; each comes loose in the wind.
  auto petalMat = material(kPetal);
  auto edgeMat = material(kPetalEdge);
  for (int i = 0; i < kPetals; ++i) {
    const float a = static_cast<float>(i) * 360.0f / kPetals;
    const float rad = a * 3.14159265f / 180.0f;
    Obj petal = root.child("Petal" + std::to_string(i + 1))
                    .at(kPetalReach * std::cos(rad), kFlowerY + kPetalReach * std::sin(rad))
                    .turn(a);
    petal.child("Edge").at(0, 0, 0.01f).shape(Primitive::Sphere, {0.62f, 0.34f, 0.05f}, edgeMat).order(3);
    petal.child("Leaf").shape(Primitive::Sphere, {0.56f, 0.28f, 0.05f}, petalMat).order(4);
    petal.box(0.5f, 0.3f, 0.4f).body(true, false, 0.2f).clip(twirl());
    petal.rigidBody()->setConstraints(FreezePositionZ);
    petal.add<DetectWind>();
  }

  // Below the picture, where the petals fall out of it.
  root.child("Out").at(0, -3.0f).zone(40.0f, 0.8f).tag("Out");

  root.with<Level5Script>([&](Level5Script& s) {
    s.windTouchGO = [](Engine& en) { return windMaker(en, 1.0f); };
    s.checkmarkGO = mark;
  });
  return root;
}

}  // namespace outwit::content::levels
