/*
 * Runs whole matches with bots and inspects the bullet views they produce. PlayUntilShot advances
 * a match until a suitable bullet is in flight; the tests then alter that bullet, its shooter or
 * its weapon in the current frame and bind extra BulletEntityPrefabRoot objects to it by hand.
 * Results are read from the views and from the listener's logged lines. A listener belongs to its
 * match, so it is read before the match is released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/bullets/bullet_views.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/weapons/weapon_entity.h"
#include "client/match/view/world/envir_event_listener.h"
#include "client/match/view/world/world_views.h"
#include "platform/engine/scene/object.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// Whole offline matches on the built content, bots shooting all the while: what the bullet views report.
class BulletViewsMatchTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    static int SkillNullLines(const EnvirEventListener& listener) {
        return static_cast<int>(std::count_if(listener.loggedLines.begin(), listener.loggedLines.end(),
                                              [](const std::string& line) { return line.starts_with("Skill null"); }));
    }
    // Plays the match until a bullet flies that a hero view fired and `wanted` takes (given the frame); none
    // after half a minute.
    Lockstep::Bullet* PlayUntilShot(MatchScene& match,
                                    const std::function<bool(Lockstep::Frame&, const Lockstep::Bullet&)>& wanted) {
        EnvirEventListener& listener = match.World().Listener();
        // 600 steps of 0.05 s make the half minute.
        for (int i = 0; i < 600; ++i) {
            Play(0.05);
            Lockstep::Frame* frame = listener.CurrentFrame();
            if (!frame) return nullptr;
            // The bullet returned lives in the current frame, so callers use it before playing the
            // match any further.
            for (Lockstep::BulletIterator it = frame->GetAllBullets(false); it.Next();) {
                Lockstep::Bullet& bullet = *it.Current;
                // Requires a registered view for the source, so a caller can look up the shooter
                // with at(). `wanted` is asked last, only about bullets that passed the other
                // tests.
                if (!bullet.Fields.wasDestroyed &&
                    match.Controller().characterViewDictionary.contains(bullet.Fields.Source) && wanted(*frame, bullet))
                    return &bullet;
            }
        }
        return nullptr;
    }
};

// Shots that hit in the tick they were fired end before their views come, and their skill goes with them.
TEST_F(BulletViewsMatchTest, BulletsThatEndedBeforeTheirViewCameAreNoFault) {
    // Both modes run one after the other in the same scene, with one log for the two.
    for (Lockstep::InGameMode mode : {Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::SOLO_SURVIVAL}) {
        MatchChoice choice;
        choice.mode = mode;
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        Play(60.0, 1.0 / 30.0);
        const EnvirEventListener& listener = match->World().Listener();
        EXPECT_EQ(SkillNullLines(listener), 0) << static_cast<int>(mode);
        // Guards the zero above: a match in which no shot was ever shown would log no missing
        // skill either.
        EXPECT_FALSE(scene.FindAll<BulletWP>(true).empty()) << "the bots' shots were shown";
        // Ends this match before the next is built in the shared scene. The short play afterwards
        // runs frames without it, so that an error left behind by its end still reaches the log.
        match.reset();
        Play(0.1);
    }
    EXPECT_EQ(log.errors, 0);
}

// A bullet still flying whose skill is not in the frame is a fault: told once for that skill, however many
// of its bullets come, and the bullet shows no view.
TEST_F(BulletViewsMatchTest, AFlyingBulletWithoutItsSkillIsReportedOncePerSkill) {
    MatchChoice choice;
    auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
    EnvirEventListener& listener = match->World().Listener();
    // Takes only a bullet whose skill is present, so the missing skill later on is the test's own
    // doing and the original reference can be bound again at the end.
    Lockstep::Bullet* flying = PlayUntilShot(*match, [](Lockstep::Frame& frame, const Lockstep::Bullet& bullet) {
        return frame.GetSkill(bullet.Fields.SkillSource) != nullptr;
    });
    ASSERT_TRUE(flying) << "some hero fires within the match's first half minute";
    const int before = SkillNullLines(listener);
    ASSERT_EQ(before, 0);

    Lockstep::Frame& frame = *listener.CurrentFrame();
    const Lockstep::EntityRefSkill own = flying->Fields.SkillSource;
    std::vector<BulletEntityPrefabRoot*> roots;
    // Points the bullet at `skill` and lets a new root act on it, as though another bullet with
    // that skill had just come. The roots are kept so that their views can be checked afterwards.
    auto bind = [&](Lockstep::EntityRefSkill skill) {
        flying->Fields.SkillSource = skill;
        Engine::Object& o = scene.Create("root " + std::to_string(roots.size()));
        auto& root = o.Add<BulletEntityPrefabRoot>();
        root.entityRef = flying->_entity._ref;
        root.ActingWithEntity(listener, frame);
        roots.push_back(&root);
    };
    // The same slot with a higher version matches no living skill, though the slot itself is in
    // use.
    const Lockstep::EntityRefSkill gone{own._index, own._version + 1};  // the slot's next use
    // Three bindings but only two different references, so two lines are expected: one for the
    // stale reference and one for the empty one.
    bind(gone);
    bind(gone);
    bind(Lockstep::EntityRefSkill{});  // none at all
    // Puts the real skill back, so the frame holds the bullet as the match left it.
    flying->Fields.SkillSource = own;

    EXPECT_EQ(SkillNullLines(listener), 2) << "one line for each skill, not for each bullet";
    // The last line comes from the empty reference, which is written as NONE.
    EXPECT_EQ(listener.loggedLines.back(), "Skill null la the eo nao ne" + std::string(36, '`') + "NONE");
    for (const BulletEntityPrefabRoot* root : roots) EXPECT_EQ(root->bulletWP, nullptr);

    // Its own skill found again, the same bullet shows as before.
    bind(own);
    EXPECT_NE(roots.back()->bulletWP, nullptr);
    EXPECT_EQ(SkillNullLines(listener), 2);
}

// An invisible enemy's shot shows no flash where it leaves, unless its weapon charges; a teammate's always does.
TEST_F(BulletViewsMatchTest, AnInvisibleEnemysShotFlashesOnlyFromAChargedWeapon) {
    MatchChoice choice;
    auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
    EnvirEventListener& listener = match->World().Listener();
    // Takes only weapon shots, because the rows below vary the kind of the shooter's weapon.
    Lockstep::Bullet* shot = PlayUntilShot(*match, [](Lockstep::Frame& frame, const Lockstep::Bullet& bullet) {
        const Lockstep::Skill* skill = frame.GetSkill(bullet.Fields.SkillSource);
        const Lockstep::SkillData* data = skill ? frame.FindAsset(skill->Fields._SkillDataRef) : nullptr;
        return data && data->skillType == Lockstep::SkillType::WEAPON_SKILL;
    });
    // A bullet's source is a general entity reference, so the hero reference is rebuilt from its
    // index and version. The check for null comes first because the ASSERT on `shot` follows only
    // afterwards.
    Lockstep::Hero* shooter =
        shot ? listener.CurrentFrame()->GetHero({shot->Fields.Source._index, shot->Fields.Source._version}) : nullptr;
    ASSERT_TRUE(shot && shooter) << "some hero fires within the match's first half minute";
    PlayerEntity& hero = *match->Controller().characterViewDictionary.at(shot->Fields.Source);
    auto* weapon = dynamic_cast<WeaponEntity*>(hero.Weapon());
    ASSERT_NE(weapon, nullptr);
    const bool wasTeammate = hero.isTeamWithMain;
    const WeaponKind ownKind = weapon->kind;

    Lockstep::Frame& frame = *listener.CurrentFrame();
    // Each row differs in one thing from the invisible enemy with a plain gun, the second row: by
    // visibility in the first, by weapon kind in the next four, and by side in the last.
    const struct {
        bool invisible, teammate;
        WeaponKind kind;
        bool flashes;
    } rows[] = {
        {false, false, WeaponKind::Gun, true},       {true, false, WeaponKind::Gun, false},
        {true, false, WeaponKind::DoubleGun, false}, {true, false, WeaponKind::Combo, false},
        {true, false, WeaponKind::GunCharge, true},  {true, false, WeaponKind::MoveCharge, true},
        {true, true, WeaponKind::Gun, true},
    };
    int made = 0;
    for (const auto& row : rows) {
        shooter->HeroStats.IsInvisible = row.invisible;
        hero.isTeamWithMain = row.teammate;
        weapon->kind = row.kind;
        // Every row gets a new root, so its view starts under that row's settings and not with a
        // flash decided earlier.
        auto& root = scene.Create("root " + std::to_string(made++)).Add<BulletEntityPrefabRoot>();
        root.entityRef = shot->_entity._ref;
        root.ActingWithEntity(listener, frame);
        ASSERT_NE(root.bulletWP, nullptr);
        EXPECT_EQ(root.bulletWP->muzzleShown, row.flashes)
            << "invisible " << row.invisible << " teammate " << row.teammate << " kind " << static_cast<int>(row.kind);
    }
    // The hero, its view and the weapon belong to a match that is still running, so the changes
    // are undone before it ends.
    shooter->HeroStats.IsInvisible = false;
    hero.isTeamWithMain = wasTeammate;
    weapon->kind = ownKind;
}

}  // namespace
}  // namespace Game
