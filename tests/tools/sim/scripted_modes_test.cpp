// Whole matches of every mode on the real rules, the built content and the
// maps, played by real players whose hands read the match as a player reads
// the screen: each runs at the nearest enemy (or a star, a crown, a box) and
// fires at it. Each mode must go from LOADING to GameOver by its own rules:
// stars drop and score and the super star comes, the crown passes on, the
// circle closes, boxes break, bombs chase, duo mates are rescued and every
// hero gets its place. An idle player is warned, taken over and handed back.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/events/events.h"
#include "sim/core/frame/frame.h"
#include "sim/core/modes/mode_helpers.h"
#include "sim/core/systems/fire_point.h"
#include "tools/sim/scripted_player.h"
#include "tools/sim/sim_match.h"
#include "tools/sim/sync_test.h"

namespace Lockstep {
namespace {

struct QuietLog final : SimLog {
    std::vector<std::string> errors;
    void Error(std::string_view message) override { errors.emplace_back(message); }
};

SimOptions Options(InGameMode mode, int32_t seed, int32_t players) {
    SimOptions o;
    o.mode = mode;
    o.seed = seed;
    o.players = players;
    o.contentPath = FRACAS_CONTENT_FILES "/sim/assets.json";
    o.mapFolder = FRACAS_SOURCE_DIR "/content/maps";
    return o;
}

// 0° along +x, counter-clockwise, sent as whole degrees plus one.
int16_t AngleTo(FPVector2 from, FPVector2 to) {
    const FPVector2 d = to - from;
    int32_t degrees = FPMath::RoundToInt(FPMath::Atan2(d.Y, d.X) * FP::FromRaw(3754936));
    degrees = ((degrees % 360) + 360) % 360;
    return static_cast<int16_t>(degrees + 1);
}

const ItemSpec* SpecOf(Frame& f, const ItemInfo& info) { return f.FindAsset(info._itemSpec); }

// One player's hand. It goes for what its mode is played for when it is near,
// else for the nearest enemy; it fires at an enemy in reach and at a box in its
// way, keeps inside the safe circle and hurries to a downed mate. In survival
// it first loots boxes for a while before it hunts. When a wall holds it up it
// runs off in a direction of its own seed.
class Hunter {
public:
    explicit Hunter(uint32_t seed) : rng_(seed) {}

    Input Next(Frame& f, const Hero& me) {
        Input input{};
        input.positionFire = FP::FromInt(-1);
        const FPVector2 at = me.Transform2D.Position;
        if (me.HeroStats.IsDie) return input;
        const GameController& gc = f.Global().gameController;
        if (gc.State == GameState::PLAYING) ++playingTicks_;
        const bool survival = f.Global().SurvivalGameController.TeamLeftInMaps > 0;
        const bool looting = survival && playingTicks_ < kLootTicks;

        // A hero runs some 0.07 a tick; one that asked to move and moved less than a hundredth is held up.
        if (moving_ && FPVector2::DistanceSquared(at, last_) < FP::FromRaw(7)) {
            ++stuck_;
        } else {
            stuck_ = 0;
        }
        last_ = at;
        if (stuck_ > 20 && detour_ <= 0) {
            detourAngle_ = static_cast<int16_t>(std::uniform_int_distribution<int>(1, 360)(rng_));
            detour_ = 45;
        }

        const Hero* enemy = nullptr;
        FP enemyDistance = FP::FromInt(10000);
        for (auto h = f.GetAllHeroes(false); h.Next();) {
            const Hero& other = *h.Current;
            if (other.Fields.TeamId == me.Fields.TeamId || other.HeroStats.IsDie) continue;
            const FP d = FPVector2::DistanceSquared(at, other.Transform2D.Position);
            if (d < enemyDistance) {
                enemyDistance = d;
                enemy = &other;
            }
        }
        // Everybody hunts the king.
        if (const Hero* king = gc.IsGotKing ? f.GetHero(gc.HeroHolding) : nullptr; king && king != &me) {
            enemy = king;
            enemyDistance = FPVector2::DistanceSquared(at, king->Transform2D.Position);
        }
        if (looting) enemy = nullptr;
        std::optional<FPVector2> goal = DownedMate(f, me);
        if (!goal) goal = Pickup(f, me);
        if (!goal && looting) goal = NearestBox(f, at, FP::FromInt(10000));
        if (!goal && enemy) goal = enemy->Transform2D.Position;
        if (const std::optional<FPVector2> safe = OutsideCircle(f, at)) goal = safe;

        moving_ = false;
        if (detour_ > 0) {
            --detour_;
            input.angleToMove = detourAngle_;
            moving_ = true;
        } else if (goal && FPVector2::DistanceSquared(at, *goal) > FP::FromText("0.04")) {
            input.angleToMove = AngleTo(at, *goal);
            moving_ = true;
        }

        if (++sinceFire_ < 15) return input;
        std::optional<FPVector2> aim;
        if (enemy && enemyDistance < FP::FromInt(36)) aim = enemy->Transform2D.Position;
        if (!aim) aim = NearestBox(f, at, FP::FromInt(9));
        if (aim) {
            sinceFire_ = 0;
            input.buttonType = ++shots_ % 6 == 0 ? uint8_t{4} : uint8_t{1};
            input.positionFire = FirePoint::Encode(*aim);
        }
        return input;
    }

private:
    // Where a downed mate waits to be rescued.
    static std::optional<FPVector2> DownedMate(Frame& f, const Hero& me) {
        for (auto h = f.GetAllHeroes(false); h.Next();) {
            const Hero& mate = *h.Current;
            if (&mate != &me && mate.Fields.TeamId == me.Fields.TeamId && mate.HeroStats.IsDie &&
                mate.SurvivalInfor.CanRescue) {
                return mate.Fields.posSpawm;
            }
        }
        return std::nullopt;
    }

