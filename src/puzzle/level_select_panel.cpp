// Level select: the counters, five pages of twenty-five level tiles with their stars, the pager
// and the way back.
#include <algorithm>
#include <string>

#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "puzzle/buttons_script.h"
#include "puzzle/levels_pager.h"
#include "puzzle/levels_screen_script.h"
#include "puzzle/scene_panels.h"
#include "puzzle/ui_outline.h"
#include "shared/emoji.h"
#include "shared/game_config.h"
#include "shared/store_keys.h"

namespace outwit::content {

namespace {

// A locked tile's answer to a tap: a quick shake from side to side.
AnimationClip lockedShakeClip() {
  // These are offsets from the tile's own place in the grid, swinging less each time and ending at
  // 0, so the tile comes to rest where it was after 0.32 s.
  AnimationClip c("LockedShake");
  c.localPositionOffset(Axis::X, Curve::smooth({{0, 0}, {0.05f, -14}, {0.12f, 12}, {0.19f, -8}, {0.26f, 4}, {0.32f, 0}}));
  return c;
}

}  // namespace

// Builds the screen once, hidden. Each level gets a ring, a tile with its own LevelChoice and
// LevelsStarsScript, and an entry in both lists of the levels script; ButtonsScript receives the
// parts it shows and fades.
void buildLevelSelect(UiNode& overlay, SceneWiring& w) {
  ButtonsScript& buttons = w.buttons;
  LevelsScreenScript& levelsScript = w.levelsScript;
  // This count sizes the lists, the pages and the counters, so a build with another number of
  // levels needs no change here.
  const int levelCount = w.engine.facility<GameConfig>().levelCount;
  const std::string all = std::to_string(levelCount);
  UiNode select = overlay.child("LevelSelect").fill().inactive();
  buttons.levelsGO = &select.object();
  buttons.levelsCanvasAnim = &fading(select);
  buttons.levelsScript = &levelsScript;
  select.child("LevelSelectBackground").fill().panel(palette::kNight);
  UiNode selectTitle = select.child("LevelSelectTitle").at({0.5f, 1}, {900, 140}, {0, -120}).inactive();
  buttons.levelsTextGO = &selectTitle.object();
  selectTitle.label("Select Level", 84, palette::kWhite, true);

  UiNode counters = select.child("LevelSelectCounters").at({0.5f, 1}, {1000, 120}, {0, -260});
  UiNode levelsPill = counters.child("LevelsCounterPill").at({0.5f, 0.5f}, {380, 110}, {-210, 0});
  levelsPill.panel(palette::kNightCard, 55).raycastTarget = false;
  levelsPill.child("LevelsCounterIcon").at({0, 0.5f}, {70, 70}, {70, 0}).picture(emoji::kChequeredFlag);
  auto& levelsCounter = levelsPill.child("LevelsCounter").fill({110, 0}, {20, 0}).label("1/" + all, 54, palette::kWhite, true);
  UiNode starsPill = counters.child("StarsCounterPill").at({0.5f, 0.5f}, {380, 110}, {210, 0});
  starsPill.panel(palette::kNightCard, 55).raycastTarget = false;
  starsPill.child("StarsCounterIcon").at({0, 0.5f}, {70, 70}, {70, 0}).picture(emoji::kStar);
  // Three stars can be won per level, so 100 levels start at "0/300".
  auto& starsCounter = starsPill.child("StarsCounter").fill({110, 0}, {20, 0}).label("0/" + std::to_string(3 * levelCount), 54, palette::kWhite, true);
  levelsScript.levelText = &levelsCounter;
  levelsScript.starsText = &starsCounter;
  levelsScript.finishedSprite = "";
  levelsScript.notReachedSprite = "";
  levelsScript.greenColor = palette::kGo;
  levelsScript.redColor = palette::kStop;
  levelsScript.blackColor = palette::kLocked;
  levelsScript.blueColor = palette::kThemes[5];
  levelsScript.audioSource = &select->add<AudioSource>();
  levelsScript.lockedClip = AudioClips::get("thud");

  constexpr int kColumns = 5, kRows = 5, kPerPage = kColumns * kRows;
  constexpr float kTile = 172, kGap = 26;
  UiNode grid = select.child("LevelsGrid").at({0.5f, 0.5f}, {1080, 5 * kTile + 4 * kGap}, {0, 60});
  UiNode strip = grid.child("LevelsStrip").fill();
  auto& pager = select->add<LevelsPager>();
  pager.strip = &strip.object();
  // Must equal the 1080 by which the tile positions step from page to page, and the grid's width;
  // otherwise a turned page would stop off centre.
  pager.pageWidth = 1080;
  pager.levelsPerPage = kPerPage;
  // Rounds up, so a part-filled last page counts: 100 levels give 124 / 25 = 4 pages, 101 give 125
  // / 25 = 5.
  pager.pageCount = (levelCount + kPerPage - 1) / kPerPage;
  pager.levelCount = levelCount;
  // A build whose levels fit one page (the arena's two) gets them in the middle of the grid: the
  // rows it fills centred in the grid, a short row centred in its width.
  const bool onePage = pager.pageCount == 1;
  // Rounded up over all levels, so it means rows on the page only when there is a single page, the
  // one case that uses it. 12 levels fill 16 / 5 = 3 rows.
  const int rowsUsed = (levelCount + kColumns - 1) / kColumns;
  // Both lists get their full length first, because the loop below writes into them by index.
  levelsScript.levelsImg.assign(static_cast<std::size_t>(levelCount), {});
  levelsScript.buttons.assign(static_cast<std::size_t>(levelCount), {});
  for (int n = 1; n <= levelCount; ++n) {
    // Level 38 has i = 37: page 1, column 2, row (37 % 25) / 5 = 2, the middle tile of the second
    // page.
    const int i = n - 1, page = i / kPerPage, col = i % kColumns, row = (i % kPerPage) / kColumns;
    // i - col is the index of the row's first level, so this counts the levels in the row, at most
    // 5. With 12 levels, level 12 has i = 11 and col = 1, and its row holds 12 - 10 = 2.
    const int inRow = std::min(kColumns, levelCount - (i - col));
    const float colShift = onePage ? static_cast<float>(kColumns - inRow) * 0.5f : 0;
    const float rowShift = onePage ? static_cast<float>(kRows - rowsUsed) * 0.5f : 0;
    // Column 2 and row 2 are the middle of a page, and tiles stand 198 apart. With 12 levels the
    // last row is shifted by 1.5 columns and 1 row, so level 11 lands at x = -99 and level 12 at x
    // = 99, both at y = -198.
    const Vec2 pos{static_cast<float>(page) * 1080 + (static_cast<float>(col) + colShift - 2) * (kTile + kGap),
                   (2 - static_cast<float>(row) - rowShift) * (kTile + kGap)};
    // The ring of the level being played: a gold plate a little larger than the tile, under it.
    UiNode ring = strip.child("CurrentRing" + std::to_string(n)).at({0.5f, 0.5f}, {kTile + 24, kTile + 24}, pos).inactive();
    // The ring stands out 12 on each side of the tile, within the gap of 26, and leaves the
    // pointer to the tile.
    ring.panel(palette::kGold, 52).raycastTarget = false;
    UiNode tile = strip.child("LevelButton" + std::to_string(n)).at({0.5f, 0.5f}, {kTile, kTile}, pos);
    auto& face = tile.panel(palette::kLocked, 40);
    auto& outline = tile->add<UIOutline>();
    outline.width = 7;
    outline.color = Color::rgb(255, 255, 255, 200);
    outline.setEnabled(false);
    // Made with an empty handler because the real one belongs to the LevelChoice, which is added
    // to the tile just below.
    auto& button = tile.button({});
    button.targetGraphic = &face;

    auto& choice = tile->add<LevelChoice>();
    auto& stars = tile->add<LevelsStarsScript>();
    button.onClick = call(choice, &LevelChoice::SelectLevel);
    // Level numbers start at 1 here and in levelInt, while the lists of the levels script are
    // indexed from 0 with i.
    choice.ID = n;
    choice.levelsScript = &levelsScript;
    choice.starsScript = &stars;
    stars.levelInt = n;
    stars.goldColor = palette::kGold;
    auto& number = tile.child("Number").fill({0, 40}, {0, 0}).label(std::to_string(n), 66, palette::kWhite, true);
    number.style.shadowOffset = {0, -4};
    number.style.shadowColor = Color::rgb(0, 0, 0, 60);
    choice.numberText = &number;
    // Each tile has its own player, so a shake moves that tile alone.
    auto& shake = tile.anim();
    shake.addClip(lockedShakeClip());
    choice.shakeAnim = &shake;
    choice.currentGO = &ring.object();
    UiNode lock = tile.child("Lock" + std::to_string(n)).at({0.5f, 0}, {62, 62}, {0, 40}).inactive();
    lock.picture(emoji::kLock);
    choice.lockGO = &lock.object();
    UiNode skipped = tile.child("Skipped" + std::to_string(n)).at({1, 1}, {56, 56}, {-26, -26}).inactive();
    skipped.panel(palette::kWhite, 28).raycastTarget = false;
    skipped.child("SkippedMark" + std::to_string(n)).fill().label(std::string(glyph::kChevronRight) + glyph::kChevronRight, 28,
                                                                    palette::kStop, true);
    choice.skippedGO = &skipped.object();
    // The stars stand at x = -44, 0 and 44 along the tile's lower edge, the middle one raised from
    // 32 to 40. They start hidden.
    for (int s = 0; s < 3; ++s) {
      UiNode star = tile.child("Star" + std::to_string(s + 1))
                        .at({0.5f, 0}, {48, 48}, {(static_cast<float>(s) - 1) * 44, 32 + (s == 1 ? 8.0f : 0.0f)})
                        .inactive();
      star.label(glyph::kStar, 44, Color::rgb(255, 255, 255, 110));
      auto& so = star->add<UIOutline>();
      so.width = 3;
      so.color = palette::kGoldEdge;
      so.setEnabled(false);
      stars.starsGO[static_cast<std::size_t>(s)] = &star.object();
    }
    // The same index in both lists belongs to the same level: entry 0 is level 1.
    levelsScript.levelsImg[static_cast<std::size_t>(i)] = &face;
    levelsScript.buttons[static_cast<std::size_t>(i)] = &button;
  }

  UiNode pagesRow = select.child("LevelsPages").at({0.5f, 0}, {1000, 140}, {0, 440});
  UiNode prev = pagesRow.child("LevelsPrevPage").at({0.5f, 0.5f}, {130, 130}, {-390, 0});
  raisedPlate(prev, palette::kNightCard, 65, call(pager, &LevelsPager::PrevPage));
  prev.child("LevelsPrevIcon").fill().label(glyph::kChevronLeft, 64, palette::kWhite, true);
  UiNode nextPage = pagesRow.child("LevelsNextPage").at({0.5f, 0.5f}, {130, 130}, {390, 0});
  raisedPlate(nextPage, palette::kNightCard, 65, call(pager, &LevelsPager::NextPage));
  nextPage.child("LevelsNextIcon").fill().label(glyph::kChevronRight, 64, palette::kWhite, true);
  pager.prevButton = prev->get<Button>();
  pager.nextButton = nextPage->get<Button>();
  for (int p = 0; p < pager.pageCount; ++p) {
    // Subtracting half of the last page index centres the row of dots: four pages put them at -84,
    // -28, 28 and 84.
    auto& dot = pagesRow.child("LevelsPageDot" + std::to_string(p + 1))
                    .at({0.5f, 0.5f}, {30, 30}, {(static_cast<float>(p) - (pager.pageCount - 1) * 0.5f) * 56, 26})
                    .panel(palette::kWhite, 15);
    dot.raycastTarget = false;
    pager.dots.emplace_back(&dot);
  }
  // The arrows and the dot are built and then hidden, not left out, so the pager's references to
  // them stay filled.
  if (onePage) {
    // Nothing to turn: no arrows and no dots, only the range.
    prev->setActive(false);
    nextPage->setActive(false);
    for (auto& dot : pager.dots) {
      if (UIImage* d = dot.get()) d->object().setActive(false);
    }
  }
  pager.pageText = &pagesRow.child("LevelsPageText").at({0.5f, 0.5f}, {400, 60}, {0, -26}).label("", 34, Color::rgb(200, 208, 235));

  // Centred 260 above the bottom edge, the button ends at 330, which leaves 40 below the pages row
  // that starts at 370.
  UiNode home2 = select.child("LevelsReturnButton").at({0.5f, 0}, {420, 140}, {0, 150 + 110}).inactive();
  buttons.homeGO2 = &home2.object();
  buttons.homeButtonAnim2 = &fading(home2);
  raisedPlate(home2, palette::kThemes[0], 70, call(buttons, &ButtonsScript::ReturnMainMenuFromLevels));
  home2.child("LevelsReturnLabel").fill().label("Back", 58, palette::kWhite, true);
}

}  // namespace outwit::content
