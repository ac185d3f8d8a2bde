#pragma once
// The nine cars of the garage (0 is the free one) and the tenth slot's car, which is not for
// sale. Each car is a body (one mesh, swapped on the car displays when another car is chosen)
// and a set of its own wheels and details (cabin, lights, roof sign, spoiler), shown only for
// the chosen car; its button shows its picture.
#include <array>
#include <memory>
#include <string>

#include "carrun/carrun_keys.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace outwit::content {

struct CarLook {
  const char* name;
  const char* picture;  // the button's picture (an emoji)
  Color body;
};

// Cars 0 to 9 (9 only has its button).
const std::array<CarLook, carrun::kCarSlots>& carLooks();

// The body of car n (0 to 8), a closed low-poly mesh about 1.1 wide and 2 long, its centre at
// the car's middle, front towards +z.
std::shared_ptr<const Mesh> carBodyMesh(int n);

// The body's paint of car n: one material per car, shared by both displays.
std::shared_ptr<Material> carPaint(int n);

// Builds car n's wheel set and details under `parent` as "Wheels<n>" (inactive).
GameObject& buildWheelSet(Engine& e, GameObject& parent, int n);

// Height from a car's middle to the bottom of its wheels.
inline constexpr float kCarHalfHeight = 0.3f;

}  // namespace outwit::content
