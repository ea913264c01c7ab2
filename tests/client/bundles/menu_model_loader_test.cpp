/*
 * Checks that the menu's hero models are filed by hero and skin number, and that the manager
 * answers from the same loader. Loads are routines, run to their end on a small scene with a
 * virtual clock. The first test writes the path list by hand and loads the tutorial's heroes, then
 * all of them. The second builds the list from a hero table that replaces the shipped one through
 * the remote configuration cache. The path list has to be filled before a load starts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/menu_model_loader.h"
#include "client/data/config/remote/remote_config_cache.h"
#include "client/data/config/tables/remote_tables.h"
#include "client/data/config/tables/table_files.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

using Lockstep::HeroType;

// Empty on purpose: a routine is started on a component, and this one only gives it a place to
// run.
class Host : public Engine::Component {};

// Runs a routine to its end, a frame at a time.
void RunToEnd(Engine::Routine routine) {
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Host& host = scene.Create("host", nullptr, [](Engine::Object& o) { o.Add<Host>(); }).Require<Host>();
    Engine::RoutineHandle handle = host.Start(std::move(routine));
    // The cap of 100 frames, about 1.7 virtual seconds, keeps a routine that never ends from
    // hanging the test.
    for (int i = 0; i < 100 && handle.IsRunning(); ++i) {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
    // A fatal assertion leaves only this helper, so the calling test goes on to its own checks
    // after a failure here.
    ASSERT_FALSE(handle.IsRunning());
}

TEST(MenuModels, EverySkinOfAHeroIsFiledByItsNumberAndTheTutorialLoadsItsTwoHeroesOnly) {
    Engine::Bundles bundles;
    AssetBundleManager manager(bundles, FRACAS_CONTENT_BUNDLES);
    EXPECT_FALSE(manager.GetHeroModel(HeroType::VIPER_0b, 1)) << "no models before the game lists the heroes";
    MenuModelAssetBundleLoader& loader = manager.MakeMenuModels();
    EXPECT_EQ(&manager.MakeMenuModels(), &loader) << "one loader a run";
    EXPECT_FALSE(loader.GetHeroSkinModel(HeroType::VIPER_0b, 0)) << "nothing before a load";
    // Eight names are listed and one, "redemption_skin9", has no file, which gives the 7 models
    // expected after the full load.
    loader.listPath = {{HeroType::THUNDER_0d, "thunder", {"thunder"}},
                       {HeroType::REDEMPTION_0a, "redemption", {"redemption", "redemption_skin1", "redemption_skin9"}},
                       {HeroType::OLD_BOOMER_4a, "old_boomer", {"old_boomer", "old_boomer_skin1"}},
                       {HeroType::VIPER_0b, "viper", {"viper", "viper_skin1"}}};
    RunToEnd(loader.StartLoadTutorialModels());
    // Two heroes with two models each: "redemption" lists three names but only two are in the
    // bundle.
    EXPECT_EQ(loader.Count(), 4u) << "heroes 0 and 15; a skin the bundle lacks has no entry";
    EXPECT_EQ(loader.GetHeroSkinModel(HeroType::REDEMPTION_0a, 1), "models/heroes/redemption_skin1.glb");
    EXPECT_FALSE(loader.GetHeroSkinModel(HeroType::REDEMPTION_0a, 2));
    EXPECT_FALSE(loader.GetHeroSkinModel(HeroType::THUNDER_0d, 0));
    // The tutorial's part does not count as the menu being loaded; the flag turns true only after
    // the full load.
    EXPECT_FALSE(loader.IsDoneLoadMenuModel());

    RunToEnd(loader.StartLoadMenuModels());
    EXPECT_TRUE(loader.IsDoneLoadMenuModel());
    // The four models already filed plus three from the two remaining heroes. Running the full
    // load after the tutorial's must neither lose nor double an entry.
    EXPECT_EQ(loader.Count(), 7u) << "the other heroes join; the tutorial's are kept, not refused";
    EXPECT_EQ(loader.GetHeroSkinModel(HeroType::VIPER_0b, 1), "models/heroes/viper_skin1.glb");
    EXPECT_EQ(manager.OpenCount(), 1) << "one bundle, opened once";

    // The manager answers for the models its loader filed.
    EXPECT_EQ(manager.GetHeroModel(HeroType::VIPER_0b, 1), "models/heroes/viper_skin1.glb");
    EXPECT_FALSE(manager.GetHeroModel(HeroType::VIPER_0b, 2));
}

// The menu shows the heroes the game data holds: a hero list the remote configuration replaced, not the shipped one.
TEST(MenuModels, TheHeroesAreThoseOfTheHeroListTheGameLoaded) {
    Engine::Bundles bundles;
    AssetBundleManager manager(bundles, FRACAS_CONTENT_BUNDLES);
    manager.LoadGeneralAssetBundle();
    const auto readShipped = [&bundles](const std::string& file) { return bundles.Read("tables/" + file); };
    const auto skins = Base::ReadJson<SkinFile>(readShipped("skins.json"));

    // The shipped list without its first hero, as an operator would serve it.
    Base::JsonValue heroes = Base::ParseJson(readShipped("heroes.json"));
    // A reference into `heroes`, so the erase below also changes the text written to the cache,
    // and list.size() later counts the shortened list.
    Base::JsonArray& list = heroes.Find("listHeroItemConfigs")->AsArray();
    // Leaves at least two heroes after the erase, so the order check below compares more than one
    // entry.
    ASSERT_GT(list.size(), 2u);
    // Copied out before the erase, which destroys the entry it is read from.
    const int64_t dropped = list.front().Find("heroType")->AsInt();
    list.erase(list.begin());
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fracas-menu-models-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    RemoteConfigCache cache(folder);
    cache.Start();
    cache.Keep({.version = 5,
                .unchanged = false,
                .tablesVersion = 0,
                .values = {},
                .tables = {{.file = "heroes.json", .content = heroes.ToText()}}});
    // The cache was given heroes.json alone; readShipped supplies the shipped text of other
    // tables. The folder is removed only once the data has been built.
    const GameDataConfig data = LoadGameData(cache, readShipped);
    std::filesystem::remove_all(folder);

    MenuModelAssetBundleLoader& loader = manager.MakeMenuModels();
    // Fills listPath only. No load is run, so the checks below are about which heroes are listed,
    // not about model files.
    loader.ListHeroes(data.heroDataConfig, skins);
    // Fatal because the loop below indexes both lists by the same position.
    ASSERT_EQ(loader.listPath.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(static_cast<int64_t>(loader.listPath[i].heroType), list[i].Find("heroType")->AsInt()) << i;
    // Not implied by the loop above: if the shipped table named the dropped hero a second time,
    // both lists would still agree and only this check would fail.
    EXPECT_TRUE(std::ranges::none_of(loader.listPath, [dropped](const HeroModel& model) {
        return static_cast<int64_t>(model.heroType) == dropped;
    })) << "the hero the served list left out has no model";
}

}  // namespace
}  // namespace Game
