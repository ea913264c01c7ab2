/*
 * Keeps a toggle's state, its graphics and its group in step. SetOn, SetOnWithoutNotify and a tap
 * all end in Apply, which changes the state, shows it, lets the group turn the others off and then
 * tells the listeners. The group lists toggles that have joined: OnEnabled and SetGroup put them
 * in, and OnDisabled takes them out. Calls run both ways, since a toggle reports through TurnedOn
 * and the group answers with SetOn(false) on the others.
 */
#include "platform/engine/ui/controls/ui_toggle.h"

#include <algorithm>

#include "platform/engine/scene/object.h"
#include "platform/engine/ui/theme.h"
#include "platform/engine/ui/theme_colour.h"

namespace Engine {

namespace {
constexpr float kMarkShare = 0.55f;  // of the box: the check mark inside
}

// The copy joins its group (the copy's own, when the group was copied with it) once it is enabled.
UiToggle::UiToggle(const UiToggle& other)
    : UiPointerHandler(other),
      onGraphic(other.onGraphic),
      offGraphic(other.offGraphic),
      group(other.group),
      on_(other.on_) {}

void UiToggle::OnEnabled() {
    // Joining while on turns the group's other toggles off, so of several that start on, the last
    // one enabled stays on.
    if (UiToggleGroup* g = group.Get()) g->Join(*this);
    ShowGraphics();
}

void UiToggle::OnDisabled() {
    pressed_ = false;
    if (UiToggleGroup* g = group.Get()) g->Leave(*this);
}

void UiToggle::SetGroup(UiToggleGroup* joining) {
    if (group.Get() == joining) return;
    // The old group is left while `group` still names it; after the assignment its list could no
    // longer be reached from here.
    if (UiToggleGroup* old = group.Get()) old->Leave(*this);
    group = Ref<UiToggleGroup>(joining);
    // A toggle that is not live only remembers the group, and OnEnabled joins it later.
    if (joining && IsLive()) joining->Join(*this);
}

void UiToggle::SetOn(bool on) { Apply(on, true); }
void UiToggle::SetOnWithoutNotify(bool on) { Apply(on, false); }

void UiToggle::Apply(bool on, bool notify) {
    // Setting the same value again emits nothing. The toggles a group turns off come through here
    // with `on` false, so they never call TurnedOn themselves and the chain ends. With `notify`
    // false only this toggle is silent: the others still emit.
    if (on_ == on) return;
    on_ = on;
    ShowGraphics();
    // The others go off after this one is on, so that a listener never sees the group empty.
    if (on)
        if (UiToggleGroup* g = group.Get()) g->TurnedOn(*this);
    if (notify) valueChanged.Emit(on);
}

void UiToggle::ShowGraphics() {
    if (Object* o = onGraphic.Get()) o->SetActive(on_);
    if (Object* o = offGraphic.Get()) o->SetActive(!on_);
}

void UiToggle::OnPointerUp(const UiPointerEvent& e) {
    const bool tap = pressed_ && e.inside;
    pressed_ = false;
    if (!tap) return;
    UiToggleGroup* g = group.Get();
    if (on_ && g && !g->allowSwitchOff) return;
    SetOn(!on_);
}

Rect UiToggle::TouchArea(const Rect& rect, const Theme& theme) const {
    const float least = static_cast<float>(theme.minTouchTarget);
    // A 30 by 60 rectangle with a least size of 44 becomes 44 by 60 about the same centre, so it
    // gains 7 units on either side.
    const float w = std::max(rect.width, least), h = std::max(rect.height, least);
    const glm::vec2 c = rect.Centre();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void UiToggle::Draw(const Rect& rect, UiDrawContext& context) {
    if (onGraphic || offGraphic) return;
    const Rect shown = context.Shown(rect);
    const ThemeWidgets& w = context.theme.widgets;
    const ThemePalette& p = context.theme.palette;
    const float side = std::min(w.toggleBox * context.scale, shown.height);
    const Rect box{shown.x, shown.y + (shown.height - side) * 0.5f, side, side};
    auto faded = [&](ThemeColor c) {
        glm::vec4 v = ToColour(c);
        v.a *= context.alpha;
        return v;
    };
    context.painter.Box(box, {.fill = faded(p.lightPanel),
                              .fillBottom = Darker(faded(p.lightPanel), 0.85f),
                              .radius = side * 0.25f,
                              .outline = faded(p.ink),
                              .outlineWidth = w.outlineWidth});
    if (!on_) return;
    const float mark = side * kMarkShare;
    const Rect inner{box.x + (side - mark) * 0.5f, box.y + (side - mark) * 0.5f, mark, mark};
    context.painter.Box(inner, {.fill = faded(p.confirm),
                                .radius = mark * 0.25f,
                                .outline = faded(p.ink),
                                .outlineWidth = w.outlineWidth * 0.5f});
}

UiToggle* UiToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_)
        if (UiToggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
    return nullptr;
}

std::vector<UiToggle*> UiToggleGroup::Toggles() const {
    std::vector<UiToggle*> out;
    for (const auto& t : toggles_)
        if (UiToggle* toggle = t.Get()) out.push_back(toggle);
    return out;
}

void UiToggleGroup::OnStart() {
    if (allowSwitchOff || ActiveToggle()) return;
    // The first is the one that joined earliest, and it is turned on with its valueChanged, so
    // listeners learn of the choice.
    if (auto all = Toggles(); !all.empty()) all.front()->SetOn(true);
}

void UiToggleGroup::Join(UiToggle& toggle) {
    std::erase_if(toggles_, [](const Ref<UiToggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
    // A toggle that joins while on takes over from the one that was on.
    if (toggle.IsOn()) TurnedOn(toggle);
}

void UiToggleGroup::Leave(UiToggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<UiToggle>& t) { return !t || t.Get() == &toggle; });
}

void UiToggleGroup::TurnedOn(UiToggle& toggle) {
    // Toggles() returns a copy, so a listener that makes a toggle join or leave does not alter the
    // list being walked.
    for (UiToggle* other : Toggles())
        if (other != &toggle && other->IsOn()) other->SetOn(false);
}

}  // namespace Engine
