// DamageNumberTest: a developer harness that spawns a floating number from a debug button. It puts
// a "Spawn" button 100 × 75 pixels at (50, 50) from the screen's top-left corner on an overlay canvas
// of its own; each click spawns `damageNumber` with a random number from 1 to 99 at (0, 0, 0).
//
// The numbers come from a generator seeded with `seed` (content; 0 seeds it from the clock), so a test
// or a recording can repeat them.
#pragma once
#include <cstdint>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/ui/hud/damage_number.h"

namespace GameEngine::Core::Hud {

class DamageNumberTest : public engine::Component {
public:
    engine::Ref<DamageNumber> damageNumber;  // content
    std::uint32_t seed = 0;                  // content

    template <class V>
    void Fields(V& v) {
        v("damageNumber", damageNumber);
        v("seed", seed);
    }

    // The debug button, once the harness has started.
    engine::Button* button() const { return button_.Get(); }
    // What a click does.
    void SpawnRandom();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::SceneObject> overlay_;
    engine::Random random_;
};

}  // namespace GameEngine::Core::Hud
