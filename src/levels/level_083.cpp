// Level 83: a morning where everything went wrong. Nothing in the picture can be fixed: the way
// out is a fresh start, the frame's restart button (Level92ScriptPart5), which solves the level
// instead of reloading it. A tapped thing only wobbles.
#include "levels/frame_answers/frame_answers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"

namespace outwit::content::levels {

namespace {

// A thing of the picture that wobbles when tapped and does nothing else.
Obj& wobbles(Obj& o, float w, float h) {
  o.box(w, h).anim("CameraShake");
  o.onTap([shake = Ref(o.player())] {
    if (!levelInputBlocked()) refs::play(shake.get());
  });
  return o;
}
}  // namespace

GameObject* level083(Engine& e) {
  Obj root = levelRoot(e, 83);
  root.tag("LevelScript");
  // Two lines at the prompt's usual size: on one line the words are wider than the screen.
  prompt(root, "Everything went wrong today.\nFix it!");

  Obj cloud = root.child("RainCloud").at(-1.5f, 2.35f, 1).emoji(emoji::kCloudWithRain, 1.5f);
  wobbles(cloud, 1.5f, 1.3f);
  Obj alarm = root.child("Alarm").at(1.6f, 2.3f, 1).turn(18).emoji(emoji::kAlarmClock, 1.2f);
  wobbles(alarm, 1.2f, 1.2f);
  Obj face = root.child("Sleepyhead").at(0, 0.55f, 1).emoji(emoji::kTiredFace, 2.0f);
  wobbles(face, 1.9f, 1.9f);

  root.child("Puddle").at(-1.35f, -1.95f, 1.2f).rect(1.9f, 0.32f, Color::rgb(140, 92, 56, 200));
  Obj cup = root.child("Coffee").at(-1.75f, -1.55f, 1).turn(100).emoji(emoji::kHotBeverage, 1.1f);
  wobbles(cup, 1.1f, 1.1f);
  Obj toast = root.child("Toast").at(1.6f, -1.5f, 1).emoji(emoji::kBread, 1.2f).tint(Color::rgb(96, 70, 52));
  wobbles(toast, 1.2f, 1.1f);
  Obj sock = root.child("Sock").at(0.1f, -2.55f, 1).turn(-30).emoji(emoji::kSocks, 0.8f);
  wobbles(sock, 0.8f, 0.8f);

  Obj mark = checkmark(root, 0, 0.55f, 1.5f);
  root.with<Level92ScriptPart5>([&](Level92ScriptPart5& s) { s.checkmarkGO = mark; });
  return root;
}

}  // namespace outwit::content::levels
