#pragma once
// The arcade's look: the two worlds' gem shapes, skies and colours, and the clips of its screens.
#include <memory>
#include <string>

#include "platform/anim/clip.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"
#include "platform/render/render_facility.h"

namespace outwit::arcade {

// The tilt every gem is drawn at (degrees): its table shows a little and its facets catch the light.
inline constexpr Vec3 kGemTilt{-14.0f, 12.0f, 0.0f};

// World 1's gems are cut stones (the toolkit's gem), world 2's long space crystals.
std::shared_ptr<const Mesh> gemShape(int world);
std::shared_ptr<const Mesh> gemShapePiece(int world, int piece);

// The skies: world 1 a bright sea sky with clouds, world 2 deep space.
std::shared_ptr<Sky> seaSky();
std::shared_ptr<Sky> spaceSky();

// The clips of the screens: the praise pops "FeedbackAnim001" and "FeedbackAnim002", the title
// clips "WorldTextAnim001" .. "WorldTextAnim020" (one a world level, worlds 1 and 2), a marker's
// "MarkerPop", the boss banner's "BossIntro", the level-clear banner's "LevelClear", the arrows'
// "ArrowPress", and the start gem's "StartGemSpin".
std::shared_ptr<const AnimationClip> screenClip(const std::string& name);

}  // namespace outwit::arcade
