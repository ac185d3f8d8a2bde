#pragma once
// Turns the desktop's SDL events into the engine's input: the mouse as finger 0, Shift pinning
// finger 1, real touch-screen fingers, keys by their lower-case names, and the keys that stand
// in for device motion. It also knows which of the host's own overlays are up (the controls
// panel, the quit question), since those decide where events go. It only reads the events it is
// given (its only SDL calls look up key names, and touch device kinds while SDL's video runs),
// so tests feed it hand-made events without a window.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/desktop/controls.h"
#include "platform/input/input.h"

namespace outwit::desktop {

// The name under which a key reaches Input::keyDown/keyUp: "a" ... "z", "0" ... "9", "space",
// "return", "escape", "tab", "backspace", "left", "right", "up", "down", "f1" ... "f12",
// "left-shift", "right-ctrl", "keypad-1", ...: the key's SDL name in lower case with spaces
// turned into '-'. Empty for a key without a name.
std::string keyName(SDL_Keycode key);

// Hands out finger ids to whatever holds a finger down (the mouse, the Shift pin, each touch
// of a touch screen): the preferred id when it is free, otherwise the lowest free one, so two
// sources never share an id.
class FingerSlots {
 public:
  using Owner = std::pair<int64_t, int64_t>;  // (touch device, finger); the mouse uses its own device

  // Claims an id for `owner` (which must not hold one yet); `preferred` < 0 means any.
  int claim(Owner owner, int preferred = -1);
  // The id `owner` holds, -1 when none.
  int find(Owner owner) const;
  // Frees the id `owner` holds and returns it; -1 when it held none.
  int release(Owner owner);
  const std::map<Owner, int>& held() const { return held_; }

 private:
  std::map<Owner, int> held_;
};

// What the host should do after an event.
enum class HostAction {
  None,
  Quit,              // the window's close button, or the quit question answered yes
  AskQuit,           // Escape: show the quit question
  KeepPlaying,       // the quit question answered no
  ToggleFullscreen,
  Screenshot,
  ToggleControls,
};

// A rectangle of the logical screen: (x, y) is its bottom-left corner, y up.
struct LogicalRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The quit question's box: a click outside it keeps playing.
inline constexpr LogicalRect kQuitQuestionBox{150, 730, 780, 460};

class DesktopInput {
 public:
  static constexpr int kMouseFinger = 0;
  static constexpr int kPinnedFinger = 1;

  explicit DesktopInput(Input& input) : input_(input) {}

  // The window's size in window coordinates (mouse positions) and in drawable pixels (the
  // letterbox). Call whenever they may have changed; before the first call nothing maps onto
  // the screen.
  void setWindowMetrics(int windowW, int windowH, int drawableW, int drawableH);
  // Where the mouse is before its first motion event (window coordinates).
  void setMousePosition(int x, int y) { mouse_ = {x, y}; }

  // Feeds one event to the input; returns the host's part in it.
  //
  // While one of the host's overlays is up, the pointer is the host's: no mouse or touch event
  // reaches the game (fingers held when it opens are cancelled, Shift pins nothing). The quit
  // question takes the keyboard as well: Enter or Y quit, Escape or N keep playing (as does a
  // click outside its box); other keys do nothing. The window's close button always quits.
  HostAction handle(const SDL_Event& e);

  // The host's overlays. Showing one cancels every held finger; the quit question also releases
  // every held key and tilt, which the game sees as let go.
  void setControlsShown(bool on);
  bool controlsShown() const { return controlsShown_; }
  void setQuitAsked(bool on);
  bool quitAsked() const { return quitAsked_; }
  bool pointerTaken() const { return controlsShown_ || quitAsked_; }

  // Call once before every engine frame with its real frame time: advances the simulated
  // motion sensor and passes its reading on. The reading is only passed on when it changes, so
  // other sources (a replay) can drive the sensor while no motion key is used.
  void beginFrame(float dt);

  // The window lost the keyboard and mouse: every held finger is cancelled, every held key
  // released, every tilt let go.
  void releaseAll();

  const MotionSimulator& motion() const { return motion_; }
  const FingerSlots& fingers() const { return slots_; }

 private:
  HostAction keyDown(const SDL_KeyboardEvent& k);
  HostAction answerQuit(const SDL_KeyboardEvent& k) const;
  // A press on the screen or beside it while an overlay is up.
  HostAction overlayPress(Vec2 logical) const;
  void cancelFingers();
  void keyUp(const SDL_KeyboardEvent& k);
  Vec2 logicalAt(float windowX, float windowY) const;
  Vec2 mouseLogical() const;
  void press(FingerSlots::Owner owner, int preferred, Vec2 logical);
  void drag(FingerSlots::Owner owner, Vec2 logical);
  void lift(FingerSlots::Owner owner);

  Input& input_;
  FingerSlots slots_;
  MotionSimulator motion_;
  std::set<std::string, std::less<>> keysHeld_;
  SDL_Keycode pinnedBy_ = SDLK_UNKNOWN;  // the Shift key holding finger 1 down
  std::pair<int, int> mouse_{0, 0};
  int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
  bool controlsShown_ = false;
  bool quitAsked_ = false;
  bool pushedOnce_ = false;
  Vec3 pushedAcceleration_{0, 0, 0};
  DeviceOrientation pushedOrientation_ = DeviceOrientation::Unknown;
};

}  // namespace outwit::desktop
