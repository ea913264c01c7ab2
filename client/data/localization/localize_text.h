// The captions that fill themselves: a label carries a text component naming a key of one key table, and the
// component sets the label to that key's text in the first frame after its first enabling, once; no caption
// follows a later language change (the language popup resets the game, which builds every screen again). Each
// enabling first takes the object's own label when none is set. Font responders give a label the current
// language's font when their object is created; only LocalizationResponderLoading follows a language change.
//
// The components come in four families, one member per key table:
//   LocalizeTextMesh_*      a rich-text label, the key as a value of the table's key enumeration
//   LocalizeTextUI_*        a basic label, the key as a value of the enumeration
//   LocalizeTextStringId_*  a rich-text label, the key as free text (any table's key is found)
//   LocalizeText_*          as LocalizeTextMesh_* for Oru, Zel, Rud, Trask and Sorl; the Oru member leaves every
//                           "{0}" out of its text, and the Rud and Trask members guard the label fetch rather
//                           than the text setting
// Our interface has one kind of label, UiText: it is both the rich-text and the basic label.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "client/data/localization/localization_mgr.h"
#include "platform/base/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/layout/layout_types.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

using RichTextLabel = Engine::UiText;
using BasicUiLabel = Engine::UiText;

enum class LocalizeFamily { TextMesh, TextUI, TextStringId, Text };

namespace LocalizeTextDetail {
// A caught exception on the error log, after the member's own prefix.
void LogCaught(std::string_view prefix, const std::exception& e);
// The text without any "{0}".
std::string WithoutPlaceholder(std::string text);
}  // namespace LocalizeTextDetail

// Where a text component or a font responder finds the run's texts: the manager as it is at the moment of asking,
// none before the texts are loaded.
using TextsSource = std::function<LocalizationMgr*()>;

// One member of the family: E is the key table's enumeration. Its texts are handed in as it is made; without them
// the lookup is logged and the label set empty.
template <class E, LocalizeFamily F>
class LocalizeTextComponent : public Engine::Component {
public:
    using Label = std::conditional_t<F == LocalizeFamily::TextUI, BasicUiLabel, RichTextLabel>;
    using Key = std::conditional_t<F == LocalizeFamily::TextStringId, std::string, E>;

    // The label to fill; the object's own when none is given.
    Engine::Ref<Label> txtTextComponent;
    Key localizeType{};
    TextsSource texts;

protected:
    void OnEnabled() override {
        if constexpr (kGuardsLabelFetch) {
            try {
                TakeOwnLabel();
            } catch (const std::exception& e) {
                LocalizeTextDetail::LogCaught("[exception]", e);
            }
        } else {
            TakeOwnLabel();
        }
    }

    void OnStart() override {
        if constexpr (kGuardsLabelFetch) {
            SetText();
        } else {
            try {
                SetText();
            } catch (const std::exception& e) {
                LocalizeTextDetail::LogCaught("[oop]", e);
            }
        }
    }

private:
    static constexpr bool kDropsPlaceholder = F == LocalizeFamily::Text && std::is_same_v<E, ELOru>;
    static constexpr bool kGuardsLabelFetch =
        F == LocalizeFamily::Text && (std::is_same_v<E, ELRud> || std::is_same_v<E, ELTrask>);

    void TakeOwnLabel() {
        if (!txtTextComponent) txtTextComponent = Owner().template Get<Label>();
    }

    // The text is worked out whole before it is set, so a failure leaves the label as it was.
    void SetText() {
        Label* label = txtTextComponent.Get();
        if (!label) return;
        std::string text = KeyManager<E>::GetWork(texts ? texts() : nullptr, localizeType);
        if constexpr (kDropsPlaceholder) text = LocalizeTextDetail::WithoutPlaceholder(std::move(text));
        label->SetText(text);
    }

    ENGINE_FIELDS(LocalizeTextComponent, txtTextComponent, localizeType)
};

// Every member: its family, its table's suffix and its key enumeration.
// clang-format off
#define GAME_LOCALIZE_TEXTS(X)                                                                              \
    X(TextMesh, Oru, ELOru) X(TextMesh, Config, ELConfig) X(TextMesh, Infoitem, ELInfoitem)                 \
    X(TextMesh, Zel, ELZel) X(TextMesh, Rud, ELRud) X(TextMesh, Trask, ELTrask) X(TextMesh, Sorl, ELSorl)   \
    X(TextUI, Oru, ELOru) X(TextUI, Config, ELConfig) X(TextUI, Infoitem, ELInfoitem)                       \
    X(TextUI, Zel, ELZel) X(TextUI, Rud, ELRud) X(TextUI, Trask, ELTrask) X(TextUI, Sorl, ELSorl)           \
    X(TextStringId, Oru, ELOru) X(TextStringId, Config, ELConfig) X(TextStringId, Infoitem, ELInfoitem)     \
    X(TextStringId, Zel, ELZel) X(TextStringId, Rud, ELRud) X(TextStringId, Trask, ELTrask)                 \
    X(TextStringId, Sorl, ELSorl)                                                                           \
    X(Text, Oru, ELOru) X(Text, Zel, ELZel) X(Text, Rud, ELRud) X(Text, Trask, ELTrask) X(Text, Sorl, ELSorl)
// clang-format on

#define GAME_LOCALIZE_TEXT_NAME_(Family, Table, Enum) \
    using Localize##Family##_##Table = LocalizeTextComponent<Enum, LocalizeFamily::Family>;
GAME_LOCALIZE_TEXTS(GAME_LOCALIZE_TEXT_NAME_)
#undef GAME_LOCALIZE_TEXT_NAME_

// Our labels have no line spacing of their own to clear: their lines always stand at the house spacing, which is
// what the responders' zero extra spacing asks for. Each responder is handed the run's texts as it is made;
// without them it leaves the font as it is.

// Sets its object's rich-text label in the current language's font when the object is created.
class LocalizationResponder : public Engine::Component {
public:
    TextsSource texts;

protected:
    void OnCreated() override;

private:
    Engine::Ref<RichTextLabel> tmpText;
};

// As LocalizationResponder, and sets the font again after every language change while the label is there.
class LocalizationResponderLoading : public Engine::Component {
public:
    LocalizationResponderLoading() = default;
    // A copy follows the language from its own creation.
    LocalizationResponderLoading(const LocalizationResponderLoading& other)
        : Engine::Component(other), texts(other.texts) {}

    TextsSource texts;

    // Takes the object's rich-text label and sets it in the current language's font.
    void Initiate();

protected:
    void OnCreated() override;

private:
    Engine::Ref<RichTextLabel> tmpText;
    Base::Subscription languageChanged_;
};

// Sets its object's basic label in the current language's basic font when the object is created.
class LocalizationResponderUI : public Engine::Component {
public:
    TextsSource texts;

protected:
    void OnCreated() override;

private:
    Engine::Ref<BasicUiLabel> tmpText;
};

// Markers a screen may carry; they do nothing themselves.
class BaseLocalizeComponent : public Engine::Component {};
class LocalizeContext : public Engine::Component {};

// Every component above, by its name, for the layouts; the text components and the font responders are handed
// `texts` as they are made (nothing when it is empty).
void AddLocalizeTextTypes(Engine::LayoutTypes& types, const TextsSource& texts);

}  // namespace Game
