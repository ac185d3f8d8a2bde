#include "platform/desktop/event_input.h"

#include <cctype>
#include <limits>

#include "platform/desktop/screen_fit.h"

namespace outwit::desktop {

namespace {

// The mouse is a touch device of its own, apart from every real one.
constexpr int64_t kMouseDevice = std::numeric_limits<int64_t>::min();
constexpr FingerSlots::Owner kMouseOwner{kMouseDevice, 0};
constexpr FingerSlots::Owner kPinOwner{kMouseDevice, 1};

bool isShift(SDL_Keycode k) { return k == SDLK_LSHIFT || k == SDLK_RSHIFT; }

}  // namespace

std::string keyName(SDL_Keycode key) {
  if (key == SDLK_UNKNOWN) return {};
  const char* sdlName = SDL_GetKeyName(key);
  std::string name = sdlName ? sdlName : "";
  for (char& c : name) {
    c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

int FingerSlots::claim(Owner owner, int preferred) {
  if (int id = find(owner); id >= 0) return id;
  auto taken = [&](int id) {
    for (const auto& [o, held] : held_) {
      if (held == id) return true;
    }
    return false;
  };
  int id = preferred;
  if (id < 0 || taken(id)) {
    id = 0;
    while (taken(id)) ++id;
  }
  held_[owner] = id;
  return id;
}

int FingerSlots::find(Owner owner) const {
  auto it = held_.find(owner);
  return it == held_.end() ? -1 : it->second;
}

int FingerSlots::release(Owner owner) {
  auto it = held_.find(owner);
  if (it == held_.end()) return -1;
  int id = it->second;
  held_.erase(it);
  return id;
}

void DesktopInput::setWindowMetrics(int windowW, int windowH, int drawableW, int drawableH) {
  windowW_ = windowW;
  windowH_ = windowH;
  drawableW_ = drawableW;
  drawableH_ = drawableH;
}

Vec2 DesktopInput::logicalAt(float windowX, float windowY) const {
  return windowToLogical({windowX, windowY}, windowW_, windowH_, drawableW_, drawableH_);
}

Vec2 DesktopInput::mouseLogical() const {
  // Mouse positions are whole window coordinates: take the middle of that coordinate's cell.
  return logicalAt(static_cast<float>(mouse_.first) + 0.5f, static_cast<float>(mouse_.second) + 0.5f);
}

void DesktopInput::press(FingerSlots::Owner owner, int preferred, Vec2 logical) {
  // A finger can only land on the screen, not on the black bars around it, and not while an
  // overlay of the host covers the game.
  if (pointerTaken() || slots_.find(owner) >= 0 || !onLogicalScreen(logical)) return;
  input_.fingerDown(slots_.claim(owner, preferred), logical);
}

void DesktopInput::drag(FingerSlots::Owner owner, Vec2 logical) {
  // A finger dragged off the screen stays on its edge until it is lifted.
  if (int id = slots_.find(owner); id >= 0) input_.fingerMove(id, clampToLogicalScreen(logical));
}

void DesktopInput::lift(FingerSlots::Owner owner) {
  if (int id = slots_.release(owner); id >= 0) input_.fingerUp(id);
}

void DesktopInput::setControlsShown(bool on) {
  if (on && !controlsShown_) cancelFingers();
  controlsShown_ = on;
}

void DesktopInput::setQuitAsked(bool on) {
  if (on && !quitAsked_) releaseAll();
  quitAsked_ = on;
}

HostAction DesktopInput::overlayPress(Vec2 logical) const {
  if (quitAsked_ && !kQuitQuestionBox.contains(logical)) return HostAction::KeepPlaying;
  return HostAction::None;
}

HostAction DesktopInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return HostAction::Quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return HostAction::Quit;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
      return HostAction::None;
    case SDL_KEYDOWN: return keyDown(e.key);
    case SDL_KEYUP: keyUp(e.key); return HostAction::None;

    // Mouse events that SDL makes up from touches are skipped: the touches come on their own.
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return HostAction::None;
      mouse_ = {e.motion.x, e.motion.y};
      drag(kMouseOwner, mouseLogical());
      return HostAction::None;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return HostAction::None;
      mouse_ = {e.button.x, e.button.y};
      if (pointerTaken()) return overlayPress(mouseLogical());
      press(kMouseOwner, kMouseFinger, mouseLogical());
      return HostAction::None;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return HostAction::None;
      mouse_ = {e.button.x, e.button.y};
      drag(kMouseOwner, mouseLogical());
      lift(kMouseOwner);
      return HostAction::None;

    // Touch positions come normalised to the window (0..1 on both axes).
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& t = e.tfinger;
      // A touchpad reports fingers too, but they are not on the screen: the mouse covers it.
      // (SDL knows its touch devices only while its video runs; asking before that crashes.)
      if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_TouchDeviceType device = SDL_GetTouchDeviceType(t.touchId);
        if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) {
          return HostAction::None;
        }
      }
      FingerSlots::Owner owner{t.touchId, t.fingerId};
      Vec2 pos = logicalAt(t.x * static_cast<float>(windowW_), t.y * static_cast<float>(windowH_));
      if (e.type == SDL_FINGERDOWN) {
        if (pointerTaken()) return overlayPress(pos);
        press(owner, -1, pos);
      } else {
        drag(owner, pos);
        if (e.type == SDL_FINGERUP) lift(owner);
      }
      return HostAction::None;
    }
    default: return HostAction::None;
  }
}

