// DamageNumberTest: the debug overlay and its button.
#include "framework/ui/hud/damage_number_test.h"

#include <chrono>

#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace GameEngine::Core::Hud {

void DamageNumberTest::Start() {
    random_.Seed(seed ? seed : std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::SceneObject* overlay = engine::CreateObject("DamageNumberTest GUI");
    overlay->AddComponent<engine::Canvas>()->sortingOrder = 1000;  // no scaler: one unit is one pixel
    engine::SceneObject* b = engine::CreateObject("Spawn", overlay);
    auto* rect = b->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {50, -50};
    rect->sizeDelta = {100, 75};
    b->AddComponent<engine::Image>()->color = {0.85f, 0.85f, 0.85f, 0.9f};
    engine::SceneObject* label = engine::CreateObject("Label", b);
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {0, 0};
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Spawn";
    text->color = {0.1f, 0.1f, 0.1f, 1};
    text->raycastTarget = false;
    auto* button = b->AddComponent<engine::Button>();
    button->onClick.Add([this] { SpawnRandom(); });
    button_ = button;
    overlay_ = overlay;
}

void DamageNumberTest::SpawnRandom() {
    if (!damageNumber) return;
    damageNumber->Spawn(random_.Between(1, 99), {0, 0, 0});
}

void DamageNumberTest::OnDestroy() { engine::Destroy(overlay_.Get()); }

}  // namespace GameEngine::Core::Hud
