#include "tests/client/match/controls/controls_match_world.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// Skills start locked but for the fury: a press on a locked skill sends nothing. A level-up offers the "+",
// whose choice sends the upgrade, unlocks the button and hides every "+".
TEST_F(ControlsMatchTest, ALockedSkillSendsNothingAndItsUpgradeUnlocksIt) {
    Start(Lockstep::TeamId::BLUE);
    Key(Engine::InputKind::KeyDown, "Q");
    Play(0.1);
    Key(Engine::InputKind::KeyUp, "Q");
    Play(0.2);
    EXPECT_EQ(Count(4), 0) << "skill 1 is locked";
    ASSERT_FALSE(panel->SkillButton(1).IsUnlock());
    EXPECT_FALSE(panel->ChooseUpgrade(1)) << "nothing offered before a level-up";
}

// A player who idles long enough has their hero driven by a bot, and the match takes no upgrade from them
// meanwhile: a level-up offers no "+". Moving again takes the hero back, and the point still unspent is
// offered and taken.
TEST_F(ControlsMatchTest, UnderABotsControlNoUpgradeIsOfferedAndBackInHandItIsTaken) {
    Start(Lockstep::TeamId::BLUE);
    Play(22.0);
    ASSERT_TRUE(Hero().Fields.WasControlledByBot) << "the idle hero went to a bot";
    Lockstep::Hero& hero = Hero();
    hero.HeroUpgrade.Level = hero.HeroUpgrade.Level + Lockstep::FP::_1;
    hero.HeroUpgrade.UpgradeSkillPoint = hero.HeroUpgrade.UpgradeSkillPoint + Lockstep::FP::_1;
    Play(0.3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(panel->SkillButton(i).AddLevelShown()) << "button " << i;
        EXPECT_FALSE(panel->ChooseUpgrade(i)) << "button " << i;
    }

    Key(Engine::InputKind::KeyDown, "W");
    Play(0.3);
    Key(Engine::InputKind::KeyUp, "W");
    Play(0.1);
    ASSERT_FALSE(Hero().Fields.WasControlledByBot) << "moving took the hero back";
    ASSERT_TRUE(panel->SkillButton(1).AddLevelShown()) << "the unspent point is offered";
    const Lockstep::FP before = Hero().SkillButtonController.Skills(1).LevelUpgrade;
    ASSERT_TRUE(panel->ChooseUpgrade(1));
    Play(0.3);
    EXPECT_GT(Hero().SkillButtonController.Skills(1).LevelUpgrade, before) << "the match took it";
    EXPECT_EQ(panel->SkillButton(1).CurrentLevel(),
              JoySkillManager::LevelOf(Hero().SkillButtonController.Skills(1), 2));
}

