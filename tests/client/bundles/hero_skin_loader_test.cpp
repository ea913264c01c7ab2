#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/hero_skin_loader.h"
#include "client/data/config/tables/table_files.h"
#include "platform/base/log_listener.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

using Lockstep::HeroType;

// Adds nothing to the base: Run needs some component to start its routine on.
class Host : public Engine::Component {};

// The game's bundle manager over the built content, with a loader that only notes which files it made models
// of, so that the filing is seen without a GL context.
class HeroSkinLoaderTest : public ::testing::Test {
protected:
    HeroSkinLoaderTest()
        : loader(BundleSource(manager), [this](const std::string&, const std::string& file) {
              made.push_back(file);
              return std::make_unique<LoadedHeroModel>();
          }) {
        // A skin's number is its place in the hero's list, and place 0 is the default skin. Old
        // boomer's skin 1 names no shadow. Thunder carries the failing cases: a shadow that does
        // not exist at 0 and a model that does not exist at 1.
        loader.listPathType = {
            {"", HeroType::VIPER_0b, "viper", {{"viper", kShadow}, {"viper_skin1", kShadow}}},
            {"", HeroType::OLD_BOOMER_4a, "old_boomer", {{"old_boomer", kShadow}, {"old_boomer_skin1", ""}}},
            {"", HeroType::THUNDER_0d, "thunder", {{"thunder", "no_such_shadow"}, {"thunder_skin7", kShadow}}},
            {"", HeroType::REDEMPTION_0a, "redemption", {{"redemption", kShadow}}}};
    }

    // Steps the routine to its end on a scene and clock of its own, for 10 frames at the most. The
    // scene goes when Run returns, so the routine has to finish here. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    void Run(Engine::Routine routine) {
        Engine::VirtualClock clock;
        Engine::Scene scene;
        Engine::FrameLoop loop{scene, clock};
        Host& host = scene.Create("host", nullptr, [](Engine::Object& o) { o.Add<Host>(); }).Require<Host>();
        Engine::RoutineHandle handle = host.Start(std::move(routine));
        for (int i = 0; i < 10 && handle.IsRunning(); ++i) {
            clock.Advance(1.0 / 60);
            loop.RunFrame();
        }
        ASSERT_FALSE(handle.IsRunning());
    }

    static constexpr const char* kShadow = HeroAndSkinAssetBundleLoader::kSharedShadow;
    static constexpr GraphicsType kHigh = GraphicsType::HIGH;
    Engine::Bundles bundles;
    AssetBundleManager manager{bundles, FRACAS_CONTENT_BUNDLES};
    // Declared before the loader, as the manager is: the loader is built from the manager, and its
    // model maker writes to this list.
    std::vector<std::string> made;
    HeroAndSkinAssetBundleLoader loader;
};

