// The layout names of the engine's widgets, one registration each, with the fields a layout may set.
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/arrange/ui_mask.h"
#include "platform/engine/ui/controls/ui_dropdown.h"
#include "platform/engine/ui/controls/ui_slider.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/effects/ui_backdrop.h"
#include "platform/engine/ui/layout/layout_types.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Engine {

// The names listed here are the words a layout may use for these enumerations. SameWord ignores
// case, so "centre" sets TextAlign::Centre; renaming an entry changes what existing layouts must
// say.
BOOST_DESCRIBE_ENUM(TextAlign, Left, Centre, Right)
BOOST_DESCRIBE_ENUM(UiImageMode, Simple, Sliced, Bar, Radial)
BOOST_DESCRIBE_ENUM(UiButtonRole, Action, Confirm, Danger, Panel, Ally, Gem)
BOOST_DESCRIBE_ENUM(UiAlign, Start, Centre, End)
BOOST_DESCRIBE_ENUM(UiContentType, Standard, Integer, Password)
BOOST_DESCRIBE_ENUM(UiScrollMovement, Unrestricted, Elastic, Clamped)

// The texture of an image is set by its sprite's name, below.
BOOST_DESCRIBE_STRUCT(UiImage, (),
                      (mode, colour, fill, radialStartDegrees, radius, outlined, sliceInsets, sliceScale, grey,
                       preserveAspect))
BOOST_DESCRIBE_STRUCT(UiText, (), (text, size, colour, align, autoSize, literal))
BOOST_DESCRIBE_STRUCT(UiButton, (), (role, radius))
BOOST_DESCRIBE_STRUCT(UiLayout, (), (spacing, padding, along, across, stretchAcross, fitContent))
BOOST_DESCRIBE_STRUCT(UiGroup, (), (alpha, interactable, blocksTouches))
BOOST_DESCRIBE_STRUCT(UiToggleGroup, (), (allowSwitchOff))
BOOST_DESCRIBE_STRUCT(UiSlider, (), (minValue, maxValue, wholeNumbers, step, vertical))
BOOST_DESCRIBE_STRUCT(UiTextField, (), (placeholder, characterLimit, contentType, centred))
// UiToggle and UiScrollView list their fields themselves; their Ref fields take paths from the widget.

namespace {

// The style a new button label starts from, before the layout's own "style" is applied.
constexpr std::string_view kButtonTextStyle = "button";
constexpr float kButtonLip = 16.0f;   // the label sits on the face, above the lip,
constexpr float kButtonSide = 0.05f;  // and keeps this share of the face's width off either end

// Copies size, colour and autoSize from the named style into the text. It is a one-time copy: a
// later change to the theme does not reach the text. An unknown name changes nothing and returns a
// message listing the styles the theme has.
std::string ApplyTextStyle(UiText& text, std::string_view name, const Theme& theme) {
    auto it = theme.textStyles.find(std::string(name));
    if (it == theme.textStyles.end()) {
        std::string names;
        for (const auto& [known, style] : theme.textStyles) names += (names.empty() ? "" : ", ") + known;
        return "unknown text style '" + std::string(name) + "'; the theme has: " + names;
    }
    text.size = it->second.size;
    text.colour = ToColour(it->second.colour);
    text.autoSize = it->second.autoSize;
    return {};
}

std::string StyleProperty(UiText& text, const Base::JsonValue& j, const LayoutEnv& env) {
    if (!j.IsString()) return "expected a text style name, got " + Detail::ShapeOf(j);
    return ApplyTextStyle(text, j.AsString(), env.theme);
}

// Looks the key up once and stores the resulting words, not the key. Shared by "label" and
// "button", the latter passing its label child.
std::string KeyProperty(UiText& text, const Base::JsonValue& j, const LayoutEnv& env) {
    if (!j.IsString()) return "expected a text key, got " + Detail::ShapeOf(j);
    // Calling an empty std::function throws, so a missing lookup is turned into "not found" first
    // and ends in the same message as an unknown key.
    std::optional<std::string> found = env.text ? env.text(j.AsString()) : std::nullopt;
    if (!found) return "unknown text key '" + j.AsString() + "'";
    text.text = *found;
    return {};
}

// A button's lettering lives on a child, so that the press squashes it with the face. Whatever its style, it
// shrinks to stay on the face rather than run to its ends or over its edges: a longer language's words stay clear
// of the ends as the shorter one's do.
UiText& ButtonLabel(UiButton& button, const LayoutEnv& env) {
    // Finds the label or makes it on first use, so "key", "text" and "style" may come in any order
    // and still work on one child. A button that sets none of the three gets no label from here.
    Object& owner = button.Owner();
    if (Object* existing = owner.Find("label"))
        if (UiText* text = existing->Get<UiText>()) return *text;
    // Filled inside the callback and dereferenced after it, which relies on Create running the
    // callback before it returns.
    UiText* made = nullptr;
    owner.GetScene().Create("label", &owner, [&](Object& o) {
        o.Add<UiNode>().Stretch();
        // Anchors at 0.05 and 0.95 leave the label 90% of the width: on a button 200 wide, 10 stay
        // free at either end.
        o.Require<UiNode>().anchorMin.x = kButtonSide;
        o.Require<UiNode>().anchorMax.x = 1.0f - kButtonSide;
        o.Require<UiNode>().size.y -= kButtonLip;
        // Moves by half of what the height lost, 8 for a lip of 16, so that the whole gap falls on
        // the lip's side instead of being split between top and bottom.
        o.Require<UiNode>().position.y -= kButtonLip * 0.5f;
        made = &o.Add<UiText>();
        // The returned message is not used: if the theme has no "button" style, the label keeps
        // the size, colour and autoSize that UiText starts with.
        ApplyTextStyle(*made, kButtonTextStyle, env.theme);
    });
    return *made;
}

}  // namespace

