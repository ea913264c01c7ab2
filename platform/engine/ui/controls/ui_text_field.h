// One line of text the player types: tapping it gives it the canvas's focus (the platform's text input
// starts, so a phone shows its keyboard), typed text goes in at the caret, and Backspace, Delete, Left,
// Right, Home and End edit as anywhere else; Return submits and lets go of the focus. With the command key,
// A selects everything (the next typing replaces it), C copies, X cuts and V pastes at the caret. What the
// player typed is shown as written, never as markup. `characterLimit` counts code points; an Integer field
// takes digits (and a leading minus) only; a Password field shows dots.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/signal.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

enum class UiContentType { Standard, Integer, Password };

class UiTextField : public UiPointerHandler {
public:
    std::string placeholder;  // shown while the field is empty
    int characterLimit = 0;   // 0: none
    UiContentType contentType = UiContentType::Standard;
    bool centred = false;  // a text narrower than the field sits in its middle (a code's digit boxes)

    Signal<const std::string&> valueChanged{"text field changed"};
    Signal<const std::string&> submitted{"text field submitted"};

    UiTextField() = default;
    // A copy is a new field with the same text, no handlers and no focus.
    UiTextField(const UiTextField& other);

    std::string Text() const;
    // Replaces the text (filtered and cut to the limit as typing is), caret at the end; no valueChanged.
    void SetTextWithoutNotify(std::string_view text);
    void SetText(std::string_view text);
    std::size_t Caret() const { return caret_; }  // in code points
    void SetCaret(std::size_t caret);
    bool AllSelected() const { return allSelected_; }

    bool Focused() const;
    void Focus();
    void Blur();

    // Editing as the keyboard does it, for the platform and for tests.
    void Insert(std::string_view typed);

    void OnPointerDown(const UiPointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnPointerCancel(const UiPointerEvent&) override { pressed_ = false; }
    void OnText(std::string_view typed) override { Insert(typed); }
    void OnKey(std::string_view key, bool command) override;
    void OnFocusLost() override { allSelected_ = false; }
    void Draw(const Rect& rect, UiDrawContext& context) override;
    Rect TouchArea(const Rect& rect, const Theme& theme) const override;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    bool Accepts(char32_t c, std::size_t at) const;
    void Changed();
    std::string Selection() const;
    void EraseSelection();

    std::u32string text_;
    std::size_t caret_ = 0;
    bool allSelected_ = false;
    bool pressed_ = false;
    float blink_ = 0.0f;   // seconds since the caret last moved
    float scroll_ = 0.0f;  // how far a long text is shifted left to keep the caret in sight
};

}  // namespace Engine
