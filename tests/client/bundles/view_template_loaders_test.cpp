#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/bullet_loader.h"
#include "client/bundles/loaders/skill_loader.h"
#include "client/bundles/view_templates.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

using Lockstep::HeroType;
using Lockstep::SkillType;

// The game's bundle manager over the built content: the headers keep their folders through the load rule, and
// each match's preparation loads what its players need.
class ViewTemplateLoadersTest : public ::testing::Test {
protected:
    ViewTemplateLoadersTest() {
        manager.Bullets().heroes = {HeroType::VAN_GUARD_0c, HeroType::THUNDER_0d, HeroType::MORTAR_0e};
        manager.Bullets().KeepAllBundles();
        manager.Skills().KeepAllBundles();
    }

    Engine::Bundles bundles;
    AssetBundleManager manager{bundles, FRACAS_CONTENT_BUNDLES};
    BulletAssetBundleLoader& bullets = manager.Bullets();
    SkillAssetBundleLoader& skills = manager.Skills();
};

// Every skin shoots its own set, each side its own templates, each step its own; a skin the hero does not have
// (another player's data is not ours to trust) shoots the hero's own bullets.
TEST_F(ViewTemplateLoadersTest, EachSkinAndSideHasItsOwnBulletsAndAnUnknownSkinShootsTheHeros) {
    EXPECT_TRUE(manager.IsHeld("models"));
    EXPECT_EQ(bullets.GetBulletIdBySkinId(1, HeroType::VAN_GUARD_0c), 1);
    EXPECT_EQ(bullets.GetBulletIdBySkinId(7, HeroType::VAN_GUARD_0c), 0);
    EXPECT_EQ(bullets.GetBulletIdBySkinId(1, HeroType::THUNDER_0d), 0) << "a hero with one skin";

    bullets.LoadBulletBundle(HeroType::VAN_GUARD_0c, true, 0);
    bullets.LoadBulletBundle(HeroType::VAN_GUARD_0c, false, 1);
    bullets.LoadBulletBundle(HeroType::VAN_GUARD_0c, true, 0);  // a second player of the same: nothing more
    bullets.LoadBulletBundle(HeroType::THUNDER_0d, false, 200);
    ASSERT_EQ(bullets.Loaded().size(), 5u) << "one + one + three charge steps";
    const BulletTemplate* own = bullets.Loaded().at({HeroType::VAN_GUARD_0c, true, 0, 0});
    const BulletTemplate* skin = bullets.Loaded().at({HeroType::VAN_GUARD_0c, false, 1, 0});
    ASSERT_TRUE(own && skin);
    EXPECT_NE(own->head, skin->head) << "the skin's bullets are its own";
    EXPECT_EQ(bullets.GetGameObjectLoaded({HeroType::VAN_GUARD_0c, false, 1, 0}), skin);
    EXPECT_THROW(bullets.GetGameObjectLoaded({HeroType::MORTAR_0e, true, 0, 0}), std::out_of_range)
        << "a key never prepared";
    for (int step = 0; step < 3; ++step) EXPECT_TRUE(bullets.Loaded().count({HeroType::THUNDER_0d, false, 0, step}));

    bullets.UnloadAllAssetBundle();
    EXPECT_TRUE(bullets.Loaded().empty());
    EXPECT_THROW(bullets.GetGameObjectLoaded({HeroType::VAN_GUARD_0c, false, 1, 0}), std::out_of_range);
    bullets.LoadBulletBundle(HeroType::MORTAR_0e, true, 1);
    EXPECT_EQ(bullets.Loaded().size(), 2u) << "the kept folder serves the next match";
}

class Host : public Engine::Component {};

