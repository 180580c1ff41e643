// CutoutMaskUI: an image drawn only OUTSIDE the shape of the mask above it.
//
// A mask writes 1 into the stencil inside its shape; graphics under it normally draw where the
// stencil equals 1. This image turns the comparison to 5 (greater, reference 1), which passes only
// where the stencil is still 0: a full-screen CutoutMaskUI under a circular mask covers the screen
// with a round hole where the circle is, and growing or shrinking the circle opens or closes the hole.
//
// The material it draws with is one copy, made the first time and refreshed in place afterwards, so a
// running transition allocates nothing.
#pragma once
#include <memory>

#include "engine/ui/image.h"

namespace GameEngine::Core::Loading {

class CutoutMaskUI : public engine::Image {
protected:
    std::shared_ptr<engine::Material> GetModifiedMaterial(const std::shared_ptr<engine::Material>& baseMaterial) override;

private:
    std::shared_ptr<engine::Material> copy_;
};

}  // namespace GameEngine::Core::Loading
