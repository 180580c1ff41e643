// Canvas: the root of a piece of interface drawn over the screen. Its rectangle is the whole screen in
// canvas units (see CanvasScaler on the same object); every RectTransform below it is laid out in it.
//
// Root canvases draw in sortingOrder (lower first), ties in creation order; a later one is on top and
// takes presses first. A canvas under another canvas is part of that one's drawing: its sortingOrder
// is ignored and its own RectTransform places it like any element.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class CanvasScaler;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // The camera that renders a ScreenSpaceCamera canvas (any camera component). The layout and the
    // pointer routing are the same either way; only the renderer looks at it.
    Ref<Component> worldCamera;
    int sortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("renderMode", renderMode);
        v("worldCamera", worldCamera);
        v("sortingOrder", sortingOrder);
    }

    // No canvas above it.
    bool isRootCanvas() const;
    // Screen pixels per canvas unit: the scaler's factor, 1 without a scaler.
    float scaleFactor() const;
    float ScaleFor(Vec2 screenSize) const;
    // The whole screen in canvas units, origin at the lower-left corner.
    UiFrame RootFrame(Vec2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
