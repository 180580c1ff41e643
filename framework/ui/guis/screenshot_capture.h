// ScreenshotCapture: captures a rectangle of the screen, given in world units, as a texture.
//
// `size` and `position` (from the screen's centre) are in world units; the main camera's orthographic
// size says how many pixels a unit is (pixelEachCell = screen height ÷ (2 × orthographic size)).
// Shoot waits for the end of the frame, after drawing, takes the whole screen, crops it and calls back
// with the crop. Pixel coordinates start at the screen's lower-left corner.
//
// What a caller must know: a crop is clipped to the picture (a rectangle partly off screen gives the
// part on it, one wholly off screen or of negative size an empty texture); a camera of orthographic
// size 0 (or none) captures nothing and the callback gets none.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/runtime_values.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/component.h"

namespace GameEngine::Core::GUIs {

class ScreenshotCapture : public engine::Component {
public:
    engine::Vec2 size{1, 1};      // content, world units
    engine::Vec2 position{0, 0};  // content, world units from the screen's centre

    template <class V>
    void Fields(V& v) {
        v("size", size);
        v("position", position);
    }

    float screenHeight = 0, screenWidth = 0, fov = 0, pixelEachCell = 0;
    engine::Vec2 texturePosition, finalPosition, finalSize;
    std::shared_ptr<engine::Texture2D> texture2D;
    engine::Ref<engine::Camera> mainCamera;

    static ScreenshotCapture* Instance() { return instance_; }

    // The configured area in screen pixels (computing the camera's measures first if there is none).
    engine::Rect ConvertToPixelRect();
    void Shoot(std::function<void(std::shared_ptr<engine::Texture2D>)> callback);
    // A copy of `cropRect` of `sourceTexture` (truncated to whole pixels, clipped to the source).
    static std::shared_ptr<engine::Texture2D> Crop(const engine::Texture2D& sourceTexture, engine::Rect cropRect);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Capture(std::function<void(std::shared_ptr<engine::Texture2D>)> callback);
    static inline engine::RuntimeValue<ScreenshotCapture*> instance_{nullptr};
};

}  // namespace GameEngine::Core::GUIs
