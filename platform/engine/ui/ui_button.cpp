/*
 * Draws a button as two stacked boxes and turns a press released inside it into a click. The
 * pointer methods keep two flags, one for the press and one for the pointer being over the button,
 * and Pressed() combines them for both AdjustSubtree and Draw. AdjustSubtree has to run before
 * Draw, which takes the squash from the context.
 */
#include "platform/engine/ui/ui_button.h"

#include <algorithm>

#include "platform/engine/ui/theme_colour.h"

namespace Engine {

namespace {
constexpr float kLipHeight = 16.0f;
constexpr float kPressedScale = 0.94f;
constexpr float kOutlineWidth = 4.0f;

glm::vec4 RoleColour(UiButtonRole role, const ThemePalette& p) {
    switch (role) {
        case UiButtonRole::Action:
            return ToColour(p.action);
        case UiButtonRole::Confirm:
            return ToColour(p.confirm);
        case UiButtonRole::Danger:
            return ToColour(p.danger);
        case UiButtonRole::Ally:
            return ToColour(p.ally);
        case UiButtonRole::Gem:
            return ToColour(p.gem);
        case UiButtonRole::Panel:
            break;
    }
    // Panel shares this return with any value outside the enumeration.
    return ToColour(p.lightPanel);
}
}  // namespace

void UiButton::OnPointerDown(const UiPointerEvent&) { pressed_ = over_ = true; }

void UiButton::OnPointerUp(const UiPointerEvent& e) {
    // Decided before the flags are cleared, and emitted after, so that a handler finds the button
    // already released.
    const bool click = pressed_ && e.inside;
    pressed_ = over_ = false;
    if (click) clicked.Emit();
}

Rect UiButton::TouchArea(const Rect& rect, const Theme& theme) const {
    const float least = static_cast<float>(theme.minTouchTarget);
    // Grows about the centre: with a minimum of 96, a button 60 wide and 200 tall is touched over
    // 96 by 200, 18 more on each side.
    const float w = std::max(rect.width, least), h = std::max(rect.height, least);
    const glm::vec2 c = rect.Centre();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void UiButton::AdjustSubtree(const Rect& rect, UiDrawContext& context) {
    if (!Pressed()) return;
    // Squash around the button's own centre; buttons are not nested, so one centre is enough.
    context.scaleCentre = rect.Centre();
    context.scale *= kPressedScale;
}

void UiButton::Draw(const Rect& rect, UiDrawContext& context) {
    const Rect shown = context.Shown(rect);
    const glm::vec4 face = RoleColour(role, context.theme.palette);
    glm::vec4 ink = ToColour(context.theme.palette.ink);
    ink.a *= context.alpha;
    const float lip = kLipHeight * context.scale;
    // At the pressed scale of 0.94 the lip is about 15 units and the face sinks about 9, leaving 6
    // of the lip in sight.
    const float sink = Pressed() ? lip * 0.6f : 0.0f;

    glm::vec4 lipColour = Darker(face);
    lipColour.a *= context.alpha;
    BoxStyle lipStyle{.fill = lipColour,
                      .radius = radius * context.scale,
                      .outline = ink,
                      .outlineWidth = kOutlineWidth,
                      .shadow = {0.0f, 0.0f, 0.0f, 0.35f * context.alpha},
                      .shadowOffset = {0.0f, 6.0f}};
    context.painter.Box(shown, lipStyle);

    glm::vec4 top = face;
    top.a *= context.alpha;
    BoxStyle faceStyle{.fill = top,
                       .fillBottom = glm::vec4(Darker(face, 0.9f).r, Darker(face, 0.9f).g, Darker(face, 0.9f).b, top.a),
                       .radius = radius * context.scale,
                       .outline = ink,
                       .outlineWidth = kOutlineWidth};
    // The face is shorter than the button by the lip's height, so the lip box drawn first shows
    // beneath it; sinking moves the face without resizing it.
    const Rect faceRect{shown.x, shown.y + sink, shown.width, shown.height - lip};
    context.painter.Box(faceRect, faceStyle);
}

}  // namespace Engine
