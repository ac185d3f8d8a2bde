#include "toolkit/not_this.h"

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "toolkit/common.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit {

namespace {

// Whether `inner` is `outer` or one of its children (at any depth).
bool within(const GameObject& inner, const GameObject& outer) {
  for (const GameObject* o = &inner; o; o = o->parent()) {
    if (o == &outer) return true;
  }
  return false;
}

bool related(const GameObject& a, const GameObject& b) { return within(a, b) || within(b, a); }

bool carried(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent()) {
    if (p->get<DragObject>() || p->get<DragObjectLv3>() || p->get<DragObjectLv3Part2>()) return true;
  }
  return false;
}

bool isZone(const GameObject& o) {
  for (const Component* c : o.getAll<Component>()) {
    if (dynamic_cast<const SuccessZone*>(c)) return true;
  }
  return false;
}

// Where the player's things are meant to go: a success zone, or a "Success" thing standing
// still for them to reach (the checks ride on the things carried there).
bool isTarget(const GameObject& o) { return isZone(o) || (o.compareTag("Success") && !carried(o)); }

// The answer of the level: tagged "Success" itself or carrying a part that is.
bool isAnswer(const GameObject& o) {
  if (o.compareTag("Success")) return true;
  for (const GameObject* c : o.children()) {
    if (isAnswer(*c)) return true;
  }
  return false;
}

}  // namespace

void NotThis::onPointerDown(const PointerEvent& e) {
  if (levelInputBlocked() || object().get<DragObject>()) return;  // a carried one answers on release
  if (tapsOnly) {
    downAt_ = e.position;  // answered on the click, if the finger stays put
    return;
  }
  markStarted();
  answer(true);
}

void NotThis::onPointerClick(const PointerEvent& e) {
  if (!tapsOnly || levelInputBlocked() || object().get<DragObject>()) return;
  if (glm::length(e.position - downAt_) > kTapSlop) return;  // a swipe that started and ended here
  markStarted();
  answer(true);
}

void NotThis::answer(bool withWobble) {
  ++answers;
  if (countsWrong) BalloonEndscreenFlags::failInt += 1;
  if (withWobble) refs::play(wobble.get(), "CameraShake");
  toolkit::playClip(audioSource.get(), clip, 0, kBuzzVolume);
  toolkit::pulse(engine(), HapticKind::Failure);
}

namespace toolkit {

std::function<void(content::Obj&)> notThis(NotThisSetup setup) {
  return [setup](content::Obj& o) {
    o.anim("CameraShake");
    if (!o->get<AudioSource>()) o.sound();
    auto& n = o->add<NotThis>();
    n.slideBack = setup.slideBack;
    n.answersDrops = setup.answersDrops;
    n.countsWrong = setup.countsWrong;
    n.tapsOnly = setup.tapsOnly;
    n.wobble = o.player();
    n.audioSource = o.audio();
    n.clip = content::clips({"fail"});
  };
}

bool answerDrop(DragObject& dropped) {
  if (levelInputBlocked()) return false;
  GameObject& o = dropped.object();
  // What shows under it, at the touch plane (the player sees it there whatever its depth).
  const Vec3 at = content::worldAt(content::screenOf(o.position()), 0);
  const std::vector<Collider*> under = dropped.engine().facility<Physics>().overlapSphere(at, NotThis::kDropReach, true);

  if (NotThis* wrong = o.get<NotThis>()) {
    bool onTarget = false;
    for (const Collider* c : under) onTarget = onTarget || (!related(c->object(), o) && isTarget(c->object()));
    if (onTarget) wrong->answer(false);
    if (wrong->slideBack) dropped.sendBack();
    return onTarget;
  }

  if (!isAnswer(o)) return false;
  NotThis* place = nullptr;
  for (const Collider* c : under) {
    GameObject& t = c->object();
    if (related(t, o)) continue;
    if (isZone(t)) return false;  // on its real target too: the zone decides
    NotThis* n = t.get<NotThis>();
    if (n && n->answersDrops && !place) place = n;
  }
  if (!place) return false;
  place->answer(true);
  dropped.sendBack();
  return true;
}

}  // namespace toolkit

}  // namespace outwit
