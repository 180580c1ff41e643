// TweenSystem: the store and the clock of every running tween (see engine/tween/tween.h).
//
// Records live in a pool whose slots are reused, so running tweens allocate nothing per frame;
// `order_` keeps them in the order they were made, which is the order they write in.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenSystem : public System {
public:
    TweenSystem();
    int Order() const override { return 0; }  // before animation and particles
    void Animate() override;

    static TweenSystem& Get();

    Tween Start(Transform& target, TweenProperty property, Vec3 to, float duration);
    void SetEase(Tween t, Ease ease);
    void SetOnComplete(Tween t, std::function<void()> callback);
    bool IsActive(Tween t) const;
    void Kill(Tween t, bool complete);
    int KillTweensOf(const SceneObject& target);
    int ActiveCount() const { return activeCount_; }

private:
    enum class State : std::uint8_t { Free, Pending, Running, Done };
    struct Record {
        Ref<SceneObject> target;
        TweenProperty property = TweenProperty::LocalX;
        Ease ease = Ease::Linear;
        State state = State::Free;
        Vec3 from, to;
        float duration = 0, elapsed = 0;
        std::uint32_t generation = 1;
        std::function<void()> onComplete;
    };

    Record* Find(Tween t);
    const Record* Find(Tween t) const;
    void Write(Record& r, float progress) const;
    void Finish(std::uint32_t slot, bool runCallback);
    void Compact();

    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;  // live slots, in start order
    int activeCount_ = 0;
    bool advancing_ = false;
};

}  // namespace engine
