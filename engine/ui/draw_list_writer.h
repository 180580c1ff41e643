// Appending to the UI draw list without allocating once its buffers have grown: quads are copied into
// reused slots, and text runs reuse their strings' storage.
#pragma once
#include <string_view>

#include "engine/render/draw_list.h"

namespace engine {

void PushQuad(DrawList& list, const Rect& screen, const Sprite* sprite, Color color, const StencilState& stencil);
void PushText(DrawList& list, std::string_view text, const Rect& screen, float fontSize, Color color,
              TextAlign align, const StencilState& stencil);

}  // namespace engine