HostAction DesktopInput::keyDown(const SDL_KeyboardEvent& k) {
  // Held keys repeat; only the first press counts, for the game and for the host alike.
  if (k.repeat) return HostAction::None;
  if (quitAsked_) return answerQuit(k);
  SDL_Keycode code = k.keysym.sym;
  std::string name = keyName(code);
  if (!name.empty() && keysHeld_.insert(name).second) input_.keyDown(name);

  bool alt = (k.keysym.mod & KMOD_ALT) != 0;
  bool command = (k.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  // Motion keys play only on their own (or with Shift, which may be pinning a finger), so
  // the window manager's shortcuts do not shake the phone.
  if (!alt && !command) motion_.press(motionKeyFor(name));

  if (isShift(code) && pinnedBy_ == SDLK_UNKNOWN && slots_.find(kPinOwner) < 0) {
    press(kPinOwner, kPinnedFinger, mouseLogical());
    if (slots_.find(kPinOwner) >= 0) pinnedBy_ = code;
  }

  switch (code) {
    case SDLK_ESCAPE: return HostAction::AskQuit;
    case SDLK_F1: return HostAction::ToggleControls;
    case SDLK_F11: return HostAction::ToggleFullscreen;
    case SDLK_F12: return HostAction::Screenshot;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return alt ? HostAction::ToggleFullscreen : HostAction::None;
    default: return HostAction::None;
  }
}

HostAction DesktopInput::answerQuit(const SDL_KeyboardEvent& k) const {
  switch (k.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_y: return HostAction::Quit;
    case SDLK_ESCAPE:
    case SDLK_n: return HostAction::KeepPlaying;
    default: return HostAction::None;
  }
}

void DesktopInput::keyUp(const SDL_KeyboardEvent& k) {
  SDL_Keycode code = k.keysym.sym;
  std::string name = keyName(code);
  if (!name.empty() && keysHeld_.erase(name)) input_.keyUp(name);
  motion_.release(motionKeyFor(name));
  if (code == pinnedBy_) {
    lift(kPinOwner);
    pinnedBy_ = SDLK_UNKNOWN;
  }
}

void DesktopInput::beginFrame(float dt) {
  motion_.frame(dt);
  Vec3 a = motion_.acceleration();
  DeviceOrientation o = motion_.orientation();
  if (!pushedOnce_ || a != pushedAcceleration_) input_.setAcceleration(a);
  if (!pushedOnce_ || o != pushedOrientation_) input_.setOrientation(o);
  pushedOnce_ = true;
  pushedAcceleration_ = a;
  pushedOrientation_ = o;
}

void DesktopInput::cancelFingers() {
  for (const auto& [owner, id] : slots_.held()) input_.fingerCancel(id);
  slots_ = {};
  pinnedBy_ = SDLK_UNKNOWN;
}

void DesktopInput::releaseAll() {
  cancelFingers();
  for (const auto& name : keysHeld_) input_.keyUp(name);
  keysHeld_.clear();
  motion_.releaseTilts();
}

}  // namespace outwit::desktop
