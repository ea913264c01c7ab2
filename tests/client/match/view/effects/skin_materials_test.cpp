/*
 * Checks which skin or material wins when several apply to a hero at once. Skins are ranked by a
 * number looked up by name, materials by which of the shared ones they are.
 */
#include "client/match/view/effects/skin_materials.h"

#include <gtest/gtest.h>

#include "platform/engine/render/material.h"

namespace Game {
namespace {

TEST(MaterialPriority, ASmallerRankingWinsAndAnUnlistedSkinLosesToEveryListedOne) {
    const MaterialPriority ranking({{"gold", 5}, {"ice", 1}});
    EXPECT_TRUE(ranking.HigherCompare("ice", "gold"));
    EXPECT_FALSE(ranking.HigherCompare("gold", "ice"));
    EXPECT_TRUE(ranking.HigherCompare("gold", "mud"));
    EXPECT_FALSE(ranking.HigherCompare("mud", "gold"));
    // Neither of two unlisted skins outranks the other, so the order of the list has to settle it
    // in Best.
    EXPECT_FALSE(ranking.HigherCompare("mud", "ash"));
    const std::vector<SpecialSkin> unlisted = {{"mud", {}}, {"ash", {}}};
    EXPECT_EQ(ranking.Best(unlisted)->name, "ash") << "among unlisted skins the later wins";
    const std::vector<SpecialSkin> mixed = {{"mud", {}}, {"gold", {}}, {"ash", {}}, {"ice", {}}};
    // Ranking 1 beats 5, whatever the position in the list.
    EXPECT_EQ(ranking.Best(mixed)->name, "ice");
    EXPECT_EQ(ranking.Best({}), nullptr);
}

TEST(MaterialPriority, TheFrozenSkinOutranksTheGoldenOneAndAnyOtherMaterial) {
    // Stands for any material that is neither of the two shared ones.
    const Engine::Material own;
    EXPECT_TRUE(HigherMaterial(&FrozenMaterial(), &GodMaterial()));
    EXPECT_FALSE(HigherMaterial(&GodMaterial(), &FrozenMaterial()));
    EXPECT_TRUE(HigherMaterial(&GodMaterial(), &own));
    EXPECT_FALSE(HigherMaterial(&own, &GodMaterial()));
}

}  // namespace
}  // namespace Game
