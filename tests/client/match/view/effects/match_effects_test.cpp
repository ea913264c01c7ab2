/*
 * Plays offline matches and checks that what the simulation holds is matched by views on screen.
 * The link under test runs from a skill's prefab name to a prefab asset whose id the match's
 * effects must own, and from a bound view back to its entity in the current frame and to its
 * caster. The first test only walks the content, the second looks at the views after each frame of
 * long play, and the third stops the match early and drives one weapon skill view by hand. Matches
 * are built on the fixture's scene, display and bundles.
 */
#include "client/match/view/effects/match_effects.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "client/bundles/loaders/skill_loader.h"
#include "client/bundles/view_templates.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/effects/new_effect_controller.h"
#include "client/match/view/effects/skills/skill_entity.h"
#include "client/match/view/match_templates.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/weapons/weapon_skill_prefab_root.h"
#include "platform/base/enum_names.h"
#include "platform/engine/scene/object.h"
#include "sim/combat/weapons/gun_skill_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/match/match_assembly.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// Whole offline matches on the built content, stepped a frame at a time.
class MatchEffectsTest : public ::testing::Test, public GameTest::MatchWorld {
protected:
    template <class EachFrame>
    void Run(double seconds, EachFrame each) {
        // One frame is played before each callback, so the callback sees the views as that frame
        // left them; 50 seconds come to about 1500 callbacks.
        for (double t = 0; t < seconds; t += kFrame) {
            Play(kFrame, kFrame);
            each();
        }
    }
    static constexpr double kFrame = 1.0 / 30.0;
};

TEST_F(MatchEffectsTest, EverySkillOfTheContentHasAViewWithALook) {
    MatchScene match(scene, display, bundles, MatchChoice{}, log);
    const Lockstep::AssetDatabase& assets = match.Manager().Match()->Assets();
    int skills = 0;
    for (const Lockstep::SkillData* data : assets.AllOf<Lockstep::SkillData>()) {
        // Weapon skills are left out of the look check; the blade ring's view is looked up in the
        // weapon skill test below.
        if (data->skillType == Lockstep::SkillType::WEAPON_SKILL) continue;
        ++skills;
        const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(data->PrefabName);
        // A prefab name that leads to no asset stops the test here, since the next check reads the
        // prefab's id.
        ASSERT_NE(prefab, nullptr) << Base::EnumToString(data->skillType) << " names no view: '" << data->PrefabName
                                   << "'";
        EXPECT_TRUE(match.Effects().Owns(prefab->Id())) << data->PrefabName;
        EXPECT_NE(SkillLookOf(data->skillType).look, SkillLook::None) << Base::EnumToString(data->skillType);
    }
    // The checks above would pass on an empty list, so this makes sure that the loop really saw
    // the content's skills.
    EXPECT_GE(skills, 30);
    for (const Lockstep::SkillPieceData* piece : assets.AllOf<Lockstep::SkillPieceData>()) {
        const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(piece->PrefabName);
        ASSERT_NE(prefab, nullptr) << piece->PrefabName;
        EXPECT_TRUE(match.Effects().Owns(prefab->Id())) << piece->PrefabName;
    }
}

