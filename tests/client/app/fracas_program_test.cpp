#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/render/image.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
    std::string log;  // the run's log file in its data folder
};

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with `arguments` and the given environment settings in front.
Outcome RunGame(const std::string& arguments, const std::string& environment = "") {
    // Tests run side by side, so each gets files of its own.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    auto folder = std::filesystem::temp_directory_path();
    auto out = folder / ("fracas_" + name + ".out"), err = folder / ("fracas_" + name + ".err");
    // A match saves the player's progress: each test keeps it in a data folder of its own.
    auto data = folder / ("fracas_" + name + "_data");
    std::string command = "XDG_DATA_HOME=" + data.string() + " " + environment + " " + FRACAS_PROGRAM + " " +
                          arguments + " >" + out.string() + " 2>" + err.string();
    int status = std::system(command.c_str());
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err),
                    Slurp(data / "fracas" / "fracas.log")};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    std::filesystem::remove_all(data);
    return outcome;
}

int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST(FracasProgram, HelpListsTheOptionsAndTheKeys) {
    Outcome help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--realtime", "--size", "--strict", "--data-dir", "--screenshot",
                               "--script", "--gallery", "--content", "--backend", "--backend-pin"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    for (const char* key : {"WASD", "Space", "Shift with Q, E or R"})
        EXPECT_NE(help.out.find(key), std::string::npos) << key;
}

TEST(FracasProgram, BadOptionsGiveOneLineAndFail) {
    // The program file itself stands in for a file where a folder belongs.
    for (const std::string& arguments :
         {std::string("--bogus"), std::string("--size 12"), std::string("--size 640by480"), std::string("--size"),
          std::string("--data-dir ") + FRACAS_PROGRAM, std::string("--backend nowhere"),
          std::string("--backend 127.0.0.1:5056"), std::string("--backend 127.0.0.1:5056 --backend-pin 12ab"),
          std::string("--backend-pin ") + std::string(64, 'a')}) {
        Outcome bad = RunGame(arguments);
        EXPECT_NE(bad.exitCode, 0) << arguments;
        EXPECT_EQ(Lines(bad.err), 1) << arguments << ": " << bad.err;
        EXPECT_EQ(bad.err.rfind("fracas: ", 0), 0u) << bad.err;
    }
}

TEST(FracasProgram, AHeroOrSkillTheContentLacksIsToldBeforeAnyWindow) {
    // No display could open: the answer comes before the game tries one, with the names the content has.
    struct Case {
        const char* arguments;
        const char* says;
        const char* names;
    };
    for (const auto& [arguments, says, names] :
         {Case{"--hero sable", "no hero \"sable\"; its heroes are redemption, viper,", "kestrel"},
          Case{"--skills shield,spread_shot", "no selectable skill \"spread_shot\"; its skills are", "laser"}}) {
        Outcome run = RunGame(arguments, "env SDL_VIDEODRIVER=nonexistent");
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(Lines(run.err), 1) << arguments << ": " << run.err;
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(names), std::string::npos) << run.err;
    }
}

// A side, skin or hero name that the mode or content does not have is refused before any window, told with
// what is accepted and only that.
TEST(FracasProgram, ASideOrSkinTheModeOrHeroLacksIsToldBeforeAnyWindow) {
    struct Case {
        const char* arguments;
        const char* says;
        const char* absent;  // not offered, so not named
    };
    for (const auto& [arguments, says, absent] :
         {Case{"--side 3", "team-star has the sides blue (1) and red (2); side 3 is not one", ""},
          Case{"--match king --side 9", "king has the sides 1 to 8; side 9 is not one", ""},
          Case{"--side green", "the side is blue, red or a team number", ""},
          Case{"--hero viper --skin 9", "viper has no skin 9; its skins are 0, 1", ""},
          Case{"--hero bogus", "\"bogus\" is no hero; the heroes are ", "sable"}}) {
        Outcome run = RunGame(arguments, "env SDL_VIDEODRIVER=nonexistent");
        EXPECT_EQ(run.exitCode, 2) << arguments << ": " << run.err;
        EXPECT_EQ(Lines(run.err), 1) << arguments << ": " << run.err;
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
        if (*absent) {
            EXPECT_EQ(run.err.find(absent), std::string::npos) << run.err;
        }
    }
}

