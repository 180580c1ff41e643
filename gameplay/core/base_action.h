// BaseAction: the base of every trap action. A trigger zone (or anything else) calls InvokeAction();
// each call starts its own run: wait `delay` seconds of scaled game time, run the action's logic, then
// play `sound` when one is set.
//
// Runs are tasks bound to this component: a run whose level was destroyed during its delay is dropped
// and never touches the level. Runs of one action may overlap; there is no cancellation. An exception
// from the logic ends that run (its sound is not played) and is logged.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/content/asset.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace Core {

class BaseAction : public engine::Component {
public:
    // Seconds of game time between the start and the logic (content).
    float delay = 0;
    // Played after the logic when set (content).
    engine::AssetRef<engine::AudioClip> sound;

    template <class V>
    void Fields(V& v) {
        v("delay", delay);
        v("sound", sound);
    }

    // Starts one delayed run and returns at once.
    void InvokeAction();

protected:
    // The action's effect. Logic that lasts several frames starts its own run and returns, so the
    // sound follows as soon as it has started.
    virtual void OnInvokeLogic() = 0;

private:
    engine::Task<> Run();
};

}  // namespace Core
