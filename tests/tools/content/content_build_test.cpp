/*
 * Builds small content trees with the content tool and checks the report, the written files and
 * the error texts. A fixture gives each test its own temporary folder, with YAML or map text under
 * content/ and results under out/. The usual path is to write sources, build, read the outputs
 * back, then often change a source and build again. Later builds depend on what earlier ones left
 * in out/, so the order of steps within a test matters. Check-only builds serve the tests about
 * messages.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/base/json_mapping.h"
#include "platform/engine/ui/theme.h"
#include "tools/content/content_build.h"

namespace {

namespace fs = std::filesystem;

// Has a field called `kind`, the same key a source file may use to name its content kind, so
// registering it as a record must be refused.
struct Tagged {
    std::string kind;
};
BOOST_DESCRIBE_STRUCT(Tagged, (), (kind))

struct Note {
    std::string text;
    // Left out in most sources here, which is allowed: a field that is absent keeps its default.
    int order = 0;
};
BOOST_DESCRIBE_STRUCT(Note, (), (text, order))

const char* const kTheme = R"(gridUnit: 12
palette:
  ink: "#1B1F3B"
  action: "#ffc531"
  gem: "#C86BFF80"
)";

class ContentBuild : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders, which matters because TearDown deletes the whole tree.
        root_ = fs::temp_directory_path() / ("content-build-" + std::to_string(random()));
        fs::create_directories(root_);
        kinds_ = Content::StandardKinds();
        kinds_.Add(Content::RecordKind<Note>("note", "notes/"));
    }
    void TearDown() override { fs::remove_all(root_); }

    // Replaces any earlier text at `path`. The stream is a temporary, so it is flushed and closed
    // at the end of the statement, and a Build() right after sees the whole file.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((Source() / path).parent_path());
        std::ofstream(Source() / path, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path Source() const { return root_ / "content"; }
    // Not created by the fixture, so a test can tell from its absence that a build wrote nothing.
    fs::path Out() const { return root_ / "out"; }

    // Builds share one stamp by default, which lets a later one find earlier outputs up to date.
    // Passing another stamp stands for a changed tool.
    Content::BuildReport Build(bool checkOnly = false, std::string stamp = "tool-1") {
        return Content::BuildContent(kinds_, {Source(), Out(), checkOnly, std::move(stamp)});
    }
    static std::string Errors(const Content::BuildReport& report) {
        std::string text;
        for (const auto& e : report.errors) text += std::string(e.what()) + "\n";
        return text;
    }

    fs::path root_;
    Content::KindRegistry kinds_;
};

TEST_F(ContentBuild, ConvertsSourcesToJsonAndBundlesThem) {
    Write("ui/theme.yaml", kTheme);
    Write("notes/first.yaml", "text: hello\norder: 2\n");
    Write("extra.yaml", "kind: note\ntext: by key\n");
    const auto report = Build();
    ASSERT_TRUE(report.Ok()) << Errors(report);
    EXPECT_EQ(report.built, 3);
    EXPECT_EQ(report.bundlesWritten, 3);  // ui, notes, and main for the top folder

    const auto theme = Base::ReadJson<Engine::Theme>(Read(Out() / "files/ui/theme.json"));
    EXPECT_EQ(theme.gridUnit, 12);
    // Six digits give an opaque colour, alpha 255. The gem below has eight, and its last pair, 80,
    // becomes alpha 0x80.
    EXPECT_EQ(theme.palette.ink, (Engine::ThemeColor{0x1B, 0x1F, 0x3B, 255}));
    EXPECT_EQ(theme.palette.action, (Engine::ThemeColor{0xFF, 0xC5, 0x31, 255}));
    EXPECT_EQ(theme.palette.gem, (Engine::ThemeColor{0xC8, 0x6B, 0xFF, 0x80}));
    EXPECT_EQ(theme.referenceWidth, 1920) << "left out, so the record's default";
    EXPECT_EQ(Base::ReadJson<Note>(Read(Out() / "files/extra.json")).text, "by key");
    for (const char* bundle : {"ui.zip", "notes.zip", "main.zip"}) EXPECT_TRUE(fs::exists(Out() / "bundles" / bundle));
}

TEST_F(ContentBuild, RebuildsOnlyWhatChanged) {
    Write("ui/theme.yaml", kTheme);
    Write("notes/a.yaml", "text: a\n");
    Write("notes/b.yaml", "text: b\n");
    ASSERT_TRUE(Build().Ok());
    // Taken before the second build, so equal times further down prove that the files were left
    // alone and not rewritten with the same bytes.
    const auto themeTime = fs::last_write_time(Out() / "files/ui/theme.json");
    const auto uiBundleTime = fs::last_write_time(Out() / "bundles/ui.zip");

    auto again = Build();
    EXPECT_EQ(again.built, 0);
    EXPECT_EQ(again.upToDate, 3);
    EXPECT_EQ(again.bundlesWritten, 0);

    Write("notes/b.yaml", "text: changed\n");
    again = Build();
    EXPECT_EQ(again.built, 1);
    EXPECT_EQ(again.bundlesWritten, 1) << "only the notes bundle";
    EXPECT_EQ(fs::last_write_time(Out() / "files/ui/theme.json"), themeTime);
    EXPECT_EQ(fs::last_write_time(Out() / "bundles/ui.zip"), uiBundleTime);
    EXPECT_NE(Read(Out() / "files/notes/b.json").find("changed"), std::string::npos);

    // A new build of the tool trusts nothing of the old one.
    EXPECT_EQ(Build(false, "tool-2").built, 3);
}

TEST_F(ContentBuild, RemovesTheOutputsOfDeletedSources) {
    Write("notes/a.yaml", "text: a\n");
    Write("ui/theme.yaml", kTheme);
    ASSERT_TRUE(Build().Ok());
    // This was the one source in notes/, so its bundle has to go as well as its JSON. `removed`
    // still counts 1.
    fs::remove(Source() / "notes/a.yaml");
    const auto report = Build();
    ASSERT_TRUE(report.Ok()) << Errors(report);
    EXPECT_EQ(report.removed, 1);
    EXPECT_FALSE(fs::exists(Out() / "files/notes/a.json"));
    EXPECT_FALSE(fs::exists(Out() / "bundles/notes.zip"));
    EXPECT_TRUE(fs::exists(Out() / "bundles/ui.zip"));
}

TEST_F(ContentBuild, AMisspeltFieldFailsNamingFileLineAndTheFields) {
    // The misspelt key stands on the fourth line after two spaces, hence 4:3 in the message: lines
    // and columns count from 1.
    Write("ui/theme.yaml", "gridUnit: 12\npalette:\n  ink: \"#1B1F3B\"\n  dangr: \"#FF4D5E\"\n");
    const auto report = Build(true);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].what(), (Source() / "ui/theme.yaml").generic_string() +
                                           ":4:3: unknown field 'dangr' in ThemePalette; expected one of: ink, panel, "
                                           "lightPanel, action, confirm, danger, ally, gem, text");
    EXPECT_FALSE(fs::exists(Out())) << "a check writes nothing";
}

TEST_F(ContentBuild, AFailedSourceKeepsItsLastGoodOutputAndIsRetried) {
    Write("notes/a.yaml", "text: good\n");
    ASSERT_TRUE(Build().Ok());
    // `txt` is not a field of Note, so this build fails while the JSON of the first build stays in
    // place.
    Write("notes/a.yaml", "txt: bad\n");
    EXPECT_FALSE(Build().Ok());
    EXPECT_NE(Read(Out() / "files/notes/a.json").find("good"), std::string::npos);
    EXPECT_FALSE(Build().Ok()) << "a mistake is not forgotten by the next run";
    Write("notes/a.yaml", "text: mended\n");
    const auto report = Build();
    ASSERT_TRUE(report.Ok()) << Errors(report);
    EXPECT_NE(Read(Out() / "files/notes/a.json").find("mended"), std::string::npos);
}

TEST_F(ContentBuild, EveryFileMustHaveAKindAndValidYaml) {
    struct Case {
        std::string path, text, message;
    };
    // Positions point at the offending value: in `  ink: "#1B1F3"` the quote is the 8th character,
    // giving 2:8. The unclosed list is noticed at the end of the text, after the line break, so it
    // is reported at 2:1.
    const Case cases[] = {
        {"stray.yaml", "text: x\n", "stray.yaml: no content kind for this file"},
        {"notes/x.yaml", "kind: nothing\n", "notes/x.yaml:1:7: unknown kind 'nothing'; expected one of: theme, "},
        {"notes/x.yaml", "text: [unclosed\n", "notes/x.yaml:2:1: "},
        {"notes/x.txt", "plain", "notes/x.txt: expected a YAML file"},
        {"ui/theme.yaml", "palette:\n  ink: \"#1B1F3\"\n",
         "ui/theme.yaml:2:8: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got '#1B1F3'"},
        {"ui/theme.yaml", "palette:\n  ink: \"#1B1F3G\"\n", "ui/theme.yaml:2:8: expected a colour"},
    };
    for (const Case& c : cases) {
        // Clears the file of the case before, which would otherwise add its own error and break
        // the count of exactly one.
        fs::remove_all(Source());
        Write(c.path, c.text);
        const auto report = Build(true);
        ASSERT_EQ(report.errors.size(), 1u) << c.path << "\n" << Errors(report);
        EXPECT_NE(Errors(report).find(c.message), std::string::npos) << Errors(report);
    }
}

// The level-up gift's animation cannot run backwards in time nor shrink a reward to nothing.
TEST_F(ContentBuild, TheLevelUpGiftsTimingsMustBePlayable) {
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"delayMoveMedal: -0.5\n", "delayMoveMedal is -0.5, a time cannot be negative"},
        {"rewardScaleAmount2: 0\n", "rewardScaleAmount2 is 0, a scale must be above 0"},
        {"moveMedalEase: Wobbly\n", "1:16: unknown Ease 'Wobbly'; expected one of: "},
    };
    for (const Case& c : cases) {
        Write("tables/level_up_flow_effect.yaml", c.text);
        const auto report = Build(true);
        ASSERT_EQ(report.errors.size(), 1u) << c.text << Errors(report);
        EXPECT_NE(Errors(report).find("level_up_flow_effect.yaml"), std::string::npos) << Errors(report);
        EXPECT_NE(Errors(report).find(c.message), std::string::npos) << Errors(report);
    }
    // Zero is the edge that must pass for a delay, while the scale above is refused at zero.
    Write("tables/level_up_flow_effect.yaml", "delayMoveMedal: 0\nscaleMedalEase: OutBack\n");
    EXPECT_TRUE(Build(true).Ok());
}

TEST_F(ContentBuild, TwoSourcesMayNotBuildTheSameFile) {
    // Both extensions turn into .json, so a.yaml and a.yml would write the same notes/a.json.
    Write("notes/a.yaml", "text: one\n");
    Write("notes/a.yml", "text: two\n");
    const auto report = Build();
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(Errors(report).find("another file already builds 'notes/a.json'"), std::string::npos);

    // Also when the first is up to date from an earlier build.
    fs::remove(Source() / "notes/a.yml");
    ASSERT_TRUE(Build().Ok());
    Write("notes/a.yml", "text: two\n");
    EXPECT_FALSE(Build().Ok());
    EXPECT_NE(Read(Out() / "files/notes/a.json").find("one"), std::string::npos);
}

TEST_F(ContentBuild, ARecordMayNotHaveTheFieldThatNamesTheKind) {
    // The refusal comes when the kind is made, before a source is read.
    EXPECT_THROW(Content::RecordKind<Tagged>("tagged", "tagged/"), std::logic_error);
}

TEST_F(ContentBuild, TheGamesOwnContentIsClean) {
    const char* sourceDir = std::getenv("FRACAS_SOURCE_DIR");
    ASSERT_NE(sourceDir, nullptr);
    const auto report =
        Content::BuildContent(Content::StandardKinds(), {fs::path(sourceDir) / "content", {}, true, {}});
    EXPECT_TRUE(report.Ok()) << Errors(report);
    // Without this a wrong or empty folder would pass, having no sources to find errors in.
    EXPECT_GT(report.sources, 0);
}

}  // namespace

TEST_F(ContentBuild, MapsAreBakedAndAMistakeNamesItsLine) {
    const std::string good =
        "name: Test\nhalf-size: 2 2\nmap:\n"
        "#####\n"
        "#0..#\n"
        "#...#\n"
        "#..1#\n"
        "#####\n";
    Write("maps/small.txt", good);
    auto report = Build();
    ASSERT_TRUE(report.Ok()) << Errors(report);
    // One map source gives two outputs: the baked .nav and the text itself, copied byte for byte.
    EXPECT_TRUE(fs::is_regular_file(Out() / "files/maps/small.nav"));
    EXPECT_EQ(Read(Out() / "files/maps/small.txt"), good);

    Write("maps/small.txt", "name: Test\nhalf-size: 2 2\nmap:\n#####\n#0.?#\n#...#\n#..1#\n#####\n");
    report = Build(true);
    ASSERT_EQ(report.errors.size(), 1u) << Errors(report);
    EXPECT_NE(Errors(report).find("maps/small.txt:5"), std::string::npos) << Errors(report);
}
