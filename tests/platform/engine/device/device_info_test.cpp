/*
 * Checks what the engine keeps on or learns from the device: saved preferences, a device id,
 * language and country from locale names, memory size, and pause, focus and quit notices. The file
 * tests run in a temporary folder of their own. They write or damage files there, open them
 * through the engine, and read them back with a new object or call, so a value held only in memory
 * cannot pass for a saved one. Captured errors show that a damaged file is reported once and not
 * silently replaced.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/file_io.h"
#include "platform/base/log_listener.h"
#include "platform/engine/device/app_notices.h"
#include "platform/engine/device/data_folder.h"
#include "platform/engine/device/device_info.h"
#include "platform/engine/device/preferences.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder, named by process id and test name so that tests running at the
// same time do not share files. The folder is removed with the fixture, also when the test failed.
class DeviceFolder : public ::testing::Test {
protected:
    DeviceFolder() {
        folder = fs::temp_directory_path() / ("engine-device-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that was cut short could still be
        // there, and its files would change the results.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~DeviceFolder() override { fs::remove_all(folder); }
    // The stream is a temporary that is closed at the end of the statement, so the text is in the
    // file before the caller goes on.
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    fs::path folder;
};

using PreferencesFile = DeviceFolder;

TEST_F(PreferencesFile, ValuesSurviveASaveAndReadBackByType) {
    // The folder "deep" does not exist yet, so Save has to create it before it can write the file.
    const fs::path file = folder / "deep" / "preferences.json";
    {
        Engine::Preferences prefs(file);
        prefs.SetInt("graphics", 2);
        prefs.SetFloat("music", 0.25f);
        prefs.SetString("language", "pt");
        // A key that is set and removed before the save must not come back from the file.
        prefs.SetInt("first_target", 1);
        prefs.Remove("first_target");
        EXPECT_TRUE(prefs.Unsaved());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.Unsaved());
    }
    Engine::Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("graphics"), 2);
    // 0.25 has an exact binary form, so the comparison can ask for equality after the trip through
    // text.
    EXPECT_EQ(prefs.GetFloat("music"), 0.25f);
    EXPECT_EQ(prefs.GetString("language"), "pt");
    EXPECT_FALSE(prefs.Has("first_target"));
    EXPECT_EQ(prefs.GetInt("language", 7), 7) << "a string read as an integer gives the default";
    EXPECT_EQ(prefs.GetInt("missing", -1), -1);
    EXPECT_EQ(prefs.GetFloat("graphics"), 2.0f) << "an integer reads as a float";
    // The conversion goes one way only: the integer 2 reads as 2.0f, but 0.25 read as an integer
    // gives the caller's default, 5, and is not cut to 0.
    EXPECT_EQ(prefs.GetInt("music", 5), 5);
    EXPECT_THROW(prefs.SetFloat("music", std::nanf("")), std::invalid_argument);
}

TEST_F(PreferencesFile, UnreadableFileIsKeptAsideAndReported) {
    const fs::path file = folder / "preferences.json";
    // The first text is JSON cut off in the middle. The second is valid JSON, but an array, which
    // has no keys to look settings up by.
    const std::vector<std::string> texts = {"{\"music\": 1,", "[1, 2]"};
    for (const std::string& text : texts) {
        Write(file, text);
        // Made anew for each text and before the preferences are opened, because the constructor
        // does the reporting and the count must cover this file alone.
        Base::LogCapture errors(Base::LogLevel::Error);
        Engine::Preferences prefs(file);
        EXPECT_FALSE(prefs.Has("music"));
        EXPECT_EQ(errors.Count(Base::LogLevel::Error), 1u) << text;
        // The damaged file is moved and not copied, which leaves the path free for a later save.
        EXPECT_FALSE(fs::exists(file));
    }
    // A second damaged file goes beside the first, which stays as it was: nothing is lost.
    EXPECT_EQ(Base::ReadFile(folder / "preferences.json.unreadable").Value(), texts[0]);
    EXPECT_EQ(Base::ReadFile(folder / "preferences.json.unreadable-1").Value(), texts[1]);

    // A file that cannot be read at all (here a folder in its place) is set aside too, before any save.
    fs::create_directories(file / "inside");
    Base::LogCapture errors(Base::LogLevel::Error);
    // The path now names a folder, and a save could not put a file there. Opening the preferences
    // moves the folder aside with its contents, under the next free number, and the save below
    // then succeeds.
    Engine::Preferences prefs(file);
    EXPECT_EQ(errors.Count(Base::LogLevel::Error), 1u);
    EXPECT_TRUE(fs::is_directory(folder / "preferences.json.unreadable-2" / "inside"));
    prefs.SetInt("audio", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Engine::Preferences(file).GetInt("audio"), 1);
}

TEST_F(PreferencesFile, FailedSaveKeepsTheChangesForTheNextTry) {
    // A regular file stands where the parent folder should be, so no folder can be made below it
    // and the save fails whatever rights the user has.
    const fs::path blocker = folder / "not a folder";
    Write(blocker, "");
    Engine::Preferences prefs(blocker / "preferences.json");
    prefs.SetInt("audio", 1);
    Base::LogCapture errors(Base::LogLevel::Error);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(errors.Count(Base::LogLevel::Error), 1u);
    // The unsaved mark is cleared only by a save that worked. After a failure the value stays
    // readable and a later Save still has something to write.
    EXPECT_TRUE(prefs.Unsaved());
    EXPECT_EQ(prefs.GetInt("audio"), 1);
}

TEST_F(PreferencesFile, TheGamesSettingsLiveInTheDataFolderAndAreSavedOnPause) {
    Engine::SetDataFolder(folder);
    Engine::Prefs().SetString("Key_Mail_Pref", "read");
    // Setting a value changes memory only; the file appears with the pause notice that follows.
    EXPECT_FALSE(fs::exists(folder / "preferences.json"));
    Engine::App().NotifyPause(true);
    Engine::App().NotifyPause(false);
    // A separate object reads the file from disk, so this sees what the pause wrote and not the
    // shared object's memory.
    EXPECT_EQ(Engine::Preferences(folder / "preferences.json").GetString("Key_Mail_Pref"), "read");
    EXPECT_THROW(Engine::SetDataFolder(""), std::invalid_argument);
}

using DeviceIdentity = DeviceFolder;

TEST_F(DeviceIdentity, IdIsMadeOnceAndKept) {
    const std::string id = Engine::DeviceId(folder);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Engine::DeviceId(folder), id);
    // The id belongs to the data folder and not to the machine: another folder on the same device
    // gets another id.
    EXPECT_NE(Engine::DeviceId(folder / "other device"), id);

    // A stored text that is not a proper id is replaced with one error. The last call returns the
    // replacement again, which shows that it was stored and not made up for one call.
    Write(folder / "device_id", "garbage");
    Base::LogCapture errors(Base::LogLevel::Error);
    const std::string replaced = Engine::DeviceId(folder);
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_EQ(errors.Count(Base::LogLevel::Error), 1u);
    EXPECT_EQ(Engine::DeviceId(folder), replaced);
}

TEST(DeviceInfo, LanguageOfLocale) {
    using Engine::Language;
    struct Case {
        const char* locale;
        Language language;
    };
    // Only the first entry names Case; the element type is deduced from it and the bare braces of
    // the others convert to it. The table shows that letter case, the encoding after a dot and the
    // modifier after an @ do not matter, that an empty name or "C" means English, and that for
    // Chinese the region or script picks the variant: "zh_TW" is traditional, plain "zh" is
    // neither.
    for (auto [locale, language] : {Case{"en_US.UTF-8", Language::English},
                                    {"C", Language::English},
                                    {"", Language::English},
                                    {"pt_BR.UTF-8", Language::Portuguese},
                                    {"zh_TW", Language::ChineseTraditional},
                                    {"zh-Hans", Language::ChineseSimplified},
                                    {"zh", Language::Chinese},
                                    {"nb_NO", Language::Norwegian},
                                    {"VI", Language::Vietnamese},
                                    {"de_DE@euro", Language::German},
                                    {"xx_YY", Language::Unknown}})
        EXPECT_EQ(Engine::LanguageOfLocale(locale), language) << "'" << locale << "'";
    // Stored in settings and text tables by number.
    EXPECT_EQ(static_cast<int>(Language::Chinese), 6);
    // Renumbering the enumeration would make settings that are already stored select another
    // language, so these values have to stay.
    EXPECT_EQ(static_cast<int>(Language::English), 10);
    EXPECT_EQ(static_cast<int>(Language::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(Language::ChineseTraditional), 41);
}

TEST(DeviceInfo, CountryOfLocale) {
    struct Case {
        const char* locale;
        const char* country;
    };
    // A country is a part of two letters after "_" or "-", returned in capitals: "pt-br" gives
    // "BR". The four-letter script "Hans", the modifier "latin" and the numeric region "419" are
    // no countries and give an empty string.
    for (auto [locale, country] : {Case{"en_US.UTF-8", "US"},
                                   {"pt-br", "BR"},
                                   {"de_DE@euro", "DE"},
                                   {"C", ""},
                                   {"", ""},
                                   {"fr", ""},
                                   {"zh-Hans", ""},
                                   {"sr@latin", ""},
                                   {"es_419", ""}})
        EXPECT_EQ(Engine::CountryOfLocale(locale), country) << "'" << locale << "'";
}

TEST(DeviceInfo, MemorySizeIsMeasured) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    // The product is taken before the shift, so this is bytes divided by 2^20: 2,097,152 pages of
    // 4096 bytes give 8192. The casts keep the product from overflowing where long has 32 bits.
    EXPECT_EQ(Engine::MemoryMegabytes(),
              static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(sysconf(_SC_PAGE_SIZE)) >> 20);
    EXPECT_GT(Engine::MemoryMegabytes(), 0u);
}

// The handlers write to one shared list, so the final comparison checks the order across the
// signals as well as the number of calls. The second pause and the second quit add nothing, and
// losing focus leaves the paused state false.
TEST(AppNotices, PauseAndQuitOnlyOnChangeAndFocusIsNoPause) {
    Engine::AppNotices app;
    std::vector<std::string> seen;
    app.paused.Connect([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    app.focusChanged.Connect([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    app.quitting.Connect([&] { seen.push_back("quit"); });
    app.NotifyFocus(false);
    EXPECT_FALSE(app.IsPaused());
    app.NotifyPause(true);
    app.NotifyPause(true);
    app.NotifyPause(false);
    app.NotifyQuit();
    app.NotifyQuit();
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));
}

}  // namespace
