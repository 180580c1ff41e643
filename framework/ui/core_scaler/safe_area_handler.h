// SafeAreaHandler: on a panel that may one day keep to the device's safe area. It remembers the
// panel's RectTransform when it starts; ApplySafeArea changes nothing, so the panel keeps the layout
// the content gives it (engine::SafeArea has the area, for when panels are to follow it).
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace GameEngine::Core::CoreScaler {

class SafeAreaHandler : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panelRectTransform;

    void ApplySafeArea() {}

protected:
    void Start() override;
};

}  // namespace GameEngine::Core::CoreScaler
