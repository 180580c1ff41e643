// Look: how a level is dressed: the sky colour, the colour of the level's number over it, and which generated sprites stand in for the meadow's
// background and ground pieces. A data asset under content/resources/Looks/, named by a level's
// Level component ("look": "Looks/Cave"); a level that names none wears the meadow.
//
// Only the scenery changes: colliders, triggers and the trap, goal and character sprites stay as the
// template has them, so a look never changes how a level plays. Swaps name sprites by their art name
// ("lv_ground" -> "cave_ground"); a name the art does not have leaves that piece as it is (logged).
#pragma once
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

class Look : public engine::DataAsset {
public:
    // One stand-in: every renderer drawing sprite `from` draws `to` instead.
    struct Swap {
        std::string from;
        std::string to;
        template <class V>
        void Fields(V& v) {
            v("from", from);
            v("to", to);
        }
    };

    // The meadow's sky, the camera's clear colour while the level plays (content).
    engine::Color sky{0.49f, 0.78f, 0.95f, 1};
    // The level number's colour in the top bar, readable on this sky (content).
    engine::Color label{0.165f, 0.137f, 0.251f, 1};
    std::vector<Swap> sprites;  // content

    template <class V>
    void Fields(V& v) {
        v("sky", sky);
        v("label", label);
        v("sprites", sprites);
    }

    // The look of a level that names none.
    static const Look& Meadow();
};

// Dresses the level under `root`: sets the main camera's sky (when there is a main camera) and swaps
// the sprites of every renderer below it, inactive ones included. Runs once, when the level is made.
void ApplyLook(const Look& look, engine::SceneObject& root);