// A start that fails on the way into the match (here the skin of the player's own hero, known only once the
// player's data is read) does not leave the loading screen hanging: a strict run ends with the message, any
// other shows the start's failure dialog in its place.
TEST(FracasProgram, AStartThatFailsInTheLoadingEndsOrShowsItsDialog) {
    auto script = std::filesystem::temp_directory_path() / "fracas_program_test_start_failed.script";
    std::ofstream(script) << "wait-for canvasOkButton 30\n";
    Outcome shown = RunGame("--headless --skin 9 --script " + script.string());
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("the match could not be started (redemption has no skin 9; its skins are 0"),
              std::string::npos)
        << shown.out << shown.err;
    Outcome strict = RunGame("--headless --strict --skin 9 --script " + script.string());
    EXPECT_EQ(strict.exitCode, 1) << strict.err;
    EXPECT_NE(strict.err.find("redemption has no skin 9"), std::string::npos) << strict.err;
    std::filesystem::remove(script);
}

TEST(FracasProgram, NoDisplayIsAPlainMessage) {
    Outcome run = RunGame("--strict", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("fracas: cannot open a display (set SDL_VIDEODRIVER=offscreen or run under a desktop)"),
              std::string::npos)
        << run.err;
}

TEST(FracasProgram, NoVideoOrGlDriverIsAPlainMessage) {
    struct Case {
        const char* environment;
        const char* says;
    };
    for (const auto& [environment, says] : {
             Case{"SDL_VIDEODRIVER=nonexistent", "fracas: cannot open a display"},
             Case{"SDL_VIDEODRIVER=offscreen __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json",
                  "fracas: cannot create a window with OpenGL ES 3; is a GL driver installed?"},
         }) {
        Outcome run = RunGame("--strict --gallery", std::string("env ") + environment);
        EXPECT_EQ(run.exitCode, 1) << environment;
        EXPECT_EQ(Lines(run.err), 1) << environment << ": " << run.err;
        EXPECT_EQ(run.err.rfind(says, 0), 0u) << environment << ": " << run.err;
    }
}

