#include "platform/ui/event_system.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <typeinfo>

#include <algorithm>

#include "platform/core/hash.h"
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
    interactable = interactable && g->takesInteraction();
    blocks = blocks && g->takesRaycasts();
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

void EventSystem::releasePress(uint64_t id) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  if (--it->second.fingers <= 0) presses_.erase(it);
}

void EventSystem::pointerEvents() {
  const InputState& s = engine_.inputState();
  // Fingers that vanished without an end (a scene load, a cancelled touch) are forgotten.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (!s.touch(it->first)) {
      releasePress(it->second.pressId);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
  if (s.touches.empty()) return;
  // What a delivery does (a panel starting to fade, a widget switched off) holds for the next
  // finger of the same frame: the widgets are collected again after every delivery.
  std::vector<Entry> entries;
  bool stale = true;
  auto current = [&]() -> const std::vector<Entry>& {
    if (stale) {
      entries = collect();
      stale = false;
    }
    return entries;
  };
  auto send = [&](GameObject* target, void (Component::*fn)(const PointerEvent&), const PointerEvent& e) {
    if (!target) return;
    deliver(target, fn, e);
    stale = true;
  };
  for (const Touch& t : s.touches) {
    PointerEvent ev;
    ev.pointerId = t.id;
    ev.position = t.position;
    ev.delta = t.delta;
    switch (t.phase) {
      case TouchPhase::Began: {
        Hit h = hitAt(t.position, current(), true);
        if (auto old = pointers_.find(t.id); old != pointers_.end()) releasePress(old->second.pressId);
        Pointer p;
        p.onWidget = h.widget;
        p.last = t.position;
        p.target = h.object;
        if (h.object) {
          p.pressId = h.object->id();
          Press& press = presses_[p.pressId];
          if (press.fingers++ == 0) press.clicked = false;
        }
        pointers_[t.id] = p;
        ev.worldPoint = h.worldPoint;
        if (h.object && h.widget && !engine_.sceneLoadPending()) {
          if (auto* b = h.object->get<Button>(); b && b->pressFeedback && b->isLive()) {
            const PressFeedback answer = b->interactable ? pressFeedback_ : refusedFeedback_;
            if (answer) answer(*h.object);
          }
        }
        send(h.object, &Component::onPointerDown, ev);
        break;
      }
      case TouchPhase::Moved:
      case TouchPhase::Stationary: {
        auto it = pointers_.find(t.id);
        if (it == pointers_.end()) break;
        if (t.phase == TouchPhase::Moved && it->second.target) {
          ev.delta = t.position - it->second.last;
          it->second.last = t.position;
          send(it->second.target.get(), &Component::onPointerDrag, ev);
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
        if (!target) {
          releasePress(p.pressId);
          break;
        }
        if (t.position != p.last) {
          ev.delta = t.position - p.last;
          send(target, &Component::onPointerDrag, ev);
        }
        send(target, &Component::onPointerUp, ev);
        bool click = t.phase == TouchPhase::Ended && p.target && clickAllowed(p.pressId);
        if (click) {
          Hit h = hitAt(t.position, current(), !p.onWidget);
          if (h.object == p.target.get()) {
            presses_[p.pressId].clicked = true;
            ev.worldPoint = h.worldPoint;
            send(p.target.get(), &Component::onPointerClick, ev);
          }
        }
        releasePress(p.pressId);
        break;
      }
    }
  }
}

bool EventSystem::clickAllowed(uint64_t pressId) const {
  // A click that asks for a scene load has been given: nothing more is clicked before it.
  if (engine_.sceneLoadPending()) return false;
  auto it = presses_.find(pressId);
  return it != presses_.end() && !it->second.clicked;
}

std::optional<std::size_t> EventSystem::lastCovering(const std::vector<Entry>& entries) {
  for (std::size_t i = entries.size(); i-- > 0;) {
    const Entry& e = entries[i];
    const auto* img = dynamic_cast<const UIImage*>(e.graphic);
    if (!img || e.alpha < 1.0f || e.scale.x != 1.0f || e.scale.y != 1.0f) continue;
    if (img->object().localEuler().z != 0) continue;
    const Rect& r = e.rect;
    if (r.x <= 0 && r.y <= 0 && r.x + r.w >= kScreenWidth && r.y + r.h >= kScreenHeight && img->paintsOpaque(e.alpha)) {
      return i;
    }
  }
  return std::nullopt;
}

namespace {

// The parts of `a` outside `b`.
void subtract(const Rect& a, const Rect& b, std::vector<Rect>& out) {
  const float ax1 = a.x + a.w, ay1 = a.y + a.h, bx1 = b.x + b.w, by1 = b.y + b.h;
  if (b.x >= ax1 || bx1 <= a.x || b.y >= ay1 || by1 <= a.y || b.w <= 0 || b.h <= 0) {
    out.push_back(a);
    return;
  }
  const float ix0 = std::max(a.x, b.x), ix1 = std::min(ax1, bx1);
  if (b.x > a.x) out.push_back({a.x, a.y, b.x - a.x, a.h});
  if (bx1 < ax1) out.push_back({bx1, a.y, ax1 - bx1, a.h});
  if (b.y > a.y) out.push_back({ix0, a.y, ix1 - ix0, b.y - a.y});
  if (by1 < ay1) out.push_back({ix0, by1, ix1 - ix0, ay1 - by1});
}

// The opaque cross an entry paints (an upright, unscaled, fully opaque picture or panel), each
// part narrowed by 2 on every side so that rounding to pixels never leaves an edge of it
// uncovered; parts that narrow to nothing are dropped. Returns how many parts.
int narrowedOpaqueCross(const EventSystem::Entry& e, Rect out[2]) {
  const auto* img = dynamic_cast<const UIImage*>(e.graphic);
  if (!img || e.alpha < 1.0f || e.scale.x != 1.0f || e.scale.y != 1.0f || img->object().localEuler().z != 0) return 0;
  Rect cross[2];
  const int n = img->opaqueCross(e.rect, e.alpha, cross);
  int kept = 0;
  for (int k = 0; k < n; ++k) {
    const Rect c{cross[k].x + 2, cross[k].y + 2, cross[k].w - 4, cross[k].h - 4};
    if (c.w > 0 && c.h > 0) out[kept++] = c;
  }
  return kept;
}

}  // namespace

std::vector<Rect> EventSystem::uncoveredParts(const std::vector<Entry>& entries, std::size_t i) {
  std::vector<Rect> parts{entries[i].rect};
  // What later entries paint opaque over it, a little narrowed so that rounding to pixels never
  // leaves an edge of them undimmed; the largest few are enough for a card over a dim.
  std::vector<Rect> covers;
  for (std::size_t j = i + 1; j < entries.size(); ++j) {
    Rect cross[2];
    const int n = narrowedOpaqueCross(entries[j], cross);
    for (int k = 0; k < n; ++k) {
      if (cross[k].w * cross[k].h >= 40000) covers.push_back(cross[k]);
    }
  }
  std::sort(covers.begin(), covers.end(), [](const Rect& a, const Rect& b) { return a.w * a.h > b.w * b.h; });
  if (covers.size() > 4) covers.resize(4);
  for (const Rect& c : covers) {
    std::vector<Rect> next;
    for (const Rect& part : parts) subtract(part, c, next);
    parts = std::move(next);
  }
  return parts;
}

EventSystem::Look EventSystem::look() {
  for (Button* b : engine_.liveComponents<Button>()) {
    if (b->isLive()) b->refreshLook();
  }
  Look l;
  l.entries = collect();
  const std::optional<std::size_t> cover = lastCovering(l.entries);
  l.first = cover.value_or(0);
  l.worldShows = !cover;
  return l;
}

namespace {
// The parts a see-through entry is blended over: itself when nothing opaque lies on it, else the
// rectangles of it nothing opaque covers (the card over a dim hides its middle anyway, and
// blending costs). Empty optional: draw it whole.
std::optional<std::vector<Rect>> seeThroughParts(const std::vector<EventSystem::Entry>& entries, std::size_t i) {
  const EventSystem::Entry& e = entries[i];
  const auto* img = dynamic_cast<const UIImage*>(e.graphic);
  if (!img || e.scale.x != 1.0f || e.scale.y != 1.0f || !img->paintsSeeThrough(e.alpha)) return std::nullopt;
  std::vector<Rect> parts = EventSystem::uncoveredParts(entries, i);
  if (parts.size() == 1 && parts.front().w == e.rect.w && parts.front().h == e.rect.h) return std::nullopt;
  return parts;
}

// A widget's signature: the frame's hash, with rectangles.
struct Hash : Hash64 {
  Hash() : Hash64(0x452821E638D01377ull) {}
  void rect(const Rect& r) {
    for (float v : {r.x, r.y, r.w, r.h}) real(v);
  }
};
}  // namespace

void EventSystem::drawEntries(Painter& p, const Look& look, std::size_t from, std::size_t to) const {
  for (std::size_t i = std::max(from, look.first); i < std::min(to, look.entries.size()); ++i) {
    const Entry& e = look.entries[i];
    if (e.alpha <= 0) continue;
    if (std::optional<std::vector<Rect>> parts = seeThroughParts(look.entries, i)) {
      for (const Rect& part : *parts) {
        const SDL_Rect px = p.toPixels(part);
        if (px.w <= 0 || px.h <= 0) continue;  // rounds to no pixel: nothing of it shows
        p.clip(part);
        e.graphic->draw(p, e.rect, e.alpha, e.scale);
      }
      p.clearClip();
      continue;
    }
    e.graphic->draw(p, e.rect, e.alpha, e.scale);
  }
}

std::optional<std::pair<std::size_t, Rect>> EventSystem::largestOpaque(const Look& look, std::size_t from,
                                                                       std::size_t to, float minArea) {
  std::optional<std::pair<std::size_t, Rect>> best;
  for (std::size_t j = from; j < std::min(to, look.entries.size()); ++j) {
    Rect cross[2];
    const int n = narrowedOpaqueCross(look.entries[j], cross);
    for (int k = 0; k < n; ++k) {
      const Rect& c = cross[k];
      if (c.w * c.h >= minArea && (!best || c.w * c.h > best->second.w * best->second.h)) best = std::make_pair(j, c);
    }
  }
  return best;
}

std::optional<Rect> EventSystem::paintedBounds(const Look& look, std::size_t i, const Painter& p) {
  if (i >= look.entries.size()) return std::nullopt;
  const Entry& e = look.entries[i];
  const std::type_info& type = typeid(*e.graphic);
  Rect r = e.rect;
  if (type == typeid(UIText)) {
    r = static_cast<const UIText&>(*e.graphic).paintedBounds(p, e.rect, e.scale);
  } else if (type != typeid(UIImage)) {
    return std::nullopt;
  } else if (const auto& img = static_cast<const UIImage&>(*e.graphic); !img.sprite.empty() &&
                                                                          img.object().localEuler().z != 0) {
    // A turned picture stays inside the circle round its rectangle's corners.
    const float d = std::hypot(r.w, r.h);
    const Vec2 c = r.center();
    r = {c.x - d * 0.5f, c.y - d * 0.5f, d, d};
  }
  // Rounding to pixels reaches a pixel past the rectangle at most.
  const float mx = 2.0f / std::max(p.scaleX(), 1e-3f), my = 2.0f / std::max(p.scaleY(), 1e-3f);
  return Rect{r.x - mx, r.y - my, r.w + 2 * mx, r.h + 2 * my};
}

std::optional<uint64_t> EventSystem::stillSignature(const Look& look, std::size_t i) {
  if (i >= look.entries.size()) return std::nullopt;
  const Entry& e = look.entries[i];
  // Only the engine's own widgets are known to draw nothing but what is hashed here.
  const std::type_info& type = typeid(*e.graphic);
  Hash h;
  h.rect(e.rect);
  h.real(e.scale.x);
  h.real(e.scale.y);
  h.real(e.alpha);
  h.color(e.graphic->color);
  h.color(e.graphic->tint);
  if (type == typeid(UIText)) {
    const auto& t = static_cast<const UIText&>(*e.graphic);
    h.word(1);
    h.text(t.text);
    const TextStyle& s = t.style;
    h.real(s.size);
    h.word(static_cast<uint64_t>(s.bold) | static_cast<uint64_t>(s.wrap) << 1 |
           static_cast<uint64_t>(s.halign) << 2 | static_cast<uint64_t>(s.valign) << 4);
    h.real(s.lineSpacing);
    h.real(s.outlineWidth);
    h.color(s.outlineColor);
    h.real(s.shadowOffset.x);
    h.real(s.shadowOffset.y);
    h.color(s.shadowColor);
    h.real(t.minSize);
    return h.h;
  }
  if (type != typeid(UIImage)) return std::nullopt;
  const auto& img = static_cast<const UIImage&>(*e.graphic);
  // A picture held at an angle is drawn smoothly or not by whether it turned the frame before:
  // left out, as its look depends on more than this frame.
  const float turn = img.object().localEuler().z;
  if (!img.sprite.empty() && turn != 0) return std::nullopt;
  h.word(2);
  h.text(img.sprite);
  h.word(img.preserveAspect ? 1 : 0);
  h.real(img.cornerRadius);
  h.real(img.borderWidth);
  h.color(img.borderColor);
  h.word(static_cast<uint64_t>(img.fill));
  h.real(img.fillAmount);
  h.real(turn);
  if (std::optional<std::vector<Rect>> parts = seeThroughParts(look.entries, i)) {
    h.word(parts->size());
    for (const Rect& r : *parts) h.rect(r);
  }
  return h.h;
}

}  // namespace outwit
