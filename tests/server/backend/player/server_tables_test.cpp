#include "server/backend/player/server_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Server {
namespace {

namespace fs = std::filesystem;

// The shipped tables, with the shop table replaced by `shop`.
fs::path TablesWithShop(const std::string& shop) {
    const fs::path folder = fs::path(::testing::TempDir()) / "server_tables_test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const fs::directory_entry& table : fs::directory_iterator(fs::path(FRACAS_CONTENT_FILES) / "tables"))
        if (table.path().filename() != "shop.json") fs::copy_file(table.path(), folder / table.path().filename());
    std::ofstream(folder / "shop.json") << shop;
    return folder;
}

TEST(ServerTables, TheShippedOffersAreReadAndAnOfferOfAPackNotListedIsRefused) {
    const ServerTables shipped = ServerTables::Load(fs::path(FRACAS_CONTENT_FILES) / "tables");
    EXPECT_TRUE(shipped.shopOffers.pigGPack.isActive);
    EXPECT_FALSE(shipped.shopOffers.arenaPack.packs.empty());

    const std::string packs = R"("booterConfigs": [{"packId": 1}], "monthlyPacks": [{"packId": 1}])";
    const struct {
        const char* offers;
        const char* named;
    } bad[] = {
        {R"({"boosterPack": {"isActive": true, "packs": [2]}})", "booster pack"},
        {R"({"monthPack": {"isActive": true, "packs": [1, 9]}})", "monthly pack"},
        {R"({"battlePassPack": {"percentOff": 120}})", "percentage"},
    };
    for (const auto& row : bad) {
        const fs::path folder = TablesWithShop(R"({"version": 1, )" + packs + R"(, "offers": )" + row.offers + "}");
        try {
            ServerTables::Load(folder);
            ADD_FAILURE() << row.offers << " was taken";
        } catch (const std::runtime_error& e) {
            const std::string said = e.what();
            EXPECT_NE(said.find("shop.json"), std::string::npos) << said;
            EXPECT_NE(said.find(row.named), std::string::npos) << said;
        }
    }
    const fs::path good = TablesWithShop(R"({"version": 1, )" + packs +
                                         R"(, "offers": {"monthPack": {"isActive": true, "packs": [1]}}})");
    EXPECT_EQ(ServerTables::Load(good).shopOffers.monthPack.packs, (std::vector<int32_t>{1}));
}

// The modes' video bonuses are the shipped mode table's, the one the game's mode popup offers by.
TEST(ServerTables, TheVideoBonusOfEachModeIsTheModeTables) {
    const ServerTables shipped = ServerTables::Load(fs::path(FRACAS_CONTENT_FILES) / "tables");
    EXPECT_EQ(shipped.AdBonusKeys(kRankedParty), 10);
    EXPECT_EQ(shipped.AdBonusKeys(kKingParty), 10);
    EXPECT_EQ(shipped.AdBonusKeys(kSurvivalParty), std::nullopt) << "survival offers no video";
    EXPECT_EQ(shipped.AdBonusKeys(1), std::nullopt) << "nor does a special event";
}

}  // namespace
}  // namespace Server
