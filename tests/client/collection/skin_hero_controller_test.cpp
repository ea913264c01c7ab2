/*
 * Loads the skins table into a controller placed in the scene and checks what can be looked up
 * afterwards. LoadSkins joins the table's rows with the hero models and fills skinList, one entry
 * per hero that has skins; GetSkin then searches that list by hero and skin id. The first test
 * compares the list with the table row by row and tries ids that don't match, the second loads
 * twice to see what a changed graphics level does.
 */
#include "client/collection/skin_hero_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/data/config/skin_config.h"
#include "platform/base/enum_names.h"
#include "tests/client/common/placed_manager.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

namespace fs = std::filesystem;
using Lockstep::HeroType;

// The shipped skins table over the built hero models, as the menu scene files them.
class SkinHeroControllerTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    // The tables lie beside the bundles folder: its parent, then files/tables.
    SkinConfig table = SkinConfig::Load(fs::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "tables");
};

TEST_F(SkinHeroControllerTest, EverySkinOfTheTableIsFiledWithItsOwnModel) {
    SkinHeroController& controller = GameTest::PlaceManager<SkinHeroController>(scene);
    controller.LoadSkins(table, std::make_shared<HeroModels>(bundles), GraphicsType::HIGH);
    EXPECT_EQ(scene.FindAll<SkinHeroController>(true).size(), 1u) << "one controller in the scene";

    ASSERT_EQ(controller.skinList.size(), 16u) << "every hero with skins in the table";
    for (const ListHeroSkinByType& hero : controller.skinList) {
        const auto skins = table.GetAllSkinInfoOfHero(static_cast<int32_t>(hero.heroType));
        // The sizes must agree before the loop below, which uses the table's index on the filed
        // list. The order must agree too, as skin i is compared with row i.
        ASSERT_EQ(hero.listSkin.size(), skins.size()) << Base::EnumToString(hero.heroType);
        for (std::size_t i = 0; i < skins.size(); ++i) {
            const HeroSkin& skin = hero.listSkin[i];
            EXPECT_EQ(skin.id, skins[i].skinId);
            ASSERT_NE(skin.skin, nullptr) << skin.id;
            EXPECT_NE(skin.skin->mesh, nullptr) << skin.id;
            EXPECT_NE(skin.shadow, nullptr) << "the high level casts shadows: " << skin.id;
            // Addresses are compared, so GetSkin has to hand out the filed entry itself and not a
            // copy.
            EXPECT_EQ(controller.GetSkin(hero.heroType, skin.id), &skin);
        }
    }

    // Viper's second skin is a model of its own; an id the hero lacks gives its first skin.
    const HeroSkin* viper = controller.GetSkin(HeroType::VIPER_0b, 101);
    ASSERT_NE(viper, nullptr);
    EXPECT_EQ(viper->id, 101);
    EXPECT_NE(viper->skin, controller.GetSkin(HeroType::VIPER_0b, 100)->skin);
    // Both an unknown id, 9999, and an id of another hero, 201, fall back to 100, the first skin.
    // A caller who needs to know whether the id matched must compare the id of the result.
    EXPECT_EQ(controller.GetSkin(HeroType::VIPER_0b, 9999)->id, 100);
    EXPECT_EQ(controller.GetSkin(HeroType::VIPER_0b, 201)->id, 100) << "another hero's skin is not Viper's";
    // The fallback needs at least one filed skin. A hero with no entry in the list gives null, so
    // callers have to check before they use the result.
    EXPECT_EQ(controller.GetSkin(HeroType::CINDER_3b, 1300), nullptr) << "a hero without skins has none";
}

TEST_F(SkinHeroControllerTest, FilingAgainReplacesTheListAtTheNewLevel) {
    SkinHeroController& controller = GameTest::PlaceManager<SkinHeroController>(scene);
    controller.LoadSkins(table, std::make_shared<HeroModels>(bundles), GraphicsType::HIGH);
    // Kept from the first load: if the second one appended, the count would double from 16 to 32.
    const std::size_t heroes = controller.skinList.size();
    // The level is applied while the skins are filed, so a change of graphics level reaches the
    // entries through another LoadSkins.
    controller.LoadSkins(table, std::make_shared<HeroModels>(bundles), GraphicsType::LOW);
    EXPECT_EQ(controller.skinList.size(), heroes);
    for (const ListHeroSkinByType& hero : controller.skinList)
        for (const HeroSkin& skin : hero.listSkin) EXPECT_EQ(skin.shadow, nullptr) << "no shadow below high";
}

}  // namespace
}  // namespace Game
