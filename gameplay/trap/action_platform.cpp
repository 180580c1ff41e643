// ActionPlatform: show the piece, then a rise tween chained to a fall tween.
#include "gameplay/trap/action_platform.h"

#include "engine/tween/tween.h"
#include "gameplay/core/required.h"

namespace Trap {

void ActionPlatform::Start() {
    engine::SceneObject& piece = Core::Required(target, "target");
    localPosition_ = piece.transform().localPosition().xy();
    piece.SetActive(false);
}

void ActionPlatform::OnInvokeLogic() {
    engine::SceneObject& piece = Core::Required(target, "target");
    piece.transform().SetLocalPosition({localPosition_.x, localPosition_.y, 0});
    piece.SetActive(true);
    if (height <= 0) return;
    // The fall is started by the rise's completion, which never runs once the piece is destroyed.
    engine::Tween::MoveLocalY(piece.transform(), localPosition_.y + height, durationUp)
        .SetEase(easeUp)
        .OnComplete([piece = engine::Ref<engine::SceneObject>(piece), y = localPosition_.y, d = durationDown,
                     e = easeDown] {
            if (piece) engine::Tween::MoveLocalY(piece->transform(), y, d).SetEase(e);
        });
}

}  // namespace Trap