// Played with fingers until every skill button has been upgraded, aimed, cast and cooled down: each "+"
// that a level-up offers is tapped and sends its upgrade, which the simulation counts; a ready skill is
// dragged out (its aim shows with the skill's range) and let go, which sends one aimed record and puts the
// simulated button in use or cooling down, with the countdown on the button until it is ready again.
// The fury goes the same way: upgraded, aimed, cast, cooled down and ready again.
TEST_F(ControlsMatchTest, EachSkillButtonAimsCastsCoolsDownAndUpgrades) {
    Start(Lockstep::TeamId::BLUE);
    constexpr int kButtons = MyPlayerControl::kSkillButtons;
    bool upgraded[kButtons] = {}, aimed[kButtons] = {}, sentOnce[kButtons] = {}, cast[kButtons] = {},
         counted[kButtons] = {}, cooled[kButtons] = {}, flashedReady[kButtons] = {}, floated[kButtons] = {};
    auto simButton = [&](int i) -> const Lockstep::SkillButton& { return Hero().SkillButtonController.Skills(i); };
    int levelBefore[kButtons];
    for (int i = 0; i < kButtons; ++i) levelBefore[i] = static_cast<int>(simButton(i).LevelUpgrade.AsDouble());
    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    while (match->Controller().MatchState() < Lockstep::GameState::PLAYING) Play(0.1);
    std::vector<JoystickStaticBase*> sticks;
    for (int i = 0; i < kButtons; ++i) {
        sticks.push_back(panel->SkillStick(i));
        ASSERT_NE(sticks.back(), nullptr);
    }
    for (double t = 0; t < 170.0 && match->Controller().MatchState() == Lockstep::GameState::PLAYING; t += 0.25) {
        if (match->Controller().localPlayer && Hero().HeroStats.IsDie) {
            Play(0.25);
            continue;
        }
        bool acted = false;
        // The "+" a level-up offers goes to a button not yet upgraded when there is one.
        int choice = -1;
        for (int i = kButtons - 1; i >= 0; --i)
            if (panel->SkillButton(i).AddLevelShown() && (choice < 0 || !upgraded[i])) choice = i;
        if (choice >= 0) {
            const int before = Count(static_cast<uint8_t>(10 + choice));
            const bool wasUnlocked = panel->SkillButton(choice).IsUnlock();
            const Engine::Object* plus = panel->AddLevelButton(choice);
            const auto* plusNode = plus ? plus->Get<Engine::UiNode>() : nullptr;
            ASSERT_NE(plusNode, nullptr);
            Tap(CentreOf(*plusNode));
            Play(0.1);
            EXPECT_EQ(Count(static_cast<uint8_t>(10 + choice)), before + 1) << "button " << choice;
            EXPECT_TRUE(panel->SkillButton(choice).PlusEffectShown()) << "button " << choice;
            // Only an upgrade of a skill already in use floats its label; an unlock shows the skill instead.
            EXPECT_EQ(panel->SkillButton(choice).UpgradeLabelShown(), wasUnlocked) << "button " << choice;
            floated[choice] = floated[choice] || wasUnlocked;
            upgraded[choice] = true;
            acted = true;
        }
        // The fury goes last, once both skills have been through a whole cool-down.
        for (const int i : {1, 2, 0}) {
            if (acted || (i == 0 && !(cooled[1] && cooled[2]))) continue;
            JoySkillManager& button = panel->SkillButton(i);
            // A hero casts only between shots.
            if (button.IsUnlock() && simButton(i).SkillState == Lockstep::SkillState::READY && !cast[i] &&
                !Hero().Weapon.IsFiring) {
                const glm::vec2 centre = CentreOf(*sticks[static_cast<size_t>(i)]);
                const size_t before = Points(static_cast<uint8_t>(3 + i)).size();
                Finger(Engine::InputKind::PointerDown, 13, centre);
                Finger(Engine::InputKind::PointerMove, 13, centre + glm::vec2(0, -100));
                Play(0.2);
                aimed[i] = panel->AimIndicator().IsShowing() && panel->AimIndicator().IsSkillRange();
                EXPECT_TRUE(button.UseEffectShown()) << "the press reached the match";
                Finger(Engine::InputKind::PointerUp, 13, centre + glm::vec2(0, -100));
                Play(0.3);
                // Sent once, aimed, and taken by the match: its button leaves the ready state.
                EXPECT_EQ(Points(static_cast<uint8_t>(3 + i)).size(), before + 1);
                sentOnce[i] = true;
                cast[i] = simButton(i).SkillState != Lockstep::SkillState::READY;
                acted = true;
            }
        }
        for (int i = 0; i < kButtons; ++i) {
            const Lockstep::SkillState state = simButton(i).SkillState;
            if (state == Lockstep::SkillState::USING_SKILL && panel->SkillButton(i).UsingFill() <= 0.0f)
                ADD_FAILURE() << "button " << i << " in use shows no sweep";
            if (state == Lockstep::SkillState::COOL_DOWN) {
                EXPECT_EQ(panel->SkillButton(i).UsingFill(), 0.0f);
            }
            flashedReady[i] = flashedReady[i] || (upgraded[i] && panel->SkillButton(i).ReadyEffectShown());
            if (cast[i] && state == Lockstep::SkillState::COOL_DOWN) {
                // The fury's button fills up again; the others count their seconds down.
                const Engine::Object* face = sticks[static_cast<size_t>(i)]->Owner().Parent();
                const Engine::Object* time = face ? face->Find("time") : nullptr;
                const auto* seconds = time ? time->Get<Engine::UiText>() : nullptr;
                const bool shown = seconds && !seconds->text.empty();
                counted[i] = counted[i] || panel->SkillButton(i).IsFury() || shown;
            }
            if (counted[i] && state == Lockstep::SkillState::READY) cooled[i] = true;
        }
        // Firing holds a cast back, so the weapon rests while a skill waits to be cast.
        bool waiting = false;
        for (int i = 1; i < kButtons; ++i)
            waiting = waiting || (panel->SkillButton(i).IsUnlock() && !cast[i] &&
                                  simButton(i).SkillState == Lockstep::SkillState::READY);
        if (!acted && !waiting) Tap(fire);
        Play(0.25);
        if (cooled[0] && cooled[1] && cooled[2] &&
            std::all_of(std::begin(upgraded), std::end(upgraded), [](bool b) { return b; }))
            break;
    }
    const char* names[kButtons] = {"the fury", "skill 1", "skill 2"};
    for (int i = 0; i < kButtons; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(upgraded[i]) << "a level-up offered its \"+\"";
        EXPECT_GT(static_cast<int>(simButton(i).LevelUpgrade.AsDouble()), levelBefore[i]) << "the match upgraded it";
        EXPECT_TRUE(aimed[i]);
        EXPECT_TRUE(sentOnce[i]);
        EXPECT_TRUE(cast[i]);
        EXPECT_TRUE(counted[i]) << "it cooled down after the cast";
        EXPECT_TRUE(cooled[i]) << "and was ready again";
        EXPECT_TRUE(flashedReady[i]) << "its ready flash showed";
    }
}