    // A star of the other team, a crown or a boost within reach.
    static std::optional<FPVector2> Pickup(Frame& f, const Hero& me) {
        std::optional<FPVector2> best;
        FP bestDistance = FP::FromInt(64);
        for (auto it = f.GetAllBaseItemDynamics(false); it.Next();) {
            const BaseItemDynamic& item = *it.Current;
            const ItemSpec* spec = SpecOf(f, item.ItemInfo);
            if (!spec || item.ItemInfo.isDestroy) continue;
            const bool wanted =
                spec->ItemType == ItemType::CROW || spec->ItemType == ItemType::SUPER_STAR ||
                (spec->ItemType == ItemType::NORMAL_STAR && item.ItemInfo.teamIDBelong != me.Fields.TeamId) ||
                spec->ItemType == ItemType::INCREASE_DMG_ITEM || spec->ItemType == ItemType::INCREASE_MAX_HP_ITEM;
            const FP d = FPVector2::DistanceSquared(me.Transform2D.Position, item.Transform2D.Position);
            if (wanted && d < bestDistance) {
                bestDistance = d;
                best = item.Transform2D.Position;
            }
        }
        return best;
    }

    // The centre of the survival circle when the hero is outside its inner part.
    static std::optional<FPVector2> OutsideCircle(Frame& f, FPVector2 at) {
        if (f.Global().gameController.State != GameState::PLAYING) return std::nullopt;
        for (auto z = f.GetAllBaseZones(false); z.Next();) {
            const BaseZone& zone = *z.Current;
            if (zone.Fields.teamID != TeamId::NONE || zone.Fields.radius <= FP::_0) continue;
            const FP inner = zone.Fields.radius * FP::FromText("0.7");
            if (FPVector2::DistanceSquared(at, zone.Transform2D.Position) > inner * inner) {
                return zone.Transform2D.Position;
            }
        }
        return std::nullopt;
    }

    static std::optional<FPVector2> NearestBox(Frame& f, FPVector2 at, FP withinSquared) {
        std::optional<FPVector2> best;
        for (auto b = f.GetAllBoxItems(false); b.Next();) {
            const FP d = FPVector2::DistanceSquared(at, b.Current->Transform2D.Position);
            if (d < withinSquared) {
                withinSquared = d;
                best = b.Current->Transform2D.Position;
            }
        }
        return best;
    }

    static constexpr int kLootTicks = 60 * 40;

