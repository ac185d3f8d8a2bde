#pragma once
// Pages of the level-select grid: the buttons of every page sit side by side on one strip, one
// screen width apart, and the strip slides to show a page. Every button stays active, so the
// whole grid is created (and counts its stars) on the screen's first activation.
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/widgets.h"

namespace outwit {

class LevelsPager : public Component {
 public:
  static constexpr float kSlideSeconds = 0.3f;

  Ref<GameObject> strip;  // parent of every level button; page p sits at x = p * pageWidth
  float pageWidth = 1080;
  int pageCount = 1;
  int levelsPerPage = 25;
  int levelCount = 100;  // the last page names its last level
  Ref<Button> prevButton, nextButton;
  std::vector<Ref<UIImage>> dots;  // one per page
  Color dotOn{1, 1, 1, 1}, dotOff{1, 1, 1, 0.35f};
  Ref<UIText> pageText;  // "1-25"

  int page() const { return page_; }
  // Shows page p (clamped), sliding there unless `atOnce`.
  void ShowPage(int p, bool atOnce = false);
  void NextPage() { ShowPage(page_ + 1); }
  void PrevPage() { ShowPage(page_ - 1); }

  // Opens on the page of the stored level.
  void onEnable() override;

 private:
  void refresh();
  int page_ = 0;
};

}  // namespace outwit
