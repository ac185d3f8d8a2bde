#pragma once
// Trigger zones that feed level scripts, and the saw hazard. Each compares the other collider's
// object tag; those marked "once" react to their first matching entry only.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class CharacterAnimator;
class RigidBody;

// "Success", once: the level is won; with secondBool the character waves and the caption
// reads "of course!!"; with rigidBodyBool a body is handed to physics.
class TriggerLv8 : public Component {
 public:
  Ref<GameObject> checkmarkGO;
  bool secondBool = false;
  Ref<Component> sadText;  // a UIText or a TextRenderer
  Ref<CharacterAnimator> m_animator;
  bool rigidBodyBool = false;
  Ref<RigidBody> rb;
  bool useOnce = false;

  void onTriggerEnter(Collider& other) override;
};

// "Success", once: with part2 it shows the button and stops the swipe (Level8Script::cantSwipe);
// otherwise the level is won ("Gone!"). GoPolice(), bound to the button, wins it too.
class TriggerLv89 : public Component {
 public:
  bool part2 = false;
  Ref<GameObject> buttonGO;
  Ref<GameObject> checkmarkGO;
  Ref<Component> sadText;  // a UIText or a TextRenderer
  Ref<AnimationPlayer> m_animator;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: success (0.3 from the zone, 0.25 from the button)
  bool useOnce = false;
  bool useOnce2 = false;  // the button has been used

  void onTriggerEnter(Collider& other) override;
  void GoPolice();
};

// "Success", once: the button shows, the swipe stops and the character waves.
class TriggerLv89Part2 : public Component {
 public:
  Ref<GameObject> buttonGO;
  Ref<CharacterAnimator> m_animator;
  bool useOnce = false;

  void onTriggerEnter(Collider& other) override;
};

// "Success", once: the first wall is fixed to the second (re-parented, keeping its place) and
// Level49ScriptPart3::isSet is raised.
class TriggerLv49 : public Component {
 public:
  Ref<GameObject> wall1GO;
  Ref<GameObject> wall2GO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: 0.5
  bool useOnce = false;

  void onTriggerEnter(Collider& other) override;
};

// "Success", every time: Level72Script::isSet tells whether the object is inside the zone.
class TriggerLv72 : public Component {
 public:
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

// "Block", once: the next row may move (Level8ScriptPart4::moveInt + 1).
class Level61Trigger01 : public Component {
 public:
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: 0.4
  bool useOnce = false;

  void onTriggerEnter(Collider& other) override;
};

// "Saw", once: BalloonMainScript::gameOver, unless the success sequence has begun. Nothing acts
// on gameOver; the level goes on.
class OBJTrigger : public Component {
 public:
  bool useOnce = false;

  void onTriggerEnter(Collider& other) override;
};

}  // namespace outwit
