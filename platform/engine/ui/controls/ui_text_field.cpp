/*
 * Holds one line of text as code points, with a caret index from 0 to its length and a flag for
 * the whole text being selected. Typed and pasted text enters through Insert and other keys
 * through OnKey, and both report a differing text through Changed. Focus belongs to the canvas,
 * which is asked each time, so the field keeps no flag of its own. Draw also updates scroll_,
 * carrying the sideways position from one drawing to the next.
 */
#include "platform/engine/ui/controls/ui_text_field.h"

#include <algorithm>
#include <cmath>

#include "platform/base/utf8.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/theme.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_canvas.h"

namespace Engine {

namespace {
constexpr char32_t kPasswordDot = 0x2022;
constexpr float kOutlineShare = 0.12f;  // of the text size, as other lettering

UiCanvas* CanvasOf(const Component& c) { return c.Owner().GetInParents<UiCanvas>(); }
}  // namespace

UiTextField::UiTextField(const UiTextField& other)
    : UiPointerHandler(other),
      placeholder(other.placeholder),
      characterLimit(other.characterLimit),
      contentType(other.contentType),
      text_(other.text_),
      caret_(other.caret_) {}

// The text is kept as UTF-32 so that caret_ counts whole code points; UTF-8 is made only on the
// way out.
std::string UiTextField::Text() const { return Base::EncodeUtf8(text_); }

// Each character is tested against the text built so far, so refused ones drop out and the rest is
// cut at the limit: an Integer field turns "1a-2" into "12".
void UiTextField::SetTextWithoutNotify(std::string_view text) {
    text_.clear();
    caret_ = 0;
    allSelected_ = false;
    for (char32_t c : Base::DecodeUtf8(text)) {
        if (!Accepts(c, text_.size())) continue;
        text_.push_back(c);
    }
    caret_ = text_.size();
}

// Compares the texts after filtering, so input that ends up as the text already held emits
// nothing.
void UiTextField::SetText(std::string_view text) {
    const std::u32string before = text_;
    SetTextWithoutNotify(text);
    if (text_ != before) valueChanged.Emit(Text());
}

// Trims to the text's end, so callers may pass an index that is too large. Resetting blink_ shows
// the caret at once after a move.
void UiTextField::SetCaret(std::size_t caret) {
    caret_ = std::min(caret, text_.size());
    allSelected_ = false;
    blink_ = 0.0f;
}

bool UiTextField::Accepts(char32_t c, std::size_t at) const {
    if (c < 0x20 || c == 0x7F) return false;  // a single line: no breaks, tabs or control characters
    // A limit of 0 or less means no limit.
    if (characterLimit > 0 && text_.size() >= static_cast<std::size_t>(characterLimit)) return false;
    if (contentType == UiContentType::Integer) {
        // A minus may stand only at the front and only once, and no digit may go before it. With
        // "-5" and the caret at 0, both '7' and '-' are refused; with "5" and the caret at 0, '-'
        // gives "-5".
        if (c == U'-') return at == 0 && (text_.empty() || text_.front() != U'-');
        return c >= U'0' && c <= U'9' && !(at == 0 && !text_.empty() && text_.front() == U'-');
    }
    return true;
}

// Emits nothing itself; the callers report the change once their whole edit is done.
void UiTextField::EraseSelection() {
    if (!allSelected_) return;
    text_.clear();
    caret_ = 0;
    allSelected_ = false;
}

std::string UiTextField::Selection() const { return allSelected_ ? Text() : std::string(); }

void UiTextField::Changed() {
    blink_ = 0.0f;
    valueChanged.Emit(Text());
}

void UiTextField::Insert(std::string_view typed) {
    // Taken before the selection is erased, so the whole edit counts as one change. Pasting only
    // refused characters over a selection empties the field and reports it; pasting the same text
    // over itself reports nothing.
    const std::u32string before = text_;
    EraseSelection();
    for (char32_t c : Base::DecodeUtf8(typed)) {
        if (!Accepts(c, caret_)) continue;
        text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), c);
        ++caret_;
    }
    if (text_ != before) Changed();
}

void UiTextField::OnKey(std::string_view key, bool command) {
    // Every key with command held ends in this branch, so command with Left or Backspace neither
    // moves nor edits.
    if (command) {
        UiCanvas* canvas = CanvasOf(*this);
        if (key == "A") {
            allSelected_ = !text_.empty();
            caret_ = text_.size();
        } else if (key == "C" && canvas && allSelected_) {
            canvas->WriteClipboard(Selection());
        } else if (key == "X" && canvas && allSelected_) {
            // The copy must come before the erasing, because Selection reads the live text.
            canvas->WriteClipboard(Selection());
            EraseSelection();
            Changed();
        } else if (key == "V" && canvas) {
            Insert(canvas->ReadClipboard());
        }
        return;
    }
    const std::u32string before = text_;
    if (key == "Return" || key == "Keypad Enter") {
        // The text is taken and the focus given up before the signal goes out, so a handler finds
        // the field unfocused and may focus it again without Blur undoing that.
        const std::string value = Text();
        Blur();
        submitted.Emit(value);
        return;
    }
    // The caret steps back first and the character there goes: "abc" with the caret at 2 becomes
    // "ac" with the caret at 1.
    if (key == "Backspace") {
        if (allSelected_)
            EraseSelection();
        else if (caret_ > 0)
            text_.erase(--caret_, 1);
    } else if (key == "Delete") {
        if (allSelected_)
            EraseSelection();
        else if (caret_ < text_.size())
            text_.erase(caret_, 1);
    } else if (key == "Left") {
        // caret_ is unsigned and would wrap below 0, hence the test. With everything selected,
        // Left goes to the start.
        SetCaret(allSelected_ ? 0 : caret_ > 0 ? caret_ - 1 : 0);
    } else if (key == "Right") {
        SetCaret(caret_ + 1);
    } else if (key == "Home") {
        SetCaret(0);
    } else if (key == "End") {
        SetCaret(text_.size());
    }
    if (text_ != before) Changed();
}

