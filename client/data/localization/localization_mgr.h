// The texts the player reads. Each language has a text table (text id to text); seven key tables, the same for
// every language, turn a key into its text id through one key index that all of them share. The key tables are
// made from the English texts, which every language falls back to; ids belong to the run, a key keeps its id
// for the whole process. The manager picks the language at start (stored preference, else the device's), falls
// back to English when a language has no texts, and answers lookups by id. Each language also has its dialog
// table and may have its own font: a language without a dialog table shows English dialogs, one without a font
// keeps the font it had (the default at the first load). The key managers (LocalizeOruMgr ...) look keys up by
// the names of their key enumerations in the manager they are handed. A key of the key tables that the current
// language lacks gives "Not Localize", any other key the empty text; either is an error line, which a strict run
// turns into a failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/data/localization/dialog_data.h"
#include "client/data/localization/text_keys.h"
#include "platform/base/log_listener.h"
#include "platform/base/signal.h"
#include "platform/engine/device/device_info.h"

namespace Game {

// Languages by the platform's system-language numbers.
using Language = Engine::Language;

// The stored "language" preference, read and written through the engine's preferences.
struct LanguagePreference {
    std::function<std::optional<int32_t>()> read;
    std::function<void(int32_t)> write;
};

// One language's text file: table name to key to text, '@' standing for a comma.
using TextTables = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

// A row of a key table: the key, its text id, the row's number in its table and the English text it was made from.
struct EnlishModel {
    int32_t indexGet = 0;
    int32_t myIndex = 0;
    std::string Content;
    std::string localizeId;

    void SetId(int32_t id) { indexGet = id; }
};

// A key table: the keys of one key manager with their text ids.
struct LocalizeEntity {
    // The table's asset name: its importer name followed by "DataAsset" ("OruDataAsset").
    std::string name;
    std::vector<EnlishModel> Params;
    // What the table editor works on: the table's own rows by key, and the rows it writes back.
    std::map<std::string, EnlishModel, std::less<>> dicParamsTemp;
    std::vector<EnlishModel> ParamsCorrect;

    // Adds the rows to the key index shared by every key table; a key another table gave first stays its.
    void InitDic() const;
    // The text id of a key in the shared index, or -1.
    static int32_t GetIndex(std::string_view key);
    // The key's row in the shared index; an unknown key is logged and gives a row with both numbers 0.
    static EnlishModel GetData(std::string_view key);

    // Editing the table: indexes its own rows by key (the first row of a key wins), replaces the source text of
    // a key (trimmed; a key the table lacks is ignored), and writes the edited rows out to ParamsCorrect.
    void InitDicTemp();
    void EditCorrect(std::string_view key, std::string correctContent);
    void RePushAllData();
};

// A key table with the importer name it registers under.
struct DataAssetConfigs {
    std::string importer;
    LocalizeEntity dataAsset;
};

// One language's text table.
struct LocalizeCommonEntity {
    struct Param {
        int32_t id = 0;
        std::string context;
    };
    std::vector<Param> listParam;
    std::unordered_map<int32_t, std::string> dic;

    // Indexes the rows by id, '@' read as a comma; the first row of an id wins.
    void InitDic();
    // The text of an id, or nullptr.
    const std::string* Find(int32_t id) const;
    // The text of an id; an id the table lacks is logged, with the key asked for when there is one, and reads
    // "Not Localize".
    std::string GetWord(int32_t id, std::string_view key = {}) const;
};

// Reads text tables from the bytes of a text file named `name`; throws std::runtime_error naming it and the fault.
TextTables ParseTextTables(std::string_view json, const std::string& name);
// Reads a text file; throws std::runtime_error naming the file and the fault.
TextTables ReadTextTables(const std::filesystem::path& file);

// Where a language's texts are read from when it is chosen; throws std::runtime_error when they cannot be read.
using TextSource = std::function<TextTables()>;
// Where a language's dialog table is read from; throws std::runtime_error when it cannot be read.
using DialogSource = std::function<DialogEntity()>;

// A language's fonts, as font files' paths: the house font every rich-text label of the interface is set in, and
// the font of the basic labels a LocalizationResponderUI serves.
struct FontParam {
    Language language = Language::English;
    std::string fontAsset;
    std::string uiFontAsset;
};

class LocalizationMgr {
public:
    LocalizationMgr(std::map<Language, TextSource> textSources, LanguagePreference preference, Language systemLanguage);
    // Texts read from one file per language.
    LocalizationMgr(const std::map<Language, std::filesystem::path>& textFiles, LanguagePreference preference,
                    Language systemLanguage);
    LocalizationMgr(const LocalizationMgr&) = delete;
    LocalizationMgr& operator=(const LocalizationMgr&) = delete;
    // The manager the key managers ask stops being asked when it goes.
    ~LocalizationMgr();

    // Chooses the language and loads its texts; the first load also registers the key tables. A file that
    // cannot be read leaves the language without a text table, logged.
    void LoadData();
    // Switches to the language (English when it has no texts) and raises OnChangeLanguageSuccess.
    void ChangeLanguage(Language language);
    bool HasThisLanguageConfig(Language language) const;
    static Language SyncChineseLanguage(Language language);
    // The stored preference, or the device's language, folded and checked like the load does; stored back.
    Language CurrentSystemLang();

    // The dialog tables and the fonts by language, and the two fonts the interface has before any language gave
    // its own; both are read at the next load.
    void SetDialogSources(std::map<Language, DialogSource> dialogSources) { dialogSources_ = std::move(dialogSources); }
    void SetFonts(std::vector<FontParam> fonts, std::string defaultFont, std::string defaultFontUI);

