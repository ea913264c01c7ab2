#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/base/json_value.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/ui/ui_text.h"
#include "tools/content/content_build.h"
#include "tools/content/kinds/layout_kind.h"

namespace {

namespace fs = std::filesystem;

class MailScreen : public Engine::Component {
    void OnOpen() {}
    Engine::Ref<Engine::UiText> count;
    ENGINE_FIELDS(MailScreen, count)
    ENGINE_HANDLERS(MailScreen, OnOpen)
};

Engine::LayoutTypes MailTypes() {
    Engine::LayoutTypes types;
    Engine::AddStandardWidgets(types);
    types.Component<MailScreen>("MailScreen");
    return types;
}

class LayoutKind : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("layout-kind-" + std::to_string(random()));
        kinds_.Add(Content::RecordKind<Engine::Theme>("theme", "ui/theme.yaml"));
        kinds_.Add(Content::LayoutKind(types_));
        Write("ui/theme.yaml", "gridUnit: 12\ntextStyles:\n  title: {size: 96}\n");
        Write("texts/en.yaml", "ELOru:\n  OK: OK\n  MAIL: Mail\n");
        Write("sounds/click.yaml", "");
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / "content" / path).parent_path());
        std::ofstream(root_ / "content" / path, std::ios::binary) << text;
    }
    // The mistakes of the layouts, one a line; other files' (the bare texts) are no concern here.
    std::string Build() {
        const auto report = Content::BuildContent(kinds_, {root_ / "content", root_ / "out", false, "tool"});
        std::string text;
        for (const auto& e : report.errors)
            if (e.Place().file.find("/ui/layouts/") != std::string::npos) text += std::string(e.what()) + "\n";
        return text;
    }
    std::string Shown(const std::string& path) const { return (root_ / "content" / path).generic_string(); }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root_;
    Engine::LayoutTypes types_ = MailTypes();
    Content::KindRegistry kinds_;
};

TEST_F(LayoutKind, NamesFileLineAndColumnOfEachBindingMistake) {
    Write("ui/layouts/mail.yaml",
          "component: MailScreen\n"    // 1
          "root:\n"                    // 2
          "  column: mail\n"           // 3
          "  children:\n"              // 4
          "    - label: title\n"       // 5
          "      style: title\n"       // 6
          "      key: MAIL\n"          // 7
          "    - button: open\n"       // 8
          "      key: OK\n"            // 9
          "      sound: click\n"       // 10
          "      click: OnOpn\n"       // 11
          "    - slidr: volume\n"      // 12
          "    - label: note\n"        // 13
          "      key: MAIL_TITLE\n");  // 14
    const std::string layout = Shown("ui/layouts/mail.yaml");
    // In the order the build meets them: the tree, its properties, then the component's binding.
    EXPECT_EQ(
        Build(),
        layout +
            ":12:7: the node names no widget type; give one of: node, group, row, column, label, image, "
            "backdrop, panel, button, toggleGroup, toggle, slider, dropdown, textField, scrollView (or use: PIECE)\n" +
            layout + ":14:7: unknown text key 'MAIL_TITLE'\n" + layout +
            ":1:1: field 'count' of MailScreen is not bound: no object is named 'count' (name one "
            "so, or give its path under fields:)\n" +
            layout + ":11:7: unknown handler 'OnOpn' of MailScreen; it has: OnOpen\n");
}

TEST_F(LayoutKind, WritesTheJsonTheGameLoadsAndRechecksWhenTheTextsChange) {
    Write("ui/layouts/mail.yaml",
          "kind: layout\ncomponent: MailScreen\nroot:\n  label: count\n  key: MAIL\n  size: [240, 48]\n");
    ASSERT_EQ(Build(), "");
    const Base::JsonValue built = Base::ParseJson(Read(root_ / "out/files/ui/layouts/mail.json"));
    EXPECT_EQ(built.Find("kind"), nullptr) << "the file's kind is the build's business";
    EXPECT_EQ(built.Find("root")->Find("size")->AsArray().at(1), Base::JsonValue(48));

    // The layout did not change, but a key it names is gone: it is checked again and fails.
    Write("texts/en.yaml", "ELOru:\n  OK: OK\n");
    EXPECT_EQ(Build(), Shown("ui/layouts/mail.yaml") + ":5:3: unknown text key 'MAIL'\n");
}