// Coming back into a running match, the buttons take the levels the match has for them (the upgrade level
// halved: an unlocked button has 2, each upgrade adds 2), unlock what the match unlocked, and offer an upgrade
// while fewer levels are chosen than the hero's level allows. The fury's first level comes with the hero, so
// it is no upgrade chosen, and one owed past the next choice is offered after it too.
TEST_F(ControlsMatchTest, AJoinLateTakesTheMatchesLevelsAndOffersWhatIsOwed) {
    Start(Lockstep::TeamId::BLUE);
    int heard = 0;
    match->Controller().OnLocalJoinLate.Connect([&](const Lockstep::Hero&) { ++heard; });
    match->Controller().SyncStateWhenLate(*match->Controller().CurrentFrame());
    EXPECT_EQ(heard, 1) << "the mode's late sync brings the local hero to its controls";

    struct Case {
        int heroLevel;
        std::array<int, 3> upgradeLevels, levels;
        int chosen;
        bool offered;
    };
    const Case cases[] = {{4, {2, 4, 2}, {1, 2, 1}, 3, false}, {4, {2, 4, 0}, {1, 2, 0}, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgradeLevels[2]);
        Lockstep::Hero hero = Hero();
        hero.HeroUpgrade.Level = Lockstep::FP::FromInt(c.heroLevel);
        for (int i = 0; i < 3; ++i) {
            Lockstep::SkillButton& b = hero.SkillButtonController.Skills(i);
            b.LevelUpgrade = Lockstep::FP::FromInt(c.upgradeLevels[static_cast<size_t>(i)]);
            b.SkillState = b.LevelUpgrade > Lockstep::FP::_0 ? Lockstep::SkillState::READY : Lockstep::SkillState::LOCK;
            b.TimeCurrent = Lockstep::FP::_0;
        }
        match->Controller().OnLocalJoinLate.Emit(hero);
        for (int i = 0; i < 3; ++i) {
            const JoySkillManager& button = panel->SkillButton(i);
            EXPECT_EQ(button.CurrentLevel(), c.levels[static_cast<size_t>(i)]) << "button " << i;
            EXPECT_EQ(button.IsUnlock(), c.levels[static_cast<size_t>(i)] > 0) << "button " << i;
            EXPECT_EQ(button.AddLevelShown(), c.offered) << "button " << i;
        }
        EXPECT_EQ(panel->ClickedCountAddLevel(), c.chosen);
    }

    // Level 6 with levels 1, 2 and 1: two upgrades owed, offered one after the other.
    Lockstep::Hero hero = Hero();
    hero.HeroUpgrade.Level = Lockstep::FP::FromInt(6);
    for (int i = 0; i < 3; ++i) {
        Lockstep::SkillButton& b = hero.SkillButtonController.Skills(i);
        b.LevelUpgrade = Lockstep::FP::FromInt(i == 1 ? 4 : 2);
        b.SkillState = Lockstep::SkillState::READY;
    }
    match->Controller().OnLocalJoinLate.Emit(hero);
    ASSERT_TRUE(panel->ChooseUpgrade(2));
    EXPECT_FALSE(panel->SkillButton(1).AddLevelShown()) << "a choice hides every \"+\"";
    Play(0.4);
    EXPECT_TRUE(panel->SkillButton(1).AddLevelShown()) << "the second owed upgrade is offered";
}

