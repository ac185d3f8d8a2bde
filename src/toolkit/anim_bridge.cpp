/*
 * Gives toolkit code plain functions over animation players and character animators, so callers
 * need just the forward declarations. Calls on an existing component check the pointer first, and
 * those that answer return false for null. The add functions create the component on the given
 * object and hand back a pointer for wiring.
 */
#include "toolkit/anim_bridge.h"

#include "platform/anim/animator.h"
#include "platform/anim/player.h"

namespace outwit::toolkit::anim {

bool play(AnimationPlayer* p) { return p && p->play(); }

bool play(AnimationPlayer* p, std::string_view clip) { return p && p->play(clip); }

void stop(AnimationPlayer* p) {
  if (p) p->stop();
}

bool isPlaying(const AnimationPlayer* p) { return p && p->isPlaying(); }

AnimationPlayer* playerOn(GameObject& o) { return o.get<AnimationPlayer>(); }

void setBool(CharacterAnimator* a, std::string_view name, bool v) {
  if (a) a->setBool(name, v);
}

void setTrigger(CharacterAnimator* a, std::string_view name) {
  if (a) a->setTrigger(name);
}

bool getBool(const CharacterAnimator* a, std::string_view name) { return a && a->getBool(name); }

bool isTriggerSet(const CharacterAnimator* a, std::string_view name) { return a && a->isTriggerSet(name); }

// The pointer comes from a reference, so unlike the result of playerOn it is not null.
AnimationPlayer* addPlayer(GameObject& o, std::string_view libraryClip) {
  auto& p = o.add<AnimationPlayer>();
  p.addLibraryClip(libraryClip);
  return &p;
}

CharacterAnimator* addAnimator(GameObject& o) { return &o.add<CharacterAnimator>(); }

Ref<AnimationPlayer> ref(AnimationPlayer* p) { return Ref<AnimationPlayer>(p); }

Ref<CharacterAnimator> ref(CharacterAnimator* a) { return Ref<CharacterAnimator>(a); }

}  // namespace outwit::toolkit::anim
