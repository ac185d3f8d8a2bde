#pragma once
// Presentation components: rub-to-dissolve, a noise shake, a turning sky, the sky and floor
// choosers, and two components without behaviour that templates may carry. None of them
// touches the level's success state.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/class_state.h"
#include "platform/core/object.h"

namespace outwit {

class Material;
class SpriteRenderer;
struct Sky;

// Rubbing the object (a drag over its collider) lowers the dissolve cutoff of its material by
// 0.25 per second, from 1 at the first activation; there is no lower bound. The cutoff is shared
// by every instance: all objects being rubbed lower the same value.
class rotObj : public Component {  // NOLINT(readability-identifier-naming): the templates' name
 public:
  static constexpr float kRate = 0.25f;
  static inline ClassFlag<float> value{1.0f};  // the current cutoff

  std::shared_ptr<Material> material;  // its float "cutoff" is the dissolve
  bool showDissolve = false;           // code: the finger is rubbing the object

  void onFirstActive() override;
  void onPointerDrag(const PointerEvent& e) override;
  void onFrame() override;
  // The pointer left the object (moved off it or lifted): the rubbing stops.
  void onPointerExit();

 private:
  bool pointerOverMe() const;
};

// Shakes a transform with 2D Perlin noise: position, rotation (degrees) and scale axes, each
// by its switch. Axes whose switch is off are set to 0 (position, rotation) or 1 (scale); the y
// and z components share one noise value.
class AnimeDashShake : public Component {
 public:
  Ref<GameObject> Target;  // own object when left empty
  float Speed = 1;
  float Magnitude = 1;
  bool pX = true, pY = true, pZ = false;
  bool rX = true, rY = true, rZ = false;
  bool sX = false, sY = false, sZ = false;
  float randomStart = 0;  // code: noise offset drawn on enable, in [-1000, 1000]

  void onEnable() override;
  void onFrame() override;
};

// Turns the scene's sky 1.2 degrees per second of game time.
class RotateSky : public Component {
 public:
  static constexpr float kDegreesPerSecond = 1.2f;
  void onFrame() override;
};

// On first activation the scene's sky becomes skyTwo (skyOne and skyThree are not used).
class SkyBoxScript : public Component {
 public:
  std::shared_ptr<Sky> skyOne, skyTwo, skyThree;
  void onFirstActive() override;
};

// On first activation the floor shows floorSprites["Floor"] (sprite 0 when the stored value is
// outside the table; the key is never written).
class FloorScript : public Component {
 public:
  Ref<SpriteRenderer> floorRend;
  std::vector<std::string> floorSprites;  // emoji pictures
  void onFirstActive() override;
};

// No behaviour; templates may carry them.
class DissolveFadeObject : public Component {};
class WindProgressBar : public Component {};

}  // namespace outwit