// The ally side's bullets loaded a step a frame: every step is filed, and a template a preparation loaded
// already is filed as the same one, not loaded again.
TEST_F(ViewTemplateLoadersTest, TheAllySideLoadFilesEveryStepAndReusesLoadedTemplates) {
    bullets.LoadBulletBundle(HeroType::VAN_GUARD_0c, true, 1);
    const BulletTemplate* prepared = bullets.GetGameObjectLoaded({HeroType::VAN_GUARD_0c, true, 1, 0});
    ASSERT_NE(prepared, nullptr);
    const std::size_t names = bullets.LoadedNames();

    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Host& host = scene.Create("host", nullptr, [](Engine::Object& o) { o.Add<Host>(); }).Require<Host>();
    for (const HeroType hero : {HeroType::VAN_GUARD_0c, HeroType::THUNDER_0d}) {
        Engine::RoutineHandle handle = host.Start(bullets.LoadHeroLocal(hero, 1));
        for (int i = 0; i < 10 && handle.IsRunning(); ++i) {
            clock.Advance(1.0 / 60);
            loop.RunFrame();
        }
        ASSERT_FALSE(handle.IsRunning());
    }
    EXPECT_EQ(bullets.GetGameObjectLoaded({HeroType::VAN_GUARD_0c, true, 1, 0}), prepared);
    EXPECT_EQ(bullets.LoadedNames(), names + 3) << "the three charge steps of the hero without that skin";
    for (int step = 0; step < 3; ++step)
        EXPECT_NE(bullets.GetGameObjectLoaded({HeroType::THUNDER_0d, true, 0, step}), nullptr) << step;
    EXPECT_EQ(bullets.Loaded().count({HeroType::THUNDER_0d, false, 0, 0}), 0u) << "the enemy side is not loaded";
}

// A fury takes the variant of the caster's skin, for its side; a skin without a variant, or a variant the
// record does not hold, takes the skill's own. A skill without a bullet files only its effect.
TEST_F(ViewTemplateLoadersTest, AFuryWearsTheCastersSkinAndAnUnknownSkinWearsTheSkillsOwn) {
    const int32_t variant = skills.GetSkillID(1, HeroType::MORTAR_0e);
    EXPECT_GT(variant, 0);
    EXPECT_EQ(skills.GetSkillID(5, HeroType::MORTAR_0e), 0);
    ASSERT_NE(skills.GetSkillPath(SkillType::SUPER_FALLING_ROCKET, 99, true, true), nullptr);
    EXPECT_EQ(skills.GetSkillPath(SkillType::SUPER_FALLING_ROCKET, 99, true, true)->PrefabSkillName,
              SkillTemplateName(SkillType::SUPER_FALLING_ROCKET, 0, true, false));

    skills.LoadSkillBundle(SkillType::SUPER_FALLING_ROCKET, false, 1, true, HeroType::MORTAR_0e);
    skills.LoadSkillBundle(SkillType::SUPER_FALLING_ROCKET, true, 0, true, HeroType::MORTAR_0e);
    skills.LoadSkillBundle(SkillType::SHIELD, true, 1, false, HeroType::MORTAR_0e);
    const SkillAssetBundleKeyType skinned{SkillType::SUPER_FALLING_ROCKET, false, variant};
    const SkillAssetBundleKeyType plain{SkillType::SUPER_FALLING_ROCKET, true, 0};
    ASSERT_TRUE(skills.Effects().at(skinned) && skills.Effects().at(plain));
    EXPECT_NE(skills.Effects().at(skinned)->effect->core, skills.Effects().at(plain)->effect->core);
    ASSERT_TRUE(skills.Bullets().at(skinned) && skills.Bullets().at(plain));
    EXPECT_NE(skills.Bullets().at(skinned)->bullet->head, skills.Bullets().at(plain)->bullet->head)
        << "the skin's fury bullets are its own";
    EXPECT_TRUE(skills.Effects().count({SkillType::SHIELD, true, 0}));
    EXPECT_FALSE(skills.Bullets().count({SkillType::SHIELD, true, 0}));
}