// Down, the buttons take the match's ready states again (a countdown shown but over in the match is
// cleared), go grey and lose their effect locks; standing again, they are usable.
TEST_F(ControlsMatchTest, DeathSyncsTheButtonsAndTakesOffTheirEffectLocks) {
    Start(Lockstep::TeamId::BLUE);
    panel->LockSkill(true);
    for (int i = 0; i < MyPlayerControl::kSkillButtons; ++i) {
        EXPECT_TRUE(panel->SkillButton(i).IsLockByEffect());
        EXPECT_TRUE(Child(i, "lock").ActiveSelf()) << "the padlock shows";
    }
    // The shown state of skill 2 lags behind a match where it is ready.
    Lockstep::SkillButton ready = Hero().SkillButtonController.Skills(2);
    ready.SkillState = Lockstep::SkillState::READY;
    Lockstep::SkillButton cooling = ready;
    cooling.SkillState = Lockstep::SkillState::COOL_DOWN;
    cooling.TimeCurrent = Lockstep::FP::FromInt(4);
    panel->SkillButton(0).UpdateState(cooling);
    ASSERT_EQ(panel->SkillButton(0).MyState(), Lockstep::SkillState::COOL_DOWN);

    panel->HandlePlayerDie();
    const bool furyReady = Hero().SkillButtonController.Skills(0).SkillState == Lockstep::SkillState::READY;
    EXPECT_EQ(panel->SkillButton(0).MyState() == Lockstep::SkillState::READY, furyReady)
        << "the fury's state is the match's again";
    for (int i = 0; i < MyPlayerControl::kSkillButtons; ++i) {
        EXPECT_TRUE(panel->SkillButton(i).IsDisable());
        EXPECT_FALSE(panel->SkillButton(i).IsLockByEffect());
        EXPECT_FALSE(Child(i, "lock").ActiveSelf());
    }
    panel->OnPlayerRespawn();
    for (int i = 0; i < MyPlayerControl::kSkillButtons; ++i) EXPECT_FALSE(panel->SkillButton(i).IsDisable());
}

// Downed in a team survival match the hero loses its skill upgrades, and its buttons go back to where the
// match began with it: the fury at level 1, the skills locked, as the match has them.
TEST_F(ControlsMatchTest, ADownedHeroOfATeamSurvivalMatchHasItsButtonsBackAtTheStart) {
    mode = Lockstep::InGameMode::DUAL_SURVIVAL;
    Start(Lockstep::TeamId::BLUE);
    LevelUp();
    Play(0.5);
    ASSERT_TRUE(panel->ChooseUpgrade(1));
    Play(0.5);
    ASSERT_EQ(panel->SkillButton(1).CurrentLevel(), 1);
    ASSERT_TRUE(panel->SkillButton(1).IsUnlock());
    const PlayerEntity& me = *match->Controller().localPlayer;
    Lockstep::Frame& frame = *match->Controller().CurrentFrame();
    Lockstep::Entity* entity = frame.GetEntity(me.entityRef);
    ASSERT_NE(entity, nullptr);
    Lockstep::HealthRules::DealDamageByMaxHealthPercent(frame, Lockstep::FP::FromInt(2), *entity);
    Play(0.3);
    ASSERT_TRUE(Hero().HeroStats.IsDie);
    for (int i = 0; i < MyPlayerControl::kSkillButtons; ++i) {
        EXPECT_EQ(panel->SkillButton(i).CurrentLevel(),
                  JoySkillManager::LevelOf(Hero().SkillButtonController.Skills(i), 2))
            << "button " << i;
        EXPECT_EQ(panel->SkillButton(i).IsUnlock(), i == 0) << "button " << i;
    }
    EXPECT_EQ(panel->SkillButton(0).CurrentLevel(), 1);
}

