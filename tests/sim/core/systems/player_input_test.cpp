// The fire point's packing and the button codes as the skill-button system reads them.
#include <gtest/gtest.h>

#include <limits>

#include "match_fixture.h"
#include "sim/core/events/events.h"
#include "sim/core/systems/fire_point.h"
#include "sim/core/systems/game_system.h"

namespace Lockstep {
namespace {

// Checks how a fire point travels inside a single FP value and what a button press with such a
// value sets off. The first tests work on FirePoint and EffectiveInput alone, without a match.
// ButtonMatch then runs a match with one player and no bots; its Press simulates one tick with a
// given button and returns the rule calls and messages that the button caused. The constructor has
// to bring the player's data in first, as there is no hero to act before that.
TEST(FirePoint, PacksToThousandthsAndClampsBelowMinus40) {
    // Pins the packed form itself, which a round trip could not: the raw value is 400,000,040
    // times 65536, the raw value of one.
    EXPECT_EQ(FirePoint::Encode({}).RawValue, 26'214'402'621'440);
    struct Case {
        FPVector2 point, decoded;
    };
    for (auto [point, decoded] : {
             Case{{}, {}},
             Case{{FP::FromInt(-50), FP::FromInt(3)}, {FP::FromInt(-40), FP::FromInt(3)}},
             Case{{FP::FromInt(39), FP::FromInt(-39)}, {FP::FromInt(39), FP::FromInt(-39)}},
         }) {
        const auto back = FirePoint::Decode(FirePoint::Encode(point));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, decoded);
    }
    // A thousandth survives; what lies below it is dropped.
    const FPVector2 fine{FP::FromText("1.2345"), FP::FromText("-7.5")};
    const auto back = FirePoint::Decode(FirePoint::Encode(fine));
    ASSERT_TRUE(back.has_value());
    // A thousandth is 65536 / 1000, about 65.5 in raw units, so 66 allows for an error of one
    // step.
    EXPECT_LE(FPMath::Abs(back->X - fine.X).RawValue, 66);
    EXPECT_LE(FPMath::Abs(back->Y - fine.Y).RawValue, 66);
}

TEST(FirePoint, ValuesTheEncoderCannotMakeAreNoPoint) {
    // Covers both sides of the range: negative values and values too large to be a packed point.
    // Decode has to answer with an empty optional for each of them.
    for (int64_t raw : {int64_t{-1}, int64_t{-65536}, int64_t{100'000'000'000'000}, int64_t{99'999'990'000'000},
                        std::numeric_limits<int64_t>::max()}) {
        EXPECT_FALSE(FirePoint::Decode(FP::FromRaw(raw)).has_value()) << raw;
    }
    const FPVector2 farCorner{FP::FromText("112.5"), FP::FromText("112.5")};
    const auto far = FirePoint::Decode(FirePoint::Encode(farCorner));
    ASSERT_TRUE(far.has_value()) << "the far corner of the encoder's range";
    EXPECT_LE(FPMath::Abs(far->Y - farCorner.Y).RawValue, 66);
}

TEST(FirePoint, APointingButtonWithARunawayPointIsNoButton) {
    struct Case {
        uint8_t code;
        int64_t point;
        uint8_t read;
    };
    // A value that is far too large turns a pointing button into 0, while -65536, which is -1,
    // leaves the button as it is and merely gives no point. Codes 13 and 6 do not use the point,
    // so even the largest value does not affect them.
    for (auto [code, point, read] : {Case{1, std::numeric_limits<int64_t>::max(), 0},
                                     {4, 100'000'000'000'000, 0},
                                     {1, -65536, 1},
                                     {3, 26'214'402'621'440, 3},
                                     {13, std::numeric_limits<int64_t>::max(), 13},
                                     {6, std::numeric_limits<int64_t>::max(), 6}}) {
        Input input{};
        input.buttonType = code;
        input.positionFire = FP::FromRaw(point);
        EXPECT_EQ(EffectiveInput(input).buttonType, read) << int{code} << " at " << point;
    }
}

struct ButtonMatch {
    // The members are initialised in this order, and each of the next two needs the one before it.
    test::MatchFixture fx{InGameMode::TEAM_COLLECT_STAR, 1, 0};
    std::unique_ptr<MatchSystems> match = fx.Match();
    std::unique_ptr<Frame> frame = match->CreateFrame(fx.context);
    int32_t tick = 0;
    Hero* hero = nullptr;