TEST_F(MatchEffectsTest, SkillViewsShowWhileTheirSkillsLiveAndASecondMatchStartsClean) {
    {
        // The inner scope destroys this match before the second one is built on the same scene, so
        // anything it left behind would show up in the later counts.
        MatchChoice choice;
        choice.skills = {Lockstep::SkillType::TIMER_BOMB, Lockstep::SkillType::SHIELD};
        MatchScene match(scene, display, bundles, choice, log);
        // Views come and go during play, so the highest count over all frames is kept rather than
        // the last one.
        std::size_t mostShown = 0;
        int strays = 0, unlisted = 0, stale = 0;
        Run(50.0, [&] {
            Lockstep::Frame* frame = match.Controller().CurrentFrame();
            // The controller may have no current frame yet, and then there is nothing to compare
            // the views with.
            if (!frame) return;
            mostShown = std::max(mostShown, match.Effects().ActiveSkillViews());
            // A bound view whose skill is gone from the frame was not handed back.
            for (SkillEntity* view : match.Root().GetAllInChildren<SkillEntity>()) {
                // A view is looked up by both the index and the version of its entity, and counts
                // as a stray only while it is still bound.
                if (view->bound && !frame->GetSkill({view->entityRef._index, view->entityRef._version})) ++strays;
                // A bound view is among its caster's skills in use, so that hits reach it.
                if (view->bound && view->playerUseskill &&
                    std::ranges::find(view->playerUseskill->skillInUsing, view) ==
                        view->playerUseskill->skillInUsing.end())
                    ++unlisted;
            }
            // A caster lists no view that has ended.
            for (const auto& [ref, hero] : match.Controller().characterViewDictionary)
                if (hero)
                    for (HeroSkillView* used : hero->skillInUsing)
                        if (const auto* view = dynamic_cast<const SkillEntity*>(used); !view || !view->bound) ++stale;
        });
        // If no skill had been shown, the three zero counts below would hold without proving
        // anything.
        EXPECT_GT(mostShown, 0u) << "the bots cast skills in fifty seconds of play";
        EXPECT_EQ(strays, 0);
        EXPECT_EQ(unlisted, 0);
        EXPECT_EQ(stale, 0);
        // The common effects and the map's own.
        EXPECT_EQ(match.Effects().Effects()->ModelCount(),
                  NewEffectController::CommonEffects().size() + NewEffectController::EnvironmentEffects().size());
    }
    Play(0.1);
    MatchScene second(scene, display, bundles, MatchChoice{}, log);
    // Only the map's effects preloaded, none of them shown.
    EXPECT_EQ(second.Effects().Effects()->SpawnedCount(),
              NewEffectController::EnvironmentEffects().size() * NewEffectController::kMapPreload);
    // Preloaded effects count as spawned but not as active, so a leftover from the first match
    // would raise this above zero.
    EXPECT_EQ(second.Effects().Effects()->ActiveCount(), 0u);
    EXPECT_EQ(second.Effects().ActiveSkillViews(), 0u);
    Play(1.0);
    EXPECT_EQ(second.Effects().ActiveSkillViews(), 0u) << "no skill is cast before play starts";
}

