/*
 * Keeps a chosen index into the options and builds the open list on demand as ordinary scene
 * objects under the canvas. A tap on the box goes through OnPointerUp to Show or Hide; a tap on a
 * row goes through SetValue, which emits a change, and then Hide. Whether the list is open is read
 * from list_ alone.
 */
#include "platform/engine/ui/controls/ui_dropdown.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/theme.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Engine {

namespace {
constexpr float kOutlineShare = 0.12f;  // of the text size, as other lettering
constexpr float kPointerShare = 0.3f;   // of the box's height: the pointer at the right

// Covers the canvas behind an open list, so that a tap beside the list closes it and reaches nothing else.
class DropdownCloser : public UiPointerHandler {
public:
    Ref<UiDropdown> dropdown;
    void OnPointerDown(const UiPointerEvent&) override {
        if (UiDropdown* d = dropdown.Get()) d->Hide();
    }
};
}  // namespace

// The handlers of valueChanged stay with the original, and list_ and pressed_ start from their
// defaults.
UiDropdown::UiDropdown(const UiDropdown& other)
    : UiPointerHandler(other), options(other.options), value_(other.value_) {}

// options is public and may shrink while value_ stays put, so the index is tested at each read.
// The static empty string keeps the returned reference valid when there is no such option.
const std::string& UiDropdown::Caption() const {
    static const std::string kNone;
    return value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[std::size_t(value_)] : kNone;
}

// Returns true only when the held index changed, which is how SetValue decides whether to emit. A
// bad index throws before value_ is touched.
bool UiDropdown::Apply(int index) {
    if (index < 0 || index >= static_cast<int>(options.size()))
        throw std::out_of_range("dropdown '" + Owner().Name() + "' has no option " + std::to_string(index) + " of " +
                                std::to_string(options.size()));
    if (index == value_) return false;
    value_ = index;
    return true;
}

void UiDropdown::SetValue(int index) {
    if (Apply(index)) valueChanged.Emit(value_);
}

void UiDropdown::SetValueWithoutNotify(int index) { Apply(index); }

// A tap must begin on this box and end inside it. pressed_ is cleared before anything else
// happens, so a release without a press does nothing.
void UiDropdown::OnPointerUp(const UiPointerEvent& e) {
    const bool tap = pressed_ && e.inside;
    pressed_ = false;
    if (!tap) return;
    if (IsOpen())
        Hide();
    else
        Show();
}

// Grows the height only, evenly about the centre: a box 30 high at y 100 with a least height of 44
// takes touches from 93 to 137.
Rect UiDropdown::TouchArea(const Rect& rect, const Theme& theme) const {
    const float h = std::max(rect.height, static_cast<float>(theme.minTouchTarget));
    return {rect.x, rect.Centre().y - h * 0.5f, rect.width, h};
}

