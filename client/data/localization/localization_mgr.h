// The texts the player reads. One text file per language holds the seven key tables (table name to key to text);
// the manager picks the language at start (stored preference, else the device's), falls back to English when a
// language has no texts, and answers lookups by key. Each language also has its dialog table and may have its
// own font: a language without a dialog table shows English dialogs, one without a font keeps the font it had
// (the default at the first load). The key managers (LocalizeOruMgr ...) look keys up by the
// names of their key enumerations. A key the current language lacks gives "Not Localize" when a key enumeration
// names it and the empty text when none does; either is an error line, which a strict run turns into a failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/localization/dialog_data.h"
#include "client/data/localization/text_keys.h"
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

// One language's texts: table name to key to text.
using TextTables = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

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
    // The text of a key of the tables that the current language has no text for.
    static constexpr const char* NOT_LOCALIZE = "Not Localize";

    LocalizationMgr(std::map<Language, TextSource> textSources, LanguagePreference preference, Language systemLanguage);
    // Texts read from one file per language.
    LocalizationMgr(const std::map<Language, std::filesystem::path>& textFiles, LanguagePreference preference,
                    Language systemLanguage);
    LocalizationMgr(const LocalizationMgr&) = delete;
    LocalizationMgr& operator=(const LocalizationMgr&) = delete;
    // The manager the key managers ask stops being asked when it goes.
    ~LocalizationMgr();

    // Chooses the language and loads its texts. A file that cannot be read leaves the texts empty, logged.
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

    // The language popup's confirm: a language other than the stored one is stored and loaded, and then the game
    // is reset so that every screen is built again in it. False when nothing changed.
    bool ConfirmLanguage(Language chosen, const std::function<void()>& resetGame);

    Language CurrentLanguage() const { return currLanguage_; }
    // Whether the last load found any texts.
    bool HasTexts() const { return !texts_.empty(); }
    // The text of a key of a table, or nothing.
    const std::string* Find(std::string_view table, std::string_view key) const;
    // The text of a key of any table: keys are unique across the tables.
    const std::string* FindAnyTable(std::string_view key) const;
    // FindAnyTable's text as a copy, for the interface's layouts.
    std::optional<std::string> Text(std::string_view key) const;

    // The current language's font: its own, else the last language's that had one, else the default.
    const std::string& GetFontAsset() const { return currentFont_.empty() ? defaultFont_ : currentFont_; }
    // The same for basic labels.
    const std::string& GetUIFontAsset() const { return currentFontUI_.empty() ? defaultFontUI_ : currentFontUI_; }
    // The current language's dialog table; null when no table could be read.
    const DialogEntity* DialogTable() const { return dataDialog_ ? &*dataDialog_ : nullptr; }

    Base::Signal<> OnChangeLanguageSuccess;

    // The manager the key managers ask; the game sets it once the texts are loaded.
    static LocalizationMgr* Current();
    static void SetCurrent(LocalizationMgr* manager);

private:
    Language StoredOrSystem() const;
    void LoadFontAsset();
    void LoadDialogTable();

    std::map<Language, TextSource> textSources_;
    LanguagePreference preference_;
    Language systemLanguage_;
    Language currLanguage_ = Language::English;
    TextTables texts_;
    std::map<Language, DialogSource> dialogSources_;
    std::optional<DialogEntity> dataDialog_;
    std::vector<FontParam> fontDataConfigs_;
    std::string defaultFont_, currentFont_, defaultFontUI_, currentFontUI_;
};

// A key table's lookups: E is the table's key enumeration.
template <class E>
struct KeyManager {
    static std::string GetWork(E key) { return GetWork(Base::EnumToString(key)); }
    static std::string GetWork(std::string_view key);
};

std::string LookUpKey(std::string_view managerName, std::string_view table, std::string_view key);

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
std::string KeyManager<E>::GetWork(std::string_view key) {
    return LookUpKey(KeyTableName<E>::manager, KeyTableName<E>::table, key);
}

}  // namespace Game
