#include "client/data/localization/localization_mgr.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"

namespace Game {

namespace {
LocalizationMgr* g_current = nullptr;
}

TextTables ParseTextTables(std::string_view json, const std::string& name) {
    try {
        auto tables = Base::ReadJson<std::map<std::string, std::map<std::string, std::string>>>(json);
        TextTables out;
        for (auto& [table, keys] : tables) {
            auto& into = out[table];
            for (auto& [key, text] : keys) {
                // Texts are written with '@' where a comma would break the tools that edit them.
                std::replace(text.begin(), text.end(), '@', ',');
                into.emplace(key, std::move(text));
            }
        }
        return out;
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(name + ": " + e.what());
    }
}

TextTables ReadTextTables(const std::filesystem::path& file) {
    Base::FileResult<std::string> bytes = Base::ReadFile(file);
    if (!bytes) throw std::runtime_error(bytes.Error().message);
    return ParseTextTables(*bytes, file.string());
}

LocalizationMgr::LocalizationMgr(std::map<Language, TextSource> textSources, LanguagePreference preference,
                                 Language systemLanguage)
    : textSources_(std::move(textSources)), preference_(std::move(preference)), systemLanguage_(systemLanguage) {}

namespace {
std::map<Language, TextSource> FileSources(const std::map<Language, std::filesystem::path>& textFiles) {
    std::map<Language, TextSource> sources;
    for (const auto& [language, file] : textFiles)
        sources.emplace(language, [path = file] { return ReadTextTables(path); });
    return sources;
}
}  // namespace

LocalizationMgr::LocalizationMgr(const std::map<Language, std::filesystem::path>& textFiles,
                                 LanguagePreference preference, Language systemLanguage)
    : LocalizationMgr(FileSources(textFiles), std::move(preference), systemLanguage) {}

LocalizationMgr::~LocalizationMgr() {
    if (g_current == this) g_current = nullptr;
}

LocalizationMgr* LocalizationMgr::Current() { return g_current; }
void LocalizationMgr::SetCurrent(LocalizationMgr* manager) { g_current = manager; }

bool LocalizationMgr::HasThisLanguageConfig(Language language) const { return textSources_.contains(language); }

Language LocalizationMgr::SyncChineseLanguage(Language language) {
    if (language == Language::ChineseSimplified || language == Language::ChineseTraditional) return Language::Chinese;
    return language;
}

Language LocalizationMgr::StoredOrSystem() const {
    std::optional<int32_t> stored = preference_.read ? preference_.read() : std::nullopt;
    Language language = stored ? static_cast<Language>(*stored) : systemLanguage_;
    language = SyncChineseLanguage(language);
    return HasThisLanguageConfig(language) ? language : Language::English;
}

Language LocalizationMgr::CurrentSystemLang() {
    // Folded like the load, so that a Chinese variant the load accepts is not stored over as English.
    Language language = StoredOrSystem();
    if (preference_.write) preference_.write(static_cast<int32_t>(language));
    return language;
}

void LocalizationMgr::SetFonts(std::vector<FontParam> fonts, std::string defaultFont, std::string defaultFontUI) {
    fontDataConfigs_ = std::move(fonts);
    defaultFont_ = std::move(defaultFont);
    defaultFontUI_ = std::move(defaultFontUI);
}

// The last row of the language wins; without one the fonts stay as they were.
void LocalizationMgr::LoadFontAsset() {
    for (const FontParam& row : fontDataConfigs_)
        if (row.language == currLanguage_) {
            currentFont_ = row.fontAsset;
            currentFontUI_ = row.uiFontAsset;
        }
}

// A language without its own dialogs speaks them in English, so that no dialog goes missing; a table that cannot
// be read keeps the one in use.
void LocalizationMgr::LoadDialogTable() {
    auto source = dialogSources_.find(currLanguage_);
    if (source == dialogSources_.end()) source = dialogSources_.find(Language::English);
    if (source == dialogSources_.end()) {
        Base::Log::Error("no dialog table for the language {}", Base::EnumToString(currLanguage_));
        return;
    }
    try {
        dataDialog_ = source->second();
    } catch (const std::exception& e) {
        Base::Log::Error("the dialogs of {} cannot be read: {}", Base::EnumToString(source->first), e.what());
    }
}

void LocalizationMgr::LoadData() {
    currLanguage_ = StoredOrSystem();
    LoadFontAsset();
    LoadDialogTable();
    texts_.clear();
    auto source = textSources_.find(currLanguage_);
    if (source == textSources_.end()) {
        Base::Log::Error("no texts for the language {}", Base::EnumToString(currLanguage_));
        return;
    }
    try {
        texts_ = source->second();
    } catch (const std::exception& e) {
        Base::Log::Error("the texts of {} cannot be read: {}", Base::EnumToString(currLanguage_), e.what());
    }
}

// The load reads the stored preference again, so the language in use is the stored one: the caller stores the
// choice first.
void LocalizationMgr::ChangeLanguage(Language language) {
    try {
        language = SyncChineseLanguage(language);
        currLanguage_ = HasThisLanguageConfig(language) ? language : Language::English;
        LoadData();
        OnChangeLanguageSuccess.Emit();
    } catch (const std::exception& e) {
        Base::ReportCaught(e, "language change");
    }
}

bool LocalizationMgr::ConfirmLanguage(Language chosen, const std::function<void()>& resetGame) {
    std::optional<int32_t> stored = preference_.read ? preference_.read() : std::nullopt;
    if (stored.value_or(0) == static_cast<int32_t>(chosen)) return false;
    if (preference_.write) preference_.write(static_cast<int32_t>(chosen));
    ChangeLanguage(chosen);
    if (resetGame) resetGame();
    return true;
}

const std::string* LocalizationMgr::Find(std::string_view table, std::string_view key) const {
    auto t = texts_.find(table);
    if (t == texts_.end()) return nullptr;
    auto k = t->second.find(key);
    return k == t->second.end() ? nullptr : &k->second;
}

const std::string* LocalizationMgr::FindAnyTable(std::string_view key) const {
    for (const auto& [table, keys] : texts_) {
        if (auto k = keys.find(key); k != keys.end()) return &k->second;
    }
    return nullptr;
}

std::optional<std::string> LocalizationMgr::Text(std::string_view key) const {
    const std::string* text = FindAnyTable(key);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

namespace {
template <class E>
bool NamedBy(std::string_view key) {
    return Base::EnumFromName<E>(key) || std::ranges::find(kLayoutKeys<E>, key) != kLayoutKeys<E>.end();
}

bool NamedByAKeyTable(std::string_view key) {
    return NamedBy<ELOru>(key) || NamedBy<ELConfig>(key) || NamedBy<ELInfoitem>(key) || NamedBy<ELZel>(key) ||
           NamedBy<ELRud>(key) || NamedBy<ELTrask>(key) || NamedBy<ELSorl>(key);
}
}  // namespace

std::string LookUpKey(std::string_view managerName, std::string_view table, std::string_view key) {
    LocalizationMgr* texts = LocalizationMgr::Current();
    if (!texts) {
        Base::Log::Error("{}: texts asked for '{}' before they were loaded", managerName, key);
        return {};
    }
    const std::string* text = texts->Find(table, key);
    // Keys are unique across the tables, so a key asked through another table's manager is still found.
    if (!text) text = texts->FindAnyTable(key);
    if (text) return *text;
    // A key of the tables that this language has not translated says so, rather than leaving a gap.
    if (NamedByAKeyTable(key)) {
        Base::Log::Error("[return] Not Localize: {} in {}", key, Base::EnumToString(texts->CurrentLanguage()));
        return LocalizationMgr::NOT_LOCALIZE;
    }
    Base::Log::Error("{} can't get work with type = {}", managerName, key);
    return {};
}

}  // namespace Game
