// ParallaxLayer: a background piece drifts by its share of the main camera's travel.
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/render/camera.h"
#include "engine/render/parallax_layer.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

TEST(ParallaxLayer, FollowsItsShareOfTheCamerasTravelFromWhereItStarted) {
    HeadlessRunner runner;
    SceneObject* cameraObject = CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({10, 2, -10});
    cameraObject->AddComponent<Camera>();
    struct Case {
        float follow, followY;
        Vec3 expected;  // after the camera moved by (8, -4) from where the layer started
    };
    const Case cases[] = {{0, 0, {3, 1, 0}}, {0.5f, 0.25f, {7, 0, 0}}, {1, 1, {11, -3, 0}}};
    std::vector<ParallaxLayer*> layers;
    for (const Case& c : cases) {
        SceneObject* o = CreateObject("hills");
        o->transform().SetPosition({3, 1, 0});
        auto* layer = o->AddComponent<ParallaxLayer>();
        layer->follow = c.follow;
        layer->followY = c.followY;
        layers.push_back(layer);
    }
    runner.Step(1);  // the layers start where the camera is now
    cameraObject->transform().SetPosition({18, -2, -10});
    runner.Step(1);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 p = layers[i]->transform().position();
        EXPECT_FLOAT_EQ(p.x, cases[i].expected.x);
        EXPECT_FLOAT_EQ(p.y, cases[i].expected.y);
    }
}
