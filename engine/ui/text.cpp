// Text: its text run.
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/draw_list_writer.h"

namespace engine {

// Emits the label as one run, sized by the vertical scale's magnitude: fontSize 24 at scale -2
// gives 48 pixels.
void Text::AddDrawItems(DrawList& list, const UiFrame& frame, const StencilState& stencil) const {
    PushText(list, text, frame.ScreenRect(), float(fontSize) * std::abs(frame.scale.y), Multiply(color, tint),
             alignment, stencil);
}

}  // namespace engine
