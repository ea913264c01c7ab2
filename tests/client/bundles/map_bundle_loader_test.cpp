/*
 * Drives the match map loader over the built maps bundle: a test asks for a mode, runs frames,
 * then reads back the map, its active state and the ship sprite. The fixture fills the mode and
 * ship lists by hand and runs the header before any test body starts. A match load finishes only
 * over later frames and waits for the in-game bundles, so a test must open them, or set the
 * manager's done flag, before it runs the frames it checks. MapOf and LoadTutorialMap are checked
 * with no frame in between.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "client/backend/logins/account_manager.h"
#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/map_bundle_loader.h"
#include "client/data/config/avatar_configs.h"
#include "client/data/save/offline_player.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "tests/client/bundles/built_content_fixture.h"

namespace Game {
namespace {

MapKeyType Key(ArenaType arena, std::string name) {
    MapKeyType key;
    key.SetData(arena);
    key.mapPrefabName = std::move(name);
    return key;
}

// The loader over the built maps bundle.
class MapLoaderTest : public BuiltContentTest {
protected:
    MapLoaderTest() {
        loader = &scene
                      .Create("MapLoader", nullptr,
                              [&](Engine::Object& o) {
                                  MapPrefabAssetBundleLoader& l = o.Add<MapPrefabAssetBundleLoader>();
                                  l.bundles = &manager;
                                  // Reads the field when called, so a test changes the player's
                                  // ship by assigning `ship` before the next load.
                                  l.mainPlayerShip = [this] { return ship; };
                                  // GOLD stands before RECRUIT on purpose: a loader that took the
                                  // first entry would give "king" where "team_star" is expected.
                                  // KING has no RECRUIT entry and SOLO_SURVIVAL has none at all,
                                  // which covers the two fallbacks.
                                  l.listMapPathByIngameMode = {
                                      {InGameMode::TEAM_COLLECT_STAR,
                                       {Key(ArenaType::GOLD, "king"), Key(ArenaType::RECRUIT, "team_star")}},
                                      {InGameMode::KING, {Key(ArenaType::GOLD, "king")}},
                                      {InGameMode::SOLO_SURVIVAL, {}}};
                                  // The first entry is what an unlisted ship id falls back to. 203
                                  // is listed but names a missing sprite, so it tests a different
                                  // case from an unlisted id.
                                  l.listBattleShipPath = {{1, "ui/icons/ships/barge"},
                                                          {202, "ui/icons/ships/dart"},
                                                          {203, "ui/icons/ships/no_such_ship"}};
                                  l.tutorialMapName = "survival";
                              })
                      .Require<MapPrefabAssetBundleLoader>();
        manager.SetMapLoader(*loader);
        // The header is a routine, so it needs the frames run next to get anywhere.
        loader->Start(loader->LoadHeader());
        Frames();
    }
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Points at the component inside the scene's object, so the fixture must not delete it.
    MapPrefabAssetBundleLoader* loader = nullptr;
    // Not the id of the first list entry, so a wrong fallback to "barge" would show.
    int32_t ship = 202;
};

TEST_F(MapLoaderTest, AMatchGetsTheRecruitMapOfItsModeInactiveOnceTheInGameBundlesAreOpen) {
    EXPECT_TRUE(loader->HasMapBundle());
    EXPECT_TRUE(manager.IsHeld("maps")) << "the header opened it through the load rule";
    // GOLD is asked for, yet the RECRUIT map is expected: the arena passed in does not choose the
    // map.
    loader->LoadMapBundle(ArenaType::GOLD, InGameMode::TEAM_COLLECT_STAR);
    Frames();
    EXPECT_FALSE(loader->IsDoneLoadMap()) << "waits for the in-game bundles";
    manager.LoadInGameAssetBundle();
    Frames(8);  // the typed loaders' headers take a few frames
    ASSERT_TRUE(loader->IsDoneLoadMap());
    EXPECT_EQ(loader->MapName(), "team_star") << "every mode plays its RECRUIT map";
    EXPECT_FALSE(loader->IsMapActive());
    const MapData* data = loader->GetMapData();
    EXPECT_TRUE(data && !data->mapText.empty());
    EXPECT_EQ(loader->BattleShip(), "ui/icons/ships/dart");

    Engine::Object* first = loader->MapObj();
    // Only the arena differs from the first call. The same object must come back, since a ready
    // map is kept by its mode.
    loader->LoadMapBundle(ArenaType::RECRUIT, InGameMode::TEAM_COLLECT_STAR);
    Frames();
    EXPECT_EQ(loader->MapObj(), first) << "the mode that is ready is kept";

    // 7 is not in listBattleShipPath, so the lookup ends at entry 1, "barge".
    ship = 7;
    loader->LoadMapBundle(ArenaType::RECRUIT, InGameMode::KING);
    Frames();
    EXPECT_EQ(loader->MapName(), "king") << "a mode with one map plays it";
    EXPECT_EQ(loader->BattleShip(), "ui/icons/ships/barge") << "an unknown ship is the first";
    loader->LoadBattleShip(203);
    EXPECT_TRUE(loader->BattleShip().empty()) << "a sprite the menu sprites lack is no ship";

    loader->LoadMapBundle(ArenaType::RECRUIT, InGameMode::SOLO_SURVIVAL);
    Frames();
    // Done means the load has ended, not that a map exists; callers still have to check MapObj for
    // null.
    EXPECT_TRUE(loader->IsDoneLoadMap());
    EXPECT_EQ(loader->MapObj(), nullptr) << "a mode without a map makes none";

    loader->UnloadAllAssetBundle();
    EXPECT_FALSE(loader->IsDoneLoadMap());
    EXPECT_TRUE(loader->BattleShip().empty());
    EXPECT_TRUE(loader->HasMapBundle()) << "the bundle stays for the run";
}

TEST_F(MapLoaderTest, EveryShipOfTheShippedCosmeticsFliesItsOwnPicture) {
    const AvatarConfigs cosmetics = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
    ASSERT_EQ(cosmetics.avatarDatabase.ship.size(), std::size(MapPrefabAssetBundleLoader::kShips));
    // Drops the fixture's three entries so that the shipped cosmetics alone decide the result.
    loader->listBattleShipPath.clear();
    for (const ProfileItemEntity& item : cosmetics.avatarDatabase.ship)
        loader->listBattleShipPath.push_back({.ID = item.id, .battleShipSpriteName = *cosmetics.SprIcon(item)});
    // Runs after the list is complete. An id that was not found would show the first ship's
    // picture, so comparing each ship with its own icon exposes the fallback.
    for (const ProfileItemEntity& item : cosmetics.avatarDatabase.ship) {
        loader->LoadBattleShip(item.id);
        EXPECT_EQ(loader->BattleShip(), *cosmetics.SprIcon(item))
            << "ship " << item.id << " is not the first in disguise";
    }
}

TEST_F(MapLoaderTest, AMatchPreparedBeforeItsMapLoadedGetsItMadeAtOnce) {
    loader->LoadMapBundle(ArenaType::RECRUIT, InGameMode::KING);
    Frames();
    ASSERT_FALSE(loader->IsDoneLoadMap()) << "the load waits for the in-game bundles";
    // No frame runs between this call and the checks, so the map must be made inside MapOf itself,
    // although the in-game bundles are still closed.
    const MapData& map = loader->MapOf(InGameMode::KING);
    EXPECT_EQ(map.mapName, "king");
    EXPECT_TRUE(loader->IsDoneLoadMap());
    // Releases the condition the earlier load was waiting on. Were that load still alive, the next
    // frames could let it make a second map, and the address check below would fail.
    manager.DoneLoadIngameAssetBundle = true;
    Frames();
    EXPECT_EQ(loader->GetMapData(), &map) << "the load it replaced does not run on";
    EXPECT_EQ(&loader->MapOf(InGameMode::KING), &map) << "a ready map is kept";
    EXPECT_THROW(loader->MapOf(InGameMode::SOLO_SURVIVAL), Engine::BundleError) << "a mode without a map";
}

TEST_F(MapLoaderTest, TheTutorialBattleMakesNoMatchMapButItsOwnActiveOne) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "map_loader_test";
    // Cleared before use as well as at the end, because a run that stopped early leaves its folder
    // behind.
    std::filesystem::remove_all(folder);
    UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
    offline.Start();
    AccountManager& accounts =
        scene.Create("Accounts", nullptr, [](Engine::Object& o) { o.Add<AccountManager>(); }).Require<AccountManager>();
    Frames(1);
    accounts.IsPlayingTutorial = true;
    loader->accounts = &accounts;
    loader->offlinePlayer = &offline;
    manager.LoadInGameAssetBundle();
    // KING does have a map in the fixture's list, so the null MapObj below comes from the tutorial
    // flag and not from an empty mode.
    loader->LoadMapBundle(ArenaType::RECRUIT, InGameMode::KING);
    Frames(8);
    EXPECT_TRUE(loader->IsDoneLoadMap());
    EXPECT_EQ(loader->MapObj(), nullptr);
    EXPECT_TRUE(loader->BattleShip().empty()) << "no ship in the tutorial";
    loader->LoadTutorialMap();
    EXPECT_EQ(loader->MapName(), "survival");
    // Unlike a match map, which stays inactive after loading, the tutorial map is active as soon
    // as the call returns.
    EXPECT_TRUE(loader->IsMapActive());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Game
