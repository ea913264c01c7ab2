/*
 * Feeds simulation events to EventHandlers and checks what reaches the hero views, the sounds and
 * the list of messages. The handlers see the match through their Links, callbacks that read the
 * fixture's dictionary and expected count when called, so a test may change those after
 * construction. An event names its hero by reference, and one that leads to no active view has no
 * effect. Player data also waits until the registered views reach the expected number, and Step
 * applies what was held back.
 */
#include <gtest/gtest.h>

#include "client/match/flow/new_game_controller.h"
#include "client/match/view/hero/character_view.h"
#include "client/match/view/hero/hero_event_handlers.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

// The second value is the same 1 throughout, so references made from one index refer to the same
// hero.
Lockstep::EntityRefHero HeroAt(int index) { return {index, 1}; }

// Three bare hero views: the local hero, an ally and an enemy, registered as the match registers them.
class HeroEventHandlersTest : public ::testing::Test {
protected:
    HeroEventHandlersTest() {
        // The tests rely on views[i] being the view of HeroAt(i). The main player at 0 also counts
        // as being on its own team.
        for (int i = 0; i < 3; ++i) {
            PlayerEntity& view = scene.Create("Hero").Add<PlayerEntity>();
            view.entityRef = HeroAt(i);
            view.IsMainPlayer = i == 0;
            view.isTeamWithMain = i < 2;
            view.heroViewStats.Init(1000.0f, 4.0f);
            CharacterView::Register(dictionary, keys, view.entityRef, view);
            views.push_back(&view);
        }
        services.playSound = [this](GeneralSoundType s, glm::vec3) { sounds.push_back(s); };
        EventHandlers::Links links;
        links.find = [this](Lockstep::EntityRef r) { return CharacterView::GetCharacterView(dictionary, r); };
        links.localHero = [this] { return views[0]; };
        links.services = &services;
        links.onCommunicate = [this](PlayerEntity& v, int id, bool emote) { said.push_back({&v, id, emote}); };
        links.registeredViews = [this] { return dictionary.size(); };
        links.expectedViews = [this] { return expected; };
        handlers = std::make_unique<EventHandlers>(std::move(links), nullptr);
    }
    Lockstep::EventOnHeroTakeDamage Damage(int target, int attacker, int amount) {
        Lockstep::EventOnHeroTakeDamage e;
        e.HeroRef = HeroAt(target);
        e.AttackerRef = HeroAt(attacker);
        e.Damage = Lockstep::FP::FromInt(amount);
        e.SkillType = static_cast<uint8_t>(Lockstep::SkillType::WEAPON_SKILL);
        return e;
    }

    struct Said {
        PlayerEntity* view;
        int id;
        bool emote;
    };
    Engine::Scene scene;
    CharacterView::Dictionary dictionary;
    std::vector<Lockstep::EntityRef> keys;
    std::vector<PlayerEntity*> views;
    HeroViewServices services;
    std::vector<GeneralSoundType> sounds;
    std::vector<Said> said;
    // Equal to the three registered views, so player data need not wait; a test raises it to hold
    // data back.
    std::size_t expected = 3;
    // Declared last and so destroyed first, while the dictionary, views and services its links
    // refer to still exist.
    std::unique_ptr<EventHandlers> handlers;
};

