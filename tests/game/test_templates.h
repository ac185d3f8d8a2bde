#pragma once
// Small level templates for scene-flow tests.
#include <string>

#include "levels/frame_answers/frame_answers.h"
#include "platform/core/engine.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/tessel_game_script.h"

namespace outwit::testing {

// Makes `wrong` wrong attempts, then solves the level `solveTimes` times in a row (one frame
// apart), once `delayFrames` frames have passed.
struct ScriptedPuzzle : Component {
  int delayFrames = 1;
  int wrong = 0;
  int solveTimes = 1;
  int frame = 0;
  void onFrame() override {
    ++frame;
    if (frame == delayFrames) {
      for (int i = 0; i < wrong; ++i) BalloonEndscreen::failInt += 1;
    }
    if (frame >= delayFrames && frame < delayFrames + solveTimes) BalloonMainScript::gameFinished = true;
  }
};

inline LevelTemplate scriptedLevel(int wrong = 0, int delayFrames = 1, int solveTimes = 1) {
  return [=](Engine& e) -> GameObject* {
    GameObject& root = e.createObject("ScriptedLevel");
    auto& p = root.add<ScriptedPuzzle>();
    p.wrong = wrong;
    p.delayFrames = delayFrames;
    p.solveTimes = solveTimes;
    return &root;
  };
}

// A level answered through the frame: raises Flag::hintBool on creation; Finish() solves it.
template <class Flag>
struct AnsweredByFrame : Component, FrameAnswer {
  static inline int finished = 0;
  void onCreate() override { Flag::hintBool = true; }
  void Finish() override {
    ++finished;
    Flag::hintBool = false;
    BalloonMainScript::gameFinished = true;
  }
};

// The template of such a level; without `tagged` the answering object lacks its tag.
template <class Flag>
LevelTemplate answeredLevel(bool tagged = true) {
  return [tagged](Engine& e) -> GameObject* {
    GameObject& root = e.createObject("AnsweredLevel");
    if (tagged) root.setTag("LevelScript");
    root.add<AnsweredByFrame<Flag>>();
    return &root;
  };
}

}  // namespace outwit::testing
