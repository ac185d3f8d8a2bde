#pragma once
// The toolkit's calls into animation players and character animators.
//
// Toolkit components talk to physics and to animation in the same file, but the animation and
// physics headers cannot be included into one source file together (both declare an `Axis`
// enum in the engine namespace). So toolkit code includes the physics headers and reaches
// animation through these few functions, whose bodies see only the animation headers.
// Every call takes a possibly-null pointer and does nothing on null (a missing template
// reference plays nothing).
#include <string_view>

#include "platform/core/object.h"

namespace outwit {
class AnimationPlayer;
class CharacterAnimator;
}  // namespace outwit

namespace outwit::toolkit::anim {

// Plays the player's default clip / a clip by name from its start.
bool play(AnimationPlayer* p);
bool play(AnimationPlayer* p, std::string_view clip);
void stop(AnimationPlayer* p);
bool isPlaying(const AnimationPlayer* p);
// The first animation player on an object, or null.
AnimationPlayer* playerOn(GameObject& o);

// Character animator parameters.
void setBool(CharacterAnimator* a, std::string_view name, bool v);
void setTrigger(CharacterAnimator* a, std::string_view name);

bool getBool(const CharacterAnimator* a, std::string_view name);
bool isTriggerSet(const CharacterAnimator* a, std::string_view name);

// For builders that make physics objects in the same file: an animation player whose default
// clip is the shared library clip `libraryClip`, and a character animator without states (its
// parameters still take what is set).
AnimationPlayer* addPlayer(GameObject& o, std::string_view libraryClip);
CharacterAnimator* addAnimator(GameObject& o);

// Handles for wiring (a Ref can only be made where the class is complete).
Ref<AnimationPlayer> ref(AnimationPlayer* p);
Ref<CharacterAnimator> ref(CharacterAnimator* a);

}  // namespace outwit::toolkit::anim