// Ties each layout name to a component type. Plain fields come from the descriptions above; Prop
// and LateProp add values that need a lookup, a setter or another object, and Event exposes a
// signal. One component can serve several names that differ in their presets, as UiLayout does for
// "row" and "column" and UiImage for "image" and "panel".
void AddStandardWidgets(LayoutTypes& types) {
    types.Node("node");
    types.Widget<UiGroup>("group");
    // The direction is left out of UiLayout's described fields, so the widget's name alone decides
    // it.
    types.Widget<UiLayout>("row").Preset([](UiLayout& l, const LayoutEnv&) { l.direction = UiDirection::Row; });
    types.Widget<UiLayout>("column").Preset([](UiLayout& l, const LayoutEnv&) { l.direction = UiDirection::Column; });
    // The style goes first because it overwrites size, colour and autoSize; applied later, it
    // would undo values the layout gives for those fields itself.
    types.Widget<UiText>("label").First("style").Prop("style", StyleProperty).Prop("key", KeyProperty);

    // Goes through SetLayoutValue's texture branch, so an unknown sprite gives its message and
    // leaves the image's texture alone. Shared by "image" and "panel".
    auto sprite = [](UiImage& image, const Base::JsonValue& j, const LayoutEnv& env) {
        return SetLayoutValue(image.texture, "sprite", j, env);
    };
    types.Widget<UiImage>("image").Prop("sprite", sprite);
    types.Widget<UiBackdrop>("backdrop");
    types.Widget<UiImage>("panel")
        .Preset([](UiImage& image, const LayoutEnv& env) {
            // Starting looks taken from the theme; colour, radius and outlined are also described
            // fields, so a layout can set them itself.
            image.colour = ToColour(env.theme.palette.panel);
            image.radius = static_cast<float>(env.theme.panelRadius);
            image.outlined = true;
        })
        .Prop("sprite", sprite);

    types.Widget<UiButton>("button")
        .Preset([](UiButton& b, const LayoutEnv& env) { b.radius = static_cast<float>(env.theme.buttonRadius); })
        .Prop("key", [](UiButton& b, const Base::JsonValue& j,
                        const LayoutEnv& env) { return KeyProperty(ButtonLabel(b, env), j, env); })
        .Prop("text",
              [](UiButton& b, const Base::JsonValue& j, const LayoutEnv& env) {
                  // The lambda's return type is deduced, so every return must be a std::string;
                  // that is why success is std::string() and not {}.
                  if (!j.IsString()) return "expected text, got " + Detail::ShapeOf(j);
                  ButtonLabel(b, env).text = j.AsString();
                  return std::string();
              })
        .Prop("style",
              [](UiButton& b, const Base::JsonValue& j, const LayoutEnv& env) {
                  UiText& label = ButtonLabel(b, env);
                  std::string error = StyleProperty(label, j, env);
                  // Must follow StyleProperty, which copies the style's own autoSize over the
                  // label's. A style with autoSize off would otherwise let long words run past the
                  // face.
                  label.autoSize = true;
                  return error;
              })
        .Prop("sound",
              [](UiButton& b, const Base::JsonValue& j, const LayoutEnv& env) {
                  if (!j.IsString()) return "expected a sound name, got " + Detail::ShapeOf(j);
                  const std::string& name = j.AsString();
                  // The name is checked even where play is empty, so a run without audio still
                  // reports a misspelt sound.
                  if (!env.sound || !env.sound(name)) return "unknown sound '" + name + "'";
                  // Both the player function and the name are captured by copy, since the click
                  // comes long after env and the JSON value were read.
                  if (env.play) b.clicked.Connect(b, [play = env.play, name] { play(name); });
                  return std::string();
              })
        .Event("click", &UiButton::clicked);

    types.Widget<UiToggleGroup>("toggleGroup");
    types.Widget<UiToggle>("toggle")
        .Rename("group", "joins")
        .Prop("on",
              [](UiToggle& t, const Base::JsonValue& j, const LayoutEnv&) {
                  if (!j.IsBool()) return "expected true or false, got " + Detail::ShapeOf(j);
                  // Sets the starting state without notifying, so that building the widget does
                  // not count as a change.
                  t.SetOnWithoutNotify(j.AsBool());
                  return std::string();
              })
        .Event("changed", &UiToggle::valueChanged);

    // The value is late so that minValue, maxValue, wholeNumbers and step are already set when it
    // arrives, whatever order the layout writes them in.
    types.Widget<UiSlider>("slider")
        .LateProp("value",
                  [](UiSlider& s, const Base::JsonValue& j, const LayoutEnv& env) {
                      // Read into a local first, so a value that does not fit returns its message
                      // before the slider is touched.
                      float value = 0.0f;
                      if (std::string e = SetLayoutValue(value, "value", j, env); !e.empty()) return e;
                      s.SetValueWithoutNotify(value);
                      return std::string();
                  })
        .Event("changed", &UiSlider::valueChanged);

    types.Widget<UiDropdown>("dropdown")
        .Prop("options",
              [](UiDropdown& d, const Base::JsonValue& j, const LayoutEnv&) {
                  if (!j.IsArray() || j.AsArray().empty())
                      return "expected a list of options, got " + Detail::ShapeOf(j);
                  // Gathered apart and moved in only when every entry is a string: ["Low", 2] is
                  // refused and the dropdown keeps its earlier options.
                  std::vector<std::string> options;
                  for (const Base::JsonValue& option : j.AsArray()) {
                      if (!option.IsString()) return "expected the words of an option, got " + Detail::ShapeOf(option);
                      options.push_back(option.AsString());
                  }
                  d.options = std::move(options);
                  return std::string();
              })
        .LateProp("value",
                  [](UiDropdown& d, const Base::JsonValue& j, const LayoutEnv& env) {
                      // Reading into an int makes SetLayoutValue refuse fractions such as 1.5 as
                      // well as anything that is not a number.
                      int index = 0;
                      if (std::string e = SetLayoutValue(index, "value", j, env); !e.empty()) return e;
                      // Needs the options in place, hence the late property. With three options 0
                      // to 2 pass and 3 is refused; with none, every index is.
                      if (index < 0 || index >= static_cast<int>(d.options.size()))
                          return "option " + std::to_string(index) + " is not one of the " +
                                 std::to_string(d.options.size()) + " options (counted from 0)";
                      d.SetValueWithoutNotify(index);
                      return std::string();
                  })
        .Event("changed", &UiDropdown::valueChanged);

    types.Widget<UiTextField>("textField")
        .Prop("placeholderKey",
              [](UiTextField& f, const Base::JsonValue& j, const LayoutEnv& env) {
                  if (!j.IsString()) return "expected a text key, got " + Detail::ShapeOf(j);
                  std::optional<std::string> found = env.text ? env.text(j.AsString()) : std::nullopt;
                  if (!found) return "unknown text key '" + j.AsString() + "'";
                  // Writes the same field as the plain "placeholder" property, with looked-up
                  // words in place of literal ones.
                  f.placeholder = *found;
                  return std::string();
              })
        .LateProp("text",  // after the limit and the content type, which filter it as typing does
                  [](UiTextField& f, const Base::JsonValue& j, const LayoutEnv&) {
                      if (!j.IsString()) return "expected text, got " + Detail::ShapeOf(j);
                      f.SetTextWithoutNotify(j.AsString());
                      return std::string();
                  })
        .Event("changed", &UiTextField::valueChanged)
        .Event("submit", &UiTextField::submitted);

    // What a scroll view shows outside itself can be neither seen nor pressed.
    types.Widget<UiScrollView>("scrollView")
        .Preset([](UiScrollView& view, const LayoutEnv&) { view.Owner().Add<UiMask>(); })
        .Event("changed", &UiScrollView::valueChanged);
}

}  // namespace Engine
