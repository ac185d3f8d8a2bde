#include "runner/runner.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip.h"
#include "platform/core/engine.h"
#include "shared/builder.h"
#include "shared/feedback.h"
#include "shared/refs.h"

namespace outwit {

namespace {

constexpr const char* kCheck = "\xE2\x9C\x85";  // white check on green
constexpr const char* kCross = "\xE2\x9D\x8C";

// A name on a pad: one line as large as fits, or two lines when one would be too small.
void fitLabel(TextRenderer& t, const std::string& name, float width) {
  constexpr float kLargest = 0.4f, kSmallestOneLine = 0.3f;
  std::string words = name;
  float perUnit = content::textWidth(words, 1.0f, t.bold);
  float size = std::min(kLargest, width / std::max(perUnit, 0.01f));
  const std::size_t space = name.find(' ');
  if (size < kSmallestOneLine && space != std::string::npos) {
    words = name.substr(0, space) + "\n" + name.substr(space + 1);
    perUnit = std::max(content::textWidth(name.substr(0, space), 1.0f, t.bold),
                       content::textWidth(name.substr(space + 1), 1.0f, t.bold));
    size = std::min(kLargest * 0.9f, width / std::max(perUnit, 0.01f));
  }
  t.text = words;
  t.size = size;
}

}  // namespace

// --- AnswerPad ---

void AnswerPad::onTriggerEnter(Collider& other) {
  RunnerMatch* m = match.get();
  if (!m || GameScriptFlags::gameFinished) return;
  const std::string& tag = other.object().tag();
  if (tag == "Player") {
    // One answer per question, and only while it is open.
    if (TriggerPlayerFlags::useOnce || !m->open()) return;
    TriggerPlayerFlags::useOnce = true;
    m->PlayerAnswer(index);
  } else if (tag == "Bot") {
    m->BotArrived(index);
  }
}

void AnswerPad::onPointerClick(const PointerEvent&) {
  if (RunnerMatch* m = match.get()) m->ShowHowTo();
}

void SoftClick::onPointerDown(const PointerEvent&) {
  feedback::playOneShot(source.get(), AudioClips::get("click"), 0.15f);
}

// --- RunnerMatch ---

void RunnerMatch::onCreate() {
  // The bot's flags outlive the scene: a match played again starts with the bot at rest, its
  // answer delay still to come and the figures not yet placed, like the first match of a run.
  FollowPlayerFlags::canMove = false;
  FollowPlayerFlags::towardsButtonBool = false;
  FollowPlayerFlags::setOnce = false;
  FollowPlayerFlags::canGo = false;
  SpawnerFlags::cantMove = false;
}

void RunnerMatch::LabelPads() {
  rightPad_ = engine().random().range(0, 2);
  if (CheckButtonTexts* c = options.get()) {
    if (rightPad_ == 0) {
      c->CorrectItemLeft();
    } else {
      c->CorrectItemRight();
    }
    const std::array<UIText*, 2> names{c->buttonText01.get(), c->buttonText02.get()};
    for (std::size_t i = 0; i < 2; ++i) {
      if (TextRenderer* t = labels[i].get(); t && names[i]) fitLabel(*t, names[i]->text, labelWidth);
    }
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (SpriteRenderer* p = plates[i].get()) p->color = padColor;
    refs::setActive(checks[i], false);
    refs::setActive(crosses[i], false);
  }
}

bool RunnerMatch::padsArmed() const {
  for (std::size_t i = 0; i < 2; ++i) {
    const GameObject* p = pads[i].get();
    const Collider* z = padZones[i].get();
    if (!p || !z || !p->activeInHierarchy() || !z->enabled()) return false;
  }
  return true;
}

void RunnerMatch::hold(bool on) {
  held_ = on;
  // Held, the figure stands like a post: the bot's chase presses against it without moving it.
  if (PlayerMove* m = playerMove.get()) {
    m->movementSpeed = on ? 0.0f : walkSpeed;
    if (RigidBody* rb = m->body.get()) rb->setKinematic(on);
  }
}

void RunnerMatch::say(const std::string& line, Color c) {
  if (UIText* t = prompt.get()) {
    t->text = line;
    t->color = c;
  }
  refs::play(promptAnim, "PromptPulse");
}

void RunnerMatch::play(const char* clip, float volume) {
  feedback::playOneShot(audio.get(), AudioClips::get(clip), volume);
}

void RunnerMatch::ShowHowTo() {
  if (!GameScriptFlags::gameBegan || GameScriptFlags::gameFinished) return;
  play("click", 0.3f);
  say(held_ ? "Get ready... then steer with the stick" : "Steer your figure onto a name with the stick", Color::rgb(255, 214, 90));
}

void RunnerMatch::onFrame() {
  if (!GameScriptFlags::gameBegan) return;
  if (GameScriptFlags::gameFinished) {
    open_ = false;
    return;
  }
  if (!began_) {
    // The match has just begun: the figures stand at their spots until the first question opens.
    began_ = true;
    lastCantMove_ = SpawnerFlags::cantMove;
    hold(true);
    say("Get ready...", Color::rgb(255, 255, 255));
  }
  // A reset has just placed the figures for the next question.
  const bool cantMove = SpawnerFlags::cantMove;
  if (cantMove && !lastCantMove_) {
    hold(true);
    refs::setActive(botMark, false);
    say("Get ready...", Color::rgb(255, 255, 255));
  }
  lastCantMove_ = cantMove;

  if (!open_ && !closing_ && padsArmed()) openQuestion();
  if (open_) {
    openTime_ += engine().deltaTime();
    if (Slider* s = questionBar.get()) s->setValue(std::max(0.0f, kAnswerWindow - openTime_), false);
    if ((playerAnswered_ && botAnswered_) || openTime_ >= kAnswerWindow) close();
  }
}

void RunnerMatch::onPhysicsStep() {
  RigidBody* bot = botBody.get();
  if (!bot || !open_ || botAnswered_ || GameScriptFlags::gameFinished) return;
  // The bot sets off once its answer delay has passed, unless a bump has it stunned.
  if (!FollowPlayerFlags::towardsButtonBool || !FollowPlayerFlags::canGo || !FollowPlayerFlags::canMove) return;
  const GameObject* pad = pads[static_cast<std::size_t>(botPick_)].get();
  if (!pad) return;
  const FollowPlayer* follow = bot->object().get<FollowPlayer>();
  const float speed = (follow ? follow->speed : 4.0f) * botWalk;
  Vec3 target = pad->position();
  // The player's figure standing on the pad: the bot heads for the pad's other end.
  if (const GameObject* p = playerMove.get() ? &playerMove->object() : nullptr) {
    const Vec3 d = p->position() - target;
    if (std::abs(d.x) < padHalfSize.x + 0.6f && std::abs(d.y) < padHalfSize.y + 0.6f) {
      target.x += d.x < 0 ? padHalfSize.x * 0.6f : -padHalfSize.x * 0.6f;
    }
  }
  Vec3 to = target - bot->object().position();
  to.z = 0;
  // On the pad's plate (the player's figure may stand in the zone's way): it has arrived.
  const Vec3 onPad = pad->position() - bot->object().position();
  if (std::abs(onPad.x) < padHalfSize.x && std::abs(onPad.y) < padHalfSize.y) {
    BotArrived(botPick_);
    return;
  }
  const float len = glm::length(to);
  bot->setVelocity(len > 1e-4f ? to / len * speed : Vec3{0, 0, 0});
}

void RunnerMatch::openQuestion() {
  open_ = true;
  openTime_ = 0;
  playerAnswered_ = false;
  botAnswered_ = false;
  // The bot's pick: right three times in four.
  const bool right = engine().random().range(0, 4) < 3;
  botPick_ = right ? rightPad_ : 1 - rightPad_;
  refs::setActive(botMark, false);
  hold(false);
  say("Walk onto the right answer!", Color::rgb(255, 255, 255));
}

void RunnerMatch::PlayerAnswer(int pad) {
  if (!open_ || playerAnswered_ || pad < 0 || pad > 1) return;
  playerAnswered_ = true;
  const auto i = static_cast<std::size_t>(pad);
  const bool right = pad == rightPad_;
  if (SpriteRenderer* p = plates[i].get()) p->color = right ? rightColor : wrongColor;
  refs::setActive(right ? checks[i] : crosses[i], true);
  if (right) {
    if (GuessScoreScript* s = playerScore.get()) s->AddScore();
    if (ParticleSystem* c = confetti.get()) {
      if (const GameObject* padObj = pads[i].get()) c->object().setPosition(padObj->position() + Vec3{0, 0, -0.3f});
      c->play();
    }
    play("success", 0.7f);
    feedback::pulse(engine(), HapticKind::Success);
    say("Right! +1", Color::rgb(120, 230, 140));
  } else {
    // The right pad shows itself, so the name is learnt.
    refs::setActive(checks[static_cast<std::size_t>(rightPad_)], true);
    play("fail", 0.7f);
    feedback::pulse(engine(), HapticKind::Failure);
    say("Not that one!", Color::rgb(255, 140, 140));
  }
}

void RunnerMatch::BotArrived(int pad) {
  if (!open_ || botAnswered_ || pad != botPick_) return;
  botAnswered_ = true;
  if (RigidBody* b = botBody.get()) b->setVelocity({0, 0, 0});
  const bool right = pad == rightPad_;
  if (SpriteRenderer* s = botMarkSprite.get()) s->setEmoji(right ? kCheck : kCross);
  refs::setActive(botMark, true);
  if (right) {
    if (GuessBotScoreScript* s = botScore.get()) s->AddScore();
  }
  play(right ? "pop" : "click", 0.4f);
}

void RunnerMatch::close() {
  open_ = false;
  closing_ = true;
  startSequence(Close(), "Close");
}

Sequence RunnerMatch::Close() {
  if (!playerAnswered_) say("Too slow!", Color::rgb(255, 214, 90));
  co_await seconds(1.2f);
  if (!GameScriptFlags::gameFinished) {
    say("Dodge the bot!", Color::rgb(255, 255, 255));
    // The next question disarms the pads at once, before its first wait, and hides their
    // plates; their names and marks go with them rather than float on the bare floor.
    if (Spawner* s = spawner.get()) s->SelectAnswer();
    for (std::size_t i = 0; i < 2; ++i) {
      if (TextRenderer* t = labels[i].get()) t->object().setActive(false);
      refs::setActive(checks[i], false);
      refs::setActive(crosses[i], false);
    }
    if (Slider* bar = questionBar.get()) bar->setValue(kAnswerWindow, false);
  }
  closing_ = false;
}

}  // namespace outwit
