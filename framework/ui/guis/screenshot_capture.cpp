// ScreenshotCapture: world units to pixels, the end-of-frame capture and the crop.
#include "framework/ui/guis/screenshot_capture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"

namespace GameEngine::Core::GUIs {

// Converts an area in world units to pixels and cuts it out of a capture of the whole screen.
// Start reads the camera and screen measures, ConvertToPixelRect applies them to size and
// position, and Shoot starts the routine that waits, measures, captures, crops and calls back. The
// last result also stays in texture2D. The component that woke last is the one Instance returns.
void ScreenshotCapture::Awake() { instance_ = this; }

void ScreenshotCapture::OnDestroy() {
    // An older component destroyed after a newer one woke must not clear the newer one's
    // registration.
    if (instance_ == this) instance_ = nullptr;
}

void ScreenshotCapture::Start() {
    mainCamera = engine::Camera::main();
    screenHeight = float(engine::Application::screenHeight());
    screenWidth = float(engine::Application::screenWidth());
    fov = mainCamera ? mainCamera->orthographicSize : 0.0f;
    // A screen 1920 pixels high with an orthographic size of 5 shows 10 units, so a unit is 192
    // pixels. The 0 marks a missing measure, which Capture tests for.
    pixelEachCell = fov > 0 ? screenHeight / (2 * fov) : 0.0f;
}

engine::Rect ScreenshotCapture::ConvertToPixelRect() {
    if (!mainCamera) Start();
    texturePosition = engine::Vec2{screenWidth / 2, screenHeight / 2} + position * pixelEachCell;
    finalSize = size * pixelEachCell;
    // From centre to lower-left corner: at 192 pixels a unit on a 1080 × 1920 screen, the default
    // area has its centre at (540, 960) and its corner at (444, 864).
    finalPosition = texturePosition - finalSize * 0.5f;
    return {finalPosition.x, finalPosition.y, finalSize.x, finalSize.y};
}

void ScreenshotCapture::Shoot(std::function<void(std::shared_ptr<engine::Texture2D>)> callback) {
    StartRoutine(Capture(std::move(callback)));
}

// The callback is taken by value so that the coroutine owns it across the wait, when Shoot has
// already returned.
engine::Routine ScreenshotCapture::Capture(std::function<void(std::shared_ptr<engine::Texture2D>)> callback) {
    co_await engine::WaitEndOfFrame();
    const engine::Rect rect = ConvertToPixelRect();
    // This test has to follow ConvertToPixelRect, which may have just run Start and set the
    // measure.
    if (pixelEachCell <= 0) {  // no camera, or one that shows no height: nothing to measure by
        texture2D = nullptr;
        if (callback) callback(nullptr);
        co_return;
    }
    texture2D = engine::ScreenCapture::CaptureScreenshotAsTexture();
    texture2D = Crop(*texture2D, rect);
    if (callback) callback(texture2D);
}

std::shared_ptr<engine::Texture2D> ScreenshotCapture::Crop(const engine::Texture2D& sourceTexture, engine::Rect cropRect) {
    const int width = int(cropRect.width), height = int(cropRect.height);
    const int x = int(cropRect.x), y = int(cropRect.y);
    // Only the part that lies on the source is copied; the rest of the crop is left out.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, sourceTexture.width), y1 = std::min(y + height, sourceTexture.height);
    // Without overlap the differences can be negative; a size of 0 × 0 replaces them and the copy
    // loops do not run.
    const bool empty = x1 <= x0 || y1 <= y0;
    auto texture = std::make_shared<engine::Texture2D>(empty ? 0 : x1 - x0, empty ? 0 : y1 - y0);
    for (int i = 0; i < texture->height; ++i)
        for (int j = 0; j < texture->width; ++j) texture->SetPixel(j, i, sourceTexture.GetPixel(x0 + j, y0 + i));
    texture->Apply();
    return texture;
}

}  // namespace GameEngine::Core::GUIs
