#pragma once
// The level builder: a small typed vocabulary that keeps a level template short and readable.
//
//   GameObject* level009(Engine& e) {
//     Obj root = levelRoot(e, 9);
//     prompt(root, "Bring the cow home");
//     Obj mark = checkmark(root, 1.9f, 1.2f);
//     root.child("Fence").at(1.6f, -0.4f).emoji(emoji::kBrick, 1.6f).zone(2.2f, 1.6f)
//         .with<CheckSuccess>([&](CheckSuccess& c) { c.checkmarkGO = mark; });
//     root.child("Cow").at(-1.5f, 0.5f).emoji(emoji::kCow, 1.2f).box(1.2f, 1).tag("Success")
//         .apply(toolkit::draggable());
//     return root;
//   }
//
// An Obj is a handle on one scene object while it is being built; every call returns the handle
// so that calls chain. Calls fall into these groups:
//
//   Making       obj(e, name [, parent])  a new object;  o.child(name)  a child of o.
//   Placing      at(x, y [, z])  local position;  turn(deg)  rotation about the view axis
//                (positive turns anticlockwise as the camera sees it);  euler(deg3);  scale(s);  tag(t);
//                inactive()  (the object starts deactivated);  parent(p).
//   Looking      emoji(picture, size)   an emoji from the game's emoji set, `size` units tall;
//                rect(w, h, colour)     a flat coloured rectangle;
//                shape(primitive, size, material)  a primitive mesh of that size (the object's
//                                       own scale stays 1, so colliders and children are not
//                                       affected); material(colour) makes a shared material;
//                text(words, size, colour [, bold])  world-space text, lines `size` units tall;
//                outline(width, colour)  an outline round the last text;
//                tint(colour)  the last picture's tint;  order(n)  sorting order of every
//                renderer on the object (higher draws over lower);  faceCamera(bool).
//   Colliding    box(w, h [, d]), sphere(r)  colliders centred on the object;  trigger()  makes
//                the last collider a trigger;  zone(w, h [, d])  a trigger box;
//                wordBox([pad])  a box round the object's text as it shows (so the word can be
//                picked up; the same as hitBox for a text);
//                body(kinematic, gravity [, mass])  a 3D rigid body.
//   Fitting      hitBox([pad]), hitSphere([pad]), hitZone([pad])  the same colliders sized from
//                what the object draws, as the game camera shows it (see drawnRect below): a
//                thing takes the finger, and a target counts a dropped thing, where it is drawn;
//                hitBoxOf(other)  a box over what another object draws;  hitTarget([pad])  a
//                solid box sized like a zone, for a target the player's things bump into.
//   Steps        apply(step)  runs a building step made elsewhere on the object, such as the
//                toolkit's draggable([DragSetup]) (toolkit/drag.h): .apply(toolkit::draggable()).
//   Sound, fx    sound()  an audio source;  particles(preset [, tweak])  a particle system;
//                anim(clipName [, playOnEnable])  an animation player whose default clip is a
//                shared library clip (playing from the start with playOnEnable);  clip(animationClip)  a level's own clip on the object's player.
//   Tapping      onTap(fn)  fn runs on a tap (a down and an up) on the object's collider.
//   Components   add<T>(args...) returns the new component;  with<T>(fn) adds one and lets fn
//                wire its fields, returning the handle;  get<T>() the first component of T.
//
// Handles convert to GameObject&, GameObject* and Ref<GameObject>, so `c.checkmarkGO = mark`
// wires an object field directly. Accessors for wiring: renderer(), meshRenderer(), sprite(),
// textRenderer(), collider(), rigidBody(), audio(), particleSystem(), player() (each the most
// recently added of its kind on this object, or null); each converts to a Ref field directly
// (c.thisAnim = o.player()), and Ref(o.audio()) makes a handle to capture in a lambda.
//
// Clips: pressClip(name, rest, flash) a button's press (squash and colour flash).
//
// Level helpers: levelRoot(e, n) the level's root ("Level009"), prompt(root, line) the one-line
// prompt across the top of the level area, promptWithWord(root, before, word, after) the same line
// with one word as an object of its own (the word a level lets the player pick up, drawn exactly
// like the rest of the line), checkmark(root, x, y) the solved mark (inactive until a
// success check shows it), clips({"pop", ...}) sound clips by name, and screenOf(world) the screen
// pixel of a world point for walkthrough authors.
//
// The level area seen by the game camera (at z = 0): x from -3.25 to 3.25, y from about -3.5
// (above the bottom bar) to 4.4 (below the caption); 1 unit is about 166 screen pixels.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "platform/render/camera.h"
#include "shared/emoji.h"

