/*
 * Turns a hero through several headings and checks how a skin parented to it, and a device
 * parented to the skin, end up in world space. Each pass sets the hero's rotation, runs the update
 * on the skin and then the late update on the device. That order matters, since the device
 * inherits whatever lean the skin has just been given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "client/match/view/hero/animation/rotate_model.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

glm::quat Heading(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// Whatever the hero faces, its model leans the same way, top towards the camera in the south, and keeps the
// hero's heading; a held device stays level.
TEST(RotateModelTest, LeansTowardsTheCameraWhateverTheHeadingAndKeepsHeldDevicesLevel) {
    Engine::Scene scene;
    Engine::Object& hero = scene.Create("Hero");
    Engine::Object& model = scene.Create("Skin", &hero);
    Engine::Object& device = scene.Create("Device", &model);
    RotateModel tilt;
    tilt.Start(10.0f);
    for (float heading : {0.0f, 90.0f, 200.0f, -45.0f}) {
        hero.SetRotation(Heading(heading));
        tilt.OnUpdate(model);
        const glm::vec3 up = model.Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(up.x, 0.0f, 1e-4f) << heading;
        // A lean of 10 degrees moves the top by sin 10, about 0.17, along negative z at each
        // heading. A lean made in the hero's own frame would show up in x at a heading of 90.
        EXPECT_NEAR(up.z, -std::sin(glm::radians(10.0f)), 1e-4f) << "towards the camera, " << heading;
        glm::vec3 forward = model.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        // The lean can lift or lower the forward axis, so it is flattened before its heading is
        // compared; 0.9999 allows about 0.8 degrees.
        forward.y = 0.0f;
        const glm::vec3 facing = hero.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_GT(glm::dot(glm::normalize(forward), facing), 0.9999f) << "the hero's heading, " << heading;

        // Held straight ahead in the hand, it leans with the model until the late step levels it.
        device.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        tilt.StartFixedDevice = true;
        tilt.OnLateUpdate(&device);
        const glm::vec3 deviceUp = device.Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(deviceUp.y, 1.0f, 1e-4f) << "level, " << heading;
        const glm::vec3 aim = device.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(aim.y, 0.0f, 1e-4f) << heading;
        EXPECT_GT(glm::dot(aim, facing), 0.9999f) << "pointing where the hero faces, " << heading;
    }
}

TEST(RotateModelTest, AnAngleOfZeroLeavesTheModelAndItsDeviceAlone) {
    Engine::Scene scene;
    Engine::Object& hero = scene.Create("Hero");
    Engine::Object& model = scene.Create("Skin", &hero);
    const glm::quat own = glm::angleAxis(0.3f, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f)));
    model.SetLocalRotation(own);
    hero.SetRotation(Heading(70.0f));
    RotateModel tilt;
    tilt.Start(0.0f);
    // The late step is switched on, so the angle of zero alone has to hold it back.
    tilt.StartFixedDevice = true;
    tilt.OnUpdate(model);
    tilt.OnLateUpdate(&model);
    EXPECT_NEAR(glm::dot(model.LocalRotation(), own), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Game
