// PlayerLoop: the tick phases a GameLoop subscriber can ask for. Stored as an int in content.
#pragma once

namespace GameEngine::Core {

enum class PlayerLoop : int {
    Frame = 0,      // the frame list, ticking every TimeConst::DeltaTime()
    FixedStep = 1,  // the fixed-step list, ticking every TimeConst::FixedDeltaTime()
    LateFrame = 2,  // the late-frame list, ticking every TimeConst::DeltaTime(), after all frame updates
};

}  // namespace GameEngine::Core
