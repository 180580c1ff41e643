// RegisterGameplayTypes: every component of the gameplay module, by its content name.
#include "gameplay/register_gameplay.h"

#if __has_include("engine/content/type_registry.h")
#include "engine/content/type_registry.h"
#include "gameplay/camera/camera_shake.h"
#include "gameplay/core/action_button.h"
#include "gameplay/core/active_deactive_action.h"
#include "gameplay/core/base_action.h"
#include "gameplay/core/base_action_stay.h"
#include "gameplay/core/character_animator.h"
#include "gameplay/core/ground.h"
#include "gameplay/core/input_controller.h"
#include "gameplay/core/jump.h"
#include "gameplay/core/level.h"
#include "gameplay/core/level_look.h"
#include "gameplay/core/move.h"
#include "gameplay/core/trigger.h"
#include "gameplay/core/trigger_on_stay.h"
#include "gameplay/sound/game_sound.h"
#include "gameplay/trap/action_deactivate.h"
#include "gameplay/trap/action_die.h"
#include "gameplay/trap/action_goal.h"
#include "gameplay/trap/action_move_x.h"
#include "gameplay/trap/action_platform.h"
#include "gameplay/trap/action_reverse_input.h"
#include "gameplay/trap/action_rotate.h"
#include "gameplay/trap/action_teleport.h"
#include "gameplay/trap/falling_object.h"
#include "gameplay/trap/tween_move_actions.h"
#include "gameplay/trap/tween_scale_actions.h"

// Hands the registry one entry per content type, pairing a C++ type with the literal name that
// content uses for it. The calls run straight through, without branches, and the function keeps no
// state of its own, so a type missing from the list gets no entry from here. The definition is
// compiled only where the engine's type registry header can be found; without that header this
// file supplies no body for the function.
void RegisterGameplayTypes(engine::TypeRegistry& r) {
    r.Component<GameSound>("GameSound");
    r.Component<Core::InputController>("Core.InputController");
    r.Component<ActionButton>("ActionButton");
    r.Component<Level>("Level");
    // Look is the one entry registered through Asset; the others go through Component.
    r.Asset<Look>("Look");
    // The name is a string literal separate from the class, so renaming the C++ type leaves the
    // content name as it was, while editing the literal cuts off content that still uses the old
    // one. Types in Core and Trap carry their namespace as a prefix, as Core::Move does in
    // "Core.Move"; types at global scope carry none.
    r.Component<Core::Move>("Core.Move");
    r.Component<Core::Jump>("Core.Jump");
    r.Component<Core::Ground>("Core.Ground");
    r.Component<Core::CharacterAnimator>("Core.CharacterAnimator");
    r.Component<Core::Trigger>("Core.Trigger");
    r.Component<Core::BaseAction>("Core.BaseAction");
    r.Component<Core::TriggerOnStay>("Core.TriggerOnStay");
    r.Component<Core::BaseActionStay>("Core.BaseActionStay");
    r.Component<Core::ActiveDeActiveAction>("Core.ActiveDeActiveAction");
    r.Component<Trap::ActionDeactivate>("Trap.ActionDeactivate");
    r.Component<Trap::ActionMoveX>("Trap.ActionMoveX");
    r.Component<Trap::ActionMoveY>("Trap.ActionMoveY");
    r.Component<Trap::ActionMoveXY>("Trap.ActionMoveXY");
    r.Component<Trap::ActionScaleX>("Trap.ActionScaleX");
    r.Component<Trap::ActionScaleY>("Trap.ActionScaleY");
    r.Component<Trap::ActionScaleXY>("Trap.ActionScaleXY");
    r.Component<Trap::ActionPlatform>("Trap.ActionPlatform");
    r.Component<Trap::ActionRotate>("Trap.ActionRotate");
    r.Component<Trap::ActionTeleport>("Trap.ActionTeleport");
    r.Component<Trap::ActionReverseInput>("Trap.ActionReverseInput");
    r.Component<Trap::ActionDie>("Trap.ActionDie");
    r.Component<Trap::ActionGoal>("Trap.ActionGoal");
    r.Component<Trap::FallingObject>("Trap.FallingObject");
    r.Component<CameraShake>("CameraShake");
}
#endif
