// The host's overlays: the F1 panel (every desktop control on a rounded dark panel over the
// dimmed screen) and the quit question Escape brings up.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/controls.h"
#include "platform/desktop/event_input.h"
#include "platform/desktop/host.h"
#include "platform/render/painter.h"

namespace outwit {

// Measures every row before drawing, because the panel's height and centred position depend on the
// sum of the row heights. Drawing then walks down from the top edge, with y pointing up, lowering
// `top` after each piece.
void paintControlsPanel(Painter& p) {
  constexpr float kPanelX = 36, kPanelW = kScreenWidth - 2 * kPanelX;
  constexpr float kPad = 44;
  constexpr float kKeysX = kPanelX + kPad, kKeysW = 370;
  // The action column takes what the keys column leaves: it starts at 36 + 44 + 370 + 24 = 474 and
  // ends kPad short of the panel's right edge.
  constexpr float kActionX = kKeysX + kKeysW + 24, kActionW = kPanelX + kPanelW - kPad - kActionX;
  constexpr float kRowGap = 22, kTitleH = 90, kFooterH = 60;

  TextStyle title;
  title.size = 64;
  title.bold = true;
  title.halign = HAlign::Center;
  title.valign = VAlign::Top;

  TextStyle keys;
  keys.size = 34;
  keys.bold = true;
  keys.color = Color::rgb(255, 214, 102);
  keys.halign = HAlign::Left;
  keys.valign = VAlign::Top;
  keys.wrap = true;

  // Copied from `keys` so both columns share text size, top alignment and wrapping.
  TextStyle action = keys;
  action.bold = false;
  action.color = Color::rgb(236, 240, 245);

  TextStyle footer = title;
  footer.size = 32;
  footer.bold = false;
  footer.color = Color::rgb(150, 160, 175);

  // Row heights first: long texts wrap onto a second line.
  auto help = desktop::controlsHelp();
  std::vector<float> rows;
  float rowsH = 0;
  for (const auto& c : help) {
    // The taller column sets the row height. Styles and widths must match the textBox calls below,
    // or wrapped text may not fit its row.
    float h = std::max(p.measureText(c.keys, keys, kKeysW).y, p.measureText(c.action, action, kActionW).y);
    rows.push_back(h);
    rowsH += h + kRowGap;
  }
  float panelH = kPad + kTitleH + rowsH + kFooterH + kPad;
  float panelY = (kScreenHeight - panelH) * 0.5f;

  p.fillRect({0, 0, kScreenWidth, kScreenHeight}, {0, 0, 0, 0.45f});
  Rect panel{kPanelX, panelY, kPanelW, panelH};
  p.roundedRect(panel, 40, {0.07f, 0.08f, 0.11f, 0.96f});
  p.roundedFrame(panel, 40, 3, {1, 1, 1, 0.18f});

  float top = panelY + panelH - kPad;
  p.text("Controls", {kScreenWidth * 0.5f, top}, title);
  top -= kTitleH;
  for (std::size_t i = 0; i < help.size(); ++i) {
    float h = rows[i];
    p.textBox(help[i].keys, {kKeysX, top - h, kKeysW, h}, keys);
    p.textBox(help[i].action, {kActionX, top - h, kActionW, h}, action);
    top -= h + kRowGap;
    if (i + 1 < help.size()) {
      // `top` is already the next row's top, so half a gap above it is the middle between the two
      // rows.
      p.line({kKeysX, top + kRowGap * 0.5f}, {kPanelX + kPanelW - kPad, top + kRowGap * 0.5f}, 2, {1, 1, 1, 0.08f});
    }
  }
  // `top` is now kPad + kFooterH = 104 above the panel's bottom edge, which leaves the footer its
  // reserved strip.
  p.text("F1 closes this panel", {kScreenWidth * 0.5f, top - 10}, footer);
}

// Draws the same box that overlayPress() tests clicks against, so what the player sees as outside
// is what keeps playing.
void paintQuitQuestion(Painter& p) {
  const auto& q = desktop::kQuitQuestionBox;
  const Rect box{q.x, q.y, q.w, q.h};
  constexpr float kPad = 48;

  TextStyle title;
  title.size = 72;
  title.bold = true;
  title.halign = HAlign::Center;
  title.valign = VAlign::Top;

  TextStyle answer = title;
  answer.size = 40;
  answer.bold = false;
  answer.color = Color::rgb(236, 240, 245);

  TextStyle keys = answer;
  keys.bold = true;
  keys.color = Color::rgb(255, 214, 102);

  // Copied while `answer` is still centred, so the later switch to left alignment does not affect
  // the footer.
  TextStyle footer = answer;
  footer.size = 32;
  footer.color = Color::rgb(150, 160, 175);

  p.fillRect({0, 0, kScreenWidth, kScreenHeight}, {0, 0, 0, 0.55f});
  p.roundedRect(box, 40, {0.07f, 0.08f, 0.11f, 0.97f});
  p.roundedFrame(box, 40, 3, {1, 1, 1, 0.18f});

  const float cx = box.x + box.w * 0.5f;
  float top = box.y + box.h - kPad;
  p.text("Quit Outwit?", {cx, top}, title);
  top -= 130;
  // Each answer in two columns meeting at the middle: its keys in the accent colour, then what
  // they do.
  keys.halign = HAlign::Right;
  answer.halign = HAlign::Left;
  // These keys repeat the ones answerQuit() accepts, so change both together. With cx = 540 the
  // columns meet at 526 and 554, and the rows start at 1012 and 948.
  for (const auto& [k, what] : {std::pair{"Enter or Y", "quit"}, std::pair{"Escape or N", "keep playing"}}) {
    p.text(k, {cx - 14, top}, keys);
    p.text(what, {cx + 14, top}, answer);
    top -= 64;
  }
  p.text("A click outside keeps playing", {cx, box.y + kPad + 36}, footer);
}

}  // namespace outwit
