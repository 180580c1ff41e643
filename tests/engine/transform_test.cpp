// Transform's cached world values after a move in x and y (how physics writes a body back).
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

}  // namespace

// The object moved sits at z 3, turned 90 degrees and scaled 2, with a child one unit along its x.
// Whether its world values were cached when it moves, or whether it hangs under a turned and scaled
// parent, it ends where it was put, keeps its z, turn and scale, and carries its child along.
TEST(Transform, SetPositionXYKeepsZTurnAndScaleAndCarriesTheChildren) {
    struct Case {
        const char* what;
        bool underParent;
        bool cached;
    };
    for (Case c : {Case{"a root, cached", false, true}, Case{"a root, changed since read", false, false},
                   Case{"a child, cached", true, true}, Case{"a child, changed since read", true, false}}) {
        SCOPED_TRACE(c.what);
        HeadlessRunner runner;
        SceneObject* parent = nullptr;
        if (c.underParent) {
            parent = CreateObject("parent");
            parent->transform().SetLocalPosition({-4, 1, 0});
            parent->transform().SetLocalRotationZ(30);
            parent->transform().SetLocalScale({1.5f, 1.5f, 1});
        }
        Transform& t = CreateObject("moved", parent)->transform();
        t.SetPosition({2, 2, 3});
        t.SetRotationZ(90);
        const Vec3 scale = t.lossyScale();
        t.SetLocalScale({2 * t.localScale().x, 2 * t.localScale().y, 1});
        Transform& child = CreateObject("child", &t.gameObject())->transform();
        child.SetLocalPosition({1, 0, 0});
        if (c.cached) (void)child.position();  // the child's read caches its parents too
        const std::uint32_t version = t.Version(), childVersion = child.Version();

        t.SetPositionXY({5, 7});

        ExpectNear(t.position(), {5, 7, 3});
        EXPECT_NEAR(t.rotationZ(), 90, 1e-4);
        EXPECT_NEAR(t.lossyScale().x, 2 * scale.x, 1e-4);
        ExpectNear(child.position(), {5, 7 + 2 * scale.x, 3});
        ExpectNear(t.TransformPoint({0, 1, 0}), {5 - 2 * scale.x, 7, 3});
        EXPECT_GT(t.Version(), version);
        EXPECT_GT(child.Version(), childVersion);
        t.SetLocalScale(t.localScale());  // world values worked out again from the local ones agree
        ExpectNear(t.position(), {5, 7, 3});
        ExpectNear(child.position(), {5, 7 + 2 * scale.x, 3});
    }
}