    std::mt19937 rng_;
    FPVector2 last_{};
    int stuck_ = 0;
    int detour_ = 0;
    int16_t detourAngle_ = 0;
    int sinceFire_ = 0;
    int shots_ = 0;
    int playingTicks_ = 0;
    bool moving_ = false;
};

// What a match showed, tick by tick.
struct Watch {
    std::vector<GameState> states;
    int deaths = 0;
    int downedWaiting = 0;  // ticks a downed hero waited for a rescue
    int mateAtDowned = 0;   // of them, ticks a living mate stood within reach
    FP mostRescued{};       // the longest rescue time reached
    int kingDeaths = 0;
    int respawnsWhilePlaying = 0;
    int boxesBroken = 0;
    std::map<ItemType, int> collected;
    std::set<std::pair<int32_t, int32_t>> droppedStars;  // (slot, version) of stars and crowns a hero dropped
    std::vector<EntityRefHero> kings;                    // each new holder of the crown, in order
    bool superStarOnMap = false;
    bool superStarCarried = false;
    std::set<std::pair<int32_t, int32_t>> bombs;  // every bomb that came out of a box
    int bombsChasing = 0;                         // bomb ticks spent closing on the nearest hero
    FP firstRadius{};
    FP smallestRadius = FP::FromInt(1000);
    std::vector<std::string> afk;  // "warn <slot>", "takeover <slot>", "back <slot>"
};

class ScriptedMatch {
public:
    ScriptedMatch(InGameMode mode, int32_t seed, int32_t players) : match(Options(mode, seed, players), log) {
        for (int32_t p = 0; p < players; ++p) hands.emplace_back(900 + static_cast<uint32_t>(seed * 16 + p));
        frame = match.NewFrame();
    }

    // Plays to game over or the cap; `idle` players send nothing until `idleUntil`.
    void Play(int32_t idleSlot = -1, int32_t idleUntil = 0) {
        const int32_t cap = match.TickCap();
        while (frame->Global().gameController.State != GameState::GameOver && tick < cap) {
            ++tick;
            TickInput input;
            input.Tick = tick;
            for (int32_t p = 0; p < match.PlayerCount(); ++p) {
                Input in{};
                in.positionFire = FP::FromInt(-1);
                if (const Hero* hero = HeroOfSlot(p); hero && !(p == idleSlot && tick < idleUntil)) {
                    in = hands[static_cast<size_t>(p)].Next(*frame, *hero);
                }
                PlayerInput player{ScriptedPlayer::Encode(in), InputFlags::None, {}};
                if (tick == 1) {
                    player.Data = match.PlayerData(p);
                    for (int shift = 0; shift < 32; shift += 8)
                        player.Data.push_back(static_cast<uint8_t>((p + 1) >> shift));
                }
                input.Players.push_back(std::move(player));
            }
            played.push_back(input);
            frame->Reset();
            frame->Simulate(input, true);
            if (firstErrorTick < 0 && !log.errors.empty()) {
                firstErrorTick = tick;
                firstErrorState = frame->Global().gameController.State;
            }
            Observe();
        }
    }

    const Hero* HeroOfSlot(int32_t slot) {
        for (auto h = frame->GetAllHeroes(false); h.Next();) {
            if (!h.Current->Fields.Player.IsNone() && h.Current->Fields.Player.Slot() == slot) return h.Current;
        }
        return nullptr;
    }
    bool Over() const { return frame->Global().gameController.State == GameState::GameOver; }

