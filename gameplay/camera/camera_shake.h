// CameraShake: jitters a camera for a while. Nothing calls it: writing a value above 0 to
// shakeDuration starts a shake, or restarts a running one with the new time (it is not added to what
// was left). The death and the reverse-input trap write 0.25 s.
//
// The jitter is random but repeatable: the same run shakes the camera the same way every time.
//
// While idle the component holds its transform at the local position captured when it was enabled,
// so anything else that moves that transform is undone every frame.
#pragma once
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

class CameraShake : public engine::Component {
public:
    // The object whose transform is moved; this component's own when empty (content).
    engine::Ref<engine::SceneObject> camTransform;
    // Seconds of shaking left.
    float shakeDuration = 0;
    // Largest offset in world units.
    float shakeAmount = 0.7f;
    // How fast shakeDuration runs down per second.
    float decreaseFactor = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("camTransform", camTransform);
        v("shakeDuration", shakeDuration);
        v("shakeAmount", shakeAmount);
        v("decreaseFactor", decreaseFactor);
    }

    // The rest position (local), captured when the component was last enabled.
    engine::Vec3 originalPos() const { return originalPos_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // A uniformly random point inside the unit sphere.
    engine::Vec3 InsideUnitSphere();

    engine::Vec3 originalPos_{};
    // Seeded from the runtime's deterministic source at Awake, so a replay shakes the same way, and
    // the engine's own generator, so the desktop and the web shake alike.
    engine::Random random_;
};
