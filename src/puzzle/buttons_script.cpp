/*
 * Opens and closes the settings and level list panels over a running level, flips the sound,
 * vibration and music switches, and shows short notices. Each switch writes its setting to the
 * store and has showLook draw the new state; enabling the component reads the settings back and
 * sets the looks without animation. The useOnce flags are locks that hold off further presses
 * while an animation runs, and a timed sequence opens them again. While a panel is open,
 * levelsScreen tells the level to ignore input. The component also lends the ad and event services
 * their handlers and takes them back when destroyed.
 */
#include "puzzle/buttons_script.h"

#include "platform/anim/library.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/channels.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/ui/event_system.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/levels_screen_script.h"
#include "shared/feedback.h"
#include "shared/flags.h"
#include "shared/frame_answer.h"
#include "shared/game_config.h"
#include "shared/music.h"
#include "shared/refs.h"
#include "shared/store_keys.h"

namespace outwit {

// Gathers the parts of one switch: 1 is sound, 2 is vibration, and any other number gives the
// music switch. Parts that are not wired come back null, so users of the result have to allow for
// that.
ButtonsScript::Toggle ButtonsScript::toggle(int n) const {
  switch (n) {
    case 1: return {bgImg001.get(), bgImg011.get(), circleAnim001.get(), xAnim001.get(), yAnim001.get()};
    case 2: return {bgImg002.get(), bgImg022.get(), circleAnim002.get(), xAnim002.get(), yAnim002.get()};
    default: return {bgImg003.get(), bgImg033.get(), circleAnim003.get(), xAnim003.get(), yAnim003.get()};
  }
}

namespace {
// Puts the "alpha" of a player's object to `v` at once (its group, else its picture or text).
void setAlphaNow(AnimationPlayer* a, float v) {
  if (!a) return;
  // Stops at the first component that accepts the channel; one that has no "alpha" returns false
  // and the search goes on.
  for (const auto& c : a->object().components()) {
    if (auto* t = dynamic_cast<ChannelTarget*>(c.get()); t && t->setFloatChannel("alpha", v)) return;
  }
}
}  // namespace

// Changes the look alone; the callers write the store and act on the setting. Presses use the
// animated way, onEnable the immediate one.
void ButtonsScript::showLook(int toggleNumber, bool on, bool animated) {
  Toggle t = toggle(toggleNumber);
  const Color outer = on ? greenColor01 : greyColor01;
  const Color inner = on ? greenColor02 : greyColor02;
  if (animated) {
    refs::play(t.knob, on ? "SlideRightUI" : "SlideLeftUI");
    refs::play(t.offMark, on ? "FadeCanvasOut" : "FadeCanvasIn");
    refs::play(t.onMark, on ? "FadeCanvasIn" : "FadeCanvasOut");
    // The colour fade lasts as long as the press lock, so the next press is taken about when the
    // colours have settled.
    if (t.outer) Tweens::fadeColor(*t.outer, outer, kLockSeconds);
    if (t.inner) Tweens::fadeColor(*t.inner, inner, kLockSeconds);
    return;
  }
  // Set at once: the end pose of "UIRightShow" / "UILeftShow" and of the mark fades. The panel
  // is usually closed (inactive) when this runs, where players cannot play, so the pose is put
  // directly.
  if (t.knob) {
    Vec3 p = t.knob->object().localPosition();
    const float x = on ? ClipLibrary::kToggleKnobTravel : -ClipLibrary::kToggleKnobTravel;
    t.knob->object().setLocalPosition({x, p.y, p.z});
  }
  setAlphaNow(t.offMark, on ? 0.0f : 1.0f);
  setAlphaNow(t.onMark, on ? 1.0f : 0.0f);
  if (t.outer) {
    // A fade still running from a press would overwrite the colour set here, so it is stopped
    // first.
    Tweens::stopAll(*t.outer);
    t.outer->color = outer;
  }
  if (t.inner) {
    Tweens::stopAll(*t.inner);
    t.inner->color = inner;
  }
}

void ButtonsScript::onEnable() {
  // Music starts before the saved setting is looked at; the check further down stops it again when
  // the player has switched it off.
  if (!isMusic) {
    isMusic = true;
    if (DontDeleteMusic* m = findMusic(engine())) m->PlayMusic();
  }
  // The locks are opened here because a button whose lock stayed set would ignore presses until
  // something cleared it.
  useOnce = useOnce3 = useOnce4 = useOnce2 = false;

  Store& store = engine().store();
  // The keys store the "off" state: "vibrate" and "music" count as off at any value but 0, "mute"
  // silences at exactly 1. A fresh store reads 0 for all three, so everything starts switched on.
  showLook(2, store.getInt(keys::kVibrate) == 0, false);

  soundOn = store.getInt(keys::kMute) != 1;
  feedback::restoreAudioPause(engine());  // the global pause follows "mute" from the start
  showLook(1, soundOn, false);

  if (store.getInt(keys::kMusic) != 0) {
    showLook(3, false, false);
    stopMusicIfSwitchedOff();
  } else {
    showLook(3, true, false);
    DontDeleteMusic* m = findMusic(engine());
    musicScript = m ? &m->object() : nullptr;
  }
}

void ButtonsScript::stopMusicIfSwitchedOff() {
  if (engine().store().getInt(keys::kMusic) == 0) return;
  DontDeleteMusic* m = findMusic(engine());
  musicScript = m ? &m->object() : nullptr;
  if (m) m->StopMusic();
}

// Withdraws the three handlers given out in onFirstActive, so the services keep no callbacks for a
// component that is gone.
void ButtonsScript::onDestroy() {
  engine().facility<AdsService>().setHouseAdHandler({});
  engine().facility<EventSystem>().setPressFeedback({});
  engine().facility<EventSystem>().setRefusedFeedback({});
}

void ButtonsScript::onFirstActive() {
  {
    // The services hold these handlers, so they capture a Ref and test it at each call instead of
    // relying on a bare this pointer.
    Ref<ButtonsScript> self(this);
    engine().facility<AdsService>().setHouseAdHandler([self](const HouseAd& ad) {
      if (ButtonsScript* b = self.get()) b->OpenAdvertised(ad);
    });
    // Every press of a button of the scene is heard: a soft click, silenced by "mute".
    engine().facility<EventSystem>().setPressFeedback([self](GameObject&) {
      if (ButtonsScript* b = self.get()) feedback::playOneShot(b->pressSource.get(), b->pressClip, kPressVolume);
    });
    // A button that takes no press now (a page arrow at the last page, say) answers with a low
    // thud instead of silence.
    engine().facility<EventSystem>().setRefusedFeedback([self](GameObject&) {
      if (ButtonsScript* b = self.get()) feedback::playOneShot(b->pressSource.get(), AudioClips::get("thud"), kPressVolume);
    });
  }
  // On these two levels the options button or the levels button is the answer, and both need
  // levelScript to pass it on.
  if (Level92ScriptPart3Flags::hintBool || Level92ScriptPart4Flags::hintBool) levelScript = findLevelScript(engine());
  // The controller may have started the music after this component's on-enable check ran (the
  // order of the two within a scene load is not fixed); switched-off music ends stopped either way.
  stopMusicIfSwitchedOff();
}

// Takes the lock as a pointer to member, so one sequence serves all three switches: AudioButton
// passes useOnce, VibrateButton useOnce3, MusicButton useOnce4.
Sequence ButtonsScript::Unlock(bool ButtonsScript::*lock) {
  co_await seconds(kLockSeconds);
  this->*lock = false;
}

void ButtonsScript::OptionButton() {
  if (Level92ScriptPart3Flags::hintBool) {
    finishThroughFrame(levelScript.get());
    return;
  }
  // useOnce2 is set while either panel closes. Opening one then would be undone when the closing
  // sequence switches its objects off.
  if (useOnce2 || BalloonMainScript::gameFinished) return;
  levelsScreen = true;
  refs::setActive(optionsGO, true);
  refs::play(optionsCanvasAnim, "FadeCanvasIn");
  refs::play(levelsAnim, "FadeCanvasOut");
  refs::play(optionsAnim, "FadeCanvasOut");
  refs::setActive(settingsGO, true);
  refs::play(settingsTextAnim, "FadeCanvasIn");
  refs::setActive(homeGO, true);
  refs::play(homeButtonAnim, "FadeCanvasIn");
  refs::play(levelsButtonAnim, "FadeCanvasOut");
}

void ButtonsScript::LevelsButton() {
  // The answer check comes before the lock and the gameFinished test, and the list does not open
  // on such a level.
  if (Level92ScriptPart4Flags::hintBool) {
    finishThroughFrame(levelScript.get());
    return;
  }
  if (useOnce2 || BalloonMainScript::gameFinished) return;
  levelsScreen = true;
  if (auto* s = levelsScript.get()) s->CheckLevels();
  refs::setActive(levelsGO, true);
  refs::play(levelsCanvasAnim, "FadeCanvasIn");
  refs::play(levelsAnim, "FadeCanvasOut");
  refs::play(optionsAnim, "FadeCanvasOut");
  refs::setActive(levelsTextGO, true);
  refs::setActive(homeGO2, true);
  refs::play(homeButtonAnim2, "FadeCanvasIn");
  refs::play(levelsButtonAnim, "FadeCanvasOut");
}

Sequence ButtonsScript::CloseOptionsEnum() {
  useOnce2 = true;
  refs::play(optionsCanvasAnim, "FadeCanvasOut");
  refs::play(settingsTextAnim, "FadeCanvasOut");
  refs::play(homeButtonAnim, "FadeCanvasOut");
  // The objects stay active until the fade has had its time; switching them off at once would cut
  // it short. Nothing waits between releasing the lock and hiding them, so no press can slip in.
  co_await seconds(kLockSeconds);
  useOnce2 = false;
  refs::setActive(optionsGO, false);
  refs::setActive(settingsGO, false);
  refs::setActive(homeGO, false);
}

Sequence ButtonsScript::CloseLevelsEnum() {
  useOnce2 = true;
  refs::play(levelsCanvasAnim, "FadeCanvasOut");
  refs::play(homeButtonAnim2, "FadeCanvasOut");
  co_await seconds(kLockSeconds);
  useOnce2 = false;
  refs::setActive(levelsTextGO, false);
  refs::setActive(homeGO2, false);
  refs::setActive(levelsGO, false);
}

void ButtonsScript::ReturnMainMenuFromOptions() {
  if (useOnce2) return;
  // Cleared as the closing begins, not when it ends, so the level may take input again while the
  // panel is still fading.
  levelsScreen = false;
  startSequence(CloseOptionsEnum(), "CloseOptionsEnum");
  refs::play(levelsAnim, "FadeCanvasIn");
  refs::play(optionsAnim, "FadeCanvasIn");
  refs::play(levelsButtonAnim, "FadeCanvasIn");
}

void ButtonsScript::ReturnMainMenuFromLevels() {
  if (useOnce2) return;
  startSequence(CloseLevelsEnum(), "CloseLevelsEnum");
  levelsScreen = false;
  refs::play(levelsAnim, "FadeCanvasIn");
  refs::play(optionsAnim, "FadeCanvasIn");
  refs::play(levelsButtonAnim, "FadeCanvasIn");
}

void ButtonsScript::AudioButton() {
  if (GameManagerFlags::gameStarted || useOnce) return;
  useOnce = true;
  startSequence(Unlock(&ButtonsScript::useOnce), "Unlock");
  Store& store = engine().store();
  AudioFacility& audio = engine().facility<AudioFacility>();
  // Goes by soundOn, which onEnable took from "mute", while the other two switches read the store
  // at each press. From on, a press stores 1, pauses all audio and slides the knob left.
  if (soundOn) {
    soundOn = false;
    store.setInt(keys::kMute, 1);
    audio.setPaused(true);
    showLook(1, false, true);
  } else {
    soundOn = true;
    audio.setPaused(false);
    store.setInt(keys::kMute, 0);
    showLook(1, true, true);
  }
}

void ButtonsScript::VibrateButton() {
  if (GameManagerFlags::gameStarted || useOnce3) return;
  useOnce3 = true;
  startSequence(Unlock(&ButtonsScript::useOnce3), "Unlock");
  Store& store = engine().store();
  if (store.getInt(keys::kVibrate) != 0) {
    // The setting is stored ahead of the pulse, so the pulse already runs under the new value.
    store.setInt(keys::kVibrate, 0);
    showLook(2, true, true);
    feedback::pulse(engine(), HapticKind::HeavyImpact);
    log::line("VIBRATES WORKS");
  } else {
    store.setInt(keys::kVibrate, 1);
    showLook(2, false, true);
  }
}

void ButtonsScript::MusicButton() {
  if (GameManagerFlags::gameStarted || useOnce4) return;
  useOnce4 = true;
  startSequence(Unlock(&ButtonsScript::useOnce4), "Unlock");
  Store& store = engine().store();
  DontDeleteMusic* m = findMusic(engine());
  musicScript = m ? &m->object() : nullptr;
  // With no music object the setting and the look still change; the next onEnable or first
  // activation applies the stored value.
  if (store.getInt(keys::kMusic) != 0) {
    store.setInt(keys::kMusic, 0);
    if (m) m->PlayMusic();
    showLook(3, true, true);
  } else {
    store.setInt(keys::kMusic, 1);
    if (m) m->StopMusic();
    showLook(3, false, true);
  }
}

void ButtonsScript::RateButton() {
  GameConfig& config = engine().facility<GameConfig>();
  // Nothing opens on a machine without a URL opener: the player is told, not left waiting.
  if (!config.open(config.storePageUrl)) ShowNotice(kNoStorePage);
}

void ButtonsScript::ShowNotice(std::string text) {
  // An older notice must be stopped, or its last step would hide the new one early: asked for 1 s
  // into the first, the second would vanish after 0.25 s.
  stopSequence(std::string_view("ComingSoonEnum"));
  startSequence(ComingSoonEnum(std::move(text)), "ComingSoonEnum");
}

// Takes the text by value because the sequence goes on after its caller has returned.
Sequence ButtonsScript::ComingSoonEnum(std::string text) {
  // A notice asked for under a full-screen ad shows once the ad has closed.
  AdsService& ads = engine().facility<AdsService>();
  co_await until([&ads] { return !ads.coversScreen(); });
  refs::setActive(comingSoonGO, true);
  if (GameObject* go = comingSoonGO.get()) {
    if (GameObject* t = go->findChild("ComingSoonText")) {
      if (auto* label = t->get<UIText>()) label->text = std::move(text);
    }
  }
  if (auto* a = comingSoonAnim.get()) a->play();
  co_await seconds(1.25f);
  refs::setActive(comingSoonGO, false);
}

void ButtonsScript::OpenCharacters() {
  if (GameManagerFlags::gameStarted) return;
  ShowNotice(kHeroesSoon);
}

void ButtonsScript::OpenAdvertised(const HouseAd& ad) {
  GameConfig& config = engine().facility<GameConfig>();
  // openMode may be unset, and it returns false when it did not open the mode; both cases end in a
  // notice, so a title "Maze" shows "Maze is coming soon!".
  if (config.openMode && config.openMode(ad.mode)) return;
  ShowNotice(ad.title + " is coming soon!");
}

}  // namespace outwit