TEST_F(HeroSkinLoaderTest, EachModelIsLoadedOnceAMatchAndAgainFromTheKeptBundleAfterTheUnload) {
    Run(loader.LoadAllAssetBundleHeader());
    EXPECT_TRUE(manager.IsHeld("models")) << "the header opened it through the load rule";
    EXPECT_FALSE(loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, 0)) << "nothing before the preparation";

    // Three requests make two files: the second repeats skin 0 and adds nothing, while the third
    // adds skin 1.
    loader.LoadHeroAndSkin(HeroType::VIPER_0b, 0, kHigh);
    loader.LoadHeroAndSkin(HeroType::VIPER_0b, 0, kHigh);
    loader.LoadHeroAndSkin(HeroType::VIPER_0b, 1, kHigh);
    EXPECT_EQ(made, (std::vector<std::string>{"models/heroes/viper.glb", "models/heroes/viper_skin1.glb"}))
        << "the default skin is the hero's own model, and two players of one skin load it once";
    EXPECT_EQ(loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, 0)->skin, loader.GetHeroPrefabLoaded(HeroType::VIPER_0b));
    EXPECT_NE(loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, 1)->skin,
              loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, 0)->skin);

    // Asked twice because a failed load that left something filed would make the second request
    // pass quietly.
    for (int pass = 0; pass < 2; ++pass) {
        try {
            loader.LoadHeroAndSkin(HeroType::THUNDER_0d, 1, kHigh);
            ADD_FAILURE() << "a skin model the bundle lacks fails the preparation, every time it is asked for";
        } catch (const Engine::BundleError& e) {
            EXPECT_NE(std::string(e.what()).find("models/heroes/thunder_skin7.glb"), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(loader.GetSkinPrefabLoaded(HeroType::THUNDER_0d, 1)) << "and it is not filed";
    // Skin 0 fails on its shadow, not its model, so it is asked for at the high level, the one
    // that gives shadows.
    EXPECT_THROW(loader.LoadHeroAndSkin(HeroType::THUNDER_0d, 0, kHigh), Engine::BundleError)
        << "a shadow the bundle lacks fails the preparation";

    // Empties what was filed but not the kept bundle: the load below works without another header,
    // and the manager still counts one opening.
    loader.UnloadAllAssetBundle();
    EXPECT_FALSE(loader.GetHeroPrefabLoaded(HeroType::VIPER_0b));
    EXPECT_EQ(loader.LoadedNames(), 0u);
    made.clear();
    // Only skin 1 is asked for, yet the hero's own model is made first, so two files are expected.
    loader.LoadHeroAndSkin(HeroType::VIPER_0b, 1, kHigh);
    EXPECT_EQ(made, (std::vector<std::string>{"models/heroes/viper.glb", "models/heroes/viper_skin1.glb"}));
    EXPECT_TRUE(loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, 1));
    EXPECT_EQ(manager.OpenCount(), 1) << "the next match opens nothing";
}

// Another player's skin number is not ours to trust: one the hero lacks is its default skin, with a warning
// that a strict run does not stop on, and nothing is filed under it.
TEST_F(HeroSkinLoaderTest, ASkinNumberTheHeroLacksIsItsDefaultSkinAndFilesNothing) {
    Run(loader.LoadAllAssetBundleHeader());
    // Viper has skins 0 and 1, so 2 is the first number past the end and -1 lies below the start.
    // All four fall back to one default skin, which is why a single model has been made after the
    // loop.
    for (int32_t skin : {2, 57, 255, -1}) {
        SCOPED_TRACE(skin);
        // A fresh capture for each number, so a warning from an earlier pass cannot satisfy this
        // one.
        Base::LogCapture log(Base::LogLevel::Warn);
        loader.LoadHeroAndSkin(HeroType::VIPER_0b, skin, kHigh);
        EXPECT_TRUE(log.Contains("has no skin " + std::to_string(skin)));
        EXPECT_EQ(log.Count(Base::LogLevel::Error), 0u);
        EXPECT_EQ(loader.FiledSkins(), 1u) << "only the default skin";
        ASSERT_TRUE(loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, skin));
        EXPECT_EQ(loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, skin),
                  loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, 0));
    }
    EXPECT_EQ(made.size(), 1u);
    // Mortar is not in listPathType. Preparing it neither throws nor makes a model, unlike a
    // listed hero whose file is not in the bundle.
    EXPECT_FALSE(loader.GetSkinPrefabLoaded(HeroType::MORTAR_0e, 0)) << "a hero without a record has nothing";
    loader.LoadHeroAndSkin(HeroType::MORTAR_0e, 0, kHigh);
    EXPECT_EQ(made.size(), 1u);
}

