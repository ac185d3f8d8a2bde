// The builder's animation calls, apart from the physics ones (the animation and physics headers
// cannot share a source file).
#include "shared/builder.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"

namespace outwit::content {

Obj& Obj::anim(const std::string& libraryClip, bool playOnEnable) {
  auto* p = obj_->get<AnimationPlayer>();
  if (!p) p = &obj_->add<AnimationPlayer>();
  p->addLibraryClip(libraryClip);
  if (p->defaultClip().empty()) p->setDefaultClip(libraryClip);
  if (playOnEnable) p->setPlayOnEnable(true);
  return *this;
}

Obj& Obj::clip(std::shared_ptr<const AnimationClip> c, bool makeDefault) {
  if (!c) return *this;
  auto* p = obj_->get<AnimationPlayer>();
  if (!p) p = &obj_->add<AnimationPlayer>();
  std::string name = c->name();
  p->addClip(std::move(c));
  if (makeDefault) p->setDefaultClip(name);
  return *this;
}

std::shared_ptr<const AnimationClip> pressClip(std::string name, Color rest, Color flash) {
  AnimationClip c(std::move(name), WrapMode::Once);
  // The button is at scale 1: it widens and flattens a little, then springs back.
  c.localScale(Axis::X, Curve::smooth({{0, 1}, {0.08f, 1.12f}, {0.25f, 1}}));
  c.localScale(Axis::Y, Curve::smooth({{0, 1}, {0.08f, 0.8f}, {0.25f, 1}}));
  c.colorChannel("color", {{0, rest}, {0.06f, flash}, {0.25f, rest}});
  return std::make_shared<const AnimationClip>(std::move(c));
}

AnimationPlayer* Obj::player() const { return latest<AnimationPlayer>(); }
Ref<AnimationPlayer> Obj::playerRef() const { return Ref(player()); }

}  // namespace outwit::content
