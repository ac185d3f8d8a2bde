#pragma once
// Level scripts of the answer-choice levels: a question, one right answer and wrong ones. The
// template binds a tap on the right answer to Correct() and a tap on each wrong answer to its own
// wrong operation.
//
//   Level4Script, Level18Script  three wrong answers; Correct() releases the body `rb` (it
//                                falls). Level18Script's wrong answers also count as the first
//                                move, Level4Script's do not.
//   Level6Script                 three wrong answers; Correct() releases nothing.
//   Level44Script                one wrong operation the template may bind to every wrong
//                                answer; with part3, Correct() also shows `appleGO`.
//   Level22Script                the door level: the right door leads into the second room, a
//                                wrong door restarts the level; there, the word "door" solves it.
//
// A wrong answer (WrongN(), the n-th using wrongAnim[n - 1]) is ignored once the level is solved.
// Otherwise it shakes that answer, buzzes low (the game's answer to every wrong move), fires a
// failure pulse and counts one wrong attempt (BalloonEndscreen::failInt), which costs a star.
// Correct() solves the level and has no guard.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "shared/builder.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;
class RigidBody;

// What the answer scripts share: the solved mark, the wrong answers' shakes and the buzz.
class AnswerScript : public Component {
 public:
  static constexpr float kBuzzVolume = 0.35f;

  Ref<GameObject> checkmarkGO;
  std::vector<Ref<AnimationPlayer>> wrongAnim;  // element n - 1 shakes the n-th wrong answer
  Ref<AudioSource> audioSource;                 // the buzz of a wrong answer
  std::vector<ClipPtr> clip;                    // 0: the buzz

 protected:
  // gameStarted, gameFinished, the solved mark.
  void solve();
  // The n-th wrong answer (1-based); `starts` marks the level started.
  void wrong(std::size_t n, bool starts);
};

// Three wrong answers; Correct() releases `rb`. Wrong answers are not the first move.
class Level4Script : public AnswerScript {
 public:
  Ref<RigidBody> rb;
  void Correct();
  void Wrong1() { wrong(1, false); }
  void Wrong2() { wrong(2, false); }
  void Wrong3() { wrong(3, false); }
};

// Three wrong answers; Correct() releases nothing.
class Level6Script : public AnswerScript {
 public:
  void Correct() { solve(); }
  void Wrong1() { wrong(1, true); }
  void Wrong2() { wrong(2, true); }
  void Wrong3() { wrong(3, true); }
};

// Three wrong answers; Correct() releases `rb`.
class Level18Script : public AnswerScript {
 public:
  Ref<RigidBody> rb;
  void Correct();
  void Wrong1() { wrong(1, true); }
  void Wrong2() { wrong(2, true); }
  void Wrong3() { wrong(3, true); }
};

// One wrong operation for every wrong answer; with part3 the right answer shows appleGO.
class Level44Script : public AnswerScript {
 public:
  bool part3 = false;
  Ref<GameObject> appleGO;
  void Correct();
  void Wrong1() { wrong(1, false); }
};

// The door level. The right door (Door1) opens, the view walks through it into the second room;
// a wrong door shakes and restarts the level 1 s later (no wrong attempt counted). In the second
// room the word "door" solves it (Correct) and the room's things tumble down.
class Level22Script : public Component {
 public:
  static constexpr float kLockSeconds = 1.0f;
  static constexpr float kRestartSeconds = 1.0f;
  static constexpr float kVolume = 0.3f;

  // --- Template ---
  std::vector<Ref<GameObject>> doorGO;          // 0: the right door, opened
  std::vector<Ref<AnimationPlayer>> doorAnims;  // 0: plays "DoorAnim002"
  std::vector<Ref<GameObject>> worldGO;         // 0: the second room, 1: the first room
  std::vector<Ref<AnimationPlayer>> wrongAnim;  // the wrong doors' shakes
  std::vector<Ref<RigidBody>> rb;               // released by Correct()
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the door, 1: correct, 2: the buzz of a wrong door
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  Ref<GameObject> camGO;
  Ref<AnimationPlayer> camAnim;
  bool cantPlay = false;    // input lock after a door
  bool restarting = false;  // a wrong door: the level starts again in a moment

  void onEnable() override;
  void Door1();
  void Door2() { wrongDoor(0); }
  void Door3() { wrongDoor(1); }
  void Door4() { wrongDoor(2); }
  void Wrong1();
  void Correct();

 private:
  void wrongDoor(std::size_t i);
  void lock();
  Sequence UnlockEnum();
  Sequence RestartEnum();
};

namespace content::answers {

// Makes `o` an answer: a box over its picture (with `pad`), and `op` on a tap. A wrong answer
// also gets its shake (a player holding "CameraShake"), returned for the script's wrongAnim.
void rightAnswer(Obj& o, std::function<void()> op, float pad = 0);
Ref<AnimationPlayer> wrongAnswer(Obj& o, std::function<void()> op, float pad = 0);
// The buzz of the wrong answers on the script's object.
void wireBuzz(Obj& host, AnswerScript& s);

// An answer card ("<name>"): a paper rectangle `w` x `h` with a soft edge, centred at (x, y),
// drawn at depth 1 so that what is put on it (children a little in front) shows over it.
Obj card(Obj& root, const std::string& name, float x, float y, float w, float h);

// A wooden ladder `height` tall standing on its foot at the object's origin, with `rungs` rungs;
// rungs listed in `missing` are gone and `cracked` are broken in two.
void ladder(Obj& at, float height, int rungs, Color wood, std::vector<int> missing = {}, std::vector<int> cracked = {});

}  // namespace content::answers

}  // namespace outwit
