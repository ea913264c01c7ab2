// Matches of players pressing at random, on the built content: three seeds in a
// row of a covering line-up hold every hero, skill and fury of the roster in
// each mode; a capped match of each mode re-simulates equal with no error and
// no pool running dry; and the random hands do reach the game (bullets, casts,
// damage, upgrades), the same seed giving the same presses.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/fire_point.h"
#include "tools/sim/random_hand.h"
#include "tools/sim/sim_match.h"

namespace Lockstep {
namespace {

// A sanitized build re-simulates many times slower, so its re-simulated
// matches are shorter; either way play (some five seconds in) runs a while.
#if defined(__SANITIZE_ADDRESS__)
constexpr int32_t kTicks = 900;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int32_t kTicks = 900;
#else
constexpr int32_t kTicks = 2400;
#endif
#else
constexpr int32_t kTicks = 2400;
#endif

// A straight run is cheap in any build; it plays long enough for heroes to level up
// and spend the point. Random hands earn a level only when they stumble on pick-ups,
// and with the survival starts out of each other's reach the first upgrade of seeds
// 1 to 10 comes between ticks 1100 and 3100 (seed 2, played below, at 2409), so the
// run keeps a margin past the slowest.
constexpr int32_t kStraightTicks = 3600;

constexpr InGameMode kModes[] = {InGameMode::TEAM_COLLECT_STAR, InGameMode::KING, InGameMode::SOLO_SURVIVAL,
                                 InGameMode::DUAL_SURVIVAL, InGameMode::SQUAD_SURVIVAL};

struct QuietLog final : SimLog {
    std::vector<std::string> errors;
    void Error(std::string_view message) override { errors.emplace_back(message); }
};

SimOptions Random(InGameMode mode, int32_t seed) {
    SimOptions o;
    o.mode = mode;
    o.seed = seed;
    o.randomInputs = true;
    o.coverRoster = true;
    o.contentPath = FRACAS_CONTENT_FILES "/sim/assets.json";
    o.mapFolder = FRACAS_SOURCE_DIR "/content/maps";
    return o;
}

TEST(RandomMatches, ThreeSeedsInARowHoldEveryHeroSkillAndFuryInEachMode) {
    for (InGameMode mode : kModes) {
        SCOPED_TRACE(ModeName(mode));
        std::set<HeroType> heroes;
        std::set<SkillType> skills, furies;
        RosterCounts offered;
        for (int32_t seed = 4; seed < 7; ++seed) {
            QuietLog log;
            HeadlessMatch match(Random(mode, seed), log);
            offered = match.Counts();
            EXPECT_EQ(match.PlayerCount(), LineUpOf(mode).places) << "every place is a player";
            for (const PlaceResult& p : match.Places()) {
                EXPECT_NE(p.skill1, p.skill2);
                heroes.insert(p.hero);
                skills.insert({p.skill1, p.skill2});
                furies.insert(p.fury);
            }
        }
        EXPECT_EQ(offered.heroes, 16);
        EXPECT_EQ(offered.skills, 18);
        EXPECT_EQ(offered.furies, 16);
        EXPECT_EQ(static_cast<int32_t>(heroes.size()), offered.heroes);
        EXPECT_EQ(static_cast<int32_t>(skills.size()), offered.skills);
        EXPECT_EQ(static_cast<int32_t>(furies.size()), offered.furies);
    }
}

TEST(RandomMatches, EachModeReSimulatesEqualWithNoErrorAndNoPoolRunningDry) {
    for (InGameMode mode : kModes) {
        SCOPED_TRACE(ModeName(mode));
        SimOptions options = Random(mode, 1);
        options.tickCap = kTicks;
        const SyncReport r = SyncTestMatch(options, {.ticks = kTicks, .rollbackTicks = 4, .snapshotEvery = 97});
        ASSERT_FALSE(r.sync.failure) << "tick " << r.sync.failure->tick << ": " << r.sync.failure->what;
        EXPECT_TRUE(r.match.errors.empty()) << r.match.errors.size() << " errors, first: " << r.match.errors.front();
        EXPECT_EQ(r.match.poolDry, 0);
        EXPECT_TRUE(r.match.gameOver || r.sync.ticks == kTicks) << r.sync.ticks;
    }
}

TEST(RandomMatches, TheHandsFireCastGetHurtAndUpgrade) {
    QuietLog log;
    HeadlessMatch match(Random(InGameMode::SOLO_SURVIVAL, 2), log);
    std::unique_ptr<Frame> f = match.NewFrame();
    int32_t bulletTicks = 0;
    std::set<std::pair<int32_t, int32_t>> casts;  // skill slot and version
    std::set<int32_t> hurt, upgraded;             // places
    std::map<std::pair<int32_t, int32_t>, FP> firstLevel;
    for (int32_t t = 1; t <= kStraightTicks; ++t) {
        f->Reset();
        f->Simulate(match.InputOf(t), true);
        bulletTicks += f->GetAllBullets(false).Next() ? 1 : 0;
        for (auto s = f->GetAllSkills(false); s.Next();) {
            casts.emplace(s.Current->_entity._ref._index, s.Current->_entity._ref._version);
        }
        for (auto h = f->GetAllHeroes(false); h.Next();) {
            const Hero& hero = *h.Current;
            const EntityHealthComponent& health = hero.EntityHealthComponent;
            if (hero.HeroStats.IsDie || health.CurrentHealth < health.MaxHealth) hurt.insert(hero.Fields.index);
            for (int32_t b = 0; b < SkillButtonController::SkillsSize; ++b) {
                const FP level = hero.SkillButtonController.Skills(b).LevelUpgrade;
                const auto [at, fresh] = firstLevel.emplace(std::pair{hero.Fields.index, b}, level);
                if (!fresh && level > at->second) upgraded.insert(hero.Fields.index);
            }
        }
    }
    int32_t bound = 0;
    for (auto h = f->GetAllHeroes(false); h.Next();) bound += h.Current->Fields.Player.IsNone() ? 0 : 1;
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(bound, 12) << "every player's data arrived and took its hero";
    EXPECT_GT(bulletTicks, 60);
    EXPECT_GT(casts.size(), 12u) << "skills and furies were cast";
    EXPECT_GT(hurt.size(), 2u);
    EXPECT_FALSE(upgraded.empty()) << "upgrade presses spent points";
}

TEST(RandomHands, TheSameSeedPressesTheSameAndEveryButtonComesUp) {
    RandomHand a(77, 10, 6), again(77, 10, 6), other(78, 10, 6);
    std::set<int> codes;
    int differ = 0;
    for (int t = 0; t < 20000; ++t) {
        const Input in = a.Next();
        EXPECT_EQ(in, again.Next());
        differ += in == other.Next() ? 0 : 1;
        if (in.Button() == ButtonCode::None) continue;
        codes.insert(in.buttonType);
        if (!ButtonUsesPoint(in.Button()) || in.positionFire < FP::_0) continue;
        const std::optional<FPVector2> at = FirePoint::Decode(in.positionFire);
        ASSERT_TRUE(at) << "an aimed press carries a point";
        EXPECT_LE(FPMath::Abs(at->X), FP::FromInt(13));
        EXPECT_LE(FPMath::Abs(at->Y), FP::FromInt(9));
    }
    EXPECT_EQ(codes, (std::set<int>{1, 2, 3, 4, 5, 6, 10, 11, 12, 13}));
    EXPECT_GT(differ, 1000);
    EXPECT_GT(a.presses, 20000 / 20) << "a busy thumb";
}

}  // namespace
}  // namespace Lockstep
