/*
 * Gives labels the current language's font and registers the localized text components for the
 * layouts. The font responders ask their texts source when their object is created, and one of
 * them then also follows the manager's language signal. Registration puts a copy of the source
 * into the components it prepares, which is how they reach the texts later.
 */
#include "client/data/localization/localize_text.h"

#include "client/data/localization/legacy_localization.h"
#include "platform/base/log.h"

namespace Game {

namespace LocalizeTextDetail {

void LogCaught(std::string_view prefix, const std::exception& e) { Base::Log::Error("{}{}", prefix, e.what()); }

std::string WithoutPlaceholder(std::string text) {
    constexpr std::string_view kPlaceholder = "{0}";
    // The search resumes at the cut itself, because the text behind it has moved down: "x{0}{0}y"
    // loses both at position 1 and becomes "xy".
    for (std::size_t at = text.find(kPlaceholder); at != std::string::npos; at = text.find(kPlaceholder, at))
        text.erase(at, kPlaceholder.size());
    return text;
}

}  // namespace LocalizeTextDetail

namespace {

// The object's rich-text label in the current language's font; the label, or none.
Engine::Ref<RichTextLabel> SetInLanguageFont(Engine::Object& object, const TextsSource& source) {
    RichTextLabel* label = object.Get<RichTextLabel>();
    // An empty source must not be called, as std::function would throw. The label is returned even
    // when there are no texts.
    if (const LocalizationMgr* texts = source ? source() : nullptr; label && texts) label->font = texts->GetFontAsset();
    return Engine::Ref<RichTextLabel>(label);
}

}  // namespace

void LocalizationResponder::OnCreated() { tmpText = SetInLanguageFont(Owner(), texts); }

void LocalizationResponderLoading::Initiate() { tmpText = SetInLanguageFont(Owner(), texts); }

void LocalizationResponderLoading::OnCreated() {
    // Takes the label first, so that the handler below has one to set.
    Initiate();
    LocalizationMgr* manager = texts ? texts() : nullptr;
    if (!manager) return;
    // The signal is the manager's, so the manager is there whenever the handler runs.
    languageChanged_ = manager->OnChangeLanguageSuccess.Connect([this, manager] {
        // Asks the reference again at each signal, since the label may have gone by then.
        if (RichTextLabel* label = tmpText.Get()) label->font = manager->GetFontAsset();
    });
}

void LocalizationResponderUI::OnCreated() {
    tmpText = Engine::Ref<BasicUiLabel>(Owner().Get<BasicUiLabel>());
    if (const LocalizationMgr* manager = texts ? texts() : nullptr; tmpText && manager)
        tmpText->font = manager->GetUIFontAsset();
}

namespace {
template <class C>
void AddWithTexts(Engine::LayoutTypes& types, const char* name, const TextsSource& texts) {
    types.Component<C>(name);
    // The lambda holds its own copy of the source, so the caller's may end after registration.
    if (texts) types.Prepare<C>(name, [texts](C& made) { made.texts = texts; });
}
}  // namespace

void AddLocalizeTextTypes(Engine::LayoutTypes& types, const TextsSource& texts) {
#define GAME_LOCALIZE_TEXT_TYPE_(Family, Table, Enum) \
    AddWithTexts<Localize##Family##_##Table>(types, "Localize" #Family "_" #Table, texts);
    // One list makes both the aliases and these names, so the two cannot drift apart.
    GAME_LOCALIZE_TEXTS(GAME_LOCALIZE_TEXT_TYPE_)
#undef GAME_LOCALIZE_TEXT_TYPE_
    AddWithTexts<LocalizationResponder>(types, "LocalizationResponder", texts);
    AddWithTexts<LocalizationResponderLoading>(types, "LocalizationResponderLoading", texts);
    AddWithTexts<LocalizationResponderUI>(types, "LocalizationResponderUI", texts);
    types.Component<BaseLocalizeComponent>("BaseLocalizeComponent");
    types.Component<LocalizeContext>("LocalizeContext");
    types.Component<LocalizeComponent>("LocalizeComponent");
}

}  // namespace Game
