// Level 98: a bathtub full of water, and a ring floating in it out of reach: "Get the ring back!".
// Swiping down lets the water out (Level77Script); once it is gone, the ring turns out to be held
// in a soap bubble, and a tap pops it: the ring drops into the empty tub. Tapping the ring while
// the water is in only makes it bob.
#include <string>

#include "levels/camera_lifts/camera_lifts.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/limits.h"

namespace outwit::content::levels {

namespace {
const Color kTiles = Color::rgb(214, 236, 240);
const Color kTileLine = Color::rgb(190, 216, 222);
const Color kFloor = Color::rgb(170, 150, 140);
const Color kTub = Color::rgb(250, 250, 252);
const Color kTubInside = Color::rgb(226, 232, 240);
const Color kTubShade = Color::rgb(200, 206, 216);
const Color kWater = Color::rgb(90, 170, 230, 200);
const Color kWaterTop = Color::rgb(160, 210, 245);
const Color kBubble = Color::rgb(220, 240, 255, 110);
constexpr float kRimY = -1.9f;      // the top of the tub's front
}  // namespace

GameObject* level098(Engine& e) {
  Obj root = levelRoot(e, 98);
  prompt(root, "Get the ring back!");
  Obj mark = checkmark(root, 2.2f, 2.4f, 1.0f);

  root.child("Tiles").at(0, 0.7f, 0.7f).rect(7.0f, 6.2f, kTiles).order(-8);
  for (int i = 0; i < 6; ++i) {
    root.child("TileLine" + std::to_string(i)).at(0, -1.6f + 0.95f * static_cast<float>(i), 0.69f)
        .rect(7.0f, 0.04f, kTileLine).order(-7);
  }
  root.child("Floor").at(0, -3.0f, 0.7f).rect(7.0f, 1.2f, kFloor).order(-7);
  root.child("Tap").at(-2.3f, 0.9f, 0.6f).rect(0.9f, 0.2f, kTubShade).order(-6);
  root.child("Spout").at(-1.95f, 0.7f, 0.6f).rect(0.2f, 0.4f, kTubShade).order(-6);
  // The tub: its inside, the water in it, and its front over both.
  root.child("TubInside").at(0, -1.1f, 0.6f).rect(5.6f, 3.2f, kTubInside).order(-6);

  // The water: lowered, it sinks out of sight behind the tub's front.
  Obj water = root.child("Water").at(0, 0, 0.5f);
  water.child("Body").at(0, -1.7f, 0).rect(5.4f, 2.0f, kWater).order(-3);
  water.child("Surface").at(0, -0.7f, -0.01f).rect(5.4f, 0.12f, kWaterTop).order(-2);
  water.with<ObjectLimitLv77>([](ObjectLimitLv77& l) {
    l.minY = -1.4f;
    l.maxY = 0;
    l.minZ = l.maxZ = 0.5f;
  });
  water.sound();
  water.audio()->setClip(AudioClips::get("whoosh"));
  water.audio()->setLoop(true);
  water.audio()->setVolume(0.15f);
  water.audio()->setPlayOnEnable(true);

  Obj foam = root.child("Foam");
  foam.child("Bubbles").at(-1.6f, -0.55f, 0.3f).emoji(emoji::kBubbles, 0.8f).order(1);
  foam.child("Bubbles2").at(1.7f, -0.6f, 0.3f).emoji(emoji::kBubbles, 0.7f).order(1);

  Obj front = root.child("TubFront").at(0, kRimY - 0.75f, 0.2f).rect(6.0f, 1.5f, kTub).order(5);
  front.child("Rim").at(0, 0.72f, -0.01f).rect(6.2f, 0.18f, kTubShade).order(6);
  // The ring lands on the tub's edge.
  root.child("TubEdge").at(0, kRimY - 0.15f, 0).box({6.0f, 0.3f, 0.5f}, {0, 0, 0.3f});

  // The ring, afloat in the water; the bubble that holds it shows once the water is gone.
  Obj ring = root.child("Ring").at(0.3f, -0.9f, 0).emoji(emoji::kRing, 0.7f).order(2);
  ring.body(true, false, 0.3f);
  camera_lifts::wrongTap(ring);
  Obj bubble = root.child("Bubble").at(0.3f, -0.9f, -0.1f).shape(Primitive::Sphere, {1.3f, 1.3f, 0.05f}, kBubble).order(3);
  bubble.hitBox();
  bubble.inactive();

  root.sound().with<Level77Script>([&](Level77Script& s) {
    s.parentTrans = water;
    s.audioSource = root.audio();
    s.clip = clips({"pop"});
    s.audioSource2 = water.audio();
    s.bubbleGO = bubble;
    s.bubblesGO = foam;
    s.rb = ring.rigidBody();
    s.checkmarkGO = mark;
  });
  // Popped, the bubble is gone.
  bubble.onTap([sp = root.get<Level77Script>(), b = Ref<GameObject>(bubble)] {
    if (levelInputBlocked()) return;
    sp->PopBubble();
    refs::setActive(b, false);
  });
  return root;
}

}  // namespace outwit::content::levels
