// UMPManager: runs the consent SDK's flow and holds the game still while a consent form is up.
//
// Flow: update the consent information; on an error, call back at once (no form, no pause). Otherwise
// let the SDK show its form if one is required — pausing while the form is on screen and resuming when
// it is done, and nothing of either when no form showed — and call back when the form failed or ads
// may now be requested; a completed flow that forbids ads never calls back.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime_values.h"
#include "engine/scene/component.h"

namespace QuorvaneSDK {

class UMPManager : public engine::Component {
public:
    static inline engine::RuntimeValue<UMPManager*> Instance{nullptr};

    bool _isDebug = false;                    // content: act as if in the European Economic Area
    std::vector<std::string> _testDeviceIds;  // content
    std::function<void()> _callback;
    std::function<void()> _pauseFunc;   // called when the consent form is on screen
    std::function<void()> _resumeFunc;  // called when the form step ends, if it paused

    template <class V>
    void Fields(V& v) {
        v("_isDebug", _isDebug);
        v("_testDeviceIds", _testDeviceIds);
    }

    void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc, std::function<void()> resumeFunc);
    void PauseGame();
    void ResumeGame();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Init();

    bool paused_ = false;
};

}  // namespace QuorvaneSDK
