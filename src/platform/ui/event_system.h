#pragma once
// The event system: each frame (step 3) it hit-tests every finger of the input snapshot against
// the UI, top-most widget first, and delivers pointer down / up / click / drag to the components
// of the widget's object. A finger that goes down on no widget is cast as a ray from the main
// camera into the physics colliders; the collider's object then gets down / drag / up / click.
//
// Rules:
// - Each finger is tracked on its own, so two fingers can hold two buttons at once.
// - A click is a down and an up on the same widget (or collider's object).
// - A press of an object lasts from the first finger going down on it to the last finger on it
//   coming up, and gives at most one click: two fingers on one button are one press, so lifting
//   both (in one frame or one after the other) clicks it once.
// - No clicks are delivered while a scene load is pending (asked for this frame, carried out
//   at its end): an operation that loads a scene cannot be run a second time before the load,
//   whichever button the second finger lifts from.
// - Widgets are collected again after every delivery, so what a finger's event changes (a
//   panel that starts to fade out, a widget switched off) holds for the next finger of the
//   same frame.
// - Drags go to the object the finger went down on, every frame the finger moved.
// - The target of a hit is the nearest button or slider at or above the hit graphic (so a
//   button's label presses the button), else the graphic's own object.
// - Widgets take no pointers when inactive, when raycastTarget is off, or under a canvas group
//   with blocksRaycasts off, or under a canvas group that is fading out (see CanvasGroup). A
//   non-interactable button or slider (or one under a canvas group that is not interactable)
//   still blocks what lies below it but gets no events.
// - Events carry the finger id (0..n). For isPointerOverWidget, -1 is the primary pointer (the
//   lowest finger down, as in the input snapshot).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"

namespace outwit {

class Canvas;
class Graphic;
class RectTransform;

class EventSystem : public Facility {
 public:
  explicit EventSystem(Engine& e) : engine_(e) {}

  // A hit of the world picker.
  struct WorldHit {
    GameObject* object = nullptr;
    Vec3 point{0, 0, 0};
  };
  // Casts a pointer ray into the scene. Without one, the physics facility's ray cast is used
  // (when the engine has physics), triggers included.
  using WorldPicker = std::function<std::optional<WorldHit>(const Ray&)>;
  void setWorldPicker(WorldPicker p) { picker_ = std::move(p); }
  bool hasWorldPicker() const { return static_cast<bool>(picker_); }

  // Called when a finger goes down on an interactable button, before the button hears of it: the
  // game's press sound (every press is heard). One handler; an empty one removes it.
  using PressFeedback = std::function<void(GameObject& button)>;
  void setPressFeedback(PressFeedback f) { pressFeedback_ = std::move(f); }
  // Called when a finger goes down on a button that is there but takes no press now (not
  // interactable): the game's "not now" sound, so such a touch is not met with silence.
  void setRefusedFeedback(PressFeedback f) { refusedFeedback_ = std::move(f); }

  // True when the pointer is over a widget that takes pointers (-1: the primary pointer).
  bool isPointerOverWidget(int pointerId) const;
  // The object that would get a pointer at a screen point (after the blocking rules), null
  // when no widget is there. `blocked` is set when a widget is hit that takes no events.
  GameObject* widgetAt(Vec2 screen, bool* blocked = nullptr) const;
  // The object a finger went down on and is holding, null if none.
  GameObject* pressedObject(int fingerId) const;

  // Drawing the canvases (the render facility draws the frame's world under them): one look at
  // the canvases, from the entry drawn first (the last that covers the whole screen; 0 when none
  // does and the world shows). What an opaque panel covering the whole screen hides (level
  // select's background hides the world and every canvas part below it) is not drawn ...
  struct Look;
  Look look();
  // ... then entries [from, to) of it drawn in order.
  void drawEntries(Painter& p, const Look& look, std::size_t from, std::size_t to) const;
  // A hash of what entry i of a look paints when it is a still widget (a flat panel, a text, a
  // picture not turned), which draws the same pixels whenever the hash is the same; nothing for
  // any other entry (a turned picture, a graphic of the game's own).
  static std::optional<uint64_t> stillSignature(const Look& look, std::size_t i);
  // The entry of [from, to) that surely paints the largest rectangle opaque (a card), and that
  // rectangle (its rounded corners left out, a little narrowed so rounding to pixels stays
  // inside what it paints); nothing when none paints at least `minArea`.
  static std::optional<std::pair<std::size_t, Rect>> largestOpaque(const Look& look, std::size_t from,
                                                                   std::size_t to, float minArea);
  // A rectangle holding every pixel entry i paints when it is an engine widget drawn by `p`;
  // nothing for a graphic of the game's own.
  static std::optional<Rect> paintedBounds(const Look& look, std::size_t i, const Painter& p);

  void pointerEvents() override;
  void sceneUnloading() override {
    pointers_.clear();
    presses_.clear();
  }
  // Before other facilities' pointer hooks.
  int facilityOrder() const override { return -10; }

  // One drawable, hit-testable widget in draw order.
  struct Entry {
    Graphic* graphic;
    Rect rect;
    Vec2 scale;
    float alpha;
    bool interactable;
    bool blocks;
  };
  // Every visible graphic of every live canvas in draw order (bottom first).
  std::vector<Entry> collect() const;
  // The index of the last entry that paints the whole screen opaque, if one does.
  static std::optional<std::size_t> lastCovering(const std::vector<Entry>& entries);
  // The parts of entry i that no opaque entry drawn after it covers.
  static std::vector<Rect> uncoveredParts(const std::vector<Entry>& entries, std::size_t i);

  struct Look {
    std::vector<Entry> entries;
    std::size_t first = 0;     // entries before it are hidden by it
    bool worldShows = true;    // no entry covers the whole screen
  };

 private:
  struct Pointer {
    Ref<GameObject> target;
    uint64_t pressId = 0;  // the target's object id: its entry in presses_ (0: no target)
    bool onWidget = false;
    Vec2 last{0, 0};
  };
  // The fingers pressing one object, and whether this press has clicked it yet.
  struct Press {
    int fingers = 0;
    bool clicked = false;
  };
  struct Hit {
    GameObject* object = nullptr;  // null: nothing takes it
    bool widget = false;           // a widget was hit (even one that takes no events)
    Vec3 worldPoint{0, 0, 0};
  };
  Hit hitAt(Vec2 screen, const std::vector<Entry>& entries, bool includeWorld) const;
  void deliver(GameObject* target, void (Component::*fn)(const PointerEvent&), const PointerEvent& e);
  void releasePress(uint64_t id);
  bool clickAllowed(uint64_t pressId) const;

  Engine& engine_;
  WorldPicker picker_;
  PressFeedback pressFeedback_;
  PressFeedback refusedFeedback_;
  std::map<int, Pointer> pointers_;
  std::map<uint64_t, Press> presses_;
};

}  // namespace outwit
