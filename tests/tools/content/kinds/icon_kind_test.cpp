#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/render/image.h"
#include "tools/content/kinds/icon_kind.h"

namespace {

using Content::ContentError;

// Keeps what one build returned together with the errors it appended, so a test can check both
// sides of the result.
struct Built {
    std::vector<Content::Output> outputs;
    std::vector<ContentError> errors;

    // Joins the messages one per line and gives an empty string when there are none. Tests print
    // it on failure and search it for expected phrases.
    std::string Errors() const {
        std::string all;
        for (const ContentError& e : errors) all += std::string(e.what()) + "\n";
        return all;
    }
};

// The path decides more than the output name: its extension tells a drawing from a finished
// picture. The renderer can be replaced so that a test can name one that does not exist.
Built BuildIcon(const std::string& text, const std::string& path = "ui/icons/skills/toy.svg",
                const std::string& renderer = Content::kIconRenderer) {
    // The second member is the path as errors show it, which is why the malformed XML case looks
    // for the content/ prefix. No content folder is given here, so no atlas applies and a good
    // icon yields one output.
    Content::Source source{path, "content/" + path, text};
    Built built;
    built.outputs = Content::IconKind(renderer).build(source, built.errors);
    return built;
}

// A gold disc in a thick ink ring with a white highlight: the house style in three shapes.
const char* const kCoin = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
  <circle cx="64" cy="64" r="50" fill="#FFC531" stroke="#1B1F3B" stroke-width="8"/>
  <path d="M40 52 A28 28 0 0 1 62 34" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>
</svg>)";

TEST(IconKind, RendersASquarePngOfItsPathWithTheFillAndTheOutlineWhereDrawn) {
    Built built = BuildIcon(kCoin);
    // An ASSERT leaves the test when it fails, so the indexing below never touches an empty
    // vector.
    ASSERT_TRUE(built.errors.empty()) << built.Errors();
    ASSERT_EQ(built.outputs.size(), 1u);
    EXPECT_EQ(built.outputs[0].path, "ui/icons/skills/toy.png");

    const std::string& png = built.outputs[0].bytes;
    const Engine::Image image = Engine::DecodeImage(png.data(), png.size(), "toy.png");
    ASSERT_EQ(image.width, Content::kIconPixels);
    ASSERT_EQ(image.height, Content::kIconPixels);
    const int px = Content::kIconPixels;
    // In viewBox units this is x 64, y 80: 16 below the centre, inside the disc and clear of the
    // highlight at the upper left.
    EXPECT_EQ(image.At(px / 2, px * 5 / 8), glm::u8vec4(0xFF, 0xC5, 0x31, 255)) << "flat fill in the middle";
    // The circle's edge lies at y 64 + 50 = 114, and the 8 wide stroke covers 110 to 118, so this
    // pixel is well within the ink and not on a blended edge.
    EXPECT_EQ(image.At(px / 2, px * 114 / 128 - 1), glm::u8vec4(0x1B, 0x1F, 0x3B, 255)) << "ink ring at the rim";
    EXPECT_EQ(image.At(2, 2).a, 0) << "transparent outside the shape";

    // A ready-made square PNG is shipped as it is.
    Built ready = BuildIcon(png, "ui/icons/skills/toy.png");
    ASSERT_TRUE(ready.errors.empty()) << ready.Errors();
    // Equal bytes, not just equal pixels, show that the picture was not encoded again.
    EXPECT_EQ(ready.outputs.at(0).bytes, png);
}

// The content around an icon: the atlas table alone.
class AtlasTable : public Content::ContentFolder {
public:
    explicit AtlasTable(std::string table) : table_(std::move(table)) {}
    const std::vector<std::string>& Paths() const override { return paths_; }
    // The pointer leads into this object, so the folder must outlive whoever reads the text. Any
    // path but the table's gives null.
    const std::string* Text(std::string_view path) const override {
        return path == Content::kAtlasTable ? &table_ : nullptr;
    }
    std::string Shown(std::string_view path) const override { return "content/" + std::string(path); }

private:
    std::string table_;
    std::vector<std::string> paths_{std::string(Content::kAtlasTable)};
};