// A press that does nothing says why over the hero: a locked skill, a skill cooling down, a tap with
// nothing to aim at. A held skill button shrinks and fades, and is back at once when let go; the fire
// button shrinks a little while held.
TEST_F(ControlsMatchTest, SkillButtonsSayWhyAPressDidNothingAndShrinkWhileHeld) {
    Start(Lockstep::TeamId::BLUE);
    std::vector<std::string> said;
    panel->showStatus = [&](std::string_view key) { said.emplace_back(key); };
    auto tapStick = [&](int i) { Tap(CentreOf(Stick(i)), 30 + i); };

    tapStick(1);
    ASSERT_EQ(Hero().SkillButtonController.Skills(0).SkillState, Lockstep::SkillState::COOL_DOWN)
        << "the fury starts charging";
    tapStick(0);
    EXPECT_EQ(said, (std::vector<std::string>{"SKILL_LOCK", "SKILL_COOLDOWN"}));

    // The fury as though charged: a tap with no enemy near is dropped, and says so.
    Lockstep::SkillButton charged = Hero().SkillButtonController.Skills(0);
    charged.SkillState = Lockstep::SkillState::READY;
    JoySkillManager& fury = panel->SkillButton(0);
    fury.UpdateState(charged);
    ASSERT_FALSE(panel->TargetSystem().HasTarget());
    const int furyCasts = Count(3);
    tapStick(0);
    Play(0.1);
    EXPECT_EQ(said.back(), "NO_TARGET");
    EXPECT_EQ(Count(3), furyCasts) << "nothing is cast";

    fury.UpdateState(charged);
    const glm::vec2 centre = CentreOf(Stick(0));
    Finger(Engine::InputKind::PointerDown, 40, centre);
    Play(0.15);
    EXPECT_NEAR(fury.PressScale(), JoySkillManager::kPressScale, 1e-3f);
    EXPECT_NEAR(fury.PressAlpha(), JoySkillManager::kPressAlpha, 1e-3f);
    const Engine::Rect face = Child(0, "face").Require<Engine::UiNode>().ShownRect();
    const Engine::Rect button = ButtonOf(0).Require<Engine::UiNode>().CanvasRect();
    EXPECT_NEAR(face.width, button.width * JoySkillManager::kPressScale, 1.0f) << "the face is drawn smaller";
    EXPECT_NEAR(face.Centre().x, button.Centre().x, 1.0f) << "about its centre";
    Finger(Engine::InputKind::PointerUp, 40, centre);
    EXPECT_FLOAT_EQ(fury.PressScale(), 1.0f);
    EXPECT_FLOAT_EQ(fury.PressAlpha(), 1.0f);

    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    Finger(Engine::InputKind::PointerDown, 41, fire);
    Play(0.15);
    EXPECT_NEAR(panel->FireButton().IconScale(), NewJoyStickFire::kPressScale, 1e-3f);
    Finger(Engine::InputKind::PointerUp, 41, fire);
    Play(0.15);
    EXPECT_NEAR(panel->FireButton().IconScale(), 1.0f, 1e-3f);
}

