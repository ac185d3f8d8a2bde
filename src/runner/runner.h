#pragma once
// The duel on foot: the player's figure and the bot's figure in a small arena under the question
// card, two answer pads labelled with the options. The player answers by walking onto a pad; the
// bot chases the player between questions and, once a question opens and its answer delay has
// passed, walks to its pick (right three times in four).
//
// RunnerMatch is the scene's side of each question: it labels the pads when a question is
// picked (the right name on a random side), holds the player's figure from the moment the two
// figures are placed until the question opens, walks the bot to its pick, scores both answers
// and asks for the next question once both have answered or the question's time is up.
#include <array>
#include <string>

#include "arena/arena.h"
#include "botmatch/match.h"
#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/effects.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"

namespace outwit {

class RunnerMatch;

// One answer pad (0 left, 1 right): the player's figure walking in answers, once per question
// (the pads share TriggerPlayer's guard, which the next question clears); the bot's figure
// walking in is the bot reaching it. A tap on the pad is answered with the hint to walk.
class AnswerPad : public Component {
 public:
  int index = 0;
  Ref<RunnerMatch> match;
  void onCreate() override { TriggerPlayerFlags::useOnce = false; }
  void onTriggerEnter(Collider& other) override;
  void onPointerClick(const PointerEvent&) override;
};

// A soft click when a finger goes down on its object (the joystick: its knob moves, and the
// touch is heard too).
class SoftClick : public Component {
 public:
  Ref<AudioSource> source;
  void onPointerDown(const PointerEvent&) override;
};

class RunnerMatch : public Component {
 public:
  static constexpr float kAnswerWindow = 8;  // seconds a question stays open

  Ref<Spawner> spawner;
  Ref<CheckButtonTexts> options;
  Ref<GuessScoreScript> playerScore;
  Ref<GuessBotScoreScript> botScore;
  std::array<Ref<GameObject>, 2> pads;       // the pads' roots (their zones are on them)
  std::array<Ref<Collider>, 2> padZones;
  std::array<Ref<SpriteRenderer>, 2> plates;  // the pads' faces, coloured by the answer
  std::array<Ref<TextRenderer>, 2> labels;    // the names on the pads
  std::array<Ref<GameObject>, 2> checks, crosses;
  float labelWidth = 2.1f;
  Vec2 padHalfSize{1.25f, 0.48f};  // the bot is on a pad once its centre is over the plate  // room for a name on a pad (world units)
  Ref<PlayerMove> playerMove;
  float walkSpeed = 3.2f;
  Ref<RigidBody> botBody;
  float botWalk = 0.45f;  // the bot walks at FollowPlayer.speed times this
  Ref<GameObject> botMark;        // over the bot: its answer
  Ref<SpriteRenderer> botMarkSprite;
  Ref<UIText> prompt;
  Ref<AnimationPlayer> promptAnim;  // "PromptPulse"
  Ref<Slider> questionBar;
  Ref<AudioSource> audio;
  Ref<ParticleSystem> confetti;
  Color rightColor{0.2f, 0.7f, 0.3f, 1}, wrongColor{0.85f, 0.2f, 0.2f, 1}, padColor{1, 1, 1, 1};

  // Bound to Spawner::onSpawned: puts the right name on a random pad.
  void LabelPads();
  // The pads' reports.
  void PlayerAnswer(int pad);
  void BotArrived(int pad);
  // A tap where nothing takes it (a pad, the floor): the prompt says how to answer.
  void ShowHowTo();

  bool open() const { return open_; }
  bool held() const { return held_; }
  int rightPad() const { return rightPad_; }
  int botPick() const { return botPick_; }
  bool playerAnswered() const { return playerAnswered_; }
  bool botAnswered() const { return botAnswered_; }

  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  bool padsArmed() const;
  void openQuestion();
  void close();
  void hold(bool on);
  void say(const std::string& line, Color c);
  void play(const char* clip, float volume);
  Sequence Close();

  bool began_ = false, open_ = false, closing_ = false, held_ = false;
  bool lastCantMove_ = false;
  bool playerAnswered_ = false, botAnswered_ = false;
  int rightPad_ = 0, botPick_ = 0;
  float openTime_ = 0;
};

}  // namespace outwit
