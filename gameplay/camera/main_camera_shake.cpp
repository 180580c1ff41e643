// MainCameraShake over engine::Camera::main().
#include "gameplay/camera/main_camera_shake.h"

#include "engine/render/camera.h"

// Looks up the camera and its component afresh on each call, caching neither.
CameraShake* MainCameraShake() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetComponent<CameraShake>() : nullptr;
}
