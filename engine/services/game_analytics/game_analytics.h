// GameAnalytics: the game-analytics SDK. The game only starts it; its settings are the SDK's own.
#pragma once

namespace engine {

class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    // Starts the SDK with its own settings; a second call is ignored (and logged).
    virtual void Initialize() = 0;
};

}  // namespace engine
