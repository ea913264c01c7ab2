/*
 * Runs ApplyEffectData over a list holding one stun followed by two identical slows, once for each
 * update kind in a table. Position 1 is the entry that may change, and its neighbours show that
 * nothing else did. A last call covers a list with no entry of the wanted type.
 */
#include "sim/combat/skills/skill_tuning.h"

#include <gtest/gtest.h>

using namespace Lockstep;

namespace {

AttrEffectData Effect(AttrEffectType type, FP time, FP amount, bool damaging = false) {
    AttrEffectData effect;
    effect.type = type;
    effect.expireTime = time;
    effect.amount = amount;
    effect.isDamaged = damaging;
    return effect;
}

// The first effect of the type takes the row's time, amount or both; a damaging one takes the row's damage as
// its amount; the others keep theirs.
TEST(SkillTuning, TheFirstEffectOfATypeTakesTheRowsNumbers) {
    // The row's 1.5, 0.25 and 300 all differ from the kept 9 and 7, so a number taken from the
    // wrong field shows up in the comparison.
    SkillStatData row;
    row.effectTime = FP::FromText("1.5");
    row.effectValue = FP::FromText("0.25");
    row.dmg = FP::FromInt(300);
    struct Case {
        AttrUpdateEffectType update;
        bool damaging;
        FP time, amount;
    };
    const FP keptTime = FP::FromInt(9), keptAmount = FP::FromInt(7);
    const Case cases[] = {
        {AttrUpdateEffectType::NONE, false, keptTime, keptAmount},
        {AttrUpdateEffectType::EFFECT_TIME, false, FP::FromText("1.5"), keptAmount},
        {AttrUpdateEffectType::EFFECT_VALUE, false, keptTime, FP::FromText("0.25")},
        {AttrUpdateEffectType::EFFECT_VALUE, true, keptTime, FP::FromInt(300)},
        {AttrUpdateEffectType::PAIR, false, FP::FromText("1.5"), FP::FromText("0.25")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.update));
        const AttrEffectData slow = Effect(AttrEffectType::EF_SLOW, keptTime, keptAmount, c.damaging);
        std::vector<AttrEffectData> effects{Effect(AttrEffectType::EF_STUN, keptTime, keptAmount), slow, slow};
        // Even NONE, which changes no number, returns 1, the position of the first slow.
        EXPECT_EQ(ApplyEffectData(effects, AttrEffectType::EF_SLOW, c.update, row), 1);
        EXPECT_EQ(effects[1].expireTime, c.time);
        EXPECT_EQ(effects[1].amount, c.amount);
        EXPECT_EQ(effects[0].expireTime, keptTime) << "another type";
        EXPECT_EQ(effects[2].expireTime, keptTime) << "a second one of the type";
        EXPECT_EQ(effects[2].amount, keptAmount);
    }
    // With no freeze in the list the result is -1, and the stun keeps its zero time instead of
    // taking 1.5.
    std::vector<AttrEffectData> none{Effect(AttrEffectType::EF_STUN, FP::_0, FP::_0)};
    EXPECT_EQ(ApplyEffectData(none, AttrEffectType::EF_FREEZE, AttrUpdateEffectType::PAIR, row), -1);
    EXPECT_EQ(none[0].expireTime, FP::_0);
}

}  // namespace
