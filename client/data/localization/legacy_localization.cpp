/*
 * Serves the earlier system's lookups from the current texts and keeps its language setting. The
 * keyed lookups all end in OldLocalizeText, which takes the fixed text when there is no source or
 * no entry. A language change is stored, then applied, then signalled, while a label is filled
 * only at its start.
 */
#include "client/data/localization/legacy_localization.h"

#include "client/common/helper.h"
#include "platform/engine/scene/object.h"

namespace Game {

void LocalizationManager::Initialize() {
    // Both functions are tested before use, because calling an empty std::function throws.
    const std::optional<int32_t> stored = preference.read ? preference.read() : std::nullopt;
    curLanguage = stored ? static_cast<Language>(*stored) : (systemLanguage ? systemLanguage() : Language::English);
}

void LocalizationManager::ChangeLanguage(Language language) {
    // The check refuses every language, so asking for Vietnamese stores and announces English.
    const Language chosen = HasThisLanguageConfig(language) ? language : Language::English;
    if (preference.write) preference.write(static_cast<int32_t>(chosen));
    curLanguage = chosen;
    // Emitted last, so that a subscriber reading curLanguage sees the new value.
    RefreshHander.Emit();
}

bool LocalizationManager::HasThisLanguageConfig(Language) const {
    // The per-language configurations of this system were all taken out with its texts.
    CommonLog::Log("No This Languge Config!");
    return false;
}

std::string LocalizationManager::GetLocalizeCode(std::string_view key) const {
    // The source is asked at each lookup, so texts that arrive later are picked up without telling
    // the manager.
    return OldLocalizeText(texts ? texts() : nullptr, key);
}
std::string LocalizationManager::GetCodeLanguageWork(std::string_view key) const { return GetLocalizeCode(key); }
std::string LocalizationManager::GetSystemLanguage(std::string_view key) const { return GetLocalizeCode(key); }
// Text ids are handed out afresh each run, so a stored number can name no text: the fixed text it is.
std::string LocalizationManager::GetDialogContent(int32_t) const { return kOldLocalizeText; }

std::string OldLocalizeText(const LocalizationMgr* texts, std::string_view key) {
    if (texts)
        if (std::optional<std::string> text = texts->Text(key)) return *text;
    return kOldLocalizeText;
}

void LocalizeComponent::OnStart() {
    // A label that was already assigned is kept; otherwise the owner is searched for one.
    if (!txtTextMesh) txtTextMesh = Owner().Get<RichTextLabel>();
    LocalizationManager* earlier = manager ? manager() : nullptr;
    if (localizeId == SystemLocalizeID::None || !earlier) return;
    if (RichTextLabel* label = txtTextMesh.Get())
        label->SetText(earlier->GetSystemLanguage(Base::EnumToString(localizeId)));
}

namespace LegacyTextDetail {
std::string MissText(std::string_view id) { return "No This Work With - " + std::string(id); }

std::string TrimmedId(std::string_view id) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = id.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // For " a b " the first kept character is at 1 and the last at 3, so three characters remain
    // and the inner space survives.
    return std::string(id.substr(first, id.find_last_not_of(kSpace) - first + 1));
}

void LogFilled(const std::string& name, std::size_t size) {
    CommonLog::Log(name + " Init dictionary complete with " + std::to_string(size) + "component");
}

void LogMiss(const std::string& text) { CommonLog::Log(text); }
}  // namespace LegacyTextDetail

}  // namespace Game