TEST(FracasProgram, MissingOrDamagedBundlesAreAPlainMessage) {
    namespace fs = std::filesystem;
    const fs::path bundles = fs::path(FRACAS_PROGRAM).parent_path() / ".." / "content" / "bundles";
    const fs::path copy = fs::temp_directory_path() / "fracas_program_test_bundles";
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const auto& entry : fs::directory_iterator(bundles))
        fs::copy_file(entry.path(), copy / entry.path().filename());
    {
        // Half a zip: the directory at its end is gone.
        std::string bytes = Slurp(copy / "ui.zip");
        std::ofstream(copy / "ui.zip", std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    }
    struct Case {
        std::string content, says;
    };
    for (const auto& [content, says] : {
             Case{copy.string(), "fracas: the content bundle " + (copy / "ui.zip").string() + " is damaged"},
             Case{"/no/such/folder", "fracas: no content bundles in /no/such/folder"},
         }) {
        Outcome run = RunGame("--headless --strict --gallery --content " + content);
        EXPECT_EQ(run.exitCode, 1) << content;
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind(says, 0), 0u) << run.err;
    }
    {
        // One digit changed in the middle of a file: still a zip, still JSON, but not what was built.
        std::string bytes = Slurp(bundles / "ui.zip");
        const std::size_t at = bytes.find("\"referenceWidth\": 1920");
        ASSERT_NE(at, std::string::npos);
        bytes[at + 19] = '8';  // 1920 becomes 1820
        std::ofstream(copy / "ui.zip", std::ios::binary | std::ios::trunc) << bytes;
    }
    Outcome run = RunGame("--headless --strict --gallery --content " + copy.string());
    EXPECT_EQ(run.exitCode, 1);
    // The bundles opened before the damage was found are logged first; the message is the line that ends the run.
    const std::size_t last = run.err.rfind('\n', run.err.size() > 1 ? run.err.size() - 2 : 0);
    EXPECT_EQ(run.err.substr(last == std::string::npos ? 0 : last + 1)
                  .rfind("fracas: the content bundles hold a damaged ui/theme.json (its checksum does not match)", 0),
              0u)
        << run.err;

    // A bundle first read after start-up, on the way into the match, ends a run that is not strict as well,
    // rather than leaving it on the loading screen.
    fs::copy_file(bundles / "ui.zip", copy / "ui.zip", fs::copy_options::overwrite_existing);
    {
        // The maps: the simulation's content is read at start-up, with the player's data.
        std::string bytes = Slurp(bundles / "maps.zip");
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
        std::ofstream(copy / "maps.zip", std::ios::binary | std::ios::trunc) << bytes;
    }
    auto script = fs::temp_directory_path() / "fracas_program_test_damaged.script";
    std::ofstream(script) << "wait 15\n";
    Outcome later = RunGame("--headless --match solo --content " + copy.string() + " --script " + script.string());
    EXPECT_EQ(later.exitCode, 1) << later.err;
    EXPECT_NE(later.err.find("the content bundles hold a damaged maps/"), std::string::npos) << later.err;
    EXPECT_NE(later.err.find("build them again with ./play --build-only"), std::string::npos) << later.err;
    // Strict, the line during which it was caught fails at once, as a failing line does: named, and with the
    // screen kept.
    std::ofstream(script, std::ios::trunc) << "wait 15\nwait 600\n";
    const fs::path shot = script.string() + ".failed.png";
    fs::remove(shot);
    Outcome strict =
        RunGame("--headless --strict --match solo --content " + copy.string() + " --script " + script.string());
    EXPECT_EQ(strict.exitCode, 1) << strict.err;
    EXPECT_NE(strict.err.find(script.string() + ":1: wait 15: "), std::string::npos) << strict.err;
    EXPECT_TRUE(fs::exists(shot)) << strict.err;
    fs::remove(shot);
    fs::remove(script);
    fs::remove_all(copy);
}

TEST(FracasProgram, GalleryButtonsAnswerTaps) {
    auto script = std::filesystem::temp_directory_path() / "fracas_program_test_gallery.script";
    std::ofstream(script)
        << "wait-for play\nexpect-text status Buttons pressed: 0\ntap play\ntap gems\n"
           "wait-for-text Buttons pressed: 2\npress claim\ndrag 0 400\nrelease\n"
           "expect-text status Buttons pressed: 2\n"
           // The name typed shows on the leaderboard, which a finger drags and lets glide.
           "tap playerName\ntype Ann\nwait-for-text 1  Ann\npress list\ndrag 0 -600 0.3\nrelease\n"
           "wait-for-text 20  Hero #20\ntap run\nkey Escape\nwait 1\ntap btnYes\nwait 1\ntap nowhere\n";
    Outcome run = RunGame("--headless --strict --gallery --script " + script.string());
    EXPECT_EQ(run.exitCode, 0) << run.err << "\nthe back key's quit question leaves the gallery before the last line";
    std::filesystem::remove(script);
}

// Every mode starts from the command line and plays into its fight on the built content, with every hero's
// model and every asset there: a strict run fails on anything missing or thrown.
TEST(FracasProgram, EveryModeStartsUpAndPlaysStrictIntoItsFight) {
    auto script = std::filesystem::temp_directory_path() / "fracas_program_test_match.script";
    std::ofstream(script) << "wait 15\nkey Space\nwait 1\n";
    for (const char* mode : {"team-star", "king", "solo", "duo", "squad"}) {
        Outcome run = RunGame(std::string("--headless --strict --match ") + mode + " --script " + script.string());
        EXPECT_EQ(run.exitCode, 0) << mode << ": " << run.err;
        // The match is reached through the start-up: the account check, the start sequence and the menu. The
        // log file tells it; the terminal keeps to warnings and errors, and a clean run has neither.
        EXPECT_NE(run.log.find("start-up: local-data play, in the menu"), std::string::npos) << mode;
        EXPECT_NE(run.log.find("opened the content bundle"), std::string::npos) << mode;
        EXPECT_EQ(run.err, "") << mode;
    }
    Outcome bad = RunGame("--headless --match tag");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("\"tag\" is no mode"), std::string::npos) << bad.err;
    std::filesystem::remove(script);
}

