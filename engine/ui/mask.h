// Mask: clips what lies under it to the shape of the Graphic on its own object. The shape writes 1
// into the stencil where it covers, and is wiped back to 0 after the masked part is drawn; graphics
// under the mask draw where the stencil is 1 (comparison equal, reference 1), unless their material
// says otherwise (comparison 5, greater, draws only outside the shape). Presses under a mask land only
// inside its rectangle.
//
// Masks do not nest: a mask under another mask writes its own shape as the outer one does, so the
// two add up instead of intersecting. A mask with no graphic on its object clips nothing.
#pragma once
#include "engine/scene/component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;  // false: the shape writes the stencil but no colour

    template <class V>
    void Fields(V& v) {
        v("showMaskGraphic", showMaskGraphic);
    }
};

}  // namespace engine