// A skill whose templates serve both sides files them under the other side too; a name already loaded is
// filed under the key that loaded it first and no other; the weapon skill loads the weapon of a hero with a
// weapon record in the content, for its side and skin (the hero's own for a skin the record lacks), and
// nothing for a hero without one.
TEST_F(ViewTemplateLoadersTest, SharedTemplatesServeBothSidesANameIsFiledOnceAndWeaponsComeByRecord) {
    skills.skillUsingSamePrefab = {SkillType::SHIELD};
    skills.LoadSkillBundle(SkillType::SHIELD, true, 0, false, HeroType::MORTAR_0e);
    ASSERT_TRUE(skills.Effects().at({SkillType::SHIELD, true, 0}));
    EXPECT_EQ(skills.Effects().at({SkillType::SHIELD, false, 0}), skills.Effects().at({SkillType::SHIELD, true, 0}));

    // A skin whose fury variant the record lacks wears the skill's own, which another key loaded already.
    skills.skin_ID.push_back({HeroType::MORTAR_0e, 99, 5});
    skills.LoadSkillBundle(SkillType::SUPER_FALLING_ROCKET, true, 0, true, HeroType::MORTAR_0e);
    const std::size_t names = skills.LoadedNames();
    skills.LoadSkillBundle(SkillType::SUPER_FALLING_ROCKET, true, 5, true, HeroType::MORTAR_0e);
    EXPECT_EQ(skills.LoadedNames(), names);
    EXPECT_FALSE(skills.Effects().count({SkillType::SUPER_FALLING_ROCKET, true, 99}));
    EXPECT_FALSE(skills.Bullets().count({SkillType::SUPER_FALLING_ROCKET, true, 99}));

    skills.LoadSkillBundle(SkillType::WEAPON_SKILL, true, 0, false, HeroType::MORTAR_0e);
    EXPECT_TRUE(skills.Weapons().empty()) << "no weapon record, nothing loaded";
    constexpr HeroType kDrifter = HeroType::PALE_DRIFTER_1a;
    ASSERT_NE(skills.GetWeaponPath(kDrifter, 0, true), nullptr) << "the content's record of the blade ring";
    skills.LoadSkillBundle(SkillType::WEAPON_SKILL, true, 1, false, kDrifter);
    skills.LoadSkillBundle(SkillType::WEAPON_SKILL, false, 1, false, kDrifter);
    EXPECT_EQ(skills.Weapons().size(), 2u);
    const SkillPieceTemplate* ours = skills.Weapons().at({kDrifter, true, 1});
    const SkillPieceTemplate* theirs = skills.Weapons().at({kDrifter, false, 1});
    ASSERT_TRUE(ours && ours->bullet && theirs && theirs->bullet) << "each side's template of the skin is built";
    EXPECT_EQ(ours->bullet->head, ShotHead::Slash);
    EXPECT_TRUE(skills.IsNameLoaded(WeaponTemplateName(kDrifter, 1, false)));
    for (const int32_t skin : {7, -1}) {
        const std::string* name = skills.GetWeaponPath(kDrifter, skin, true);
        ASSERT_NE(name, nullptr) << skin;
        EXPECT_EQ(*name, WeaponTemplateName(kDrifter, 0, true)) << "a skin the record lacks carries the hero's own";
    }
    skills.UnloadAllAssetBundle();
    EXPECT_TRUE(skills.Weapons().empty());
}

// The content build refuses what the views cannot draw, naming the place.
TEST(ViewTemplateChecks, ShadesSizesTrailsAndColoursOutsideWhatCanBeDrawnAreMistakes) {
    HeroViewFile hero;
    EXPECT_FALSE(CheckHeroViews(hero).empty()) << "no default skin";
    hero.skins.push_back({});
    EXPECT_TRUE(CheckHeroViews(hero).empty());
    hero.skins[0].theirs = 3;
    hero.skins[0].trail = 1;
    const auto problems = CheckHeroViews(hero);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("skins[0]"), std::string::npos);

    SkillViewFile skills;
    skills.skills.push_back({SkillType::SHIELD, {}, {}});
    skills.skills.push_back({SkillType::SHIELD, {"#12345", "", 1.0f, {}}, {{HeroType::VIPER_0b, 0, {}}}});
    EXPECT_EQ(CheckSkillViews(skills).size(), 3u) << "twice, a bad colour, a default skin";
    WeaponViewFile weapons;
    weapons.weapons.push_back({HeroType::PALE_DRIFTER_1a, {}});
    weapons.weapons.push_back({HeroType::PALE_DRIFTER_1a, {{}}});
    weapons.weapons[1].skins[0].size = 9.0f;
    EXPECT_EQ(CheckWeaponViews(weapons).size(), 3u) << "no default skin, twice, a size that cannot be drawn";
    weapons.weapons.pop_back();
    weapons.weapons[0].skins.push_back({});
    EXPECT_TRUE(CheckWeaponViews(weapons).empty());
    EXPECT_EQ(ParseCoreColour("#FF8000"), glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_FALSE(ParseCoreColour("FF8000#"));
}

}  // namespace
}  // namespace Game
