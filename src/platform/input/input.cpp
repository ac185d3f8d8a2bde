/*
 * Turns injected finger and key events into one consistent snapshot for each frame. Injection
 * calls append to the queue, and beginFrame() drops fingers that ended in the previous snapshot,
 * replays the queue into fingers_ and keysDown_, then rebuilds state_ from them.
 * beginPhysicsStep() and endPhysicsSteps() only rewrite touch deltas and phases in that snapshot,
 * so they belong after beginFrame(). For example, Down, Up, Down for one finger queued together
 * take three frames: Began, then Ended, then Began again.
 */
#include "platform/input/input.h"

namespace outwit {

const char* orientationName(DeviceOrientation o) {
  switch (o) {
    case DeviceOrientation::Portrait: return "portrait";
    case DeviceOrientation::PortraitUpsideDown: return "upside-down";
    case DeviceOrientation::LandscapeLeft: return "landscape-left";
    case DeviceOrientation::LandscapeRight: return "landscape-right";
    case DeviceOrientation::FaceUp: return "face-up";
    case DeviceOrientation::FaceDown: return "face-down";
    default: return "unknown";
  }
}

bool parseOrientation(std::string_view s, DeviceOrientation& out) {
  static const std::pair<const char*, DeviceOrientation> kNames[] = {
      {"portrait", DeviceOrientation::Portrait},
      {"upside-down", DeviceOrientation::PortraitUpsideDown},
      {"landscape-left", DeviceOrientation::LandscapeLeft},
      {"landscape-right", DeviceOrientation::LandscapeRight},
      {"face-up", DeviceOrientation::FaceUp},
      {"face-down", DeviceOrientation::FaceDown},
  };
  for (auto& [name, o] : kNames) {
    if (s == name) {
      out = o;
      return true;
    }
  }
  return false;
}

const Touch* InputState::touch(int id) const {
  for (auto& t : touches) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

float InputState::axis(std::string_view name) const {
  auto it = axes.find(name);
  return it == axes.end() ? 0.0f : it->second;
}

// injectedPos_ changes at once while the event waits in the queue, so fingerIsDown() and
// fingerPosition() can run ahead of state().
void Input::fingerDown(int id, Vec2 pos) {
  queue_.push_back({Event::Kind::Down, id, pos, {}});
  injectedPos_[id] = pos;
}
void Input::fingerMove(int id, Vec2 pos) {
  queue_.push_back({Event::Kind::Move, id, pos, {}});
  injectedPos_[id] = pos;
}
void Input::fingerUp(int id) {
  queue_.push_back({Event::Kind::Up, id, {}, {}});
  injectedPos_.erase(id);
}
void Input::fingerCancel(int id) {
  queue_.push_back({Event::Kind::Cancel, id, {}, {}});
  injectedPos_.erase(id);
}
void Input::keyDown(std::string_view key) { queue_.push_back({Event::Kind::KeyDown, 0, {}, std::string(key)}); }
void Input::keyUp(std::string_view key) { queue_.push_back({Event::Kind::KeyUp, 0, {}, std::string(key)}); }
// Axes, like acceleration and orientation, bypass the queue: of several values set between two
// frames, the next snapshot shows just the last.
void Input::setAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }
void Input::setAcceleration(Vec3 g) { accel_ = g; }
void Input::setOrientation(DeviceOrientation o) { orientation_ = o; }
bool Input::fingerIsDown(int id) const { return injectedPos_.count(id) != 0; }
Vec2 Input::fingerPosition(int id) const {
  auto it = injectedPos_.find(id);
  return it == injectedPos_.end() ? Vec2{0, 0} : it->second;
}

// The delta spans everything since the last step, not just this frame: if two frames without a
// step move a finger 5 and then 7 pixels right, the next step reads 12, and a second step in the
// same frame reads 0.
void Input::beginPhysicsStep() {
  inSteps_ = true;
  for (Touch& t : state_.touches) {
    auto it = fingers_.find(t.id);
    if (it == fingers_.end()) continue;
    Finger& f = it->second;
    t.delta = f.pos - f.lastStepPos;
    f.lastStepPos = f.pos;
    // Began, Ended and Cancelled stay as they are, so each step of the frame still sees them.
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
      t.phase = t.delta != Vec2{0, 0} ? TouchPhase::Moved : TouchPhase::Stationary;
    }
  }
}

