// Appending quads and text runs to the draw list.
#include "engine/ui/draw_list_writer.h"

namespace engine {

void PushQuad(DrawList& list, const Rect& r, const Sprite* sprite, Color color, const StencilState& stencil) {
    const DrawQuad q = DrawQuad::FromRect(r, sprite, color, stencil);
    list.items.push_back({DrawItem::Kind::Quad, std::uint32_t(list.quads.size())});
    list.quads.push_back(q);
}

void PushText(DrawList& list, std::string_view text, const Rect& screen, float fontSize, Color color,
              TextAlign align, const StencilState& stencil) {
    if (list.textCount == list.texts.size()) list.texts.emplace_back();
    DrawText& t = list.texts[list.textCount];
    t.text.assign(text);  // keeps its capacity: no allocation while the text does not grow
    t.rect = screen;
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    t.stencil = stencil;
    list.items.push_back({DrawItem::Kind::Text, std::uint32_t(list.textCount)});
    ++list.textCount;
}

}  // namespace engine
