// BM_UiFrame: one headless frame of an interface of 40 labelled buttons on a scaled canvas, a masked
// overlay and a second canvas, with the heap allocations per steady-state frame (allocs_per_frame).
// BM_UiFrameWithTaps: the same while a finger taps a button every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// Measures the steady-state cost of an interface frame. BuildInterface assembles a grid of buttons
// and a masked overlay from Element, which gives each object a RectTransform before other
// components are added. RunFrames steps a headless runner through warm-up frames and then hands
// the same tap-and-step work to the shared benchmark helper, so the first frames stay out of the
// measurement. The two registered benchmarks differ only in whether a tap precedes each step.
SceneObject* Element(const char* name, SceneObject* parent, Vec2 position, Vec2 size) {
    SceneObject* o = CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

// Returns the first button, for taps.
SceneObject* BuildInterface() {
    auto sprite = std::make_shared<Sprite>();
    SceneObject* hud = CreateObject("hud");
    hud->AddComponent<Canvas>();
    hud->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    SceneObject* first = nullptr;
    for (int i = 0; i < 40; ++i) {
        // Five columns and eight rows, 200 apart and centred on 0: i = 7 is column 2, row 1, so x
        // = 400 - 400 = 0 and y = 200 - 700 = -500.
        SceneObject* b = Element("button", hud, {float(i % 5) * 200 - 400, float(i / 5) * 200 - 700}, {180, 180});
        b->AddComponent<Image>()->sprite = sprite;
        // The empty listener gives a click something to call without adding work of its own to the
        // timing.
        b->AddComponent<Button>()->onClick.Add([] {});
        auto* label = Element("label", b, {0, 0}, {160, 40})->AddComponent<Text>();
        // The index makes each of the 40 strings different, so no two labels show the same text.
        label->text = "Button label " + std::to_string(i) + " with a longer text";
        if (!first) first = b;
    }
    SceneObject* overlay = CreateObject("overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 10;
    SceneObject* circle = Element("circle", overlay, {0, 0}, {300, 300});
    circle->AddComponent<Image>()->sprite = sprite;
    circle->AddComponent<Mask>()->showMaskGraphic = false;
    auto* cover = Element("cover", circle, {0, 0}, {4000, 4000})->AddComponent<Image>();
    // Copied because the next line changes the stencil comparison, which must not reach other
    // users of the default material.
    cover->material = Material::Default()->Copy();
    cover->material->SetInt(kStencilComp, int(StencilCompare::Greater));
    // The cover is larger than the screen and sorted above the hud, so as a raycast target it
    // could take the taps meant for the button.
    cover->raycastTarget = false;
    return first;
}

void RunFrames(benchmark::State& state, bool tap) {
    HeadlessRunner runner({.screenWidth = 1080, .screenHeight = 2340});
    SceneObject* button = BuildInterface();
    for (int i = 0; i < 10; ++i) {  // past every Start and the buffers' growth
        // Taps are part of the warm-up too, so that first-tap work is not measured.
        if (tap) runner.Tap(*button, 0);
        runner.Step(1);
    }
    bench_support::RunFrames(state, [&] {
        if (tap) runner.Tap(*button, 0);
        runner.Step(1);
    });
    // Read once after the timed loop, so it reports the draw list as the last frame left it.
    state.counters["draw_items"] = double(runner.runtime().GetSystem<UiSystem>().drawList().items.size());
}

void BM_UiFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_UiFrameWithTaps(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameWithTaps)->Unit(benchmark::kMicrosecond);

}  // namespace