void Input::endPhysicsSteps() {
  if (!inSteps_) return;
  inSteps_ = false;
  for (Touch& t : state_.touches) {
    auto it = fingers_.find(t.id);
    if (it == fingers_.end()) continue;
    const Finger& f = it->second;
    t.delta = f.began ? Vec2{0, 0} : f.pos - f.lastFramePos;
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
      t.phase = t.delta != Vec2{0, 0} ? TouchPhase::Moved : TouchPhase::Stationary;
    }
  }
}

void Input::beginFrame() {
  // Fingers that ended last frame are gone now.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (it->second.ended || it->second.cancelled) {
      it = fingers_.erase(it);
    } else {
      // Clearing began here is what lets an Up postponed from last frame take effect in this one.
      it->second.began = false;
      it->second.lastFramePos = it->second.pos;
      ++it;
    }
  }

  state_.keysPressed.clear();
  state_.keysReleased.clear();

  std::vector<Event> later;
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    Event& e = queue_[i];
    switch (e.kind) {
      case Event::Kind::Down: {
        auto it = fingers_.find(e.id);
        if (it != fingers_.end() && (it->second.ended || it->second.cancelled)) {
          // Lifted and put down again within one frame: the new touch starts next frame.
          later.assign(queue_.begin() + static_cast<std::ptrdiff_t>(i), queue_.end());
          i = queue_.size();
          break;
        }
        if (it == fingers_.end()) {
          Finger f;
          f.pos = f.lastFramePos = f.lastStepPos = e.pos;
          f.began = true;
          fingers_[e.id] = f;
        } else {
          // A Down for a finger already down counts as a move, with no second Began.
          it->second.pos = e.pos;
        }
        break;
      }
      case Event::Kind::Move: {
        auto it = fingers_.find(e.id);
        if (it != fingers_.end() && !it->second.ended) it->second.pos = e.pos;
        break;
      }
      case Event::Kind::Up:
      case Event::Kind::Cancel: {
        auto it = fingers_.find(e.id);
        if (it == fingers_.end()) break;
        if (it->second.began) {
          // A touch is seen as down for at least one frame: its end waits for the next frame.
          later.assign(queue_.begin() + static_cast<std::ptrdiff_t>(i), queue_.end());
          // Everything behind this event waits too, keys and other fingers included, so the order
          // of injection holds; the index past the end stops the loop.
          i = queue_.size();
          break;
        }
        if (e.kind == Event::Kind::Up) {
          it->second.ended = true;
        } else {
          it->second.cancelled = true;
        }
        break;
      }
      case Event::Kind::KeyDown:
        // Key repeats add no second press, since insert() reports false for a key already held. A
        // key pressed and released within one frame shows up as both pressed and released but not
        // held, unlike a finger, whose end is delayed.
        if (keysDown_.insert(e.key).second) state_.keysPressed.insert(e.key);
        break;
      case Event::Kind::KeyUp:
        if (keysDown_.erase(e.key)) state_.keysReleased.insert(e.key);
        break;
    }
  }
  queue_ = std::move(later);

  state_.keysHeld = keysDown_;
  state_.axes = axes_;
  state_.acceleration = accel_;
  state_.orientation = orientation_;

  state_.touches.clear();
  for (auto& [id, f] : fingers_) {
    Touch t;
    t.id = id;
    t.position = f.pos;
    t.delta = f.began ? Vec2{0, 0} : f.pos - f.lastFramePos;
    if (f.began) {
      t.phase = TouchPhase::Began;
    } else if (f.cancelled) {
      t.phase = TouchPhase::Cancelled;
    } else if (f.ended) {
      t.phase = TouchPhase::Ended;
    } else if (t.delta != Vec2{0, 0}) {
      t.phase = TouchPhase::Moved;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    state_.touches.push_back(t);
  }

  // Primary pointer: the lowest-numbered finger.
  bool wasHeld = state_.pointerHeld;
  state_.pointerPressed = false;
  state_.pointerReleased = false;
  if (!state_.touches.empty()) {
    // fingers_ is ordered by id, so the front touch has the lowest one, even if it is just ending.
    const Touch& p = state_.touches.front();
    state_.pointerFinger = p.id;
    state_.pointerPosition = p.position;
    bool down = p.phase != TouchPhase::Ended && p.phase != TouchPhase::Cancelled;
    // If finger 0 lifts while finger 1 stays down, this frame reports a release; next frame finger
    // 1 leads and, with wasHeld false, counts as pressed.
    state_.pointerPressed = p.phase == TouchPhase::Began || (down && !wasHeld);
    state_.pointerReleased = !down && wasHeld;
    state_.pointerHeld = down;
  } else {
    state_.pointerFinger = -1;
    state_.pointerReleased = wasHeld;
    state_.pointerHeld = false;
  }
}

}  // namespace outwit
