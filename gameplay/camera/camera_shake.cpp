// CameraShake's per-frame jitter.
#include "gameplay/camera/camera_shake.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

void CameraShake::Awake() {
    random_.Seed(engine::Runtime::Get().random().Next());
    if (!camTransform) camTransform = &gameObject();
}

void CameraShake::OnEnable() {
    if (camTransform) originalPos_ = camTransform->transform().localPosition();
}

void CameraShake::Update() {
    if (!camTransform) return;
    engine::Transform& t = camTransform->transform();
    if (shakeDuration > 0) {
        // The offset starts from the saved rest position, not the current one, so frames never add
        // up to a drift.
        t.SetLocalPosition(originalPos_ + InsideUnitSphere() * shakeAmount);
        shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0;
        t.SetLocalPosition(originalPos_);
    }
}

engine::Vec3 CameraShake::InsideUnitSphere() {
    // Rejection from the enclosing cube keeps the distribution uniform over the ball.
    for (;;) {
        // A braced list draws left to right: x, then y, then z.
        const engine::Vec3 p{random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}
