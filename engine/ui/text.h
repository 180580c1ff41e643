// Text: a label drawn inside its RectTransform. fontSize is in canvas units; the draw list carries
// it in pixels. Presses on a label go to the nearest handler above it (a button's label presses the
// button); clear raycastTarget to let them through.
#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24;
    TextAlign alignment = TextAlign::Center;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
    }

    void AddDrawItems(DrawList& list, const UiFrame& frame, const StencilState& stencil) const override;
};

}  // namespace engine
