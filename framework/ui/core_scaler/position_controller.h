// PositionController: places an interface element (its anchored position; a plain object: its local
// position) for the screen's shape once, when it starts: the entry of `configs` whose reference
// screen's aspect is nearest to the screen's, if one is within 1.0; on equal distances the later
// entry. Otherwise, or on a screen of width or height 0, the element stays where the content put it.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace GameEngine::Core::CoreScaler {

class PositionController : public engine::Component {
public:
    struct Config {
        engine::Vec2 screen;    // reference width, height
        engine::Vec2 position;  // the element's position on that screen
        template <class V>
        void Fields(V& v) {
            v("screen", screen);
            v("position", position);
        }
    };
    std::vector<Config> configs{{{1080, 1920}, {0, 0}}, {{1080, 2400}, {0, 0}}, {{2048, 2732}, {0, 0}}};  // content

    template <class V>
    void Fields(V& v) {
        v("configs", configs);
    }

protected:
    void Start() override;
};

}  // namespace GameEngine::Core::CoreScaler