namespace outwit::content {

// The level area in world units at z = 0 (see the game scene's layout).
namespace area {
inline constexpr float kLeft = -3.25f;
inline constexpr float kRight = 3.25f;
inline constexpr float kBottom = -3.5f;
inline constexpr float kTop = 4.4f;
inline constexpr float kPromptY = 3.75f;  // the prompt line's centre
// The foot of the picture as it shows at z = 0: a backdrop drawn at z 0.5 down to kBottom ends
// on the screen where a thing at z = 0 stands at this height.
inline constexpr float kFoot = kBottom * 10.0f / 10.5f;
}  // namespace area

// Runs a bound operation on a tap (a down and an up on the object's collider or widget).
class TapBinding : public Component {
 public:
  std::function<void()> onTap;
  void onPointerClick(const PointerEvent&) override {
    if (onTap) onTap();
  }
};

class Obj {
 public:
  Obj(Engine& e, GameObject& o) : engine_(&e), obj_(&o) {}

  GameObject& get() const { return *obj_; }
  GameObject* operator->() const { return obj_; }
  operator GameObject&() const { return *obj_; }            // NOLINT(google-explicit-constructor)
  operator GameObject*() const { return obj_; }             // NOLINT(google-explicit-constructor)
  operator Ref<GameObject>() const { return Ref(obj_); }    // NOLINT(google-explicit-constructor)
  Engine& engine() const { return *engine_; }

  // --- Making ---
  Obj child(std::string name) const;

  // --- Placing ---
  Obj& at(float x, float y, float z = 0);
  Obj& at(Vec3 p);
  Obj& turn(float zDegrees);
  Obj& euler(Vec3 degrees);
  Obj& scale(float s);
  Obj& scale(Vec3 s);
  Obj& tag(std::string t);
  Obj& inactive();
  Obj& parent(GameObject& p);

  // --- Looking ---
  Obj& emoji(std::string picture, float size = 1.0f);
  Obj& rect(float w, float h, Color c);
  Obj& shape(Primitive p, Vec3 size, std::shared_ptr<Material> m);
  Obj& shape(Primitive p, Vec3 size, Color c);
  Obj& text(std::string words, float size, Color c, bool bold = true);
  Obj& outline(float width, Color c);
  Obj& tint(Color c);
  Obj& order(int sortingOrder);
  Obj& faceCamera(bool on);

  // --- Colliding ---
  Obj& box(float w, float h, float d = 1.0f);
  Obj& box(Vec3 size, Vec3 center);
  Obj& sphere(float r);
  Obj& trigger();
  Obj& zone(float w, float h, float d = 2.0f);
  Obj& wordBox(float pad = 0.15f);
  Obj& body(bool kinematic, bool gravity, float mass = 1.0f);

  // --- Fitting colliders to the picture ---
  // Call them after the object and its children are drawn and placed. `pad` widens every side
  // (world units at the object's depth). hitBox and hitSphere are solid, at the object's own
  // depth, sized so that a finger on the screen hits them exactly over the drawn picture (the
  // picture's inked part: an emoji's opaque pixels, a rectangle, a text's line box, a mesh); the
  // box is thin (`depth`), so its sides show little beyond the picture.
  // hitZone is a trigger box `depth` deep at the touch plane z = 0, where the player's things
  // move: whatever overlaps it there shows over the picture. It sits a little behind the front of
  // the things the player carries (so the finger meets them first) and is thin (so a finger
  // meets it where it is drawn, too). Nothing drawn: no collider.
  Obj& hitBox(float pad = 0, float depth = 0.3f);
  Obj& hitSphere(float pad = 0);
  Obj& hitZone(float pad = 0, float depth = 0.3f);
  // A solid box sized like hitZone: a target the player's things bump into where it is drawn
  // (the thing that carries the check comes to it).
  Obj& hitTarget(float pad = 0, float depth = 0.3f);
  // The same box over what another object draws (a part that counts on its own, like a key's
  // tip or the letters of a word that is picked up by a bigger box).
  Obj& hitBoxOf(const GameObject& picture, float pad = 0, float depth = 0.3f);

  // --- Steps made elsewhere ---
  Obj& apply(const std::function<void(Obj&)>& step);

  // --- Sound and effects ---
  Obj& sound();
  Obj& particles(ParticleSystem::Preset preset, const std::function<void(ParticleSystem::Settings&)>& tweak = {});
  Obj& anim(const std::string& libraryClip, bool playOnEnable = false);
  Obj& clip(std::shared_ptr<const AnimationClip> c, bool makeDefault = true);

