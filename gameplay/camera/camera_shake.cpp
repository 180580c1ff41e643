// CameraShake's per-frame jitter.
#include "gameplay/camera/camera_shake.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

// Jitters a transform around the rest position OnEnable saved, until the time runs out. Awake must
// settle the target first, because OnEnable and Update use it.
void CameraShake::Awake() {
    random_.seed(engine::Runtime::Get().random().Next());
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
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // The ball fills about 52% of the cube, so a point takes about two tries on average.
    for (;;) {
        engine::Vec3 p{unit(random_), unit(random_), unit(random_)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}
