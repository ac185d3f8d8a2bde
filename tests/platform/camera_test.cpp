// Camera: projections, exact inverse conversions, rays, and which camera is the main one.
#include <cmath>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

using namespace outwit;

namespace {

void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  Camera& makeCamera(Vec3 pos, Vec3 euler, Camera::Projection proj, const char* tag = nullptr) {
    GameObject& o = engine.createObject("Cam");
    o.setPosition(pos);
    o.setEuler(euler);
    if (tag) o.setTag(tag);
    auto& c = o.add<Camera>();
    c.projection = proj;
    return c;
  }
  Engine engine;
};

struct Pose {
  Vec3 pos, euler;
};

// World -> screen -> world and screen -> world -> screen give back what went in, for several
// camera poses, both projections and points all over the view.
TEST_F(CameraTest, ConversionsRoundTrip) {
  const Pose poses[] = {{{0, 0, -10}, {0, 0, 0}},
                        {{0, 4, -9}, {20, 0, 0}},
                        {{3, -2, 5}, {-10, 135, 0}},
                        {{0, 1, -5}, {0, 0, 30}}};
  const Vec3 offsets[] = {{0, 0, 5}, {1.5f, -2, 3}, {-4, 3, 12}, {0.01f, 0.02f, 0.5f}, {7, 7, 40}, {-2, -6, 8}};
  for (auto proj : {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
    for (const Pose& pose : poses) {
      Camera& cam = makeCamera(pose.pos, pose.euler, proj);
      cam.orthographicSize = 6;
      cam.fieldOfView = 55;
      for (const Vec3& off : offsets) {
        // A point in front of the camera: the offset is in the camera's own axes.
        Vec3 world = cam.viewToWorld(off);
        Vec3 screen = cam.worldToScreen(world);
        EXPECT_NEAR(screen.z, off.z, 1e-3f);
        std::string what = "projection " + std::to_string(static_cast<int>(proj)) + " at (" + std::to_string(off.x) +
                           "," + std::to_string(off.y) + "," + std::to_string(off.z) + ")";
        expectNear(cam.screenToWorld(screen), world, 2e-3f, what + " world");
        expectNear(cam.worldToScreen(cam.screenToWorld(screen)), screen, 5e-3f, what + " screen");
      }
      // Screen points (corners, centre, outside) at several depths.
      for (Vec3 s : {Vec3{0, 0, 1}, Vec3{1080, 1920, 3}, Vec3{540, 960, 10}, Vec3{-200, 2500, 25}, Vec3{333, 777, 0.4f}}) {
        expectNear(cam.worldToScreen(cam.screenToWorld(s)), s, 5e-3f, "screen point");
      }
      cam.object().setActive(false);
    }
  }
}

// Where known points land: the screen's centre, top edge and right edge.
TEST_F(CameraTest, ProjectionsPlaceKnownPoints) {
  Camera& persp = makeCamera({0, 0, -10}, {0, 0, 0}, Camera::Projection::Perspective);
  expectNear(persp.worldToScreen({0, 0, 0}), {540, 960, 10}, 1e-3f, "origin at the centre");
  float halfH = 10 * std::tan(30.0f * kDegToRad);  // default 60 degree field of view
  expectNear(persp.worldToScreen({0, halfH, 0}), {540, 1920, 10}, 1e-2f, "top edge");
  expectNear(persp.worldToScreen({halfH * 1080.0f / 1920.0f, 0, 0}), {1080, 960, 10}, 1e-2f, "right edge");
  // Left-handed: +x is to the right, +y up; a point further away draws closer to the centre.
  EXPECT_GT(persp.worldToScreen({1, 0, 0}).x, 540);
  EXPECT_LT(std::abs(persp.worldToScreen({1, 1, 10}).x - 540), std::abs(persp.worldToScreen({1, 1, 0}).x - 540));

  Camera& ortho = makeCamera({2, 1, -10}, {0, 0, 0}, Camera::Projection::Orthographic);
  ortho.orthographicSize = 5;
  expectNear(ortho.worldToScreen({2, 6, 0}), {540, 1920, 10}, 1e-3f, "size is half the height");
  expectNear(ortho.worldToScreen({2, 6, 30}), {540, 1920, 40}, 1e-3f, "depth does not shrink");
  EXPECT_NEAR(ortho.pixelsPerUnit(1), 960.0f / 5.0f, 1e-3f);

  // A camera drawing into the right half of the screen centres its view there.
  Camera& half = makeCamera({0, 0, -10}, {0, 0, 0}, Camera::Projection::Perspective);
  half.viewport = {0.5f, 0, 0.5f, 1};
  expectNear(half.worldToScreen({0, 0, 0}), {810, 960, 10}, 1e-3f, "viewport centre");
}

// A ray through a screen point: every point on it projects back onto that screen point, and
// through the centre it meets an object standing at the origin.
TEST_F(CameraTest, RaysThroughScreenPoints) {
  for (auto proj : {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
    Camera& cam = makeCamera({0, 3, -10}, {15, 0, 0}, proj);
    for (Vec2 s : {Vec2{540, 960}, Vec2{10, 20}, Vec2{1000, 1800}}) {
      Ray r = cam.screenPointToRay(s);
      EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
      for (float d : {0.0f, 1.0f, 7.5f, 60.0f}) {
        Vec3 p = cam.worldToScreen(r.at(d));
        EXPECT_NEAR(p.x, s.x, 2e-2f);
        EXPECT_NEAR(p.y, s.y, 2e-2f);
      }
      EXPECT_NEAR(cam.worldToScreen(r.origin).z, cam.nearClip, 1e-4f) << "starts on the near plane";
    }
    cam.object().setActive(false);
  }

  // Straight at the origin from z = -10: the centre ray crosses the plane z = 0 at the origin.
  Camera& cam = makeCamera({0, 0, -10}, {0, 0, 0}, Camera::Projection::Perspective);
  Ray r = cam.screenPointToRay({540, 960});
  float t = (0 - r.origin.z) / r.direction.z;
  expectNear(r.at(t), {0, 0, 0}, 1e-4f, "centre ray hits the origin");
  // Off centre, it hits a unit box at the origin only when the point is over the box.
  auto hitsUnitBox = [&](Vec2 s) {
    Ray ray = cam.screenPointToRay(s);
    float tt = (-0.5f - ray.origin.z) / ray.direction.z;  // the box's front face
    Vec3 p = ray.at(tt);
    return std::abs(p.x) <= 0.5f && std::abs(p.y) <= 0.5f;
  };
  Vec3 corner = cam.worldToScreen({0.45f, 0.45f, -0.5f});
  EXPECT_TRUE(hitsUnitBox({corner.x, corner.y}));
  Vec3 outside = cam.worldToScreen({0.6f, 0, -0.5f});
  EXPECT_FALSE(hitsUnitBox({outside.x, outside.y}));
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirst) {
  EXPECT_EQ(Camera::main(engine), nullptr);
  Camera& first = makeCamera({0, 0, -10}, {0, 0, 0}, Camera::Projection::Perspective);
  EXPECT_EQ(Camera::main(engine), &first);
  Camera& tagged = makeCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Perspective, "MainCamera");
  EXPECT_EQ(Camera::main(engine), &tagged);
  tagged.setEnabled(false);
  EXPECT_EQ(Camera::main(engine), &first) << "a disabled tagged camera is skipped";
  tagged.setEnabled(true);
  tagged.object().setActive(false);
  EXPECT_EQ(Camera::main(engine), &first);
}

TEST_F(CameraTest, BackgroundIsTheColorChannel) {
  Camera& cam = makeCamera({0, 0, -10}, {0, 0, 0}, Camera::Projection::Perspective);
  Color c = Color::rgb(10, 20, 30);
  EXPECT_TRUE(cam.setColorChannel("color", c));
  EXPECT_EQ(cam.background, c);
  EXPECT_EQ(cam.colorChannel("color"), c);
  EXPECT_FALSE(cam.colorChannel("alpha").has_value());
  EXPECT_FALSE(cam.setFloatChannel("alpha", 0.5f));
}

// The physics ray cast along a camera ray finds what stands where the screen point shows it.
TEST_F(CameraTest, CentreRayHitsTheObjectAtTheOriginInPhysics) {
  for (auto proj : {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
    Engine e;
    GameObject& co = e.createObject("Cam");
    co.setPosition({0, 2, -10});
    co.setEuler({11.31f, 0, 0});  // looking at the origin
    auto& cam = co.add<Camera>();
    cam.projection = proj;
    GameObject& target = e.createObject("Target");
    target.add<SphereCollider>(0.5f);
    GameObject& other = e.createObject("Other");
    other.setPosition({3, 0, 0});
    other.add<SphereCollider>(0.5f);
    Physics& ph = e.facility<Physics>();
    Ray r = cam.screenPointToRay({540, 960});
    auto hit = ph.raycast(r.origin, r.direction);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &target);
    Vec3 s = cam.worldToScreen(other.position());
    Ray r2 = cam.screenPointToRay({s.x, s.y});
    auto hit2 = ph.raycast(r2.origin, r2.direction);
    ASSERT_TRUE(hit2.has_value());
    EXPECT_EQ(hit2->object, &other);
    auto miss = ph.raycast(cam.screenPointToRay({540, 1800}).origin, cam.screenPointToRay({540, 1800}).direction);
    EXPECT_FALSE(miss.has_value());
  }
}

}  // namespace
