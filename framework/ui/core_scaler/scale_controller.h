// ScaleController: scales an element for the screen's shape once, when it is created: the scale of
// the entry of `configs` whose reference screen's aspect is nearest to the screen's, if one is within
// 1.0 (the later of equal entries); otherwise, or on a screen of width or height 0, (1, 1, 1).
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace GameEngine::Core::CoreScaler {

class ScaleController : public engine::Component {
public:
    struct Config {
        engine::Vec2 screen;  // reference width, height
        engine::Vec2 scale;   // x and y scale on that screen
        template <class V>
        void Fields(V& v) {
            v("screen", screen);
            v("scale", scale);
        }
    };
    std::vector<Config> configs{{{1080, 1920}, {1, 1}}, {{1080, 2400}, {1, 1}}, {{2048, 2732}, {0.9f, 0.9f}}};  // content

    template <class V>
    void Fields(V& v) {
        v("configs", configs);
    }

    // The chosen entry's (scale.x, scale.y, 1), or (1, 1, 1).
    engine::Vec3 GetScale() const;
    // Sets `target`'s local scale to GetScale().
    void UpdateScale(engine::Transform& target) const;

protected:
    void Awake() override;
};

}  // namespace GameEngine::Core::CoreScaler
