#include "client/data/localization/localization_mgr.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"

namespace Game {

namespace {
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using KeyIndex = std::unordered_map<std::string, EnlishModel, KeyHash, std::equal_to<>>;

// The key index every key table shares; it only grows, so a key keeps its text id for the process.
KeyIndex& SharedKeyIndex() {
    static KeyIndex index;
    return index;
}
// The last text id handed to a new key.
int32_t g_lastTextId = 0;

// The seven key tables by their table names in the text files and the importer names they register under.
constexpr std::pair<std::string_view, std::string_view> kKeyTables[] = {
    {KeyTableName<ELOru>::table, KeyTableName<ELOru>::importer},
    {KeyTableName<ELConfig>::table, KeyTableName<ELConfig>::importer},
    {KeyTableName<ELInfoitem>::table, KeyTableName<ELInfoitem>::importer},
    {KeyTableName<ELZel>::table, KeyTableName<ELZel>::importer},
    {KeyTableName<ELRud>::table, KeyTableName<ELRud>::importer},
    {KeyTableName<ELTrask>::table, KeyTableName<ELTrask>::importer},
    {KeyTableName<ELSorl>::table, KeyTableName<ELSorl>::importer}};

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A key table from the English texts of one table: a key the index knows keeps its id, a new one takes the next.
LocalizeEntity KeyTableOf(std::string_view importer, const std::map<std::string, std::string, std::less<>>& english) {
    LocalizeEntity table;
    table.name = std::string(importer) + "DataAsset";
    table.Params.reserve(english.size());
    int32_t row = 0;
    for (const auto& [key, text] : english) {
        EnlishModel model{.myIndex = row++, .Content = text, .localizeId = key};
        const int32_t known = LocalizeEntity::GetIndex(key);
        model.SetId(known >= 0 ? known : ++g_lastTextId);
        table.Params.push_back(std::move(model));
    }
    return table;
}

// A language's text table: each key of the key tables with its text; keys no key table has are left out (the
// content check names them).
LocalizeCommonEntity TextTableOf(const TextTables& texts) {
    LocalizeCommonEntity table;
    for (const auto& [name, keys] : texts) {
        for (const auto& [key, text] : keys) {
            const int32_t id = LocalizeEntity::GetIndex(key);
            if (id >= 0) table.listParam.push_back({.id = id, .context = text});
        }
    }
    return table;
}
}  // namespace

void LocalizeEntity::InitDic() const {
    for (const EnlishModel& row : Params) SharedKeyIndex().try_emplace(row.localizeId, row);
}

int32_t LocalizeEntity::GetIndex(std::string_view key) {
    auto found = SharedKeyIndex().find(key);
    return found == SharedKeyIndex().end() ? -1 : found->second.indexGet;
}

EnlishModel LocalizeEntity::GetData(std::string_view key) {
    auto found = SharedKeyIndex().find(key);
    if (found != SharedKeyIndex().end()) return found->second;
    Base::Log::Error("[error]No get work id - {}", key);
    return {};
}

void LocalizeEntity::InitDicTemp() {
    for (const EnlishModel& row : Params) dicParamsTemp.try_emplace(row.localizeId, row);
    Base::Log::Info("you have init dic with - {} Items", dicParamsTemp.size());
}

void LocalizeEntity::EditCorrect(std::string_view key, std::string correctContent) {
    auto found = dicParamsTemp.find(Trim(key));
    if (found != dicParamsTemp.end()) found->second.Content = std::move(correctContent);
}

void LocalizeEntity::RePushAllData() {
    ParamsCorrect.clear();
    for (const auto& [key, row] : dicParamsTemp) ParamsCorrect.push_back(row);
}

void LocalizeCommonEntity::InitDic() {
    for (const Param& row : listParam) {
        if (dic.contains(row.id)) continue;
        // Texts are written with '@' where a comma would break the tools that edit them.
        std::string text = row.context;
        std::replace(text.begin(), text.end(), '@', ',');
        dic.emplace(row.id, std::move(text));
    }
}

const std::string* LocalizeCommonEntity::Find(int32_t id) const {
    auto found = dic.find(id);
    return found == dic.end() ? nullptr : &found->second;
}

std::string LocalizeCommonEntity::GetWord(int32_t id, std::string_view key) const {
    if (const std::string* text = Find(id)) return *text;
    if (key.empty()) {
        Base::Log::Error("[return] Not Localize");
    } else {
        Base::Log::Error("[return] Not Localize - {}", key);
    }
    return "Not Localize";
}

TextTables ParseTextTables(std::string_view json, const std::string& name) {
    try {
        auto tables = Base::ReadJson<std::map<std::string, std::map<std::string, std::string>>>(json);
        TextTables out;
        for (auto& [table, keys] : tables) {
            auto& into = out[table];
            for (auto& [key, text] : keys) into.emplace(key, std::move(text));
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

LocalizationMgr::~LocalizationMgr() = default;

bool LocalizationMgr::HasThisLanguageConfig(Language language) const { return textSources_.contains(language); }

std::string_view LocalizationMgr::GroupSeparatorOf(Language language) {
    // A no-break space, so that a number never wraps between its groups.
    constexpr std::string_view kSpace = "\u00A0";
    switch (language) {
        case Language::Danish:
        case Language::Dutch:
        case Language::German:
        case Language::Greek:
        case Language::Indonesian:
        case Language::Italian:
        case Language::Portuguese:
        case Language::Romanian:
        case Language::SerboCroatian:
        case Language::Slovenian:
        case Language::Spanish:
        case Language::Turkish:
        case Language::Vietnamese:
            return ".";
        case Language::Belarusian:
        case Language::Bulgarian:
        case Language::Czech:
        case Language::Estonian:
        case Language::Finnish:
        case Language::French:
        case Language::Hungarian:
        case Language::Latvian:
        case Language::Lithuanian:
        case Language::Norwegian:
        case Language::Polish:
        case Language::Russian:
        case Language::Slovak:
        case Language::Swedish:
        case Language::Ukrainian:
            return kSpace;
        default:
            return ",";
    }
}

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

std::optional<TextTables> LocalizationMgr::ReadTexts(Language language) const {
    auto source = textSources_.find(language);
    if (source == textSources_.end()) return std::nullopt;
    try {
        return source->second();
    } catch (const std::exception& e) {
        Base::Log::Error("the texts of {} cannot be read: {}", Base::EnumToString(language), e.what());
        return std::nullopt;
    }
}

// The key tables are made from the English texts at the first load, unless they were given.
void LocalizationMgr::BuildKeyTables(const std::optional<TextTables>& english) {
    if (!english) return;
    for (const auto& [table, importer] : kKeyTables) {
        auto keys = english->find(table);
        if (keys == english->end()) continue;
        dataAssetConfigs_.push_back({std::string(importer), KeyTableOf(importer, keys->second)});
    }
}

// Every key table is registered and indexed at once, at the load, so that no key manager is asked before its
// table is there; the first table of an importer name wins.
void LocalizationMgr::RegisterKeyTables() {
    for (const DataAssetConfigs& config : dataAssetConfigs_) {
        auto [registered, added] = dicDataAsset_.try_emplace(config.importer, config.dataAsset);
        if (added) registered->second.InitDic();
    }
}

void LocalizationMgr::InsertDataAsset(std::vector<LocalizeEntity> tables) {
    dataAssetConfigs_.clear();
    for (LocalizeEntity& table : tables) {
        std::string importer = table.name;
        for (std::size_t at = importer.find("DataAsset"); at != std::string::npos; at = importer.find("DataAsset"))
            importer.erase(at, std::string_view("DataAsset").size());
        dataAssetConfigs_.push_back({std::string(Trim(importer)), std::move(table)});
    }
}

void LocalizationMgr::LoadData() {
    currLanguage_ = StoredOrSystem();
    LoadFontAsset();
    LoadDialogTable();
    currentDataAsset_.reset();
    std::optional<TextTables> texts = ReadTexts(currLanguage_);
    if (dataAssetConfigs_.empty())
        BuildKeyTables(currLanguage_ == Language::English ? texts : ReadTexts(Language::English));
    RegisterKeyTables();
    if (!texts) {
        Base::Log::Error("[oop]Localized dataasset can not find -  {}", Base::EnumToString(currLanguage_));
        return;
    }
    currentDataAsset_ = TextTableOf(*texts);
    currentDataAsset_->InitDic();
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

std::string LocalizationMgr::GetWord(int32_t id, std::string_view key) const {
    return currentDataAsset_ ? currentDataAsset_->GetWord(id, key) : std::string();
}

const LocalizeEntity* LocalizationMgr::GetAsset(std::string_view importer) const {
    auto found = dicDataAsset_.find(importer);
    if (found != dicDataAsset_.end()) return &found->second;
    Base::Log::Debug("Cant not get data asset with name {}", importer);
    return nullptr;
}

std::optional<std::string> LocalizationMgr::Text(std::string_view key) const {
    const int32_t id = LocalizeEntity::GetIndex(key);
    const std::string* text = id >= 0 && currentDataAsset_ ? currentDataAsset_->Find(id) : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

bool IsMissingTextLine(std::string_view line) {
    return line.find("Not Localize") != std::string_view::npos ||
           line.find("can't get work") != std::string_view::npos ||
           line.find("No get work id") != std::string_view::npos;
}

MissingTextWatch::MissingTextWatch()
    : listener_(
          [this](const Base::LogLine& line) {
              if (line.caught || !IsMissingTextLine(line.text)) return;
              std::lock_guard lock(mutex_);
              if (first_.empty()) first_ = "missing text: " + line.text;
          },
          Base::LogLevel::Error) {}

std::string MissingTextWatch::First() const {
    std::lock_guard lock(mutex_);
    return first_;
}

// The index is shared, so a manager finds the key of any registered table; its own table only decides whether
// it answers at all.
std::string LookUpKey(const LocalizationMgr* texts, std::string_view managerName, std::string_view importer,
                      std::string_view key) {
    if (!texts || !texts->GetAsset(importer)) {
        Base::Log::Error("[oop]DataAsset is null with with importer - {}", importer);
        return {};
    }
    try {
        const int32_t id = LocalizeEntity::GetIndex(key);
        if (id == -1) {
            Base::Log::Error("{} can't get work with type = {}", managerName, key);
            return {};
        }
        return texts->GetWord(id, key);
    } catch (const std::exception& e) {
        Base::Log::Error("[oop]{}", e.what());
        return {};
    }
}

}  // namespace Game
