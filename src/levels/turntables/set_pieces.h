#pragma once
// Pieces the turned and tipped sets are built from: solid shapes a swipe turns in 3D, so that
// what stands behind something is really hidden until the set comes round.
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "shared/builder.h"

namespace outwit::content::turntables {

// A gable roof: a prism `w` wide and `h` high, its ridge running `d` deep along z, its floor
// centred on the object.
std::shared_ptr<const Mesh> prismMesh(float w, float h, float d);

// A tin can open at the top: the side and the bottom of a cylinder of `radius`, `height` tall,
// its bottom centred on the object; drawn from both sides, so its inside shows.
std::shared_ptr<const Mesh> openCanMesh(float radius, float height, int segments = 24);

// The object draws `mesh` in `m`.
Obj& drawMesh(Obj& o, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m);

// A flat face of a turned set (a rectangle or a picture lying on the object's rotation), shaded
// every frame by the scene's light as it turns, the way a mesh's faces are. Faces drawn as
// single rectangles keep their pictures (doors, windows, a face on a cube) in front of them from
// every side: a rectangle is sorted by its middle, a mesh by each of its triangles.
class ShadedFace : public Component {
 public:
  Color base{1, 1, 1, 1};
  void onFrame() override;
  // Sets the colour for the face's current direction at once.
  void shadeNow();
};

// A box of rectangle faces: `size` centred on the object's local (0, 0, 0); without `top`, no lid.
// The faces are children named Front, Back, Left, Right, Top, Bottom.
Obj faceBox(Obj& parent, const std::string& name, Vec3 at, Vec3 size, Color c, bool top = true, bool bottom = false);

// A rectangle on face `side` of a face box (0 front, 1 right, 2 back, 3 left), `along` from the
// middle of that face, at height `y` (box coordinates), a hair outside it, shaded as it turns.
Obj onFace(Obj& box, const std::string& name, Vec3 size, int side, float along, float y, float w, float h, Color c);

// A material shaded by the scene's light (a face turned from the light is darker): the sets read
// as solid as they turn.
inline std::shared_ptr<Material> lit(Color c) { return material(c, false); }

}  // namespace outwit::content::turntables
