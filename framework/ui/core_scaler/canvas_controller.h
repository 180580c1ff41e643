// CanvasController: on a canvas, picks the canvas scaler's width/height blend for the screen's shape
// once, when it is created: the entry of `configs` (reference width, height, blend) whose aspect is
// nearest to the screen's; on equal distances the earlier entry.
//
// An empty table, or a screen of width or height 0, leaves the scaler as the content set it. Later
// changes of the screen's size are not followed.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_scaler.h"

namespace GameEngine::Core::CoreScaler {

class CanvasController : public engine::Component {
public:
    std::vector<engine::Vec3> configs{{2360, 1640, 1.0f}, {1440, 2960, 0.0f}};  // content
    engine::Ref<engine::CanvasScaler> scaler;  // the scaler on the same object, found when created

    template <class V>
    void Fields(V& v) {
        v("configs", configs);
    }

protected:
    void Awake() override;
};

}  // namespace GameEngine::Core::CoreScaler