TEST_F(HeroEventHandlersTest, DamageRoundsUpHealsStopAtTheMaximumAndOnlyAHitOnAnotherSounds) {
    handlers->OnHeroTakeDamage(Damage(2, 0, 150));
    EXPECT_FLOAT_EQ(views[2]->heroViewStats.CurrentHealth, 850.0f);
    EXPECT_EQ(sounds, std::vector<GeneralSoundType>{GeneralSoundType::HIT_TARGET});
    handlers->OnHeroTakeDamage(Damage(0, 0, 10));
    EXPECT_EQ(sounds.size(), 1u) << "hurting oneself plays no hit";
    Lockstep::EventOnHeroTakeDamage heal = Damage(2, 5, 0);
    // Negative damage heals, and 65536 raw units make one point: 850 + 400 would be 1250, which
    // stops at the maximum of 1000.
    heal.Damage = Lockstep::FP::FromRaw(-65536 * 400 - 1000);  // a little over 400 of healing
    heal.AttackerRef = {};
    handlers->OnHeroTakeDamage(heal);
    EXPECT_FLOAT_EQ(views[2]->heroViewStats.CurrentHealth, 1000.0f);
    // Zero damage leaves the ally at 1000; the 10.5 that follows gives 989.5, shown as 990.
    handlers->OnHeroTakeDamage(Damage(1, 2, 0));
    Lockstep::EventOnHeroTakeDamage part = Damage(1, 2, 0);
    part.Damage = Lockstep::FP::FromRaw(65536 * 10 + 32768);  // 10.5
    handlers->OnHeroTakeDamage(part);
    EXPECT_FLOAT_EQ(views[1]->heroViewStats.CurrentHealth, 990.0f) << "shown health is rounded up";
}

TEST_F(HeroEventHandlersTest, DeathAndRespawnReachTheirHeroAndAnUnknownHeroIsIgnored) {
    Lockstep::EventOnHeroDeath death;
    death.HeroRef = HeroAt(2);
    death.KillerRef = HeroAt(0);
    // The simulation's flat position lands on the ground plane: its second coordinate, -2, becomes
    // z, and the height is 0.
    death.DiePos = {Lockstep::FP::FromInt(3), Lockstep::FP::FromInt(-2)};
    handlers->OnHeroDeath(death);
    EXPECT_TRUE(views[2]->heroViewStats.IsDie);
    EXPECT_EQ(views[2]->DeadPos, glm::vec3(3, 0, -2));
    EXPECT_EQ(sounds, std::vector<GeneralSoundType>{GeneralSoundType::KILL_TARGET});
    EXPECT_EQ(views[2]->myEXPSetting.totalEXPTaked, 50);
    Lockstep::EventOnHeroRespawn back;
    back.HeroRef = HeroAt(2);
    handlers->OnHeroRespawn(back);
    EXPECT_FALSE(views[2]->heroViewStats.IsDie);
    back.HeroRef = HeroAt(9);
    handlers->OnHeroRespawn(back);  // no view: nothing happens
    // A view gone back to its pool is not found, though its entry stands until the match hears of it.
    views[1]->Owner().SetActive(false);
    // Damage that did land would take the ally from 1000 to 900.
    handlers->OnHeroTakeDamage(Damage(1, 0, 100));
    EXPECT_FLOAT_EQ(views[1]->heroViewStats.CurrentHealth, 1000.0f);
}

TEST_F(HeroEventHandlersTest, StunLocksOnlyTheLocalHeroAndEmotesShowWhileTeamMessagesAreForAllies) {
    // The same stun goes to the local hero and to an enemy; only the first may take it into its
    // stats, where it also turns CanUseSkill off.
    for (int hero : {0, 2}) {
        Lockstep::EventOnShowEffect stun;
        stun.HeroRef = HeroAt(hero);
        stun.fxType = Lockstep::MyRobotFxType::FX_STUN;
        stun.isShow = true;
        handlers->OnEffectActive(stun);
    }
    EXPECT_TRUE(views[0]->heroViewStats.IsStun);
    EXPECT_FALSE(views[0]->heroViewStats.CanUseSkill);
    EXPECT_FALSE(views[2]->heroViewStats.IsStun);

    // Id 200 counts as an emote and 201 as a team message. The enemy's 200 and the ally's 201 get
    // through and the enemy's 201 does not, which leaves two entries.
    for (auto [hero, id] : {std::pair{2, 200}, {2, 201}, {1, 201}}) {
        Lockstep::EventOnCommunication e;
        e.HeroRef = HeroAt(hero);
        e.id = static_cast<uint8_t>(id);
        handlers->OnCommunicate(e);
    }
    ASSERT_EQ(said.size(), 2u);
    EXPECT_TRUE(said[0].emote);
    EXPECT_EQ(said[0].view, views[2]);
    EXPECT_FALSE(said[1].emote);
    EXPECT_EQ(said[1].view, views[1]);
}