    ButtonMatch() {
        // The first tick runs without a hero. Tick 2 brings the player's data, and the hero can be
        // looked up only after it.
        Press(0, FP::_0, true);
        test::TickBuilder b(++tick, 1);
        frame->Simulate(b.Data(0, fx.config.players[0]).tick, true);
        hero = GameSystem::CheckPlayerExistByIndex(*frame, 0);
        // The fake stats rules allow moving but not firing, so firing is switched on by hand.
        hero->HeroStats.IsCanFire = true;
    }
    // The calls and events of one tick with this button.
    std::vector<std::string> Press(uint8_t code, FP point, bool verified = true) {
        Input input{};
        input.buttonType = code;
        input.positionFire = point;
        // Both the log and the frame's events are cleared before the tick, so the result belongs
        // to this press alone.
        fx.calls.log.clear();
        frame->Reset();
        frame->Simulate(test::TickBuilder(++tick, 1).With(0, input).tick, verified);
        std::vector<std::string> out;
        for (const auto& c : fx.calls.log) {
            // Drops the calls that come in every tick regardless of the button. rfind(text, 0)
            // gives 0 when the string starts with the text and a nonzero value otherwise, so the
            // two prefix tests keep just the strings that start differently.
            if (c != "SkillButtonUpdate" && c.rfind("Stats", 0) && c.rfind("Attr", 0) && c != "WeaponUpdate" &&
                c != "UpdateTimeForAssist" && c != "UpdateMove" && c != "UpdateTimeInvisible" && c != "CheckSensor" &&
                c != "CheckInvisible") {
                out.push_back(c);
            }
        }
        for (const EventBase* e = frame->EventHead(); e; e = e->Tail) {
            // Messages are events and not rule calls, so they are added from the event list, after
            // the calls.
            if (e->Id() == EventOnCommunication::kId) {
                out.push_back("talk " + std::to_string(static_cast<const EventOnCommunication*>(e)->id));
            }
        }
        return out;
    }
};

TEST(ButtonCodes, NamesKeepTheirWireValues) {
    struct Case {
        ButtonCode code;
        uint8_t wire;
    };
    // Inputs carry the bare byte, so these numbers must not shift when names are added. Skill
    // buttons count from 0 and begin at 3, which makes button 2 code 5.
    for (auto [code, wire] : {Case{ButtonCode::None, 0},
                              {ButtonCode::Fire, 1},
                              {ButtonCode::CancelFire, 2},
                              {SkillButtonCode(0), 3},
                              {SkillButtonCode(2), 5},
                              {ButtonCode::CancelSkills, 6},
                              {UpgradeButtonCode(1), 10},
                              {UpgradeButtonCode(3), 12},
                              {ButtonCode::Communication, 13}}) {
        EXPECT_EQ(CodeByte(code), wire);
    }
    EXPECT_EQ(SkillButtonOf(ButtonCode::Skill1), 1);
    EXPECT_EQ(UpgradedSkillButton(ButtonCode::UpgradeSkill2), 2);
    EXPECT_TRUE(ButtonUsesPoint(ButtonCode::Skill2));
    EXPECT_FALSE(ButtonUsesPoint(ButtonCode::CancelFire));
}

TEST(ButtonCodes, EachCodeReachesItsRule) {
    ButtonMatch m;
    ASSERT_NE(m.hero, nullptr);
    // Stands for a press without a point: Decode refuses negative values, but the button itself
    // stays.
    const FP none = FP::FromInt(-1);
    const FP centre = FirePoint::Encode({});
    using V = std::vector<std::string>;
    // The same code does two things: without a point it prepares the shot, with one it fires.
    EXPECT_EQ(m.Press(1, none), V{"PrepareFire"});
    EXPECT_EQ(m.Press(1, centre), V{"PlayerFireBullet"});
    EXPECT_EQ(m.Press(2, none), V{}) << "cancel only while charging";
    // Set by hand, as the fake PrepareFire only logs and never starts a charge.
    m.hero->Weapon.IsSpecialFire = true;
    EXPECT_EQ(m.Press(2, none), V{"CanclePrepare"});
    EXPECT_EQ(m.Press(3, none), V{}) << "a skill without its point does nothing";
    // Code 5 less the first skill code 3 is button 2.
    EXPECT_EQ(m.Press(5, centre), V{"ActiveButtonSkill 2"});
    EXPECT_EQ(m.Press(6, none), V{}) << "no skill in use";
    EXPECT_EQ(m.Press(10, none), V{"UpgradeFurrySKill"});
    EXPECT_EQ(m.Press(12, none), V{"UpgradeButtonSKill"});
    // For this code positionFire carries the message's number in place of a point.
    EXPECT_EQ(m.Press(13, FP::FromInt(7)), V{"talk 7"});
    EXPECT_EQ(m.Press(13, FP::FromInt(7), false), V{}) << "a predicted tick says nothing";
    // With a point this large the press is read as no button, so not even PrepareFire is called.
    EXPECT_EQ(m.Press(1, FP::FromRaw(std::numeric_limits<int64_t>::max())), V{});
}

TEST(ButtonCodes, EveryCodeButNoneAndRunawayPointsResetsTheIdleTime) {
    ButtonMatch m;
    struct Case {
        uint8_t code;
        int64_t point;
        bool reset;
    };
    // Any code other than None shows that the player is there, even the unknown 200 or a skill
    // that lacks its point. A fire button with a runaway point is read as None and therefore does
    // not count.
    for (auto [code, point, reset] : {Case{0, 0, false},
                                      {9, 0, true},
                                      {200, 0, true},
                                      {3, -65536, true},
                                      {1, std::numeric_limits<int64_t>::max(), false}}) {
        // Set anew for each case, since a reset in the case before would leave 0 behind.
        m.hero->Fields.AfkTime = FP::_1;
        m.Press(code, FP::FromRaw(point));
        EXPECT_EQ(m.hero->Fields.AfkTime == FP::_0, reset) << "code " << int{code};
    }
}

}  // namespace
}  // namespace Lockstep