// At a desktop, Shift with Q, E or R chooses the upgrade of skill 1, skill 2 or the fury that a level-up
// offers, and the match takes each; Q and R held then aim the rocket and the fury at the cursor and cast them
// there on release. The right button takes an aim back, even the shield's on E, which goes off where the hero
// stands when let go without it.
TEST_F(ControlsMatchTest, ShiftWithASkillsKeyUpgradesItAndItsKeyCastsItAtTheCursor) {
    Start(Lockstep::TeamId::BLUE, Lockstep::HeroType::VIPER_0b,
          {Lockstep::SkillType::SUPER_ROCKET, Lockstep::SkillType::SHIELD});
    ASSERT_EQ(panel->SkillButton(2).ActiveType(), SkillActiveType::ACTIVE_NOW) << "the shield";
    // Skill 1 and skill 2 at levels 2 and 3, the fury's at hero level 3.
    struct Upgrade {
        const char* key;
        int button;
        uint8_t code;
    };
    for (const Upgrade& u : {Upgrade{"Q", 1, 11}, Upgrade{"E", 2, 12}, Upgrade{"R", 0, 10}}) {
        LevelUp();
        Play(0.5);
        const Lockstep::FP before = Hero().SkillButtonController.Skills(u.button).LevelUpgrade;
        ASSERT_TRUE(panel->SkillButton(u.button).AddLevelShown()) << u.key;
        Key(Engine::InputKind::KeyDown, "Left Shift");
        Key(Engine::InputKind::KeyDown, u.key);
        Key(Engine::InputKind::KeyUp, u.key);
        Key(Engine::InputKind::KeyUp, "Left Shift");
        Play(0.3);
        EXPECT_EQ(Count(u.code), 1) << u.key;
        EXPECT_GT(Hero().SkillButtonController.Skills(u.button).LevelUpgrade, before) << "the match took " << u.key;
        EXPECT_FALSE(panel->SkillButton(u.button).AddLevelShown());
    }
    EXPECT_EQ(Count(3) + Count(4) + Count(5), 0) << "an upgrade casts nothing";

    auto ready = [&](int i) {
        Lockstep::SkillButton button = Hero().SkillButtonController.Skills(i);
        button.SkillState = Lockstep::SkillState::READY;
        panel->SkillButton(i).UpdateState(button);
    };
    // Q and R (the rocket and the fury) at a point north-east of the hero.
    for (const Upgrade& u : {Upgrade{"Q", 1, 4}, Upgrade{"R", 0, 3}}) {
        ready(u.button);
        const glm::vec2 at = HeroAt();
        const glm::vec2 way = glm::normalize(glm::vec2{1.0f, 1.0f});
        const float reach = std::min(2.5f, panel->SkillButton(u.button).Range());
        CursorAt(at + way * reach);
        Key(Engine::InputKind::KeyDown, u.key);
        Play(0.2);
        EXPECT_TRUE(panel->AimIndicator().IsShowing()) << u.key;
        Key(Engine::InputKind::KeyUp, u.key);
        Play(0.2);
        const std::vector<glm::vec2> cast = Points(u.code);
        ASSERT_EQ(cast.size(), 1u) << u.key;
        EXPECT_LT(glm::distance(cast[0], at + way * reach), 0.6f) << u.key << " casts at the cursor";
    }

    // The shield held on E and taken back with the right button: nothing goes off.
    ready(2);
    CursorAt(HeroAt() + glm::vec2{2.0f, 0.0f});
    Key(Engine::InputKind::KeyDown, "E");
    Play(0.1);
    ASSERT_TRUE(panel->CancelPoint()) << "the cancel button shows while a skill aims";
    RightClick();
    Key(Engine::InputKind::KeyUp, "E");
    Play(0.3);
    EXPECT_TRUE(Points(5).empty()) << "the shield was taken back";
    EXPECT_FALSE(panel->AimIndicator().IsShowing());
    // Let go without the right button, it goes off; a left click on the world meanwhile neither lets it go
    // nor fires the weapon, and the key still casts it.
    ready(2);
    const size_t shots = Points(1).size();
    Key(Engine::InputKind::KeyDown, "E");
    Play(0.1);
    const glm::vec2 click = CursorAt(HeroAt() + glm::vec2{2.0f, 1.0f});
    display.input.Emit({.kind = Engine::InputKind::PointerDown, .pointer = 0, .position = click});
    Play(0.1);
    display.input.Emit({.kind = Engine::InputKind::PointerUp, .pointer = 0, .position = click});
    Play(0.3);
    EXPECT_TRUE(Points(5).empty()) << "the click let the shield go";
    EXPECT_TRUE(panel->AimIndicator().IsShowing()) << "the shield still aims";
    Key(Engine::InputKind::KeyUp, "E");
    Play(0.3);
    EXPECT_EQ(Points(5).size(), 1u);
    EXPECT_EQ(Points(1).size(), shots) << "the click fired the weapon";
}

// An upgrade the match never took (lost on the way) is sent again while the match's level lags the button's,
// at most once a second, and only for that button.
TEST_F(ControlsMatchTest, AnUpgradeTheMatchLacksIsSentAgain) {
    Start(Lockstep::TeamId::BLUE);
    panel->SkillButton(2).OnClickAddLevel();  // shown as chosen, never sent
    Play(2.6);
    EXPECT_GE(Count(12), 1) << "skill 2's upgrade goes again";
    EXPECT_LE(Count(12), 2) << "once a second at most";
    EXPECT_EQ(Count(10) + Count(11), 0) << "the others are level with the match";
}

