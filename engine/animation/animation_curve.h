// AnimationCurve: a value over time, given by keys and straight between them; before the first key
// it holds the first value, after the last the last one. A curve without keys is 0 everywhere.
//
// Content: { "keys": [ {"time": 0, "value": 0}, {"time": 1, "value": 1} ] }, keys in time order.
#pragma once
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
    }
};

struct AnimationCurve {
    std::vector<CurveKey> keys;
    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }

    float Evaluate(float time) const;
};

}  // namespace engine
