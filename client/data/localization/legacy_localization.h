// What is left of the earlier text system: its manager, its text component and its six per-language record tables.
// It has no texts of its own any more. Its lookups answer with the current language's text when their key is one of
// the key tables' keys, and otherwise with the fixed text "Old Localize System", which the places that still use
// it show. Its language is the "AppLanguage" preference, which nothing writes but its own ChangeLanguage.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "client/common/mono_singleton.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/localize_text.h"
#include "client/data/localization/text_keys.h"
#include "platform/base/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"

namespace Game {

inline constexpr const char* kOldLocalizeText = "Old Localize System";

class LocalizationManager : public Engine::Component, public MonoSingleton<LocalizationManager> {
public:
    static constexpr const char* kSingletonName = "LocalizationManager";
    static constexpr const char* preferenceKeyGet = "AppLanguage";
    static constexpr bool kKeepAcrossLoads = true;

    // Where "AppLanguage" is kept and what the device's language is, handed in before the manager's first use
    // (the game hands the engine's preferences and the system's language); without them nothing is kept and the
    // language starts as English.
    LanguagePreference preference;
    std::function<Language()> systemLanguage;
    // The run's texts, which the lookups answer from; handed in by the game, none before they are loaded.
    TextsSource texts;

    Language curLanguage = Language::English;
    Base::Signal<> RefreshHander;

    // Takes the language when it has a configuration, else English; stores it, and tells the subscribers.
    void ChangeLanguage(Language language);
    // No language has a configuration of this system: logged, and false.
    bool HasThisLanguageConfig(Language language) const;

    // The current language's text of a key, or the fixed text.
    std::string GetLocalizeCode(std::string_view key) const;
    std::string GetCodeLanguageWork(std::string_view key) const;
    std::string GetSystemLanguage(std::string_view key) const;
    // Always the fixed text: a dialog number names no key.
    std::string GetDialogContent(int32_t id) const;

protected:
    void OnCreated() override { Register(*this); }
    // Reads "AppLanguage", with the device's language when it was never stored.
    void Initialize() override;

private:
};

// The text of a key of the key tables in the current language, else the earlier system's fixed text. The fixed text
// stays for the keys no table holds: the earlier system's own texts are gone, and an empty label would look broken.
std::string OldLocalizeText(const LocalizationMgr* texts, std::string_view key);

// Fills its label once, when it starts: the current text of its key's name, or the fixed text.
class LocalizeComponent : public Engine::Component {
public:
    Engine::Ref<RichTextLabel> txtTextMesh;
    SystemLocalizeID localizeId = SystemLocalizeID::None;
    // The earlier system's manager, which the text comes from; handed in as the component is made. Without
    // one the label is left as it is.
    std::function<LocalizationManager*()> manager;

protected:
    void OnStart() override;

    ENGINE_FIELDS(LocalizeComponent, txtTextMesh, localizeId)
};

// The per-language record tables of the earlier system. Each class keeps one map of id to row, shared by all its
// tables: SetDic fills it afresh from the table's rows, the first row of an id winning.
namespace LegacyTextDetail {
struct ValueRow {
    std::string id;
    std::string value;
};
struct DialogRow {
    std::string id;
    std::string title;
    std::string content;
    std::string action;
};
enum class Miss { Logged, Quiet };
// "No This Work With - " and the id.
std::string MissText(std::string_view id);
std::string TrimmedId(std::string_view id);
void LogFilled(const std::string& name, std::size_t size);
void LogMiss(const std::string& text);
}  // namespace LegacyTextDetail

// A table of one class: its rows, how a miss in GetData behaves (no row, or std::invalid_argument), whether the
// miss is logged and whether ids are trimmed as they are indexed.
template <class Tag, class Row, bool kThrowsOnMiss, LegacyTextDetail::Miss kMiss, bool kTrimsIds = false>
class LegacyRecordTable {
public:
    using Param = Row;
    using Lookup = std::conditional_t<kThrowsOnMiss, Param, std::optional<Param>>;

    std::string name;
    std::vector<Param> Params;
    static inline std::map<std::string, Param, std::less<>> dicParams;

    void SetDic() const {
        dicParams.clear();
        for (const Param& row : Params) {
            Param indexed = row;
            if constexpr (kTrimsIds) indexed.id = LegacyTextDetail::TrimmedId(row.id);
            dicParams.try_emplace(indexed.id, indexed);
        }
        LegacyTextDetail::LogFilled(name, dicParams.size());
    }

    static Lookup GetData(std::string_view id) {
        if (auto found = dicParams.find(id); found != dicParams.end()) return found->second;
        const std::string text = LegacyTextDetail::MissText(id);
        if constexpr (kMiss == LegacyTextDetail::Miss::Logged) LegacyTextDetail::LogMiss(text);
        if constexpr (kThrowsOnMiss)
            throw std::invalid_argument(text);
        else
            return std::nullopt;
    }
};

// The value of an id; "" when the table has none for it.
template <class Table>
std::string LegacyWork(std::string_view id) {
    if constexpr (std::is_same_v<typename Table::Lookup, typename Table::Param>) {
        return Table::GetData(id).value;
    } else {
        auto row = Table::GetData(id);
        return row ? row->value : std::string();
    }
}

using LegacyTextDetail::DialogRow;
using LegacyTextDetail::Miss;
using LegacyTextDetail::ValueRow;

struct SystemLanguage_English : LegacyRecordTable<SystemLanguage_English, ValueRow, false, Miss::Logged> {
    static std::string GetWork(std::string_view id) { return LegacyWork<SystemLanguage_English>(id); }
};
// A miss here throws, so GetWork does too.
struct SystemLanguage_Vietnamese : LegacyRecordTable<SystemLanguage_Vietnamese, ValueRow, true, Miss::Logged, true> {
    static std::string GetWork(std::string_view id) { return LegacyWork<SystemLanguage_Vietnamese>(id); }
};
struct DialogLanguage_English : LegacyRecordTable<DialogLanguage_English, DialogRow, true, Miss::Logged> {};
struct DialogLanguage_Vietnamese : LegacyRecordTable<DialogLanguage_Vietnamese, DialogRow, true, Miss::Logged> {};
struct CodeLanguage_English : LegacyRecordTable<CodeLanguage_English, ValueRow, false, Miss::Quiet> {};
struct CodeLanguage_VietNamese : LegacyRecordTable<CodeLanguage_VietNamese, ValueRow, true, Miss::Quiet> {};

}  // namespace Game
