#include "botmatch/quiz_pictures.h"

#include <string>

#include "platform/ui/widgets.h"

namespace outwit::botmatch {

// The pictures of the 30 quiz items, indexed like the item table; the three kitchen machines no
// emoji shows are drawn (drawnItem).
const std::array<const char*, 30> kItemPictures = {
    "\xF0\x9F\x8D\x8E",          // apple
    "\xF0\x9F\x8D\x8C",          // banana
    "\xF0\x9F\x8D\x9F",          // fries
    "\xF0\x9F\x8D\x94",          // hamburger
    "\xF0\x9F\xA5\xAD",          // mango
    "",                          // refrigerator (drawn)
    "",                          // microwave (drawn)
    "",                          // blender (drawn)
    "\xE2\x8F\xB0",              // alarm clock
    "\xF0\x9F\x94\x92",          // lock
    "\xF0\x9F\x8C\x88",          // rainbow
    "\xF0\x9F\x8C\xB9",          // rose
    "\xF0\x9F\x8C\xB5",          // cactus
    "\xF0\x9F\xA5\xA4",          // cup with straw
    "\xE2\x99\xBB\xEF\xB8\x8F",  // recycling
    "\xF0\x9F\x8E\x88",          // balloon
    "\xF0\x9F\xA5\x95",          // carrot
    "\xF0\x9F\xA7\xB2",          // magnet
    "\xE2\x9D\xA4\xEF\xB8\x8F",  // red heart
    "\xF0\x9F\x93\x9A",          // books
    "\xF0\x9F\xA6\x81",          // lion
    "\xF0\x9F\x8D\xA3",          // sushi
    "\xF0\x9F\x90\xA0",          // tropical fish
    "\xF0\x9F\x97\xBA\xEF\xB8\x8F",  // world map
    "\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8",  // flag: United States
    "\xF0\x9F\x8D\x87",          // grapes
    "\xE2\x98\x80\xEF\xB8\x8F",  // sun
    "\xF0\x9F\x8D\x83",          // leaf in the wind
    "\xF0\x9F\x8D\xAA",          // cookie
    "\xF0\x9F\x94\xA5",          // fire
};

// The refrigerator, the microwave and the blender, drawn from plates.
GameObject& drawnItem(ui::UiNode card, int item, float size) {
  ui::UiNode root = card.child("DrawnItem" + std::to_string(item)).at({0.5f, 0.5f}, {360, 360}, {0, 30}).inactive();
  root->setLocalScale({size / 360, size / 360, 1});
  const Color white = Color::rgb(236, 240, 246), steel = Color::rgb(150, 160, 176), dark = Color::rgb(50, 56, 70);
  auto plate = [&](const char* n, Vec2 size, Vec2 pos, Color c, float r) {
    ui::UiNode p = root.child(n).at({0.5f, 0.5f}, size, pos);
    UIImage& img = p.panel(c, r);
    img.raycastTarget = false;
    img.borderWidth = 6;
    img.borderColor = dark;
  };
  if (item == 5) {  // refrigerator: a tall box, freezer above, two handles
    plate("Body", {210, 340}, {0, 0}, white, 26);
    plate("Split", {210, 8}, {0, 60}, dark, 0);
    plate("Handle1", {14, 60}, {-72, 100}, steel, 7);
    plate("Handle2", {14, 100}, {-72, -20}, steel, 7);
  } else if (item == 6) {  // microwave: a wide box, a dark window and a dial column
    plate("Body", {340, 210}, {0, 0}, white, 22);
    plate("Window", {210, 150}, {-50, 0}, dark, 14);
    plate("Dial", {56, 56}, {120, 40}, steel, 28);
    plate("Button", {56, 26}, {120, -40}, steel, 10);
  } else {  // blender: a jar on a base, a lid on top
    plate("Jar", {170, 220}, {0, 40}, Color::rgb(190, 226, 240), 20);
    plate("Lid", {190, 34}, {0, 164}, dark, 12);
    plate("Base", {220, 90}, {0, -120}, Color::rgb(214, 52, 60), 20);
    plate("Knob", {44, 44}, {0, -120}, white, 22);
  }
  return root.object();
}


}  // namespace outwit::botmatch
