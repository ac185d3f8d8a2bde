#pragma once
// The game as a replay sees it: input goes to the engine, frames run on the headless host, and
// expectations are answered from the scene, the settings store and the log.
//
// Names: `press`, `expect visible` and `expect text` look objects up by name. A UI object is
// visible when it is active, its canvas groups are not faded out and its centre is on the screen
// (a level-select page slid aside is not); a world object when it is active, has a live renderer
// and lies in front of the main camera, on the screen.
#include <optional>
#include <string>

#include "app/replay.h"
#include "platform/core/engine.h"
#include "platform/headless/host.h"

namespace outwit::app {

class GameWorld : public ReplayWorld {
 public:
  GameWorld(Engine& engine, HeadlessHost& host) : engine_(engine), host_(host) {}

  void runFrames(int n) override;
  void fingerDown(int finger, Vec2 pos) override;
  void fingerMove(int finger, Vec2 pos) override;
  void fingerUp(int finger) override;
  void setAcceleration(Vec3 g) override;
  bool setOrientation(const std::string& name) override;
  void key(const std::string& name, bool down) override;
  std::optional<Vec2> screenPointOf(const std::string& name) override;
  bool screenshot(const std::string& path) override;
  bool scriptNextAd(const std::string& outcome) override;
  bool isSolved() override;
  int starsShown() override;
  std::string storeValue(const std::string& key) override;
  std::optional<std::string> textOf(const std::string& name) override;
  bool isVisible(const std::string& name) override;
  bool logContains(const std::string& text) override;

  // The level being played (0 outside the game scene).
  int levelPlayed() const;
  // Where a visible object of that name is on screen.
  std::optional<Vec2> visiblePoint(const std::string& name) const;

 private:
  Engine& engine_;
  HeadlessHost& host_;
};

}  // namespace outwit::app