    QuietLog log;
    HeadlessMatch match;
    std::vector<Hunter> hands;
    std::unique_ptr<Frame> frame;
    int32_t tick = 0;
    std::vector<TickInput> played;  // every tick's input, to play the match again
    int32_t firstErrorTick = -1;
    GameState firstErrorState{};
    Watch seen;

private:
    void Observe() {
        Frame& f = *frame;
        for (const EventBase* e = f.EventHead(); e; e = e->Tail) {
            switch (e->Id()) {
                case EventOnGameChangeState::kId:
                    pendingStates_.push_back(static_cast<const EventOnGameChangeState*>(e)->gameState);
                    break;
                case EventOnHeroDeath::kId:
                    ++seen.deaths;
                    if (kingBefore_ != EntityRefHero::None &&
                        kingBefore_ == static_cast<const EventOnHeroDeath*>(e)->HeroRef) {
                        ++seen.kingDeaths;
                    }
                    break;
                case EventOnHeroRespawn::kId:
                    if (f.Global().gameController.State == GameState::PLAYING) ++seen.respawnsWhilePlaying;
                    break;
                case EventOnDestroyBox::kId:
                    ++seen.boxesBroken;
                    break;
                case EventOnCollectItem::kId:
                    ++seen.collected[static_cast<ItemType>(static_cast<const EventOnCollectItem*>(e)->itemType)];
                    break;
                case EventOnWarningPlayerAfk::kId: {
                    const auto* w = static_cast<const EventOnWarningPlayerAfk*>(e);
                    if (const Hero* h = f.GetHero(w->HeroRef)) {
                        seen.afk.push_back((w->wasWarned ? "takeover " : "warn ") +
                                           std::to_string(h->Fields.Player.Slot()));
                    }
                    break;
                }
                default:
                    break;
            }
        }
        // The chain is newest first; keep the states in the order raised.
        seen.states.insert(seen.states.end(), pendingStates_.rbegin(), pendingStates_.rend());
        pendingStates_.clear();

        const GameController& gc = f.Global().gameController;
        for (auto it = f.GetAllBaseItemDynamics(false); it.Next();) {
            const BaseItemDynamic& item = *it.Current;
            const ItemSpec* spec = SpecOf(f, item.ItemInfo);
            if (!spec) continue;
            if (spec->ItemType == ItemType::SUPER_STAR) seen.superStarOnMap = true;
            if ((spec->ItemType == ItemType::NORMAL_STAR || spec->ItemType == ItemType::CROW) &&
                item.Fields.originalPos != FPVector2{}) {
                seen.droppedStars.insert({item._entity._ref._index, item._entity._ref._version});
            }
        }
        for (auto h = f.GetAllHeroes(false); h.Next();) {
            const Hero& hero = *h.Current;
            if (hero.HeroStats.IsDie && hero.SurvivalInfor.CanRescue) {
                ++seen.downedWaiting;
                for (auto o = f.GetAllHeroes(false); o.Next();) {
                    const Hero& mate = *o.Current;
                    if (&mate != &hero && mate.Fields.TeamId == hero.Fields.TeamId && !mate.HeroStats.IsDie &&
                        FPVector2::DistanceSquared(mate.Transform2D.Position, hero.Fields.posSpawm) <= FP::FromInt(9)) {
                        ++seen.mateAtDowned;
                        break;
                    }
                }
            }
            if (hero.HeroScore.isHoldingSuper && gc.HeroHolding == RefTo(hero) && !gc.IsGotKing) {
                seen.superStarCarried = true;
            }
            const int32_t slot = hero.Fields.Player.IsNone() ? -1 : hero.Fields.Player.Slot();
            const bool takenOver = hero.Fields.WasControlledByBot;
            if (slot >= 0 && takenOver != wasTakenOver_[slot]) {
                if (!takenOver) seen.afk.push_back("back " + std::to_string(slot));
                wasTakenOver_[slot] = takenOver;
            }
        }
        if (gc.IsGotKing && (seen.kings.empty() || seen.kings.back() != gc.HeroHolding)) {
            seen.kings.push_back(gc.HeroHolding);
        }
        kingBefore_ = gc.IsGotKing ? gc.HeroHolding : EntityRefHero::None;
        // A chasing bomb steers for the nearest hero; it names a target only when it touches one.
        for (auto b = f.GetAllBoomEntities(false); b.Next();) {
            const BoomEntity& bomb = *b.Current;
            seen.bombs.insert({bomb._entity._ref._index, bomb._entity._ref._version});
            if (bomb.Fields.currentState != BoomState::MOVING) continue;
            FP nearest = FP::FromInt(10000);
            for (auto h = f.GetAllHeroes(false); h.Next();) {
                if (h.Current->HeroStats.IsDie) continue;
                nearest = std::min(
                    nearest, FPVector2::DistanceSquared(bomb.Transform2D.Position, h.Current->Transform2D.Position));
            }
            auto& before = bombDistance_[bomb._entity._ref._index];
            if (nearest < before) ++seen.bombsChasing;
            before = nearest;
        }
        for (auto z = f.GetAllBaseZones(false); z.Next();) {
            if (z.Current->Fields.teamID == TeamId::NONE && z.Current->Fields.radius > FP::_0) {
                if (seen.firstRadius == FP::_0) seen.firstRadius = z.Current->Fields.radius;
                seen.smallestRadius = std::min(seen.smallestRadius, z.Current->Fields.radius);
            }
        }
    }