void UiDropdown::Show() {
    if (IsOpen() || options.empty()) return;
    UiCanvas* canvas = Owner().GetInParents<UiCanvas>();
    const UiNode* node = Owner().Get<UiNode>();
    if (!canvas || !node) throw std::logic_error("dropdown '" + Owner().Name() + "' is not on a canvas");
    const Theme& theme = canvas->theme;
    const ThemeWidgets& w = theme.widgets;
    const Rect box = node->ShownRect();
    const Rect safe = canvas->Metrics().safeArea;
    const float rows = static_cast<float>(options.size()) * w.dropdownRowHeight;
    const float height = std::min(rows + 2 * w.outlineWidth, safe.height);
    // Below the box if it fits, else above it, else as low as the screen allows.
    float top = box.y + box.height;
    // With a safe area from 0 to 600, a box at y 500 that is 50 high and a list of 200, 550 + 200
    // passes 600 but 500 - 200 = 300 fits, so the list opens at 300. If neither side has room, the
    // list ends at the safe area's bottom, and the cap on its height keeps its top inside.
    if (top + height > safe.y + safe.height)
        top = box.y - height >= safe.y ? box.y - height : safe.y + safe.height - height;

    Scene& scene = GetScene();
    // The closer, the panel and the rows all hang from this one object, so Hide has a single
    // object to destroy.
    Object& list = scene.Create(Owner().Name() + " options", &canvas->Owner());
    list.Add<UiNode>().Stretch();
    list.Add<DropdownCloser>().dropdown = Ref<UiDropdown>(this);
    Object& panel = scene.Create("panel", &list);
    // The box and the safe area share one coordinate space, while the pin counts from the safe
    // area's corner: a box at x 120 with the safe area starting at 20 is pinned at 100.
    panel.Add<UiNode>().Pin({0, 0}, {box.width, height}, {box.x - safe.x, top - safe.y});
    UiImage& back = panel.Add<UiImage>();
    back.colour = ToColour(theme.palette.panel);
    back.radius = w.fieldRadius;
    back.outlined = true;
    UiLayout& column = panel.Add<UiLayout>();
    column.direction = UiDirection::Column;
    column.stretchAcross = true;
    column.padding = glm::vec4(w.outlineWidth);
    for (std::size_t i = 0; i < options.size(); ++i) {
        Object& row = scene.Create("option " + std::to_string(i), &panel);
        // The width can stay 0 because the column stretches its rows across.
        row.Add<UiNode>().size = {0, w.dropdownRowHeight};
        UiButton& button = row.Add<UiButton>();
        button.role = static_cast<int>(i) == value_ ? UiButtonRole::Ally : UiButtonRole::Panel;
        button.radius = w.fieldRadius * 0.5f;
        const int index = static_cast<int>(i);
        // The index is captured by value, one for each row. Tapping the option already chosen
        // emits nothing, yet still closes the list.
        button.clicked.Connect(*this, [this, index] {
            SetValue(index);
            Hide();
        });
        Object& label = scene.Create("label", &row);
        label.Add<UiNode>().Stretch(w.fieldPadding);
        UiText& text = label.Add<UiText>();
        text.text = options[i];
        text.literal = true;
        text.size = w.fieldTextSize;
        text.align = TextAlign::Left;
        text.autoSize = true;
    }
    list_ = Ref<Object>(list);
    canvas->Relayout();
}

// Also runs when the component is disabled, so it must cope with a closed list and with one that
// is already being destroyed. The reference is reset in either case.
void UiDropdown::Hide() {
    if (Object* list = list_.Get(); list && !list->IsDestroying()) GetScene().Destroy(*list);
    list_.Reset();
}

void UiDropdown::Draw(const Rect& rect, UiDrawContext& context) {
    const Rect shown = context.Shown(rect);
    const ThemeWidgets& w = context.theme.widgets;
    const ThemePalette& p = context.theme.palette;
    auto faded = [&](ThemeColor c) {
        glm::vec4 v = ToColour(c);
        v.a *= context.alpha;
        return v;
    };
    context.painter.Box(shown, {.fill = faded(p.lightPanel),
                                .fillBottom = Darker(faded(p.lightPanel), 0.85f),
                                .radius = w.fieldRadius * context.scale,
                                .outline = faded(p.ink),
                                .outlineWidth = w.outlineWidth,
                                .shadow = {0.0f, 0.0f, 0.0f, 0.35f * context.alpha},
                                .shadowOffset = {0.0f, 6.0f}});
    // A pointer at the right: a quarter pie with its tip down.
    const float r = shown.height * kPointerShare;
    // The pie rises by r from its tip, so lowering the tip by 0.45 r puts it roughly in the middle
    // of the box's height.
    const glm::vec2 tip{shown.x + shown.width - w.fieldPadding * context.scale - r, shown.Centre().y + r * 0.45f};
    context.painter.RadialFill(tip, r, 0.25f, faded(p.text), -45.0f);
    if (!context.text || !context.textStyle.font || Caption().empty()) return;
    TextStyle style = context.textStyle;
    style.size = w.fieldTextSize * context.scale;
    style.outlineWidth = style.size * kOutlineShare;
    style.align = TextAlign::Left;
    style.colour = faded(p.text);
    style.outlineColour.a *= context.alpha;
    const float pad = w.fieldPadding * context.scale;
    // Leaves out a padding on each side, one between text and pointer, and the pointer's 2 r: 300
    // wide with padding 12 and r 15 leaves 234. The floor of 1 keeps the width positive in a very
    // narrow box.
    const float room = std::max(shown.width - 3 * pad - 2 * r, 1.0f);
    const TextLayout layout =
        context.text->Layout(Caption(), style, {.maxWidth = room, .maxHeight = shown.height, .autoSize = true});
    context.text->Draw(context.painter, layout, {shown.x + pad, shown.y + (shown.height - layout.size.y) * 0.5f});
}

}  // namespace Engine
