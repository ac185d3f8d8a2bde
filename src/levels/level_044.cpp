// Level 44: a birthday party. The boy beside the cake has an empty speech bubble and nothing to
// say. The words he needs hang on the wall: the bubble, dragged onto the banner, picks them up and
// floats back to him. Taken to the girl it floats back to him unsaid; the boy, the girl and the
// banner itself only wobble when tapped.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(255, 232, 238);
const Color kWallStripe = Color::rgb(255, 219, 229);
const Color kFloor = Color::rgb(214, 163, 116);
const Color kFloorEdge = Color::rgb(186, 134, 90);
const Color kTable = Color::rgb(140, 94, 62);
const Color kBanner = Color::rgb(255, 107, 107);
const Color kBannerEdge = Color::rgb(214, 76, 86);
const Color kString = Color::rgb(150, 110, 120);
const Color kSaid = Color::rgb(214, 76, 86);

const Vec3 kBubbleHome{-0.35f, 0.15f, 0};
}  // namespace

GameObject* level044(Engine& e) {
  Obj root = levelRoot(e, 44);
  prompt(root, "What should he say to her?");
  Obj mark = checkmark(root, 2.35f, 0.95f);

  // The room: a striped wall and a wooden floor.
  root.child("Wall").at(0, -0.1f, 0.8f).rect(6.6f, 6.8f, kWall).order(-5);
  for (int i = 0; i < 6; ++i) {
    root.child("Stripe").at(-2.75f + 1.1f * static_cast<float>(i), -0.1f, 0.75f).rect(0.5f, 6.8f, kWallStripe).order(-4);
  }
  root.child("Floor").at(0, -3.05f, 0.7f).rect(6.6f, 1.0f, kFloor).order(-3);
  root.child("FloorEdge").at(0, -2.55f, 0.65f).rect(6.6f, 0.1f, kFloorEdge).order(-2);

  // The banner on the wall, with its words: the zone the bubble has to reach.
  root.child("String").at(0, 3.05f, 0.4f).rect(6.4f, 0.05f, kString).order(-1);
  Obj banner = root.child("Banner").at(0, 2.5f, 0.3f);
  banner.child("BannerEdge").at(0, -0.04f, 0.05f).rect(5.0f, 0.95f, kBannerEdge);
  banner.child("BannerCloth").rect(4.9f, 0.85f, kBanner).order(1);
  Obj words = banner.child("BannerWords").at(0, 0, -0.05f).text("Happy Birthday!", 0.48f, palette::kWhite).order(2);
  root.child("BalloonLeft").at(-2.75f, 2.35f, 0.2f).emoji(emoji::kBalloon, 1.0f).order(3);
  root.child("BalloonRight").at(2.75f, 2.3f, 0.2f).emoji(emoji::kBalloon, 0.9f).order(3);

  // The party: the boy on the left, the girl and her cake on the right.
  root.child("Boy").at(-1.85f, -1.55f, 0.2f).emoji(emoji::kChild, 2.1f).order(2).hitBox().apply(toolkit::notThis());
  root.child("Girl").at(1.9f, -1.5f, 0.2f).emoji(emoji::kGirl, 2.1f).order(2).hitBox()
      .apply(toolkit::notThis({.answersDrops = true}));
  root.child("Table").at(0.5f, -2.25f, 0.25f).rect(1.5f, 0.16f, kTable).order(1);
  root.child("TableLeg").at(0.5f, -2.6f, 0.25f).rect(0.16f, 0.6f, kTable).order(1);
  root.child("Cake").at(0.5f, -1.75f, 0.2f).emoji(emoji::kBirthdayCake, 0.95f).order(3);
  root.child("Gift").at(-0.6f, -2.75f, 0.2f).emoji(emoji::kWrappedPresent, 0.7f).order(3);
  root.child("Popper").at(-2.55f, 0.8f, 0.2f).emoji(emoji::kPartyPopper, 0.8f).order(3);

  // The boy's bubble, empty until it has picked the words up.
  Obj bubble = root.child("Bubble").at(kBubbleHome).emoji(emoji::kSpeechBalloon, 2.2f).order(6);
  Obj said = bubble.child("Said").at(0, 0.14f, -0.05f).inactive();
  said.child("SaidBack").at(0, 0, 0.02f).rect(1.5f, 0.5f, palette::kWhite).order(7);  // over the dots
  said.child("SaidLine1").at(0, 0.24f).text("Happy", 0.36f, kSaid).order(8);
  said.child("SaidLine2").at(0, -0.24f).text("Birthday!", 0.34f, kSaid).order(8);
  bubble.hitBox().tag("Success").apply(toolkit::draggable({.dontUseGravity = true}));
  Obj home = root.child("BubbleHome").at(kBubbleHome);

  Obj confetti = banner.child("Confetti").at(0, 0, -0.4f).particles(ParticleSystem::Preset::Confetti);
  confetti.particleSystem()->sortingOrder = 8;

  banner.hitZone().apply(toolkit::notThis()).with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(banner.audio());
    c.clip = clips({"chime"});
    c.secondaryParticlesBool = true;
    c.secondaryParticles = Ref(confetti.particleSystem());
    c.activateGO = true;  // the words are in the bubble now...
    c.go = said;
    c.deactivateGO = true;  // ...and gone from the banner
    c.meshRend = Ref<Renderer>(words.textRenderer());
    c.moveTowardsOBJ = true;  // the bubble floats back to the boy
    c.moveTrans = bubble;
    c.target = home;
    c.speed = 3.0f;
  });
  return root;
}

}  // namespace outwit::content::levels