// A layout stands in its feature's folder, but the game loads it by name: moved into a folder it is still written
// out as the same file (the build that sees it move keeps it), and one that names its kind elsewhere stays beside
// its source.
TEST_F(LayoutKind, IsWrittenOutByItsNameWhicheverFolderHoldsIt) {
    const std::string mail = "component: MailScreen\nroot:\n  label: count\n  key: MAIL\n";
    Write("ui/layouts/mail.yaml", mail);
    ASSERT_EQ(Build(), "");
    const std::string flat = Read(root_ / "out/files/ui/layouts/mail.json");
    ASSERT_NE(flat, "");

    fs::remove(root_ / "content/ui/layouts/mail.yaml");
    Write("ui/layouts/home/mail.yaml", mail);
    Write("help/Helper.yaml", "kind: layout\nroot:\n  label: hint\n  key: OK\n");
    ASSERT_EQ(Build(), "");
    EXPECT_EQ(Read(root_ / "out/files/ui/layouts/mail.json"), flat);
    EXPECT_FALSE(fs::exists(root_ / "out/files/ui/layouts/home"));
    EXPECT_TRUE(fs::is_regular_file(root_ / "out/files/help/Helper.json"));
}

// Two layouts of one name would write one file: each is refused, naming the other, and neither is written.
TEST_F(LayoutKind, TwoLayoutsOfOneNameAreRefused) {
    const std::string mail = "component: MailScreen\nroot:\n  label: count\n  key: MAIL\n";
    Write("ui/layouts/home/mail.yaml", mail);
    Write("ui/layouts/party/mail.yaml", mail);
    const std::string why = "; the game loads a layout by its name alone, so give one of them another\n";
    EXPECT_EQ(Build(), Shown("ui/layouts/home/mail.yaml") + ": another layout is named 'mail' too, " +
                           Shown("ui/layouts/party/mail.yaml") + why + Shown("ui/layouts/party/mail.yaml") +
                           ": another layout is named 'mail' too, " + Shown("ui/layouts/home/mail.yaml") + why);
    EXPECT_FALSE(fs::exists(root_ / "out/files/ui/layouts/mail.json"));
}

}  // namespace

namespace {

// A sprite is the path of the picture the game reads, without its extension: the icons are known by it.
TEST_F(LayoutKind, SpritesAreNamedByTheirPictureInTheBundles) {
    Write("ui/icons/skills/shield.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    Write("ui/layouts/icons.yaml",
          "root:\n"
          "  node: icons\n"
          "  children:\n"
          "    - {image: known, sprite: ui/icons/skills/shield}\n"
          "    - {image: bare, sprite: skills/shield}\n");  // 5
    EXPECT_EQ(Build(), Shown("ui/layouts/icons.yaml") + ":5:21: unknown sprite 'skills/shield'\n");
}

}  // namespace

namespace {

// Words written out in a layout would show in English whatever the language: each is refused at its line, in the
// tree, in a piece and in what a use of it sets; figures, signs and the short list of names alike everywhere pass.
TEST_F(LayoutKind, WordsOnTheScreenMustBeTextKeys) {
    Write("ui/layouts/lobby.yaml",
          "pieces:\n"                                                      // 1
          "  place:\n"                                                     // 2
          "    node: place\n"                                              // 3
          "    children:\n"                                                // 4
          "      - {label: name, text: \"You\"}\n"                         // 5
          "root:\n"                                                        // 6
          "  node: lobby\n"                                                // 7
          "  children:\n"                                                  // 8
          "    - {label: count, literal: true, text: \"1/6 - 0:00 %\"}\n"  // 9
          "    - {label: blank, text: \" \"}\n"                            // 10
          "    - {label: versus, text: VS}\n"                              // 11
          "    - {label: title, key: MAIL}\n"                              // 12
          "    - {button: find, text: Find battle}\n"                      // 13
          "    - {use: place, set: {name: {text: Été}}}\n"                 // 14
          "    - {textField: id, placeholder: Player id}\n"                // 15
          "    - {dropdown: mode, options: [\"1\", Solo]}\n");             // 16
    const std::string at = Shown("ui/layouts/lobby.yaml");
    const std::string why =
        " is written out, so every language would show it as it stands; name a key of the texts instead (key:, "
        "placeholderKey:)\n";
    EXPECT_EQ(Build(), at + ":5:23: 'You'" + why + at + ":13:22: 'Find battle'" + why + at + ":14:33: 'Été'" + why +
                           at + ":15:23: 'Player id'" + why + at + ":16:39: 'Solo'" + why);
}

// The theme gallery is for the developers' eyes: its samples may be written out.
TEST_F(LayoutKind, TheGalleryMayWriteItsSamplesOut) {
    Write("ui/layouts/gallery/gallery.yaml", "root:\n  label: sample\n  text: Body text for reading\n");
    EXPECT_EQ(Build(), "");
}

}  // namespace
