/*
 * Flies shots through BulletContacts and checks what stops them. The fixture puts hero views and
 * shots into a scene, registers the heroes with the controller, and moves a shot in small steps
 * with one contact step after each. Obstacles come from static colliders given to BulletContacts,
 * from the controller's hero views, or from shield skills in a simulation frame. A last test reads
 * the layer matrix directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/match/flow/new_game_controller.h"
#include "client/match/view/bullets/bullet_contacts.h"
#include "client/match/view/bullets/bullet_views.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "tests/sim/core/frame/frame_fixture.h"

namespace Game {
namespace {

using Lockstep::FP;
using Lockstep::TagManager;

// Uses the layer's name as name and tag too, so a collider answers the same whichever of them is
// looked at.
Lockstep::StaticColliderData Box(std::string_view layer, int x, int y) {
    Lockstep::StaticColliderData data;
    data.Name = data.Tag = std::string(layer);
    data.Layer = TagManager::Layer(layer);
    data.Position = {FP::FromInt(x), FP::FromInt(y)};
    data.Shape = Lockstep::Shape2D::Box({FP::_0_50, FP::_0_50});
    return data;
}

// A blue shot flies along +x on the view physics of a small map: past its own side's hero, through a stone,
// into a red hero or a wall, each as the map's colliders and the heroes' views have it.
class BulletContactsTest : public ::testing::Test {
protected:
    // Registers the view under {index, 1, Hero}, the dictionary passed to each contact step. Two
    // heroes with the same index would share one key, and the later would replace the earlier.
    PlayerEntity& Hero(Lockstep::TeamId team, glm::vec3 at, int index) {
        Engine::Object& o = scene.Create("hero " + std::to_string(index));
        o.SetPosition(at);
        PlayerEntity& hero = o.Add<PlayerEntity>();
        hero.teamID = team;
        controller.characterViewDictionary[{index, 1, Lockstep::EntityTypes::Hero}] = Engine::Ref<PlayerEntity>(hero);
        return hero;
    }
    // Sets by hand the active flag and the side, as no spawner has prepared this view.
    BulletWP& Shot(Lockstep::TeamId side) {
        BulletWP& shot = scene.Create("shot").Add<BulletWP>();
        shot.isActive = true;
        shot.shooterTeam = side;
        return shot;
    }
    // Flies `shot` along +x from 0 to `to` in small steps, the contacts stepped after each.
    void Fly(BulletWP& shot, BulletContacts& contacts, float to, Lockstep::Frame* frame = nullptr) {
        // The shot is not moved again once it ends, so its position is where it stopped, to within
        // one step of 0.1; the tests' tolerance of 0.15 allows for that.
        for (float x = 0.0f; x <= to && !shot.isDestroy; x += 0.1f) {
            shot.Owner().SetPosition({x, 0.7f, 0.0f});
            contacts.Step(scene, controller, nullptr, frame);
        }
    }

    Engine::Scene scene;
    // Must stay below `scene`, which its initialiser uses: members are built in the order they are
    // declared.
    NewGameController& controller = scene.Create("controller").Add<NewGameController>();
};

TEST_F(BulletContactsTest, AShotPassesItsOwnSideAndStonesAndStopsAtAWallOrAnEnemy) {
    struct Case {
        const char* what;
        bool enemyInTheWay;
        float stopsNear;
    };
    // The enemy at x = 3 stands before the wall at x = 5, so a stop near 2.35 shows that the hero
    // ended the flight and not the wall.
    for (const Case& c : {Case{"wall", false, 4.3f}, Case{"enemy", true, 2.35f}}) {
        SCOPED_TRACE(c.what);
        // The stone lies in the line of flight, the wall further along it, and the bush four units
        // to the side.
        BulletContacts contacts(
            {Box(TagManager::OBTACLES, 1, 0), Box(TagManager::WALL, 5, 0), Box(TagManager::GRASS, 2, 4)});
        Hero(Lockstep::TeamId::BLUE, {0.5f, 0.0f, 0.0f}, 1);  // the shooter's side, right in the way
        if (c.enemyInTheWay) Hero(Lockstep::TeamId::RED, {3.0f, 0.0f, 0.0f}, 2);
        BulletWP& shot = Shot(Lockstep::TeamId::BLUE);
        Fly(shot, contacts, 8.0f);
        EXPECT_TRUE(shot.isDestroy) << "it stops";
        EXPECT_NEAR(shot.Owner().Position().x, c.stopsNear, 0.15f) << "where the collider's face meets the trigger";
        EXPECT_EQ(contacts.Triggers(), 1u);
        // The trigger is removed by the step after the one that ended the shot, which is why it
        // still counted as one above.
        contacts.Step(scene, controller, nullptr, nullptr);
        EXPECT_EQ(contacts.Triggers(), 0u) << "an ended shot lets go of its trigger";
        scene.Destroy(shot.Owner());
        // Both cases share the fixture, so the heroes and their entries must go before the next
        // case registers index 1 again.
        for (auto& [ref, hero] : controller.characterViewDictionary) scene.Destroy(hero->Owner());
        controller.characterViewDictionary.clear();
    }
}

TEST_F(BulletContactsTest, AShieldUpStopsTheOtherSidesShotsAndLetsItsOwnSidesThrough) {
    Lockstep::test::FrameFixture fx;
    auto frame = fx.Make();
    Lockstep::Hero* caster = Lockstep::test::NotNull(frame->CreateHero());
    caster->Fields.TeamId = Lockstep::TeamId::RED;
    Lockstep::Skill* shield = Lockstep::test::NotNull(frame->CreateSkill());
    // The shield has no team of its own set here; its side comes from the hero it refers to, which
    // is red.
    shield->Fields.HeroRef = Lockstep::RefCast<Lockstep::EntityRefHero>(caster->EntityRef());
    shield->Transform2D.Position = {FP::FromInt(3), FP::_0};
    shield->DynamicBody.InitKinematic(Lockstep::Shape2D::Box({FP::_0_50, FP::FromInt(2)}));
    shield->DynamicBody.Layer = TagManager::Layer(TagManager::SKILL_NEUTRON);
    struct Case {
        Lockstep::TeamId side;
        bool stopped;
    };
    for (const auto& [side, stopped] : {Case{Lockstep::TeamId::BLUE, true}, Case{Lockstep::TeamId::RED, false}}) {
        // Without static colliders or hero views, the shield is the only thing that can stop the
        // shot.
        BulletContacts contacts({});
        BulletWP& shot = Shot(side);
        Fly(shot, contacts, 6.0f, frame.get());
        EXPECT_EQ(shot.isDestroy, stopped) << "side " << static_cast<int>(side);
        if (stopped) {
            EXPECT_NEAR(shot.Owner().Position().x, 2.3f, 0.15f) << "at the shield's face";
        }
        scene.Destroy(shot.Owner());
    }
    // A shield that is down stops nothing.
    shield->DynamicBody.Flags = 0;
    // Starts with fresh contacts and a blue shot, the side that was stopped before, so the cleared
    // flags are the only difference.
    BulletContacts contacts({});
    BulletWP& shot = Shot(Lockstep::TeamId::BLUE);
    Fly(shot, contacts, 6.0f, frame.get());
    EXPECT_FALSE(shot.isDestroy);
}

TEST_F(BulletContactsTest, TheLayerMatrixKeepsEachSideFromItsOwnHeroes) {
    BulletContacts contacts({});
    const Engine::ViewPhysics& physics = contacts.Physics();
    // GREEN serves as the enemy of all three sides, so each must pass its own heroes yet meet
    // green ones and walls.
    for (auto side : {Lockstep::TeamId::BLUE, Lockstep::TeamId::RED, Lockstep::TeamId::BLUE_VIOLET}) {
        EXPECT_FALSE(physics.LayersCollide(BulletContacts::BulletLayer(side), BulletContacts::HeroLayer(side)));
        EXPECT_TRUE(physics.LayersCollide(BulletContacts::BulletLayer(side),
                                          BulletContacts::HeroLayer(Lockstep::TeamId::GREEN)));
        EXPECT_TRUE(physics.LayersCollide(BulletContacts::BulletLayer(side), BulletContacts::kWallLayer));
    }
    // A layer number of kPhysicsLayers or more would lie outside the matrix.
    EXPECT_LT(BulletContacts::BulletLayer(Lockstep::TeamId::BLUE_VIOLET), Engine::kPhysicsLayers);
}

}  // namespace
}  // namespace Game
