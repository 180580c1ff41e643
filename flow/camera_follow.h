// CameraFollow: moves its object so the window shows where the character is going, and frames the
// view for the window's shape: at least `halfHeight` world units above and below the centre and at
// least `minWidth` units across, so a narrow window shows as much of the level around the character
// as the portrait one does. Only the view depends on it: the character, the traps and a run's
// results are the same with it or without it.
//
// Sideways the view leads the character in the direction it last ran by `lookAhead` of the view's
// width (a sixth puts the character a third of the way in from the trailing edge, with two thirds of
// the view ahead of it). A turn carries the lead over to the other side with a critically damped
// ease (engine/core/smooth_damp.h), so the view never jumps in a frame.
//
// Up and down the view follows the height the character stands at, not each jump. The standing line
// (the character's feet while on the ground) sits `lineMargin` world units above the highest top of
// the `clearOf` rectangles (the hold buttons, read from the interface every frame, so a banner that
// lifts them lifts the line too) and never lower than `lineHeight` of the view. Landing higher or
// lower eases the line there; in the air the view moves only to keep the character in sight: down
// with its feet once they sink `fallSlack` below the line (a pit, a ledge, a fall out of the level),
// up once its head comes within `topRoom` of the view's height from the top.
//
// It snaps, with no ease across the level, on its first frame, on a new target (a level's start, the
// restart after a death: leading right, where levels run from the spawn) and when the target moves
// more than `snapDistance` in one frame (a teleport). The lead is kept as a part of the view's width,
// so a resized window keeps the character where it was on screen. Eases step with the frame's game
// time, so a replay shows the same view frame by frame.
//
// The view it sizes is `view`, or a Camera on its own object: with a CameraShake on the camera, put
// this on the camera's parent, since the shake moves the camera's local position.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Camera> view;
    float halfHeight = 5;
    float minWidth = 5.625f;  // the portrait 540 × 960 view's width
    // The interface the standing line keeps above (content); inactive ones are left out.
    std::vector<engine::Ref<engine::RectTransform>> clearOf;
    // The lead ahead of the character, as a part of the view's width.
    float lookAhead = 1.0f / 6;
    // Seconds: the turn's ease (about 90% of the way over in twice this).
    float turnTime = 0.35f;
    // World units between the top of `clearOf` and the standing line.
    float lineMargin = 1.4f;
    // The standing line's lowest place, as a part of the view's height from its bottom.
    float lineHeight = 0.25f;
    // Seconds: the ease to a new standing height.
    float settleTime = 0.2f;
    // World units the feet may sink below the line before the view goes down with them.
    float fallSlack = 0.1f;
    // The part of the view's height kept clear above the character's head.
    float topRoom = 0.15f;
    // World units the target may move in one frame before the view snaps to it.
    float snapDistance = 2;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("view", view);
        v("halfHeight", halfHeight);
        v("minWidth", minWidth);
        v("clearOf", clearOf);
        v("lookAhead", lookAhead);
        v("turnTime", turnTime);
        v("lineMargin", lineMargin);
        v("lineHeight", lineHeight);
        v("settleTime", settleTime);
        v("fallSlack", fallSlack);
        v("topRoom", topRoom);
        v("snapDistance", snapDistance);
    }

protected:
    void LateUpdate() override;

private:
    // The standing line's height above the view's bottom, world units, for a view `viewHeight` tall.
    float LineAboveBottom(float viewHeight) const;

    engine::Ref<engine::SceneObject> followed_;  // the target of the last frame
    engine::Vec3 lastPosition_{0, 0, 0};
    int facing_ = 1;  // the direction last run
    float lead_ = 0, leadVelocity_ = 0;  // parts of the view's width (per second)
    float line_ = 0, lineVelocity_ = 0;
    float standing_ = 0;  // the feet's height when the character last stood
};
