// ActionPlatform: a hidden piece that shows up where it was placed, optionally with a bump: it rises
// by `height` and comes back down. The piece is hidden from the first frame until the first
// invocation; a second invocation snaps it back to its place and bumps again.
#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "gameplay/core/base_action.h"

namespace Trap {

class ActionPlatform : public Core::BaseAction {
public:
    engine::Ref<engine::SceneObject> target;  // content
    // Rise of the bump; 0 or less only shows the piece.
    float height = 0;
    float durationUp = 1;
    engine::Ease easeUp = engine::Ease::OutCubic;
    float durationDown = 1;
    engine::Ease easeDown = engine::Ease::InCubic;

    template <class V>
    void Fields(V& v) {
        BaseAction::Fields(v);
        v("target", target);
        v("height", height);
        v("durationUp", durationUp);
        v("easeUp", easeUp);
        v("durationDown", durationDown);
        v("easeDown", easeDown);
    }

    // The target's local x and y, captured at start.
    engine::Vec2 localPosition() const { return localPosition_; }

protected:
    // Captures the target's place and hides it.
    void Start() override;
    void OnInvokeLogic() override;

private:
    engine::Vec2 localPosition_{};
};

}  // namespace Trap