  // --- Tapping ---
  Obj& onTap(std::function<void()> fn);

  // --- Components ---
  template <class T, class... Args>
  T& add(Args&&... args) const {
    return obj_->add<T>(std::forward<Args>(args)...);
  }
  template <class T, class F>
  Obj& with(F&& wire) {
    T& c = obj_->add<T>();
    std::forward<F>(wire)(c);
    return *this;
  }
  template <class T>
  T* get() const {
    return obj_->get<T>();
  }

  // --- Wiring accessors (the latest of its kind on this object, or null) ---
  Renderer* renderer() const;
  MeshRenderer* meshRenderer() const;
  SpriteRenderer* sprite() const;
  TextRenderer* textRenderer() const;
  Collider* collider() const;
  RigidBody* rigidBody() const;
  AudioSource* audio() const;
  ParticleSystem* particleSystem() const;
  AnimationPlayer* player() const;

 private:
  template <class T>
  T* latest() const {
    auto all = obj_->getAll<T>();
    return all.empty() ? nullptr : all.back();
  }
  Engine* engine_;
  GameObject* obj_;
};

// A new object (a root, or a child of `parent`).
Obj obj(Engine& e, std::string name, GameObject* parent = nullptr);

// --- Level helpers ---

// The root of level n's template: "Level009" at the origin.
Obj levelRoot(Engine& e, int level);
// The one-line prompt across the top of the level area ("Prompt"): ink text on the backdrop.
Obj prompt(Obj& root, std::string line, float size = 0.42f);
// The prompt line with `word` as its own object ("PromptBefore", "<word>" named by `wordName`,
// "PromptAfter"), laid out so the three read as one line.
struct PromptParts {
  Obj before;
  Obj word;
  Obj after;
};
PromptParts promptWithWord(Obj& root, std::string before, std::string word, std::string after,
                           std::string wordName, float size = 0.42f);
// The solved mark ("Checkmark"), inactive until a success check activates it.
Obj checkmark(Obj& root, float x, float y, float size = 1.1f);
// A button's press clip: the object squashes and springs back (0.25 s) while its colour flashes
// to `flash` and back to `rest`. Give it to clip(); a level script plays it on each press.
std::shared_ptr<const AnimationClip> pressClip(std::string name, Color rest, Color flash);
// A shared material of one colour (unlit: shown as it is).
std::shared_ptr<Material> material(Color c, bool unlit = true);
// Sound clips by name (the synthesised set: "pop", "click", "chime", "whoosh", "blast", ...).
std::vector<ClipPtr> clips(std::initializer_list<const char*> names);
// Width in world units of one line of text at `size` units tall.
float textWidth(const std::string& words, float size, bool bold = true);
// Where a world point shows on the game camera's screen (logical pixels), for walkthroughs.
Vec2 screenOf(Vec3 world);
// The world point at depth z that shows at a screen point (the inverse of screenOf).
Vec3 worldAt(Vec2 screen, float z);

// --- What is drawn ---

// A rectangle on the game camera's screen, in logical pixels (empty until something is added).
struct ScreenRect {
  Vec2 min{1e9f, 1e9f};
  Vec2 max{-1e9f, -1e9f};
  bool empty() const { return min.x > max.x || min.y > max.y; }
  Vec2 size() const { return empty() ? Vec2{0, 0} : max - min; }
  Vec2 centre() const { return (min + max) * 0.5f; }
  void add(Vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void add(const ScreenRect& r) {
    if (!r.empty()) {
      add(r.min);
      add(r.max);
    }
  }
};

// The convex outline of an object's picture on the screen (logical pixels, anticlockwise): the
// same picture as drawnRect, hugged more closely (a turned or round picture leaves its
// rectangle's corners empty).
std::vector<Vec2> drawnOutline(const GameObject& o);
// Where an object's picture shows on the game camera's screen: the smallest screen rectangle
// round everything it and its active children draw (emoji by their opaque pixels, rectangles,
// texts by their line box, meshes by their corners). Particles are effects, not the picture;
// a child with a collider of its own is a thing of its own and is left out with its children.
// The object itself counts even while it is hidden (a button that shows later).
ScreenRect drawnRect(const GameObject& o);
// The same two as a given camera shows them, for a level that moves the game camera away from
// its place (the camera-lift levels).
std::vector<Vec2> drawnOutline(const GameObject& o, const Camera& cam);
ScreenRect drawnRect(const GameObject& o, const Camera& cam);

}  // namespace outwit::content
