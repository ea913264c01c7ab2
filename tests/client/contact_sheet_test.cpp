#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/render/image.h"

namespace {

namespace fs = std::filesystem;

// The sheets of the heroes the content build made: a hero in each pose cell, and all of them at match size.
TEST(ContactSheet, DrawsEveryBuiltHeroInEachPose) {
    const fs::path out = fs::temp_directory_path() / "fracas_contact_sheet";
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
    fs::remove_all(out);
    fs::remove(out.string() + ".err");
}

}  // namespace
