#pragma once
// The colour theme of a scene's interface: on first activation every themed picture takes the
// colour of the theme stored in "Color", and the themed texts turn black on the light theme 1 and
// white on every other. A stored index the table does not have shows theme 0 (the key is left as
// it is). A mode that keeps its own theme counter reads that key instead (the car run follows
// "LevelColors"), and may theme world surfaces too (their shared materials take the colour).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/ui/widgets.h"
#include "shared/store_keys.h"

namespace outwit {

class SpawnColors : public Component {
 public:
  std::vector<Ref<UIImage>> colorImgs;
  std::vector<Color> colors;  // indexed by "Color"
  std::vector<Ref<UIText>> text;
  Color blackColor{0, 0, 0, 1};
  Color whiteColor{1, 1, 1, 1};
  std::string colorKey{keys::kColor};  // the store key the theme follows
  std::vector<std::shared_ptr<Material>> colorMaterials;  // world surfaces in the theme colour

  // The theme a stored "Color" value shows.
  int themeFor(int stored) const;

  void onFirstActive() override;
};

}  // namespace outwit