// The blades stand where the ring's data puts them and wear the weapon template of the hero's skin and side.
TEST_F(MatchEffectsTest, AWeaponSkillHoldsItsBladesWhileItBootsAndLetsThemGoOnceActive) {
    MatchChoice choice;
    choice.hero = Lockstep::HeroType::PALE_DRIFTER_1a;
    choice.skin = 1;
    MatchScene match(scene, display, bundles, choice, log);
    // Half a second of play gives the controller a current frame and fills its dictionary of hero
    // views, both needed below.
    Play(0.5);
    // Nothing plays the match after this point, so the frame pointer stays usable and the
    // simulation does not advance the skills added by hand.
    Lockstep::Frame* frame = match.Controller().CurrentFrame();
    ASSERT_NE(frame, nullptr);
    // Entries can hold a null view, so the search tests the pointer before it asks for the main
    // player.
    const auto drifter = std::find_if(match.Controller().characterViewDictionary.begin(),
                                      match.Controller().characterViewDictionary.end(),
                                      [](const auto& entry) { return entry.second && entry.second->IsMainPlayer; });
    ASSERT_NE(drifter, match.Controller().characterViewDictionary.end());
    ASSERT_EQ(drifter->second->heroType, Lockstep::HeroType::PALE_DRIFTER_1a);
    const SkillAssetBundleLoader& looks = match.Templates().Skills();
    // Skin 1 is the one picked in the match choice above, so its template must have been loaded
    // with the match.
    const SkillPieceTemplate* skinLook = HeldWeapon(looks, Lockstep::HeroType::PALE_DRIFTER_1a, true, 1);
    ASSERT_TRUE(skinLook && skinLook->bullet) << "the match loaded the weapon of the player's skin";
    EXPECT_EQ(skinLook->bullet->head, ShotHead::Slash);
    // Comparing pointers shows that skin 7 gets the very same template, not merely a similar one.
    EXPECT_EQ(HeldWeapon(looks, Lockstep::HeroType::PALE_DRIFTER_1a, true, 7), skinLook)
        << "a skin the loader did not file wears the one it did";
    EXPECT_EQ(HeldWeapon(looks, Lockstep::HeroType::MORTAR_0e, true, 0), nullptr) << "a hero without a weapon record";
    const Lockstep::AssetDatabase& assets = match.Manager().Match()->Assets();
    const auto* ring = assets.FindByGuid<Lockstep::SkillData>("weapon-skill-6");
    const auto* plain = assets.FindByGuid<Lockstep::SkillData>("weapon-skill-2");
    ASSERT_TRUE(ring && plain);
    const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(ring->PrefabName);
    ASSERT_NE(prefab, nullptr) << "the blade ring names its view";
    EXPECT_TRUE(match.Effects().Owns(prefab->Id()));

    // A cast by hand on the running frame: the first hero's weapon skill, bound as the view updater binds it.
    auto cast = [&](const Lockstep::SkillData& data) {
        // The skill is created in the live frame and tied to the player's hero, which lets the
        // view find its caster. Step NONE stands for the time before the skill becomes active,
        // when the blades are held.
        Lockstep::Skill* skill = frame->CreateSkill();
        skill->Fields.HeroRef = Lockstep::RefCast<Lockstep::EntityRefHero>(drifter->first);
        skill->Fields._SkillDataRef = Lockstep::AssetRef<Lockstep::SkillData>{data.Id()};
        skill->Fields.stepSkill = Lockstep::StepSkill::NONE;
        return skill;
    };
    WeaponSkillPrefabRoot& root = scene.Create("WeaponSkill").Add<WeaponSkillPrefabRoot>();
    root.controller = &match.Controller();
    Lockstep::Skill* spinning = cast(*ring);
    // Binding without templates must leave the view empty rather than fail; the same view is then
    // bound again to the same skill once it has them.
    root.ActingWithEntity(spinning->_entity._ref, *frame);
    EXPECT_FALSE(root.skillEffectprefab) << "without the match's weapon templates there is nothing to hold";
    root.looks = &looks;
    root.ActingWithEntity(spinning->_entity._ref, *frame);
    ASSERT_TRUE(root.skillEffectprefab);
    // The angles hold one entry for each blade, so the ring's three muzzles give three.
    EXPECT_EQ(root.skillEffectprefab->angles.size(), 3u) << "one blade a muzzle of the ring";
    EXPECT_EQ(root.skillEffectprefab->look.head, ShotHead::Slash) << "the skin's crescents";
    EXPECT_EQ(root.skillEffectprefab->look.shade, skinLook->bullet->shade);
    EXPECT_TRUE(root.playerUseskill);
    root.Sync(frame);
    EXPECT_TRUE(root.skillEffectprefab->active) << "shown while the ring spins";
    // Changing the step by hand replaces the simulation's own progress; the next sync has to
    // notice it and hide the held blades.
    spinning->Fields.stepSkill = Lockstep::StepSkill::ACTIVE_SKILL;
    root.Sync(frame);
    // The held blades are only hidden at this point, so the pointer can still be read; they are
    // released by the destroy call that follows.
    EXPECT_FALSE(root.skillEffectprefab->active) << "the simulated blades fly now";
    EXPECT_FALSE(root.prefabIsActive);
    root.DoDestroy();
    EXPECT_FALSE(root.skillEffectprefab);

    // The same pooled view on a gun's skill, which holds nothing before it fires.
    root.ActingWithEntity(cast(*plain)->_entity._ref, *frame);
    // The view held three blades a moment ago, so this also shows that nothing of the ring
    // survives into its next use.
    EXPECT_FALSE(root.skillEffectprefab);
    EXPECT_FALSE(root.prefabIsActive);

    // Every hero whose weapon skill holds something out has a weapon record to wear, else it would hold nothing.
    for (const Lockstep::HeroConfig* hero : assets.AllOf<Lockstep::HeroConfig>()) {
        const Lockstep::WeaponData* weapon = hero->weaponData.Instance(assets);
        const Lockstep::SkillData* skill = weapon ? weapon->skillWeapon.Instance(assets) : nullptr;
        // Only skills of this data type are checked here; the null test comes first because a hero
        // may lack a weapon, or a weapon its skill.
        if (!skill || !dynamic_cast<const Lockstep::GunArena*>(skill)) continue;
        // The lookup asks for skin 0, so each such hero needs a record that serves that skin.
        EXPECT_NE(looks.GetWeaponPath(hero->heroType, 0, true), nullptr) << Base::EnumToString(hero->heroType);
    }
}

}  // namespace
}  // namespace Game