// Only the high graphics level gives a skin its shadow: the one shadow file, loaded once and shared by every skin
// that names it. A skin naming none has none, and a skin filed at a lower level keeps none for the match.
TEST_F(HeroSkinLoaderTest, AtTheHighLevelSkinsShareTheShadowTheyName) {
    Run(loader.LoadAllAssetBundleHeader());
    // The medium level comes first on purpose: the skin is filed without a shadow, and the later
    // request at the high level finds it filed and leaves it so.
    loader.LoadHeroAndSkin(HeroType::VIPER_0b, 0, GraphicsType::MEDIUM);
    EXPECT_EQ(loader.graphicsType, GraphicsType::MEDIUM);
    EXPECT_FALSE(loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, 0)->shadow);
    loader.LoadHeroAndSkin(HeroType::VIPER_0b, 0, kHigh);
    EXPECT_FALSE(loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, 0)->shadow) << "filed once, at the level it came at";

    loader.LoadHeroAndSkin(HeroType::VIPER_0b, 1, kHigh);
    loader.LoadHeroAndSkin(HeroType::OLD_BOOMER_4a, 0, kHigh);
    loader.LoadHeroAndSkin(HeroType::OLD_BOOMER_4a, 1, kHigh);
    // Kept as a pointer, because sharing is shown by the same address, not by equal values. It is
    // last used before the unload below.
    const ShadowComponent* shadow = loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, 1)->shadow;
    ASSERT_TRUE(shadow);
    EXPECT_EQ(loader.GetSkinPrefabLoaded(HeroType::OLD_BOOMER_4a, 0)->shadow, shadow) << "two heroes share it";
    EXPECT_EQ(loader.LoadedShadows(), 1u);
    EXPECT_GT(shadow->shadowRadius, 0.0f) << "as the content has it";
    EXPECT_FALSE(loader.GetSkinPrefabLoaded(HeroType::OLD_BOOMER_4a, 1)->shadow) << "it names no shadow";

    loader.UnloadAllAssetBundle();
    EXPECT_EQ(loader.LoadedShadows(), 0u);
    // The same request left the skin without a shadow earlier in this test; it gets one now
    // because the unload dropped the medium filing.
    loader.LoadHeroAndSkin(HeroType::VIPER_0b, 0, kHigh);
    EXPECT_TRUE(loader.GetSkinPrefabLoaded(HeroType::VIPER_0b, 0)->shadow) << "the next match starts afresh";
}

TEST_F(HeroSkinLoaderTest, TheTutorialHeaderKeepsItsTwoHeroesInListOrderAndNoOther) {
    // Hero 15 comes before hero 0, with other heroes around them.
    Run(loader.LoadTutorialAssetBundleHeader());
    EXPECT_TRUE(loader.HasSharedBundle(HeroType::OLD_BOOMER_4a));
    EXPECT_TRUE(loader.HasSharedBundle(HeroType::REDEMPTION_0a));
    EXPECT_FALSE(loader.HasSharedBundle(HeroType::VIPER_0b));
    EXPECT_FALSE(loader.HasSharedBundle(HeroType::THUNDER_0d));
    // Viper is in the list but its bundle was not kept by this header, so the preparation throws
    // instead of falling back to anything.
    EXPECT_THROW(loader.LoadHeroAndSkin(HeroType::VIPER_0b, 0, kHigh), Engine::BundleError)
        << "a hero whose bundle was never kept fails its preparation";
    loader.LoadHeroAndSkin(HeroType::OLD_BOOMER_4a, 1, kHigh);
    EXPECT_TRUE(loader.GetSkinPrefabLoaded(HeroType::OLD_BOOMER_4a, 1));
}

// Only the hero number and the count of skins matter here, so the skins are left at their
// defaults. Hero 2 with two skins gives van_guard and van_guard_skin1; hero 3 with one gives
// thunder alone. Each of them names the shared hero_shadow.
TEST(HeroSkinPaths, EveryHeroOfTheSkinsTableGetsItsModelAndOneModelASkin) {
    SkinFile skins;
    skins.arraySkinConfig = {{2, {{}, {}}}, {3, {{}}}};
    const std::vector<SkinHeroPath> paths = HeroAndSkinAssetBundleLoader::PathsOf(skins);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].heroType, HeroType::VAN_GUARD_0c);
    EXPECT_EQ(paths[0].heroContainName, "van_guard");
    // Joins model and shadow name with a plus sign, so one comparison covers both names and their
    // order.
    auto names = [](const SkinHeroPath& path) {
        std::vector<std::string> shown;
        for (const Skin_Shadow_HeroPath& skin : path.listSkinName)
            shown.push_back(skin.skinName + "+" + skin.shadowName);
        return shown;
    };
    EXPECT_EQ(names(paths[0]), (std::vector<std::string>{"van_guard+hero_shadow", "van_guard_skin1+hero_shadow"}));
    EXPECT_EQ(names(paths[1]), (std::vector<std::string>{"thunder+hero_shadow"}));
}

}  // namespace
}  // namespace Game
