#pragma once
// Scene objects and components.
//
// A scene object has a name, a tag, an active flag, a parent, children, a transform (local
// position, rotation and scale) and components. Objects are owned by the engine; destroying one
// is deferred to the end of the frame. Handles (`Ref<T>`) tell whether an object or component is
// still alive, for references that may outlive their target.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/sequence.h"

namespace outwit {

class Engine;
class GameObject;
class Collider;

enum class Space { Self, World };

// Something whose end can be observed through a Ref.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  std::weak_ptr<char> lifeToken() const { return token_; }

 protected:
  ~Lifetime() = default;

 private:
  std::shared_ptr<char> token_;
};

// A weak reference to an object or component: get() is null once the target is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : ptr_(p) {  // NOLINT(google-explicit-constructor)
    if (p) life_ = p->lifeToken();
  }
  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  std::weak_ptr<char> life_;
  T* ptr_ = nullptr;
};

// Where a pointer event happened.
struct PointerEvent {
  int pointerId = -1;  // -1 the primary pointer (mouse / first finger), 0..n fingers
  Vec2 position{0, 0};  // logical screen pixels, origin bottom left
  Vec2 delta{0, 0};     // movement since the last event of this pointer
  Vec3 worldPoint{0, 0, 0};  // hit point on a collider, when the target is a collider
};

class Component : public Lifetime {
 public:
  Component() = default;
  virtual ~Component();

  GameObject& object() const { return *object_; }
  Engine& engine() const;

  // The component's own switch; callbacks run only while it is on and its object is active.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // True while the component is enabled and its object active in the hierarchy.
  bool isLive() const { return live_; }
  bool isDestroyed() const { return destroyed_; }

  // --- Callbacks (all optional) ---
  virtual void onCreate() {}       // once, when its object is first active
  virtual void onEnable() {}       // each time it becomes live
  virtual void onFirstActive() {}  // once, before its first physics step or frame callback
  virtual void onPhysicsStep() {}  // every fixed physics step while live
  virtual void onFrame() {}        // every frame while live
  virtual void onDisable() {}      // each time it stops being live
  virtual void onDestroy() {}      // when destroyed, if it was ever created

  // Fed by the physics facility: the other collider.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(Collider&) {}
  virtual void onCollisionExit(Collider&) {}

  // Fed by the UI facility, for widgets and colliders of this object.
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}

  // --- Timed sequences ---
  // Starts a sequence owned by this component; it runs at once up to its first wait.
  SequenceId startSequence(Sequence seq, std::string name = {});
  void stopSequence(SequenceId id);
  // Stops every running sequence of this component started under `name`.
  void stopSequence(std::string_view name);
  void stopAllSequences();
  bool isSequenceRunning(SequenceId id) const;

  // Creation order, used to order callbacks between components deterministically.
  uint64_t order() const { return order_; }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* object_ = nullptr;
  uint64_t order_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  int sequenceCount_ = 0;
};

class GameObject : public Lifetime {
 public:
  ~GameObject();

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  uint64_t id() const { return id_; }

  // --- Activation ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  // --- Hierarchy ---
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  std::size_t childCount() const { return children_.size(); }
  // Finds a descendant by name, or by a path of names separated by '/'.
  GameObject* findChild(std::string_view path) const;
  GameObject* root();
  bool isDescendantOf(const GameObject* other) const;
  // Re-parents; with keepWorldPose the world position, rotation and scale are kept.
  void setParent(GameObject* p, bool keepWorldPose = true);

  // --- Transform ---
  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) { localPos_ = p; touch(); }
  void setLocalRotation(Quat q) { localRot_ = glm::normalize(q); touch(); }
  void setLocalScale(Vec3 s) { localScale_ = s; touch(); }
  Vec3 localEuler() const { return toEuler(localRot_); }
  void setLocalEuler(Vec3 deg) { setLocalRotation(fromEuler(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  Vec3 euler() const { return toEuler(rotation()); }
  void setEuler(Vec3 deg) { setRotation(fromEuler(deg)); }

  void translate(Vec3 d, Space space = Space::Self);
  void rotate(Vec3 eulerDeg, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);

  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // Bumped whenever this object's or an ancestor's local transform may have changed.
  uint64_t transformStamp() const;

  // --- Components ---
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto* ch : children_) {
      if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : getAll<T>()) out.push_back(t);
    for (auto* ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }
  // This object first, then its ancestors.
  template <class T>
  T* getInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (auto* t = o->get<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- Lifetime ---
  // Keeps this object (and its children) when another scene is loaded. Only roots survive loads;
  // a child marked this way is detached to the root first.
  void keepAcrossLoads();
  bool keptAcrossLoads() const { return keepAcrossLoads_; }
  bool isPendingDestroy() const { return pendingDestroy_; }

 private:
  friend class Engine;
  GameObject(Engine& e, std::string name, uint64_t id);
  void attach(std::unique_ptr<Component> c);
  void touch();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  uint64_t id_;
  bool activeSelf_ = true;
  bool keepAcrossLoads_ = false;
  bool pendingDestroy_ = false;
  bool inBatch_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPos_{0, 0, 0};
  Quat localRot_ = identityQuat();
  Vec3 localScale_{1, 1, 1};
  uint64_t stamp_ = 0;
};

}  // namespace outwit