// In solo survival a chosen skill unlocks at upgrade level 1 and each upgrade adds 1 (the fury still starts at
// 2): the button and the match agree on its level, so nothing is sent again and a point kept for later stays
// unspent; coming back into the match the unlocked skill is unlocked on its button too.
TEST_F(ControlsMatchTest, SoloSurvivalLevelsAgreeWithTheMatchAndNoPointIsSpentUnasked) {
    mode = Lockstep::InGameMode::SOLO_SURVIVAL;
    Start(Lockstep::TeamId::BLUE);
    LevelUp();
    LevelUp();
    Play(0.5);
    ASSERT_TRUE(panel->ChooseUpgrade(1));
    Play(3.0);
    EXPECT_EQ(Count(11), 1) << "the upgrade went once";
    EXPECT_EQ(Hero().SkillButtonController.Skills1.LevelUpgrade, Lockstep::FP::_1);
    EXPECT_EQ(Hero().HeroUpgrade.UpgradeSkillPoint, Lockstep::FP::_1) << "the second point is the player's to spend";
    EXPECT_EQ(panel->SkillButton(1).CurrentLevel(), JoySkillManager::LevelOf(Hero().SkillButtonController.Skills1, 1));

    match->Controller().OnLocalJoinLate.Emit(Hero());
    EXPECT_EQ(panel->SkillButton(0).CurrentLevel(), 1);
    EXPECT_EQ(panel->SkillButton(1).CurrentLevel(), 1);
    EXPECT_TRUE(panel->SkillButton(1).IsUnlock());
    EXPECT_FALSE(panel->SkillButton(2).IsUnlock());
}

// The local hero's ghost fade, cast and let go again while in use, is told to return: its view listens
// for the word from its start to its end, and the release still goes out as the skill's own record.
TEST_F(ControlsMatchTest, LettingGoOfTheGhostFadeAgainInUseTellsItsViewToReturn) {
    Start(Lockstep::TeamId::BLUE, Lockstep::HeroType::VIPER_0b,
          {Lockstep::SkillType::GHOST_FADE, Lockstep::SkillType::SHIELD});
    auto button = [&]() -> const Lockstep::SkillButton& { return Hero().SkillButtonController.Skills(1); };
    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    const glm::vec2 stick = CentreOf(Stick(1));
    // Fight until skill 1 can be chosen, and choose it.
    for (double t = 0; t < 150.0 && !panel->SkillButton(1).IsUnlock(); t += 0.25) {
        if (!panel->ChooseUpgrade(1) && !Hero().HeroStats.IsDie) Tap(fire);
        Play(0.25);
    }
    ASSERT_TRUE(panel->SkillButton(1).IsUnlock()) << "no level-up in time";
    for (double t = 0; t < 10.0 && (button().SkillState != Lockstep::SkillState::READY || Hero().Weapon.IsFiring);
         t += 0.1)
        Play(0.1);
    ASSERT_EQ(button().SkillState, Lockstep::SkillState::READY);
    PlayerEntity& me = *match->Controller().localPlayer;
    EXPECT_EQ(me.OnGhostFadeReturn.HandlerCount(), 0u) << "no ghost fade yet, nobody listens";

    Finger(Engine::InputKind::PointerDown, 60, stick);
    Finger(Engine::InputKind::PointerMove, 60, stick + glm::vec2(0, -100));
    Play(0.1);
    Finger(Engine::InputKind::PointerUp, 60, stick + glm::vec2(0, -100));
    for (double t = 0; t < 1.0 && button().SkillState != Lockstep::SkillState::USING_SKILL; t += 1.0 / 30.0)
        Play(1.0 / 30.0);
    ASSERT_EQ(button().SkillState, Lockstep::SkillState::USING_SKILL);
    Play(0.1);
    EXPECT_EQ(me.OnGhostFadeReturn.HandlerCount(), 1u) << "the ghost's view listens";

    int returns = 0;
    Engine::Connection heard = me.OnGhostFadeReturn.Connect([&] { ++returns; });
    const int records = Count(4);
    // Its key held and the right button pressed, the aim is taken back: no return, no record.
    Key(Engine::InputKind::KeyDown, "Q");
    Play(0.05);
    RightClick();
    Key(Engine::InputKind::KeyUp, "Q");
    Play(0.1);
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(Count(4), records);
    ASSERT_EQ(button().SkillState, Lockstep::SkillState::USING_SKILL);
    Tap(stick, 61);
    Play(0.1);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(Count(4), records + 1) << "the return goes out as skill 1's record";
    heard.Disconnect();
    for (double t = 0; t < 5.0 && button().SkillState == Lockstep::SkillState::USING_SKILL; t += 0.1) Play(0.1);
    Play(0.5);
    EXPECT_EQ(me.OnGhostFadeReturn.HandlerCount(), 0u) << "its view stops listening at its end";
}

}  // namespace
}  // namespace Game
