// Level 31: a big blue gem on a jeweller's cloth, under the title "Gem Smash". Tapping it breaks
// it and brings up a wave of gems, all blue but one red: smash every blue gem before it fades,
// and leave the red one whole. Smashing the red one (or leaving a blue one) answers "lol" with a
// cross and a buzz, and the level starts again a second later.
#include <array>
#include <memory>
#include <string>

#include "levels/registry.h"
#include "platform/anim/player.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/gems.h"

namespace outwit::content::levels {

namespace {
const Color kCloth = Color::rgb(38, 46, 84);
const Color kClothEdge = Color::rgb(28, 34, 64);
const Color kBlue = Color::rgb(64, 132, 255);
const Color kRed = Color::rgb(232, 44, 60);

struct WaveGem {
  const char* name;
  Vec2 at;
  bool red;
};
// The wave: four blue gems and the red one among them.
const std::array<WaveGem, 5> kWave = {{
    {"BlueGem1", {-1.9f, 1.9f}, false},
    {"RedGem", {0.15f, 2.2f}, true},
    {"BlueGem2", {2.0f, 1.55f}, false},
    {"BlueGem3", {-1.6f, -1.35f}, false},
    {"BlueGem4", {1.75f, -1.6f}, false},
}};
constexpr float kGemSize = 1.25f;

// One gem of the wave: its whole look (which takes the tap), and its shards, which fly apart
// when it is smashed. Every gem has its own material, so its warning flash is its own.
void waveGem(Obj& wave, const WaveGem& g) {
  const Color colour = g.red ? kRed : kBlue;
  auto mat = material(colour, false);
  Obj gem = wave.child(g.name).at(g.at.x, g.at.y);
  Obj whole = gem.child("Whole");
  toolkit::drawGem(whole, mat, kGemSize);
  whole.clip(scaleUpGemClip("ScaleUpGemAnim006"), true);
  whole.player()->setPlayOnEnable(true);
  whole.hitBox();
  Obj shards = gem.child("Shards").inactive();
  toolkit::drawGemPieces(shards, mat, kGemSize);
  shards.clip(gemShatterClip(), true);
  shards.player()->setPlayOnEnable(true);
  gem.clip(gemIdleClip(), true);
  gem.player()->setPlayOnEnable(true);
  gem.sound().with<GemSmash>([&](GemSmash& s) {
    s.cantSmash = g.red;
    s.wholeGemGO = whole;
    s.gemPiecesGO = shards;
    s.gemMat = mat;
    s.whiteColor = palette::kWhite;
    // The warning flash goes from white back to the gem's own colour.
    s.colors = {colour, colour, colour, colour, colour, colour};
    s.audioSource = Ref(gem.audio());
    s.clip = clips({"pop"});
    s.scaleAnim = whole.player();
  });
  whole.onTap([smash = Ref(gem.get<GemSmash>())] {
    if (levelInputBlocked()) return;
    if (GemSmash* s = smash.get()) s->GemSmashFunc();
  });
}

}  // namespace

GameObject* level031(Engine& e) {
  Obj root = levelRoot(e, 31);
  Obj title = prompt(root, "Gem Smash");
  Obj mark = checkmark(root, 0, 0.3f, 1.4f);

  // The jeweller's cloth, with a few sparkles on it.
  root.child("ClothEdge").at(0, 0.05f, 0.5f).rect(7.0f, 6.9f, kClothEdge).order(-3);
  root.child("Cloth").at(0, 0.05f, 0.5f).rect(6.7f, 6.6f, kCloth).order(-2);
  const std::array<Vec2, 4> sparkles = {Vec2{-2.6f, 3.0f}, Vec2{2.6f, -2.9f}, Vec2{2.7f, 2.9f}, Vec2{-2.7f, -3.0f}};
  for (std::size_t i = 0; i < sparkles.size(); ++i) {
    root.child("Sparkle" + std::to_string(i)).at(sparkles[i].x, sparkles[i].y, 0.45f).emoji(emoji::kSparkles, 0.45f)
        .order(-1);
  }

  // The big start gem, and what is left of it once it is tapped.
  auto bigMat = material(kBlue, false);
  Obj start = root.child("StartGem").at(0, 0.3f);
  Obj whole = start.child("BigGem");
  toolkit::drawGem(whole, bigMat, 2.6f);
  whole.hitBox();
  root.child("TapLabel").at(0, -1.75f).text("tap!", 0.4f, palette::kWhite);
  Obj shards = start.child("BigShards").inactive();
  toolkit::drawGemPieces(shards, bigMat, 2.6f);
  shards.clip(gemShatterClip(), true);
  shards.player()->setPlayOnEnable(true);

  // The wave, hidden until the big gem breaks.
  Obj wave = root.child("Wave").inactive();
  for (const WaveGem& g : kWave) waveGem(wave, g);

  // A miss: a big cross over the cloth.
  Obj fail = root.child("FailMark").at(0, 0.3f, -0.2f).emoji(emoji::kCrossMark, 2.2f).order(6).inactive();

  start.sound().with<GemSmashStart>([&](GemSmashStart& s) {
    s.txt = Ref<Component>(title.textRenderer());
    s.wholeGemGO = whole;
    s.gemPiecesGO = shards;
    s.spawnGO = {Ref<GameObject>{}, Ref<GameObject>{}, Ref<GameObject>{}, wave};
    s.checkmarkGO = mark;
    s.failGO = fail;
    s.audioSource = Ref(start.audio());
    s.clip = clips({"blast"});
  });
  Ref<GameObject> label(root.get().findChild("TapLabel"));
  whole.onTap([smash = Ref(start.get<GemSmashStart>()), label] {
    if (levelInputBlocked()) return;
    refs::setActive(label, false);
    if (GemSmashStart* s = smash.get()) s->GemSmashFunc();
  });
  return root;
}

}  // namespace outwit::content::levels
