#include "app/demo_scene.h"

#include <string>

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/render/showcase.h"
#include "platform/ui/widgets.h"

namespace outwit::app {
namespace {

// Plays the notice's fade clip again and again, with a pause between the showings.
struct NoticeLoop : Component {
  AnimationPlayer* anim = nullptr;
  Sequence Loop() {
    for (;;) {
      anim->play("FadeCanvasInOut");
      co_await seconds(4.0f);
    }
  }
  void onFirstActive() override { startSequence(Loop(), "Loop"); }
};

}  // namespace

void buildDemoScene(Engine& e) {
  buildRenderShowcase(e);

  // The showcase's OK button chimes.
  GameObject* button = e.findAnyByName("OkButton");
  if (button) {
    auto& source = button->add<AudioSource>();
    if (auto* b = button->get<Button>()) {
      AudioSource* src = &source;
      b->onClick = [src] {
        src->playOneShot(AudioClips::get("chime"), 0.6f);
        log::line("demo: OK pressed");
      };
    }
  }

  // A notice that fades in, holds and fades out, over and over.
  GameObject* canvas = e.findAnyByName("Canvas");
  if (!canvas) return;
  GameObject& notice = e.createObject("FadingNotice", canvas);
  notice.add<RectTransform>().place({0.5f, 0.5f}, {760, 150}, {0, 120});
  notice.add<CanvasGroup>().alpha = 0;
  notice.add<UIImage>(Color::rgb(40, 53, 147, 230), 75);
  GameObject& text = e.createObject("FadingNoticeText", &notice);
  text.add<RectTransform>().stretch();
  auto& t = text.add<UIText>("Tap OK to hear a chime", 52);
  t.style.bold = true;
  t.raycastTarget = false;
  auto& anim = notice.add<AnimationPlayer>();
  anim.addLibraryClip("FadeCanvasInOut");
  notice.add<NoticeLoop>().anim = &anim;
}

}  // namespace outwit::app