    std::vector<GameState> pendingStates_;
    EntityRefHero kingBefore_ = EntityRefHero::None;
    std::map<int32_t, bool> wasTakenOver_;
    std::map<int32_t, FP> bombDistance_;
};

const std::vector<GameState> kWholeMatch = {GameState::LOADING, GameState::START, GameState::WAIT_TO_PLAYING,
                                            GameState::PLAYING, GameState::GameOver};

void ExpectCleanEnd(const ScriptedMatch& m) {
    EXPECT_TRUE(m.Over()) << "still " << static_cast<int>(m.frame->Global().gameController.State) << " at tick "
                          << m.tick;
    EXPECT_EQ(m.seen.states, kWholeMatch);
    EXPECT_TRUE(m.log.errors.empty()) << m.log.errors.size() << " errors, the first at tick " << m.firstErrorTick
                                      << " in state " << static_cast<int>(m.firstErrorState) << ": "
                                      << m.log.errors.front();
}

TEST(ScriptedModes, TeamStarStarsDropOnDeathAndScoreAndTheSuperStarComes) {
    ScriptedMatch m(InGameMode::TEAM_COLLECT_STAR, 21, 6);
    m.Play();
    ExpectCleanEnd(m);
    EXPECT_GT(m.seen.deaths, 4);
    EXPECT_GT(m.seen.droppedStars.size(), 2u) << "the dead drop their stars";
    EXPECT_GT(m.seen.collected[ItemType::NORMAL_STAR], 2);
    const GameScore& score = m.frame->Global().gameController.gameScore;
    EXPECT_GT(score.teamBlueScore + score.teamRedScore, FP::_0) << "enemy stars score";
    EXPECT_TRUE(m.frame->Global().gameController.wasSpawnedSuper);
    EXPECT_TRUE(m.seen.superStarOnMap);
    EXPECT_GT(m.seen.collected[ItemType::SUPER_STAR], 0);
    EXPECT_TRUE(m.seen.superStarCarried) << "someone carries the super star";
}

TEST(ScriptedModes, KingTheCrownPassesOn) {
    ScriptedMatch m(InGameMode::KING, 4, 8);
    m.Play();
    ExpectCleanEnd(m);
    EXPECT_GT(m.seen.collected[ItemType::CROW], 20);
    EXPECT_GT(m.seen.droppedStars.size(), 0u) << "a dead hero's crowns fall";
    EXPECT_GT(m.seen.kingDeaths, 0) << "a king falls";
    ASSERT_GE(m.seen.kings.size(), 2u) << "one king, then another; " << m.seen.deaths << " deaths, "
                                       << m.seen.kingDeaths << " of a king, over at tick " << m.tick;
    EXPECT_NE(m.seen.kings[0], m.seen.kings[1]);
}

struct SurvivalCase {
    InGameMode mode;
    int32_t seed;
    int32_t teams;
};

class ScriptedSurvival : public testing::TestWithParam<SurvivalCase> {};

TEST_P(ScriptedSurvival, TheCircleClosesBoxesBreakBombsChaseAndEveryHeroGetsItsPlace) {
    const SurvivalCase c = GetParam();
    const ModeLineUp lineUp = LineUpOf(c.mode);
    ScriptedMatch m(c.mode, c.seed, lineUp.places);
    m.Play();
    ExpectCleanEnd(m);
    EXPECT_LT(m.seen.smallestRadius, m.seen.firstRadius)
        << "the circle shrinks; over in " << m.tick << " ticks, " << m.seen.deaths << " deaths";
    EXPECT_GT(m.seen.boxesBroken, 2);
    EXPECT_GT(m.seen.bombsChasing, 0) << "a bomb closes on a hero; " << m.seen.bombs.size() << " bombs of "
                                      << m.seen.boxesBroken << " boxes";
    if (c.mode == InGameMode::DUAL_SURVIVAL) {
        EXPECT_GT(m.seen.respawnsWhilePlaying, 0)
            << "a mate is rescued; downed " << m.seen.downedWaiting << " ticks, a mate by it " << m.seen.mateAtDowned
            << ", the longest rescue " << m.seen.mostRescued.RawValue / 65536.0 << " s";
    }

    // Places: 1 for the winners, one place a team, shared by its members.
    std::map<TeamId, std::set<int>> places;
    std::string placeList;
    for (auto h = m.frame->GetAllHeroes(false); h.Next();) {
        places[h.Current->Fields.TeamId].insert(h.Current->SurvivalInfor.CurrentPlace);
        placeList += fmt::format(" {}:{}", static_cast<int>(h.Current->Fields.TeamId),
                                 static_cast<int>(h.Current->SurvivalInfor.CurrentPlace));
    }
    SCOPED_TRACE("team:place" + placeList);
    ASSERT_EQ(static_cast<int32_t>(places.size()), c.teams);
    std::set<int> given;
    for (const auto& [team, p] : places) {
        ASSERT_EQ(p.size(), 1u) << "team " << static_cast<int>(team) << " split over places";
        const int place = *p.begin();
        EXPECT_GE(place, 1);
        EXPECT_LE(place, c.teams);
        given.insert(place);
    }
    EXPECT_EQ(static_cast<int32_t>(given.size()), c.teams) << "no two teams share a place";
}

INSTANTIATE_TEST_SUITE_P(Modes, ScriptedSurvival,
                         testing::Values(SurvivalCase{InGameMode::SOLO_SURVIVAL, 23, 12},
                                         SurvivalCase{InGameMode::DUAL_SURVIVAL, 26, 6},
                                         SurvivalCase{InGameMode::SQUAD_SURVIVAL, 25, 2}),
                         [](const auto& test) { return ModeName(test.param.mode); });

// The same inputs again, each tick also re-simulated from four ticks back and
// now and then from a snapshot: the fights, drops and deaths of real play stay
// deterministic and reach the straight run's checksum. The first 50 s of a
// match (38 s of play) keep the test quick.
class ScriptedReplay : public testing::TestWithParam<InGameMode> {};

TEST_P(ScriptedReplay, AScriptedMatchReplaysUnderRollbackAndSnapshots) {
    ScriptedMatch m(GetParam(), 31, LineUpOf(GetParam()).places);
    m.Play();
    const int32_t ticks = std::min(m.tick, 3000);
    const auto inputs = [&](int32_t tick) { return m.played.at(static_cast<size_t>(tick - 1)); };
    std::unique_ptr<Frame> straight = m.match.NewFrame();
    int deaths = 0;
    for (int32_t t = 1; t <= ticks; ++t) {
        straight->Reset();
        straight->Simulate(inputs(t), true);
        for (const EventBase* e = straight->EventHead(); e; e = e->Tail) deaths += e->Id() == EventOnHeroDeath::kId;
    }
    ASSERT_GT(deaths, 0) << "the replay covers fights";

    const SyncTestResult r = RunSyncTest([&] { return m.match.NewFrame(); }, inputs, [](const Frame&) { return false; },
                                         {.ticks = ticks, .rollbackTicks = 4, .snapshotEvery = 97});
    ASSERT_FALSE(r.failure) << "tick " << r.failure->tick << ": " << r.failure->what;
    EXPECT_EQ(r.ticks, ticks);
    EXPECT_GT(r.snapshots, 0);
    EXPECT_EQ(r.checksum, straight->CalculateChecksum());
}

INSTANTIATE_TEST_SUITE_P(Modes, ScriptedReplay,
                         testing::Values(InGameMode::TEAM_COLLECT_STAR, InGameMode::KING, InGameMode::SOLO_SURVIVAL,
                                         InGameMode::DUAL_SURVIVAL, InGameMode::SQUAD_SURVIVAL),
                         [](const auto& test) {
                             std::string name = ModeName(test.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(ScriptedModes, AnIdlePlayerIsWarnedTakenOverAndHandedBack) {
    // Player 0 keeps still through the first 25 s of play, then moves again.
    ScriptedMatch m(InGameMode::TEAM_COLLECT_STAR, 26, 2);
    constexpr int32_t kBack = 60 * (1 + 3 + 3 + 5 + 25);
    m.Play(0, kBack);
    ExpectCleanEnd(m);
    ASSERT_GE(m.seen.afk.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(m.seen.afk.begin(), m.seen.afk.begin() + 3),
              (std::vector<std::string>{"warn 0", "takeover 0", "back 0"}));
    for (const std::string& line : m.seen.afk) EXPECT_EQ(line.back(), '0') << "player 1 kept playing: " << line;
}

}  // namespace
}  // namespace Lockstep
