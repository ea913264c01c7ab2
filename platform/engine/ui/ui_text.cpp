#include "platform/engine/ui/ui_text.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/text/typesetter.h"

namespace Engine {

namespace {
constexpr std::string_view kLineBreak = "<br>";
constexpr float kOutlineShare = 0.12f;  // of the size: bold enough to read on any panel
}  // namespace

std::string UiText::Shown() const {
    if (literal) return text;
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, kLineBreak.size(), kLineBreak) == 0) {
            shown += '\n';
            i += kLineBreak.size();
        } else {
            shown += text[i++];
        }
    }
    return shown;
}

void UiText::Draw(const Rect& rect, UiDrawContext& context) {
    if (text.empty() || context.alpha * colour.a <= 0.0f) return;
    if (!context.text) throw std::logic_error("interface text '" + text + "' drawn without a typesetter");
    if (!context.textStyle.font) throw std::logic_error("interface text '" + text + "' drawn without a font");
    const Rect shown = context.Shown(rect);
    TextStyle style = context.textStyle;
    style.size = size * context.scale;
    style.colour = colour;
    style.colour.a *= context.alpha;
    style.outlineColour.a *= context.alpha;
    style.outlineWidth = style.size * kOutlineShare;
    style.align = align;
    const TextBox box{.maxWidth = std::max(shown.width, 1.0f), .maxHeight = shown.height, .autoSize = autoSize};
    const TextLayout layout = context.text->Layout(Shown(), style, box);
    const float top = shown.y + (shown.height - layout.size.y) * 0.5f;
    context.text->Draw(context.painter, layout, {shown.x, top});
}

}  // namespace Engine
