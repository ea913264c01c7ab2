// Idle players warned, taken over by a bot and handed back; the reconnect command.
#include <gtest/gtest.h>

#include "match_fixture.h"
#include "sim/core/events/events.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/systems/game_system.h"
#include "sim/core/systems/hero_control.h"
#include "sim/core/systems/player_commands.h"

namespace Lockstep {
namespace {

// A match already in play, with two players and a bot. The members depend on one another in the
// order they are declared.
struct PlayingMatch {
    test::MatchFixture fx{InGameMode::TEAM_COLLECT_STAR, 2, 1};
    std::unique_ptr<MatchSystems> match = fx.Match();
    std::unique_ptr<Frame> frame = match->CreateFrame(fx.context);
    int32_t tick = 0;
    Hero* hero = nullptr;

    // The first tick brings in the players' data, so the hero can only be looked up after it.
    PlayingMatch() {
        Tick(Next().Data(0, fx.config.players[0]).Data(1, fx.config.players[1]));
        hero = GameSystem::CheckPlayerExistByIndex(*frame, 0);
        frame->Global().gameController.State = GameState::PLAYING;
        // Far above the 1300 ticks, about 22 seconds, of the longest loop, so this timer does not
        // run out in a test.
        frame->Global().gameController.currentTimeStartGame = FP::FromInt(1000);
    }
    // Every call uses up a tick number, so a builder should be simulated before the next one is
    // made.
    test::TickBuilder Next() { return test::TickBuilder(++tick, 2); }
    // The idle player 0 and a busy player 1.
    test::TickBuilder Idle() { return Next().Move(1, 90); }
    void Tick(const test::TickBuilder& b) {
        // Clears the events of the previous tick, so Warnings() reports the latest tick alone.
        frame->Reset();
        frame->Simulate(b.tick, true);
    }
    // Walks the tick's event list and returns the flag of each idle warning: false for the first
    // warning, true when the bot takes over.
    std::vector<bool> Warnings() const {
        std::vector<bool> warned;
        for (const EventBase* e = frame->EventHead(); e; e = e->Tail) {
            if (e->Id() == EventOnWarningPlayerAfk::kId) {
                warned.push_back(static_cast<const EventOnWarningPlayerAfk*>(e)->wasWarned);
            }
        }
        return warned;
    }
};

TEST(IdlePlayer, IsWarnedPast10SecondsTakenOverPast20AndHandedBackByAMove) {
    PlayingMatch m;
    ASSERT_NE(m.hero, nullptr);
    // A tick is raw 1092: 10 s is passed in tick 601 of idling, 20 s in tick 1201.
    int firstWarning = 0;
    int takeover = 0;
    // Ten seconds are raw 655360. After 600 ticks the idle time is 655200, still short, and tick
    // 601 passes it; twenty seconds work out the same way at 1201.
    for (int t = 1; t <= 1300 && !takeover; ++t) {
        m.Tick(m.Idle());
        const std::vector<bool> warned = m.Warnings();
        if (warned == std::vector<bool>{false}) firstWarning = t;
        if (warned == std::vector<bool>{true}) takeover = t;
    }
    EXPECT_EQ(firstWarning, 601);
    EXPECT_EQ(takeover, 1201);
    EXPECT_TRUE(m.hero->Fields.IsBot);
    EXPECT_TRUE(m.hero->Fields.WasControlledByBot);
    EXPECT_EQ(m.hero->Fields.botLevel, BotLevel::BRONZE);
    EXPECT_NE(m.frame->GetQHeroBrain(m.hero->Fields.BrainInControl), nullptr);
    EXPECT_TRUE(m.frame->Global().gameController.IsHasBotLevelInter);
    EXPECT_EQ(m.fx.calls.Count("brain Init " + test::Slot(*m.hero)), 1);

    m.Tick(m.Idle().Move(0, 0));
    EXPECT_TRUE(m.hero->Fields.IsBot) << "no move input: the bot keeps driving";
    // Emptied so that the first entry belongs to the hand-back tick. The reset has to come before
    // the move, or the player's input would meet a hero still set up for the bot.
    m.fx.calls.log.clear();
    m.Tick(m.Idle().Move(0, 5));
    EXPECT_FALSE(m.hero->Fields.IsBot);
    EXPECT_EQ(m.fx.calls.log.front(), "ResetControlByBot " + test::Slot(*m.hero));
    EXPECT_EQ(m.fx.calls.Count("UpdateMove"), 2) << "both players' heroes move in the hand-back tick";
}

TEST(IdlePlayer, AnAbsentPlayerIsTakenOverAtOnceButOnlyWhilePlaying) {
    PlayingMatch m;
    m.frame->Global().gameController.State = GameState::WAIT_TO_PLAYING;
    m.Tick(m.Idle().Absent(0));
    EXPECT_FALSE(m.hero->Fields.IsBot);
    m.frame->Global().gameController.State = GameState::PLAYING;
    m.Tick(m.Idle().Absent(0));
    EXPECT_TRUE(m.hero->Fields.WasControlledByBot);
    // An absent player is taken over without any warning event.
    EXPECT_TRUE(m.Warnings().empty());
}

TEST(IdlePlayer, AButtonPressResetsTheIdleTime) {
    PlayingMatch m;
    // 500 ticks are about 8.3 seconds, short of the first warning, so the time has built up but
    // nothing has happened yet.
    for (int t = 0; t < 500; ++t) m.Tick(m.Idle());
    Input cancel{};
    cancel.buttonType = CodeByte(ButtonCode::CancelSkills);
    m.Tick(m.Idle().With(0, cancel));
    EXPECT_EQ(m.hero->Fields.AfkTime, FP::_0);
}

TEST(ReconnectCommand, HandsATakenOverHeroBackAndIgnoresEverythingElse) {
    PlayingMatch m;
    m.Tick(m.Idle().Absent(0));
    ASSERT_TRUE(m.hero->Fields.WasControlledByBot);

    PlayerConnectCommand stay;
    m.Tick(m.Idle().Command(0, CommandSetup::Encode(stay)));
    EXPECT_TRUE(m.hero->Fields.IsBot) << "connectState false changes nothing";
    // Bytes that match no known command leave the bot in control and add one log entry.
    m.Tick(m.Idle().Command(0, {7, 1}));
    EXPECT_TRUE(m.hero->Fields.IsBot);
    EXPECT_EQ(m.fx.log.errors.size(), 1u) << "an unknown command is logged";

    PlayerConnectCommand back;
    back.connectState = true;
    m.Tick(m.Idle().Command(0, CommandSetup::Encode(back)));
    EXPECT_FALSE(m.hero->Fields.IsBot);
    EXPECT_EQ(m.fx.calls.Count("ResetControlByBot " + test::Slot(*m.hero)), 1);

    // Player 1 has been moving all along, so there is no bot to take the hero back from.
    m.Tick(m.Idle().Command(1, CommandSetup::Encode(back)));
    EXPECT_EQ(m.fx.calls.Count("ResetControlByBot " + test::Slot(*GameSystem::CheckPlayerExistByIndex(*m.frame, 1))), 0)
        << "a hero no bot controls stays as it is";
}

TEST(WeaponFire, ACastLostToAFullSkillPoolEndsTheTrigger) {
    PlayingMatch m;
    SkillData* skillData =
        const_cast<test::InertSkill*>(&test::AddAsset(m.fx.assets, std::make_unique<test::InertSkill>(), "skill-gun"));
    m.hero->Weapon.IsFiring = true;
    Signals(*m.frame).OnCastWeaponSkill(m.hero->EntityRef(), {}, FP::FromInt(90), skillData);
    ASSERT_NE(m.frame->GetSkill(m.hero->Weapon.curreningSkill), nullptr);
    // One degree is raw 1143 in radians, and 90 * 1143 = 102870.
    EXPECT_EQ(m.frame->GetSkill(m.hero->Weapon.curreningSkill)->Transform2D.Rotation, FP::FromRaw(-102870))
        << "a weapon fire's angle is negated";
    // Takes skills until the pool returns null, so the next cast cannot get one.
    while (m.frame->CreateSkill()) {
    }
    Signals(*m.frame).OnCastWeaponSkill(m.hero->EntityRef(), {}, FP::_0, skillData);
    // A single call over both casts: the successful one did not end the trigger, the lost one did.
    // With no skill to finish it, the weapon would otherwise go on firing.
    EXPECT_EQ(m.fx.calls.Count("FinishOneTrigger " + test::Slot(*m.hero)), 1);
    EXPECT_FALSE(m.hero->Weapon.IsFiring);
}

}  // namespace
}  // namespace Lockstep