    // The key tables to register: one per table, in that order, each under its asset name without "DataAsset"
    // and trimmed. Importer names already registered keep their table; the others register at the next load.
    void InsertDataAsset(std::vector<LocalizeEntity> tables);
    const std::vector<DataAssetConfigs>& DataAssets() const { return dataAssetConfigs_; }

    // The language popup's confirm: a language other than the stored one is stored and loaded, and then the game
    // is reset so that every screen is built again in it. False when nothing changed.
    bool ConfirmLanguage(Language chosen, const std::function<void()>& resetGame);

    Language CurrentLanguage() const { return currLanguage_; }
    // What the current language puts between a number's thousands ("1,500" in English, "1 500" in French).
    std::string_view GroupSeparator() const { return GroupSeparatorOf(currLanguage_); }
    static std::string_view GroupSeparatorOf(Language language);
    // Whether the last load found a text table.
    bool HasTexts() const { return currentDataAsset_.has_value(); }
    // The current language's text of an id (of `key`, which names it in the error line): "" without a text table.
    std::string GetWord(int32_t id, std::string_view key = {}) const;
    // The key table registered under an importer name ("Oru" ... "Sorl"), or nullptr.
    const LocalizeEntity* GetAsset(std::string_view importer) const;
    // The current language's text of a key of any key table, or nothing; nothing is logged. For the interface's
    // layouts and the contact sheets.
    std::optional<std::string> Text(std::string_view key) const;

    // The current language's font: its own, else the last language's that had one, else the default.
    const std::string& GetFontAsset() const { return currentFont_.empty() ? defaultFont_ : currentFont_; }
    // The same for basic labels.
    const std::string& GetUIFontAsset() const { return currentFontUI_.empty() ? defaultFontUI_ : currentFontUI_; }
    // The current language's dialog table, which the dialog system takes when it starts and again after every
    // change of language; null before the first load and when no table could be read.
    const DialogEntity* DialogSystemInit() const { return dataDialog_ ? &*dataDialog_ : nullptr; }

    Base::Signal<> OnChangeLanguageSuccess;

private:
    Language StoredOrSystem() const;
    std::optional<TextTables> ReadTexts(Language language) const;
    void BuildKeyTables(const std::optional<TextTables>& english);
    void RegisterKeyTables();
    void LoadFontAsset();
    void LoadDialogTable();

    std::map<Language, TextSource> textSources_;
    LanguagePreference preference_;
    Language systemLanguage_;
    Language currLanguage_ = Language::English;
    std::optional<LocalizeCommonEntity> currentDataAsset_;
    std::vector<DataAssetConfigs> dataAssetConfigs_;
    std::map<std::string, LocalizeEntity, std::less<>> dicDataAsset_;
    std::map<Language, DialogSource> dialogSources_;
    std::optional<DialogEntity> dataDialog_;
    std::vector<FontParam> fontDataConfigs_;
    std::string defaultFont_, currentFont_, defaultFontUI_, currentFontUI_;
};

// A key table's lookups in the texts they are handed: E is the table's key enumeration. Without texts, or
// before the table is registered, the lookup is logged and gives the empty text.
template <class E>
struct KeyManager {
    static std::string GetWork(const LocalizationMgr* texts, E key) { return GetWork(texts, Base::EnumToString(key)); }
    static std::string GetWork(const LocalizationMgr* texts, std::string_view key);
};

// Whether an error line is the texts' report of a text the player would see as a raw key or blank: "Not Localize",
// "can't get work" or "No get work id".
bool IsMissingTextLine(std::string_view line);

// While alive, keeps the first missing-text error line as "missing text: <line>", the line naming the key. The
// line may be logged on any thread (the backend's link, a loader); the watch only records it, and whoever keeps
// the watch asks for it on its own thread. A --strict run keeps one and ends at the next frame after such a text.
class MissingTextWatch {
public:
    MissingTextWatch();

    // The first missing-text line since the watch began, or "" while there was none. Safe from any thread.
    std::string First() const;

private:
    mutable std::mutex mutex_;
    std::string first_;
    // Last, so that it stops listening before what it writes to goes.
    Base::LogListener listener_;
};

// A key manager's lookup through the key table of its importer name.
std::string LookUpKey(const LocalizationMgr* texts, std::string_view managerName, std::string_view importer,
                      std::string_view key);

template <class E>
struct KeyTableName;
#define GAME_KEY_TABLE_(Enum, Manager, Importer)               \
    template <>                                                \
    struct KeyTableName<Enum> {                                \
        static constexpr std::string_view manager = #Manager;  \
        static constexpr std::string_view table = #Enum;       \
        static constexpr std::string_view importer = Importer; \
    };                                                         \
    using Manager = KeyManager<Enum>;
GAME_KEY_TABLE_(ELOru, LocalizeOruMgr, "Oru")
GAME_KEY_TABLE_(ELConfig, LocalizeConfigMgr, "Config")
GAME_KEY_TABLE_(ELInfoitem, LocalizeInfoitemMgr, "Infoitem")
GAME_KEY_TABLE_(ELZel, LocalizeZelMgr, "Zel")
GAME_KEY_TABLE_(ELRud, LocalizeRudMgr, "Rud")
GAME_KEY_TABLE_(ELTrask, LocalizeTraskMgr, "Trask")
GAME_KEY_TABLE_(ELSorl, LocalizeSorlMgr, "Sorl")
#undef GAME_KEY_TABLE_

template <class E>
std::string KeyManager<E>::GetWork(const LocalizationMgr* texts, std::string_view key) {
    return LookUpKey(texts, KeyTableName<E>::manager, KeyTableName<E>::importer, key);
}

}  // namespace Game
