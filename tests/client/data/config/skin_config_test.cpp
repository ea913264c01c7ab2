/*
 * Checks which skins a player owns and wears, how a backend list replaces that state, and how a
 * faulty skin table is reported. Ownership and selection live inside the SkinConfig, so the tests
 * change it through unlock and select calls, then load a backend list and look at what survives.
 * The later tests cover the order of a hero's skins and the exact wording of the errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "client/data/config/skin_config.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

// Returns a newly loaded config by value, so unlocks and selections made in one test cannot leak
// into another.
SkinConfig Shipped() { return SkinConfig::Load(fs::path(FRACAS_CONTENT_FILES) / "tables"); }

TEST(Skins, DefaultsAreAlwaysOwnedAndTheListDecidesTheRest) {
    SkinConfig skins = Shipped();
    EXPECT_TRUE(skins.GetSkinConfig(200).isUnlocked);
    EXPECT_FALSE(skins.GetSkinConfig(201).isUnlocked);
    skins.UnlockedNewSkin(701);
    EXPECT_TRUE(skins.GetSkinConfig(701).isUnlocked);
    // Loading the list replaces ownership instead of adding to it: 701, unlocked just above, is
    // lost because the list names 201 alone, while the default 700 stays owned without being
    // listed.
    skins.LoadGSSkinUnlocked({201});
    EXPECT_TRUE(skins.GetSkinConfig(201).isUnlocked);
    EXPECT_FALSE(skins.GetSkinConfig(701).isUnlocked);
    EXPECT_TRUE(skins.GetSkinConfig(700).isUnlocked);
    // An unknown id gives a blank entry with skinId 0, not an exception.
    EXPECT_EQ(skins.GetSkinConfig(999).skinId, 0);
    EXPECT_EQ(skins.GetPriceByRare(SkinRare::EPIC), 150);
    EXPECT_EQ(skins.GetPriceByRare(SkinRare::DEFAULT), 0);
}

TEST(Skins, SelectionFallsBackToDefaultsBeforeTheListApplies) {
    SkinConfig skins = Shipped();
    skins.SetSelectedSkin(2, 201);
    skins.SetSelectedSkin(7, 701);
    // The list names hero 7 alone, so hero 2 drops from 201 back to its default 200. The empty
    // list below does the same to hero 7, from 701 to 700.
    skins.LoadGSSkinSelected({{7, 701}});
    EXPECT_EQ(skins.GetSkinSelectedOfHero(2), 200);
    EXPECT_EQ(skins.GetSkinSelectedOfHero(7), 701);
    skins.LoadGSSkinSelected({});
    EXPECT_EQ(skins.GetSkinSelectedOfHero(7), 700);
    EXPECT_EQ(skins.GetSkinSelectedOfHero(13), 0) << "an inactive hero has no selection";
    auto ofHero = skins.GetAllSkinInfoOfHero(2);
    ASSERT_EQ(ofHero.size(), 2u);
    EXPECT_EQ(ofHero[0].skinId, 200);
}

TEST(Skins, OwnedSkinsAreListedInTheOrderOwnedAndTheBackendListReplacesThem) {
    SkinConfig skins = Shipped();
    skins.UnlockedNewSkin(701);
    skins.UnlockedNewSkin(201);
    // Of the five calls, this repeat, the default 700 and the unknown 999 leave no entry, so the
    // list stays at 701, 201 in the order of unlocking.
    skins.UnlockedNewSkin(701);
    skins.UnlockedNewSkin(700);
    skins.UnlockedNewSkin(999);
    EXPECT_EQ(skins.ListSkinUnlock(), (std::vector<int32_t>{701, 201})) << "once each, no own looks, no strangers";
    // A hero's list starts with 0, which stands for its own look in place of the default's id 700;
    // the owned skins follow.
    EXPECT_EQ(skins.GetListHeroSkinsUnlock(7), (std::vector<int32_t>{0, 701}));
    EXPECT_EQ(skins.GetListHeroSkinsUnlock(3), std::vector<int32_t>{0});
    EXPECT_EQ(skins.GetListHeroSkinsUnlock(13), std::vector<int32_t>{0}) << "a hero without skins owns its own look";
    skins.LoadGSSkinUnlocked({201});
    EXPECT_FALSE(skins.CheckSkinIsUnlock(701));
    EXPECT_TRUE(skins.CheckSkinIsUnlock(201));
    std::vector<int32_t> all;
    for (const SkinConfigInfo& skin : skins.GetAllSkinInfo()) all.push_back(skin.skinId);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_TRUE(std::find(all.begin(), all.end(), 201) != all.end() &&
                std::find(all.begin(), all.end(), 701) != all.end())
        << "every hero's skins";
    // Default looks such as 200 and 700 are left out of the full listing, so code that needs them
    // has to ask per hero, as GetListSkinByHero does below.
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), IsDefaultSkin));
}

// Every hero of the table has its skin list; asking for one without is a configuration fault, named.
TEST(Skins, AHerosSkinListIsItsTableOrderAndAMissingOneIsNamed) {
    const SkinConfig skins = Shipped();
    std::vector<int32_t> ids;
    for (const SkinConfigInfo& skin : skins.GetListSkinByHero(2)) ids.push_back(skin.skinId);
    // Here the default look is part of the list and comes first, unlike in GetAllSkinInfo.
    EXPECT_EQ(ids, (std::vector<int32_t>{200, 201}));
    try {
        skins.GetListSkinByHero(13);
        ADD_FAILURE() << "hero 13 has no skins";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "khong co list skin cua hero CINDER_3b");
    }
}

// A table whose skin sits under another hero, or that does not read, stops the start naming the file.
TEST(Skins, AnUnreadableTableIsNamedWithItsFault) {
    // In the ids used here the hundreds give the hero, so 301 belongs to hero 3 and conflicts with
    // hero 2. For the second table only the file name is pinned, as the text after it depends on
    // how the reader words its error.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"arraySkinConfig": [{"heroType": 2, "arraySkinInfo": [{"skinId": 301}]}]})",
         "tables/skins.json: skin 301 is listed under hero 2"},
        {R"({"arraySkinConfig": 3})", "tables/skins.json: "},
    };
    for (const auto& [text, message] : bad) {
        // The reader returns the same text whatever file is asked for. The second argument is the
        // place name that the error puts before skins.json.
        const TableSource tables([read = text](const std::string&) { return std::string(read); }, "tables");
        try {
            SkinConfig::Load(tables);
            ADD_FAILURE() << text << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(message)) << e.what();
        }
    }
}

}  // namespace
