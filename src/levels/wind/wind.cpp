/*
 * Solves a wind level by counting its loose things down to zero. The trigger side frees a thing's
 * body when the gust touches it and lowers a class-wide counter when the thing reaches the "Out"
 * zone; the level script reads that counter at each physics step. The counter is their sole link,
 * and enabling the level script resets it. The last function builds the gust that does the
 * touching.
 */
#include "levels/wind/wind.h"

#include "platform/anim/player.h"
#include "platform/core/engine.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/drag.h"
#include "toolkit/wind.h"

namespace outwit {

void WindClearingScript::onEnable() {
  GameObject* maker = windTouchGO ? windTouchGO(engine()) : nullptr;
  if (maker) maker->setPosition({0, 0, 0});
  if (GameObject* cam = engine().findWithTag("MainCamera")) {
    parentTrans = Ref(cam);
    if (maker) maker->setParent(cam, true);
    mainCam = Ref(cam->get<Camera>());
  }
  // This lookup comes after the maker is created, because windMaker() puts the tag on its object.
  windGO = Ref(engine().findWithTag("WindTag"));
  // The count outlives the level object, so it is set afresh here: Part2 starts from 4 whatever
  // number its flag was declared with.
  counter() = startCount();
  if (Camera* c = mainCam.get()) {
    c->projection = Camera::Projection::Orthographic;
    c->orthographicSize = kOrthographicSize;
  }
}

void WindClearingScript::onPhysicsStep() {
  // The count stays at zero once reached, so the lines below can run on later steps too; useOnce
  // keeps Part4 from releasing its bodies twice.
  if (counter() != 0) return;
  solveLevel(checkmarkGO);
  solved();
}

void Level5ScriptPart4::solved() {
  if (useOnce) return;
  useOnce = true;
  for (auto& body : rb) toolkit::releaseToPhysics(body.get());
}

void DetectWind::onFirstActive() {
  rb = Ref(object().get<RigidBody>());
  anim = Ref(object().get<AnimationPlayer>());
}

void DetectWind::onTriggerEnter(Collider& other) {
  const GameObject& o = other.object();
  // The two flags are independent: a thing can be counted out without having met the wind first.
  if (o.compareTag("windArea") && !useOnce) {
    useOnce = true;
    toolkit::releaseToPhysics(rb.get());
    toolkit::pulse(engine(), HapticKind::LightImpact);
  }
  if (o.compareTag("Out") && !useOnce2) {
    useOnce2 = true;
    if (part2) {
      Level5ScriptPart2Flags::blockInt -= 1;
    } else if (part3) {
      Level5ScriptPart3Flags::blockInt -= 1;
    } else if (part4) {
      Level5ScriptPart4Flags::blockInt -= 1;
    } else {
      Level5ScriptFlags::blockInt -= 1;
    }
    refs::play(anim);
  }
}

namespace content::levels {

GameObject* windMaker(Engine& e, float push) {
  Obj maker = obj(e, "WindMaker").tag("WindTag");
  auto& body = maker.add<RigidBody2D>();
  body.setUseGravity(false);
  // The gust: it blows towards +x (its forward axis turned that way), a puff of wind on show.
  Obj gust = maker.child("Gust").tag("windArea").inactive();
  Obj puff = gust.child("Puff").emoji(emoji::kDash, 0.55f).order(30);
  gust.box(0.45f, 0.45f, 1.5f).trigger();
  auto pop = std::make_shared<AnimationClip>("PuffPop");
  // The clip scales the "Puff" child, not the gust, whose trigger box keeps its size.
  pop->uniformScale(Curve::smooth({{0, 0.4f}, {0.15f, 1.1f}, {0.3f, 1.0f}}), "Puff");
  gust.clip(pop);
  gust.with<WindArea2>([&](WindArea2& w) {
    w.Strength = push;
    w.thisTrans = puff;
  });
  // A quarter turn about y takes the forward axis from +z to +x.
  puff.euler({0, 90, 0}).faceCamera(true);
  maker.sound().with<DragScript>([&](DragScript& d) {
    d.audioSource = Ref(maker.audio());
    d.clip = clips({"whoosh"});
    d.cursorAnim = gust.player();
    d.windGO = gust;
  });
  return maker;
}

}  // namespace content::levels

}  // namespace outwit
