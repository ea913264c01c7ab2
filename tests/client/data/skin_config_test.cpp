/*
 * Loads the skin tables and checks how unlocks and selections respond when a list is applied over
 * them. Both list loaders replace the earlier state instead of merging with it, and default skins
 * fill whatever the list leaves open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/data/config/skin_config.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

// Reads the real content tables, so the skin ids, hero ids and prices expected below must change
// along with that data.
SkinConfig Shipped() { return SkinConfig::Load(fs::path(FRACAS_CONTENT_FILES) / "tables"); }

TEST(Skins, DefaultsAreAlwaysOwnedAndTheListDecidesTheRest) {
    SkinConfig skins = Shipped();
    EXPECT_TRUE(skins.GetSkinConfig(200).isUnlocked);
    EXPECT_FALSE(skins.GetSkinConfig(201).isUnlocked);
    skins.UnlockedNewSkin(701);
    EXPECT_TRUE(skins.GetSkinConfig(701).isUnlocked);
    // The list replaces earlier unlocks: 701, unlocked just above, is locked again because only
    // 201 is listed, while default 700 needs no entry.
    skins.LoadGSSkinUnlocked({201});
    EXPECT_TRUE(skins.GetSkinConfig(201).isUnlocked);
    EXPECT_FALSE(skins.GetSkinConfig(701).isUnlocked);
    EXPECT_TRUE(skins.GetSkinConfig(700).isUnlocked);
    // An unknown id yields an entry with skinId 0.
    EXPECT_EQ(skins.GetSkinConfig(999).skinId, 0);
    EXPECT_EQ(skins.GetPriceByRare(SkinRare::EPIC), 150);
    EXPECT_EQ(skins.GetPriceByRare(SkinRare::DEFAULT), 0);
}

TEST(Skins, SelectionFallsBackToDefaultsBeforeTheListApplies) {
    SkinConfig skins = Shipped();
    skins.SetSelectedSkin(2, 201);
    skins.SetSelectedSkin(7, 701);
    // Hero 2 is not in the list, so its earlier choice of 201 gives way to default 200.
    skins.LoadGSSkinSelected({{7, 701}});
    EXPECT_EQ(skins.GetSkinSelectedOfHero(2), 200);
    EXPECT_EQ(skins.GetSkinSelectedOfHero(7), 701);
    skins.LoadGSSkinSelected({});
    EXPECT_EQ(skins.GetSkinSelectedOfHero(7), 700);
    EXPECT_EQ(skins.GetSkinSelectedOfHero(13), 0) << "an inactive hero has no selection";
    auto ofHero = skins.GetAllSkinInfoOfHero(2);
    // Stops the test here on a wrong size, since the next line indexes the result.
    ASSERT_EQ(ofHero.size(), 2u);
    EXPECT_EQ(ofHero[0].skinId, 200);
}

}  // namespace