bool UiTextField::Focused() const {
    const UiCanvas* canvas = CanvasOf(*this);
    return canvas && canvas->Focused() == this;
}

void UiTextField::Focus() {
    if (UiCanvas* canvas = CanvasOf(*this)) canvas->Focus(this);
    caret_ = text_.size();
    blink_ = 0.0f;
}

void UiTextField::Blur() {
    // Gives up the focus only if this field holds it, so disabling one field cannot take it from
    // another.
    if (UiCanvas* canvas = CanvasOf(*this); canvas && canvas->Focused() == this) canvas->Focus(nullptr);
}

void UiTextField::OnDisabled() {
    pressed_ = false;
    Blur();
}

// Unscaled time keeps the caret blinking while game time is slowed or stopped.
void UiTextField::OnUpdate() { blink_ += static_cast<float>(GetTime().UnscaledDelta()); }

void UiTextField::OnPointerUp(const UiPointerEvent& e) {
    // A drag that ends inside is no tap, so sliding across the field does not focus it.
    const bool tap = pressed_ && e.inside && !e.dragged;
    pressed_ = false;
    if (tap && !Focused()) Focus();
}

Rect UiTextField::TouchArea(const Rect& rect, const Theme& theme) const {
    const float h = std::max(rect.height, static_cast<float>(theme.minTouchTarget));
    return {rect.x, rect.Centre().y - h * 0.5f, rect.width, h};
}

void UiTextField::Draw(const Rect& rect, UiDrawContext& context) {
    const Rect shown = context.Shown(rect);
    const ThemeWidgets& w = context.theme.widgets;
    const ThemePalette& p = context.theme.palette;
    auto faded = [&](ThemeColor c) {
        glm::vec4 v = ToColour(c);
        v.a *= context.alpha;
        return v;
    };
    const bool focused = Focused();
    context.painter.Box(shown, {.fill = Darker(faded(p.panel), 0.8f),
                                .radius = w.fieldRadius * context.scale,
                                .outline = faded(focused ? p.ally : p.ink),
                                .outlineWidth = w.outlineWidth});
    if (!context.text || !context.textStyle.font) return;
    const float pad = w.fieldPadding * context.scale;
    const Rect inner{shown.x + pad, shown.y, std::max(shown.width - 2 * pad, 0.0f), shown.height};

    TextStyle style = context.textStyle;
    style.size = w.fieldTextSize * context.scale;
    style.outlineWidth = style.size * kOutlineShare;
    style.align = TextAlign::Left;
    style.outlineColour.a *= context.alpha;
    // One dot stands for each character, so caret_ indexes the visible text just as it does text_.
    std::u32string visible =
        contentType == UiContentType::Password ? std::u32string(text_.size(), kPasswordDot) : text_;
    const bool empty = visible.empty();
    if (empty) {
        visible = Base::DecodeUtf8(placeholder);
        style.colour = faded(w.placeholder);
        style.outlineWidth = 0.0f;
    } else {
        style.colour = faded(p.text);
    }
    const std::string line = Base::EncodeUtf8(visible);
    const TextLayout layout = context.text->Layout(line, style);
    // caret_ counts in text_, not in the placeholder, so an empty field puts the caret at the
    // start.
    const float caretX =
        empty ? 0.0f : context.text->Measure(Base::EncodeUtf8(std::u32string_view(visible).substr(0, caret_)), style).x;
    // Keep the caret in sight: a long text slides left as the caret nears the right edge.
    scroll_ = std::clamp(scroll_, caretX - inner.width, caretX);
    // Stops the slide at the text's end, so erasing from a long text leaves no gap: a text of 250
    // in a width of 100 slides by 150 at most.
    scroll_ = std::max(0.0f, std::min(scroll_, std::max(layout.size.x - inner.width, 0.0f)));
    // The limit above goes by the layout's width; if the caret measures further right than that,
    // this brings it back to the edge.
    if (caretX - scroll_ > inner.width) scroll_ = caretX - inner.width;

    // A centred text that fits starts where it stands in the middle; one that does not scrolls as any other.
    const float left =
        inner.x - scroll_ + (centred && layout.size.x < inner.width ? (inner.width - layout.size.x) * 0.5f : 0.0f);

    // Wider by a caret on each side, so a caret standing at the very edge is not cut off. The
    // PopClip at the end must match it, so no path between may return early.
    context.painter.PushClip(inner.Inset(-w.caretWidth));
    const float top = inner.y + (inner.height - layout.size.y) * 0.5f;
    // Drawn before the text so that it lies behind the letters.
    if (allSelected_ && focused && !empty)
        context.painter.Box({left, top, layout.size.x, layout.size.y}, {.fill = faded(p.ally)});
    context.text->Draw(context.painter, layout, {left, top});
    const float period = std::max(w.caretBlinkSeconds, 0.01f);
    // On for one period and off for the next: with 0.5 seconds, 0.3 shows the caret and 0.7 hides
    // it. The period's floor keeps the divisor from being zero.
    const bool caretOn = std::fmod(blink_, 2 * period) < period;
    if (focused && caretOn) {
        const float height = style.size * 1.1f;
        context.painter.Box({left + caretX, inner.Centre().y - height * 0.5f, w.caretWidth, height},
                            {.fill = faded(p.text), .radius = w.caretWidth * 0.5f});
    }
    context.painter.PopClip();
}

}  // namespace Engine