TEST(IconKind, AnIconOfAnAtlasGetsItsSmallCopyInTheAtlasVariantFolder) {
    // The entry other is a plain number, not an atlas; the build must pass over it without an
    // error.
    const AtlasTable table("toys:\n  folder: ui/icons/skills\n  sprites: [toy]\nother: 3\n");
    std::vector<ContentError> errors;
    const Content::Source source{"ui/icons/skills/toy.svg", "content/ui/icons/skills/toy.svg", kCoin, nullptr, &table};
    const std::vector<Content::Output> outputs = Content::IconKind().build(source, errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[1].path, "ui/icons/skills_Variant/toy.png");
    const Engine::Image full = Engine::DecodeImage(outputs[0].bytes.data(), outputs[0].bytes.size(), "full");
    const Engine::Image small = Engine::DecodeImage(outputs[1].bytes.data(), outputs[1].bytes.size(), "small");
    ASSERT_EQ(small.width, Content::kIconPixels / 2);
    ASSERT_EQ(small.height, Content::kIconPixels / 2);
    const int px = Content::kIconPixels / 2;
    // Both points are the same spot of the drawing: at 256 full pixels, (64, 80) in the small copy
    // matches (128, 160) in the full one.
    EXPECT_EQ(small.At(px / 2, px * 5 / 8), full.At(Content::kIconPixels / 2, Content::kIconPixels * 5 / 8))
        << "the flat fill keeps its colour";
    EXPECT_EQ(small.At(1, 1).a, 0);

    // A ready-made picture of the atlas gets one too; an icon of another folder none.
    const Content::Source ready{"ui/icons/skills/toy.png", "content/ui/icons/skills/toy.png", outputs[0].bytes, nullptr,
                                &table};
    EXPECT_EQ(Content::IconKind().build(ready, errors).size(), 2u);
    const Content::Source elsewhere{"ui/icons/hud/toy.svg", "content/ui/icons/hud/toy.svg", kCoin, nullptr, &table};
    // The file is again called toy, so the folder alone keeps it out of the atlas.
    EXPECT_EQ(Content::IconKind().build(elsewhere, errors).size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST(IconKind, RefusesWhatIsNotAFlatSelfContainedInkOutlinedIcon) {
    const std::string open = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">)";
    // Acceptable on its own, so a case that adds something to it fails for the addition alone.
    const std::string ring = R"(<circle cx="64" cy="64" r="50" fill="#FFC531" stroke="#1B1F3B" stroke-width="8"/>)";
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // In the style case the attribute says 8 but the style says 1, and style wins in SVG, so 1 is
    // reported. The hidden outline starts at x 400 - 54 = 346, far beyond the 128 wide viewBox.
    // The url case needs its own raw string delimiter because its text contains a bracket followed
    // by a quote, which would end a plain one.
    const std::vector<Case> cases = {
        {"not XML", "<svg viewBox=\"0 0 128 128\"><circle></svg>", "content/ui/icons/skills/toy.svg:1"},
        {"no viewBox", "<svg>" + std::string(ring) + "</svg>", "needs a viewBox"},
        {"not square", R"(<svg viewBox="0 0 128 96">)" + ring + "</svg>", "an icon is square"},
        {"no outline", open + R"(<circle cx="64" cy="64" r="50" fill="#FFC531"/></svg>)", "no shape is outlined"},
        {"thin outline",
         open + R"(<circle cx="64" cy="64" r="50" fill="#FFC531" stroke="#1B1F3B" stroke-width="2"/></svg>)",
         "the ink outline is 2 wide"},
        {"style thins the outline",
         open +
             R"(<circle cx="64" cy="64" r="50" stroke="#1B1F3B" stroke-width="8" style="fill: #FFC531; stroke-width: 1"/></svg>)",
         "the ink outline is 1 wide"},
        {"outside file", open + ring + R"(<use href="other.svg#star"/></svg>)", "may only refer to its own parts"},
        {"outside url",
         open +
             R"svg(<circle cx="64" cy="64" r="50" fill="url(http://x/y)" stroke="#1B1F3B" stroke-width="8"/></svg>)svg",
         "reaches outside the icon"},
        {"entities", "<!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>" + open + ring + "&x;</svg>",
         "no document type"},
        {"script", open + ring + "<script>alert(1)</script></svg>", "<script> is not allowed"},
        {"gradient", open + ring + "<linearGradient id=\"g\"/></svg>", "filled flat"},
        {"lettering", open + ring + "<text x=\"10\" y=\"10\">A</text></svg>", "no lettering"},
        {"outline hidden outside the picture",
         open + R"(<circle cx="400" cy="400" r="50" fill="#FFC531" stroke="#1B1F3B" stroke-width="8"/></svg>)",
         "outline must show"},
    };
    for (const Case& c : cases) {
        Built built = BuildIcon(c.text);
        ASSERT_FALSE(built.errors.empty()) << c.what;
        EXPECT_TRUE(built.outputs.empty()) << c.what;
        // Searches all messages together, so a case may raise further errors as long as the
        // expected phrase is among them.
        EXPECT_NE(built.Errors().find(c.says), std::string::npos) << c.what << ": " << built.Errors();
    }

    Built broken = BuildIcon("not a picture", "ui/icons/skills/toy.png");
    EXPECT_FALSE(broken.errors.empty());
    // The drawing is the good coin, so only the renderer's name can cause the error, which must
    // name the package to install.
    Built missing = BuildIcon(kCoin, "ui/icons/skills/toy.svg", "no-such-renderer-anywhere");
    ASSERT_FALSE(missing.errors.empty());
    EXPECT_NE(missing.Errors().find("librsvg2-bin"), std::string::npos) << missing.Errors();
}

}  // namespace