TEST_F(HeroEventHandlersTest, PlayerDataWaitsUntilEveryHeroHasItsView) {
    // Four views expected against three registered keep the data pending even through a Step, so
    // the view must not have its new number yet.
    expected = 4;
    Lockstep::EventOnPlayerSetData data;
    data.HeroRef = HeroAt(1);
    data.newPlayerID = 7;
    handlers->OnPlayerSetData(data);
    handlers->Step();
    EXPECT_EQ(handlers->PendingPlayerData(), 1u);
    EXPECT_NE(views[1]->playerID, 8);
    // Lowering the count has the same effect as the last view arriving: the next Step reads it
    // again and empties the queue.
    expected = 3;
    handlers->Step();
    EXPECT_EQ(handlers->PendingPlayerData(), 0u);
    EXPECT_EQ(views[1]->playerID, 8) << "slot 7 is player number 8, as the input provider counts";
}

// A view made before its hero had a player takes the local player's when the data names this device's slot.
TEST_F(HeroEventHandlersTest, PlayerDataOfTheLocalSlotMakesTheViewTheLocalPlayers) {
    // These services have no callbacks set, and localHero and onCommunicate are left out of the
    // links, so player data has to be handled without them.
    HeroViewServices none;
    EventHandlers::Links links;
    links.find = [this](Lockstep::EntityRef r) { return CharacterView::GetCharacterView(dictionary, r); };
    links.services = &none;
    links.registeredViews = [this] { return dictionary.size(); };
    links.expectedViews = [this] { return expected; };
    // The slot is compared with the event's raw newPlayerID, not with the player number one
    // higher: hero 0 with id 1 becomes number 2 and still does not match.
    links.localSlot = [] { return 2; };
    std::vector<PlayerEntity*> told;
    links.onLocalPlayer = [&](PlayerEntity& hero) { told.push_back(&hero); };
    EventHandlers late(std::move(links), nullptr);
    // The fixture set this flag; once it is cleared, only the data can mark a view as the main
    // player's.
    views[0]->IsMainPlayer = false;
    for (int hero : {0, 2}) {
        Lockstep::EventOnPlayerSetData data;
        data.HeroRef = HeroAt(hero);
        data.newPlayerID = static_cast<uint8_t>(hero == 0 ? 1 : 2);
        // With three views registered of three expected, the data takes effect in the call,
        // without a Step. Hero 2 was set up as an enemy, so its team flag has to change too.
        late.OnPlayerSetData(data);
    }
    EXPECT_FALSE(views[0]->IsMainPlayer) << "another slot's data";
    EXPECT_TRUE(views[2]->IsMainPlayer);
    EXPECT_TRUE(views[2]->isTeamWithMain);
    EXPECT_EQ(told, std::vector<PlayerEntity*>{views[2]});
}

TEST(CharacterView, AHeroMadeAgainReplacesItsEntryWithoutASecondKey) {
    Engine::Scene scene;
    CharacterView::Dictionary dictionary;
    std::vector<Lockstep::EntityRef> keys;
    PlayerEntity& first = scene.Create("A").Add<PlayerEntity>();
    PlayerEntity& again = scene.Create("B").Add<PlayerEntity>();
    first.entityRef = again.entityRef = HeroAt(3);
    CharacterView::Register(dictionary, keys, HeroAt(3), first);
    // The second Register overwrites the dictionary entry but adds nothing to keys, since the two
    // are kept in step with one key per registered hero.
    CharacterView::Register(dictionary, keys, HeroAt(3), again);
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_EQ(CharacterView::GetCharacterView(dictionary, HeroAt(3)), &again);
    EXPECT_EQ(CharacterView::GetListPlayerEntity(dictionary, keys), std::vector<PlayerEntity*>{&again});
    CharacterView::Unregister(dictionary, keys, HeroAt(3));
    EXPECT_EQ(CharacterView::GetCharacterView(dictionary, HeroAt(3)), nullptr);
    EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace Game
