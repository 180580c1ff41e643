// The UI draw list: stencil states under a mask, materials that override the comparison, canvas order,
// and text runs.
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "ui_scene.h"

using namespace engine;
using namespace ui_test;

namespace {

// Draws only outside the mask it sits under, as the transition overlay does: a copy of the prepared
// material with the comparison set to greater.
class OutsideMaskImage : public Image {
public:
    int requests = 0;

protected:
    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& base) override {
        ++requests;
        auto copy = base->Copy();
        copy->SetInt(kStencilComp, int(StencilCompare::Greater));
        return copy;
    }
};

StencilState Stencil(StencilCompare compare, int reference, bool write, bool colorWrite = true) {
    return {compare, std::uint8_t(reference), write, colorWrite};
}

const DrawList& Frame(HeadlessRunner& runner) {
    runner.Step();
    return runner.runtime().GetSystem<UiSystem>().drawList();
}

std::vector<StencilState> QuadStencils(const DrawList& list) {
    std::vector<StencilState> out;
    for (const DrawItem& item : list.items)
        out.push_back(item.kind == DrawItem::Kind::Quad ? list.quads[item.index].stencil : list.texts[item.index].stencil);
    return out;
}

}  // namespace

// The mask writes 1 over its shape, what it holds tests equal 1 (or greater, outside, when its
// material says so), the shape is wiped back to 0 afterwards, and a sibling after it is untested.
TEST(UiDrawList, ImagesUnderAMaskCarryTheStencilState) {
    for (bool showMaskGraphic : {true, false}) {
        SCOPED_TRACE(showMaskGraphic ? "mask shown" : "mask hidden");
        HeadlessRunner runner;
        Canvas* canvas = MakeCanvas();
        Image* circle = MakeImage("circle", canvas->gameObject(), {170, 380, 200, 200});
        circle->gameObject().AddComponent<Mask>()->showMaskGraphic = showMaskGraphic;
        MakeImage("inside", circle->gameObject(), {0, 0, 50, 50});
        auto* overlay = MakeElement("overlay", circle->gameObject(), {0, 0, 1, 1})->AddComponent<OutsideMaskImage>();
        MakeElement("label", circle->gameObject(), {0, 0, 100, 30})->AddComponent<Text>()->text = "masked";
        MakeImage("after", canvas->gameObject(), {0, 0, 10, 10});

        const DrawList& list = Frame(runner);
        const StencilState equal1 = Stencil(StencilCompare::Equal, 1, false);
        EXPECT_EQ(QuadStencils(list),
                  (std::vector<StencilState>{Stencil(StencilCompare::Always, 1, true, showMaskGraphic), equal1,
                                             Stencil(StencilCompare::Greater, 1, false), equal1,
                                             Stencil(StencilCompare::Always, 0, true, false), StencilState{}}));
        // The wipe redraws the mask's own shape.
        EXPECT_EQ(list.quads[0].corners[0], list.quads[3].corners[0]);
        EXPECT_EQ(list.quads[0].corners[2], list.quads[3].corners[2]);
        EXPECT_EQ(overlay->requests, 1);
    }
}

// The modified material is asked for again only when what it is made from changed.
TEST(UiDrawList, TheMaterialHookRunsOnlyWhenItsInputsChange) {
    HeadlessRunner runner;
    Canvas* canvas = MakeCanvas();
    Image* circle = MakeImage("circle", canvas->gameObject(), {0, 0, 100, 100});
    auto* overlay = MakeElement("overlay", circle->gameObject(), {0, 0, 100, 100})->AddComponent<OutsideMaskImage>();
    overlay->material = std::make_shared<Material>();
    runner.Step(3);
    EXPECT_EQ(overlay->requests, 1);
    EXPECT_EQ(Frame(runner).quads[1].stencil.compare, StencilCompare::Greater);
    overlay->material->SetInt("_Color", 3);  // a new version
    runner.Step();
    EXPECT_EQ(overlay->requests, 2);
    circle->gameObject().AddComponent<Mask>();  // now under a mask: a new stencil role
    runner.Step();
    EXPECT_EQ(overlay->requests, 3);
    overlay->SetMaterialDirty();
    runner.Step(2);
    EXPECT_EQ(overlay->requests, 4);
}

TEST(UiDrawList, MaterialCopiesAreIndependentAndDescribeTheirStencil) {
    Material base;
    base.SetInt(kStencilComp, 3);
    base.SetInt(kStencilRef, 1);
    auto copy = base.Copy();
    copy->SetInt(kStencilComp, 5);
    EXPECT_EQ(base.GetInt(kStencilComp), 3);
    EXPECT_EQ(copy->Stencil(), Stencil(StencilCompare::Greater, 1, false));
    copy->SetInt(kStencilComp, 9);  // out of range
    EXPECT_EQ(copy->Stencil().compare, StencilCompare::Disabled);
    EXPECT_EQ(Material::Default()->Stencil(), StencilState{});
}

// Root canvases draw in sorting order; inactive objects and disabled graphics are skipped; colours
// carry the button's tint; text sizes are in pixels.
TEST(UiDrawList, CanvasesDrawInSortingOrder) {
    HeadlessRunner runner;
    Canvas* front = MakeCanvas(2);
    front->gameObject().AddComponent<CanvasScaler>()->referenceResolution = {270, 480};  // 2 px per unit
    Canvas* back = MakeCanvas(-1);
    Image* frontImage = MakeImage("front", front->gameObject(), {10, 10, 20, 20});
    frontImage->color = {1, 0, 0, 1};
    Text* label = MakeElement("label", front->gameObject(), {0, 0, 100, 20})->AddComponent<Text>();
    label->text = "Level 7";
    label->fontSize = 30;
    MakeImage("back", back->gameObject(), {0, 0, 540, 960});
    MakeImage("hidden", back->gameObject(), {0, 0, 5, 5})->gameObject().SetActive(false);
    MakeImage("disabled", back->gameObject(), {0, 0, 5, 5})->SetEnabled(false);
    auto* button = MakeButton<Button>("button", back->gameObject(), {100, 100, 50, 50});
    runner.PointerDown(0, {120, 120});

    const DrawList& list = Frame(runner);
    ASSERT_EQ(list.items.size(), 4u);
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].corners[2], (Vec2{540, 960}));
    EXPECT_EQ(list.quads[1].color, button->colors.pressedColor);
    EXPECT_EQ(list.quads[2].color, frontImage->color);
    EXPECT_EQ(list.quads[2].corners[0], (Vec2{20, 20}));
    EXPECT_EQ(list.textCount, 1u);
    EXPECT_EQ(list.items[3].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.texts[0].text, "Level 7");
    EXPECT_EQ(list.texts[0].fontSize, 60);
    EXPECT_EQ(list.texts[0].rect, (Rect{0, 0, 200, 40}));
}
