#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <glm/vec3.hpp>

#include "platform/engine/render/image.h"

namespace {

namespace fs = std::filesystem;

// The sheets of the heroes the content build made: a hero in each pose cell, and all of them at match size.
TEST(ContactSheet, DrawsEveryBuiltHeroInEachPose) {
    // A folder of its own: other builds on the machine may run this test at the same time.
    const fs::path out = fs::temp_directory_path() / ("fracas_contact_sheet_" + std::to_string(getpid()));
    fs::remove_all(out);
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen ") + FRACAS_PROGRAM + " --contact-sheet " +
                                out.string() + " >/dev/null 2>" + (out.string() + ".err");
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(fs::exists(out / "match.png"));
    const Engine::Image sheet = Engine::LoadImage((out / "heroes_1.png").string());
    ASSERT_EQ(sheet.width, 1280);
    ASSERT_EQ(sheet.height, 720);
    // Each of the eight cells of the first row holds a hero, outlined in ink, over the sheet's blue.
    // and lit in colours of its own: a model drawn inside out shows as a blot of outline.
    auto near = [](glm::u8vec4 a, unsigned rgb) {
        const glm::ivec3 d = glm::ivec3(a) - glm::ivec3((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        return std::abs(d.r) + std::abs(d.g) + std::abs(d.b) < 60;
    };
    for (int cell = 0; cell < 8; ++cell) {
        int inked = 0, painted = 0;
        for (int y = 70; y < 250; ++y)
            for (int x = cell * 160; x < cell * 160 + 160; ++x) {
                const glm::u8vec4 p = sheet.At(x, y);
                const bool outline = near(p, 0x1B1F3B), backdrop = near(p, 0x4450A8), ground = p.g > p.r && p.g > p.b;
                inked += outline;
                painted += !outline && !backdrop && !ground;
            }
        EXPECT_GT(inked, 200) << "pose " << cell << " shows no outlined hero";
        EXPECT_GT(2 * painted, inked) << "pose " << cell << " shows a hero without its colours";
    }
    // Every icon of the sources on the icon sheets, 32 to a sheet, each cell painted on its panel.
    const char* root = std::getenv("FRACAS_SOURCE_DIR");
    std::size_t icons = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root ? root : ".") / "content/ui/icons"))
        icons += entry.path().extension() == ".svg";
    const std::size_t sheets = (icons + 31) / 32;
    ASSERT_GT(sheets, 0u);
    EXPECT_TRUE(fs::exists(out / ("icons_" + std::to_string(sheets) + ".png")));
    EXPECT_FALSE(fs::exists(out / ("icons_" + std::to_string(sheets + 1) + ".png")));
    const Engine::Image iconSheet = Engine::LoadImage((out / "icons_1.png").string());
    int painted = 0;
    for (int y = 90; y < 230; ++y)
        for (int x = 20; x < 140; ++x) {
            const glm::u8vec4 p = iconSheet.At(x, y);
            painted += !near(p, 0x2B3270) && !near(p, 0x4450A8) && !near(p, 0x1B1F3B);
        }
    EXPECT_GT(painted, 1000) << "the first icon cell shows no icon";
    fs::remove_all(out);
    fs::remove(out.string() + ".err");
}

}  // namespace
