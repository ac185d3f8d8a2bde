#pragma once
// Null-safe calls through wired references. A template field that was never wired (or whose
// object is gone) does nothing, as a missing reference in a scene should.
//
//   refs::setActive(checkmarkGO, true);
//   refs::play(starsAnim[i], "ImageRotate001");
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/anim/player.h"
#include "platform/core/object.h"

namespace outwit::refs {

inline void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
inline void setActive(const Ref<GameObject>& o, bool on) { setActive(o.get(), on); }

// The player's default clip / a clip by name, from its start. False when nothing played.
inline bool play(AnimationPlayer* p) { return p && p->play(); }
inline bool play(AnimationPlayer* p, std::string_view clip) { return p && p->play(clip); }
inline bool play(const Ref<AnimationPlayer>& p) { return play(p.get()); }
inline bool play(const Ref<AnimationPlayer>& p, std::string_view clip) { return play(p.get(), clip); }
inline void stop(AnimationPlayer* p) {
  if (p) p->stop();
}
inline bool isPlaying(const AnimationPlayer* p) { return p && p->isPlaying(); }

// Character animator parameters.
inline void setBool(CharacterAnimator* a, std::string_view name, bool v) {
  if (a) a->setBool(name, v);
}
inline void setTrigger(CharacterAnimator* a, std::string_view name) {
  if (a) a->setTrigger(name);
}
inline bool getBool(const CharacterAnimator* a, std::string_view name) { return a && a->getBool(name); }
inline bool isTriggerSet(const CharacterAnimator* a, std::string_view name) { return a && a->isTriggerSet(name); }

}  // namespace outwit::refs