// The texts are loaded before anything asks for them: the loading screen's tip, looked up by its key through
// the key managers, reads as one of the built English texts, and no lookup in the run comes up empty.
TEST(FracasProgram, StartUpFindsTextsByKeyInEnglish) {
    auto script = std::filesystem::temp_directory_path() / "fracas_program_test_texts.script";
    std::ofstream(script) << "wait 0.5\ntree\n";
    Outcome run = RunGame("--headless --strict --match solo --script " + script.string());
    std::filesystem::remove(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::size_t at = run.out.find("txtLoadingTip");
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
    const std::size_t open = line.find('"'), close = line.rfind('"');
    ASSERT_TRUE(open != std::string::npos && close > open) << "the tip is empty: " << line;
    const std::string tip = line.substr(open, close - open + 1);
    // The built texts write '@' where the game shows a comma.
    std::string english = Slurp(std::filesystem::path(FRACAS_CONTENT_FILES) / "texts" / "en.json");
    std::replace(english.begin(), english.end(), '@', ',');
    EXPECT_NE(english.find(tip), std::string::npos) << tip;
    EXPECT_EQ(run.err.find("before they were loaded"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("can't get work"), std::string::npos) << run.err;
}

TEST(FracasProgram, HeadlessScreenshotShowsTheDemoAtTheAskedSize) {
    auto shot = std::filesystem::temp_directory_path() / "fracas_program_test_shot.png";
    std::filesystem::remove(shot);
    Outcome run = RunGame("--headless --strict --gallery --size 640x360 --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Engine::Image picture = Engine::LoadImage(shot.string());
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 360);
    // The title panel's outline is ink, its face a theme blue; the arena is green.
    glm::u8vec4 panel = picture.At(25, 92);
    EXPECT_GT(panel.b, panel.r + 40) << "panel at (25, 92)";
    glm::u8vec4 arena = picture.At(250, 130);
    EXPECT_GT(arena.g, arena.r + 30) << "arena at (250, 130)";
    std::filesystem::remove(shot);

    EXPECT_NE(RunGame("--headless --screenshot /no/such/folder/shot.png").exitCode, 0);
}

TEST(FracasProgram, HeadlessRunEndsOnItsOwn) {
    Outcome run = RunGame("--headless --strict --gallery");
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(FracasProgram, ScriptsRunHeadlessAndAFailingLineNamesItself) {
    auto folder = std::filesystem::temp_directory_path();
    auto good = folder / "fracas_program_test_good.script", bad = folder / "fracas_program_test_bad.script";
    auto shot = folder / "fracas_program_test_script.png";
    auto failedShot = std::filesystem::path(bad.string() + ".failed.png");
    for (const auto& f : {shot, failedShot}) std::filesystem::remove(f);
    std::ofstream(good) << "# a look at the demo\nwait 0.25\nscreenshot " << shot.string() << "\nquit\n";
    std::ofstream(bad) << "wait 0.1\ntap nowhere\nwait 1\n";

    Outcome ran = RunGame("--headless --strict --gallery --size 640x360 --script " + good.string());
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_EQ(Engine::LoadImage(shot.string()).width, 640);

    Outcome failed = RunGame("--headless --strict --gallery --script " + bad.string());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find(bad.string() + ":2: tap nowhere: no object named 'nowhere' on the screen"),
              std::string::npos)
        << failed.err;
    EXPECT_TRUE(std::filesystem::exists(failedShot)) << "the screen at the failure is kept";

    EXPECT_EQ(RunGame("--headless --script /no/such.script").exitCode, 2);
    for (const auto& f : {good, bad, shot, failedShot}) std::filesystem::remove(f);
}

}  // namespace
