/*
 * Checks the validation of the hero roster and the conversion of a row into the stats asset.
 * FittingRoster builds a list without problems, and the tests change one value at a time, so a
 * reported problem can be traced to that change. CheckHeroRoster answers with a list of texts,
 * where an empty list means that the roster fits.
 */
#include <gtest/gtest.h>

#include "sim/combat/hero/hero_tuning.h"

namespace Lockstep::test {
namespace {

std::vector<HeroTuningRow> FittingRoster() {
    std::vector<HeroTuningRow> rows;
    for (int32_t type = 0; type < 20; ++type) {
        HeroTuningRow row;
        row.heroType = type;
        row.name = "hero" + std::to_string(type);
        // Four of the 20 types are inactive, which leaves 16 active heroes. Rows are added in
        // order of type, so an index into the list is also the hero type.
        row.active = type != 13 && type != 14 && type != 18 && type != 19;
        // Gives 1, 2 or 3 and never 0, which the check rejects.
        row.role = 1 + type % 3;
        row.hp = FP::FromInt(3000);
        row.armor = FP::FromInt(300);
        row.moveSpeed = FP::FromInt(4);
        row.wpDmg = FP::FromInt(400);
        row.wpRange = FP::FromInt(5);
        row.criticalDmg = FP::FromText("1.5");
        row.radius = FP::FromText("0.45");
        row.furyCost = FP::FromInt(100);
        rows.push_back(row);
    }
    return rows;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const auto& p : problems) {
        if (p.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(HeroRoster, AFittingRosterPasses) { EXPECT_TRUE(CheckHeroRoster(FittingRoster()).empty()); }

TEST(HeroRoster, NamesEachValueOffTheScaleOfTheRules) {
    struct Case {
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*spoil)(HeroTuningRow&);
        const char* text;
    };
    const Case cases[] = {
        {[](HeroTuningRow& r) { r.armor = FP::FromInt(1200); }, "armor"},
        {[](HeroTuningRow& r) { r.hp = FP::FromInt(260); }, "hp"},
        {[](HeroTuningRow& r) { r.radius = FP::_0_50; }, "radius"},
        {[](HeroTuningRow& r) { r.wpRange = FP::FromText("7.5"); }, "wpRange"},
        {[](HeroTuningRow& r) { r.furyCost = FP::_0; }, "furyCost"},
        {[](HeroTuningRow& r) { r.role = 0; }, "role"},
        {[](HeroTuningRow& r) { r.active = false; }, "15 active heroes"},
        {[](HeroTuningRow& r) { r.heroType = 1; }, "listed twice"},
    };
    for (const Case& c : cases) {
        // A fresh roster for each case, so that earlier damage does not add problems.
        auto rows = FittingRoster();
        c.spoil(rows[0]);
        const auto problems = CheckHeroRoster(rows);
        EXPECT_TRUE(Mentions(problems, c.text)) << c.text;
    }
    // An inactive row is not held to the scale.
    auto rows = FittingRoster();
    rows[13].hp = FP::_0;
    EXPECT_TRUE(CheckHeroRoster(rows).empty());
}

TEST(HeroRoster, ARowBecomesTheStatsAsset) {
    // Copied, because the list is a temporary and a reference into it would dangle.
    const HeroTuningRow row = FittingRoster()[2];
    const HeroStatsData data = ToHeroStatsData(row);
    EXPECT_EQ(data.MaxHealth, row.hp);
    EXPECT_EQ(data.Armor, row.armor);
    EXPECT_EQ(data.Damage, row.wpDmg);
    EXPECT_EQ(data.ShapeConfig.CircleRadius, row.radius);
    // FittingRoster sets no turning speed, so this value does not stem from the numbers above.
    EXPECT_EQ(data.RotateSpeed, FP::FromText("0.6"));
}

}  // namespace
}  // namespace Lockstep::test
