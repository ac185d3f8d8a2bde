#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/physics/physics.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/widgets.h"

namespace outwit {

namespace {

void walk(const GameObject& o, const Rect& parentLocal, const UiMap& parentMap, float alpha, bool interactable,
          bool blocks, bool root, std::vector<EventSystem::Entry>& out) {
  if (!o.activeInHierarchy()) return;
  Rect local;
  UiMap map;
  if (root) {
    local = {0, 0, kScreenWidth, kScreenHeight};
  } else {
    ui_layout::childFrame(o, parentLocal, parentMap, local, map);
  }
  if (const CanvasGroup* g = o.get<CanvasGroup>(); g && g->isLive()) {
    alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    interactable = interactable && g->interactable;
    blocks = blocks && g->blocksRaycasts;
  }
  for (Graphic* gr : o.getAll<Graphic>()) {
    if (!gr->isLive()) continue;
    out.push_back({gr, map.apply(local), map.scale, alpha, interactable, blocks});
  }
  for (const GameObject* c : o.children()) walk(*c, local, map, alpha, interactable, blocks, false, out);
}

}  // namespace

std::vector<EventSystem::Entry> EventSystem::collect() const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine_.liveComponents<Canvas>()) {
    if (c->isLive() && ui_layout::isRootCanvas(c->object())) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<Entry> out;
  for (Canvas* c : canvases) walk(c->object(), {}, {}, 1.0f, true, true, true, out);
  return out;
}

EventSystem::Hit EventSystem::hitAt(Vec2 screen, const std::vector<Entry>& entries, bool includeWorld) const {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const Entry& e = *it;
    if (!e.graphic->raycastTarget || !e.blocks || !e.rect.contains(screen)) continue;
    Hit h;
    h.widget = true;
    // The nearest button or slider at or above the graphic takes the pointer.
    GameObject* target = &e.graphic->object();
    Selectable* sel = nullptr;
    for (GameObject* o = target; o; o = o->parent()) {
      Selectable* s = o->get<Selectable>();
      if (s && s->isLive()) {
        sel = s;
        break;
      }
      if (ui_layout::isRootCanvas(*o)) break;
    }
    if (sel) {
      h.object = (sel->interactable && e.interactable) ? &sel->object() : nullptr;
    } else {
      h.object = e.interactable ? target : nullptr;
    }
    return h;
  }
  Hit h;
  if (!includeWorld) return h;
  Camera* cam = Camera::main(engine_);
  if (!cam || !cam->screenRect().contains(screen)) return h;
  Ray ray = cam->screenPointToRay(screen);
  if (picker_) {
    if (auto w = picker_(ray)) {
      h.object = w->object;
      h.worldPoint = w->point;
    }
    return h;
  }
  // Colliders of the physics world, triggers included (a tap zone is often a trigger).
  if (Physics* ph = engine_.findFacility<Physics>()) {
    if (auto hit = ph->raycast(ray.origin, ray.direction, std::max(cam->farClip - cam->nearClip, 0.0f), true)) {
      h.object = hit->object;
      h.worldPoint = hit->point;
    }
  }
  return h;
}

GameObject* EventSystem::widgetAt(Vec2 screen, bool* blocked) const {
  Hit h = hitAt(screen, collect(), false);
  if (blocked) *blocked = h.widget && !h.object;
  return h.object;
}

bool EventSystem::isPointerOverWidget(int pointerId) const {
  const InputState& s = engine_.inputState();
  Vec2 pos;
  if (pointerId == -1) {
    if (s.pointerFinger >= 0 && s.touch(s.pointerFinger)) {
      pos = s.touch(s.pointerFinger)->position;
    } else if (s.pointerReleased) {
      pos = s.pointerPosition;
    } else {
      return false;
    }
  } else {
    const Touch* t = s.touch(pointerId);
    if (!t) return false;
    pos = t->position;
  }
  return hitAt(pos, collect(), false).widget;
}

GameObject* EventSystem::pressedObject(int fingerId) const {
  auto it = pointers_.find(fingerId);
  return it == pointers_.end() ? nullptr : it->second.target.get();
}

void EventSystem::deliver(GameObject* target, void (Component::*fn)(const PointerEvent&), const PointerEvent& e) {
  if (!target) return;
  std::vector<Ref<Component>> comps;
  for (auto& c : target->components()) {
    if (c->isLive()) comps.emplace_back(c.get());
  }
  for (auto& r : comps) {
    Component* c = r.get();
    if (c && c->isLive()) (c->*fn)(e);
  }
}

void EventSystem::pointerEvents() {
  const InputState& s = engine_.inputState();
  // Fingers that vanished without an end (a scene load, a cancelled touch) are forgotten.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (!s.touch(it->first)) {
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
  if (s.touches.empty()) return;
  std::vector<Entry> entries = collect();
  for (const Touch& t : s.touches) {
    PointerEvent ev;
    ev.pointerId = t.id;
    ev.position = t.position;
    ev.delta = t.delta;
    switch (t.phase) {
      case TouchPhase::Began: {
        Hit h = hitAt(t.position, entries, true);
        Pointer p;
        p.onWidget = h.widget;
        p.last = t.position;
        p.target = h.object;
        pointers_[t.id] = p;
        ev.worldPoint = h.worldPoint;
        deliver(h.object, &Component::onPointerDown, ev);
        break;
      }
      case TouchPhase::Moved:
      case TouchPhase::Stationary: {
        auto it = pointers_.find(t.id);
        if (it == pointers_.end()) break;
        if (t.phase == TouchPhase::Moved && it->second.target) {
          ev.delta = t.position - it->second.last;
          it->second.last = t.position;
          deliver(it->second.target.get(), &Component::onPointerDrag, ev);
        }
        break;
      }
      case TouchPhase::Ended:
      case TouchPhase::Cancelled: {
        auto it = pointers_.find(t.id);
        if (it == pointers_.end()) break;
        Pointer p = it->second;
        pointers_.erase(it);
        GameObject* target = p.target.get();
        if (!target) break;
        if (t.position != p.last) {
          ev.delta = t.position - p.last;
          deliver(target, &Component::onPointerDrag, ev);
        }
        deliver(target, &Component::onPointerUp, ev);
        if (t.phase == TouchPhase::Cancelled || !p.target) break;
        Hit h = hitAt(t.position, entries, !p.onWidget);
        if (h.object == p.target.get()) {
          ev.worldPoint = h.worldPoint;
          deliver(p.target.get(), &Component::onPointerClick, ev);
        }
        break;
      }
    }
  }
}

void EventSystem::drawCanvases(Painter& p) {
  for (Button* b : engine_.liveComponents<Button>()) {
    if (b->isLive()) b->refreshLook();
  }
  for (const Entry& e : collect()) {
    if (e.alpha <= 0) continue;
    e.graphic->draw(p, e.rect, e.alpha, e.scale);
  }
}

}  // namespace outwit
