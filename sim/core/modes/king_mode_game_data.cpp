/*
 * Runs the crown contest on top of the star mode: one hero at a time is king, and the play state
 * ends when a king's hold time runs out. IsGotKing, HeroHolding and KingHoldTime in the game
 * controller carry that state, and KingActive moves the title between heroes. GameLogicUpdate
 * counts the time down, while a king's death passes through OnSpawnStarWhenDead to hand the title
 * on.
 */
#include "sim/core/modes/king_mode_game_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/modes/mode_helpers.h"

namespace Lockstep {

const SpawnersData* MapSpawners(Frame& f);

void KingModeGameData::OnInit(Frame& f) const {
    BaseStarGameData::OnInit(f);
    GameController& gc = f.Global().gameController;
    gc.KingHoldTime = FP::FromInt(KING_HOLD_TIME);
    gc.IsGotKing = false;
}

void KingModeGameData::SetInitialHeroPosition(Frame& f, Hero& hero) const {
    const SpawnersData* data = MapSpawners(f);
    const int32_t i = hero.Fields.index;
    if (!data || i < 0 || i >= static_cast<int32_t>(data->PlayerSpawners.size())) {
        f.LogError("mapdata player spanwer lesser than index:" + std::to_string(i));
        return;
    }
    const FPVector2 p = data->PlayerSpawners[static_cast<size_t>(i)].position;
    hero.Transform2D.Position = p;
    hero.Fields.posSpawm = p;
    // Faces the hero from its spawn point towards the origin.
    hero.Transform2D.Rotation = AngleFromDir(-p);
}

void KingModeGameData::GameLogicUpdate(Frame& f) const {
    BaseStarGameData::GameLogicUpdate(f);
    GameController& gc = f.Global().gameController;
    // Tested after the base update, so a state change made there already stops the countdown.
    if (gc.State != GameState::PLAYING || !gc.IsGotKing) return;
    gc.KingHoldTime -= f.DeltaTime();
    if (gc.KingHoldTime <= FP::_0) Svc(f).ChangeNextState(f);
}

// Crowns a hero only while there is no king, and dethrones only the current holder; other calls
// change nothing. Each new king starts with the full hold time, whatever the last one had left.
void KingModeGameData::KingActive(Frame& f, Hero& hero, bool active) const {
    GameController& gc = f.Global().gameController;
    if (!gc.IsGotKing && active) {
        gc.IsGotKing = true;
        gc.HeroHolding = RefTo(hero);
        gc.KingHoldTime = FP::FromInt(KING_HOLD_TIME);
        hero.HeroScore.isHoldingSuper = true;
        Svc(f).SetTempBonus(f, hero, BonusWhenGetCrown);
        Svc(f).EventChangeHP(f, RefTo(hero));
        return;
    }
    if (!gc.IsGotKing || active || gc.HeroHolding != RefTo(hero)) return;
    Svc(f).ResetAllTempBonus(f, hero);
    // Must be cleared before the successor is crowned below, because the crowning branch requires
    // that there is no king.
    gc.IsGotKing = false;
    hero.HeroScore.isHoldingSuper = false;
    Hero* best = nullptr;
    int32_t most = 0;
    for (auto h = f.GetAllHeroes(false); h.Next();) {
        Hero& other = *h.Current;
        const int32_t crowns = other.HeroScore.currentStars;
        if (&other == &hero || crowns < CROWN_NEED_TO_BE_KING) continue;
        // With a threshold of 5, crowns of 7, 7 and 8 clear the choice at the second hero and
        // settle on the third; 8, 7 and 8 end with nobody.
        if (crowns > most) {
            best = &other;
            most = crowns;
        } else if (crowns == most) {
            best = nullptr;  // a tie crowns nobody
        }
    }
    if (best) {
        KingActive(f, *best, true);
    } else {
        gc.HeroHolding = EntityRefHero::None;
    }
}

void KingModeGameData::OnSpawnStarWhenDead(Frame& f, Hero& dead) const {
    if (dead.HeroScore.isHoldingSuper) {
        const GameController& gc = f.Global().gameController;
        if (gc.IsGotKing && gc.HeroHolding == RefTo(dead)) KingActive(f, dead, false);
        Svc(f).ResetAllTempBonus(f, dead);
    }
    // Cleared last; the succession skips the dead hero itself, so its crowns cannot win the title
    // back.
    dead.HeroScore.currentStars = 0;
}

FPVector2 KingModeGameData::GetSpawnPos(Frame& f, Hero& hero) const {
    const SpawnersData* data = MapSpawners(f);
    if (!data || data->PlayerSpawners.empty()) return {};
    std::vector<FPVector2> points;
    for (const Spawner& s : data->PlayerSpawners) points.push_back(s.position);
    const auto n = static_cast<int32_t>(points.size());
    const FP twoPi = FP::FromRaw(411774);
    // Treats the spawners as evenly spread round the origin in order of angle, the first at angle
    // 0. A map that lists them otherwise would have the wrong points tested.
    const FP sector = FP::FromRaw(twoPi.RawValue / n);
    for (auto h = f.GetAllHeroes(false); h.Next();) {
        Hero& other = *h.Current;
        if (&other == &hero) continue;
        const FPVector2 at = other.Transform2D.Position;
        FP a = FPMath::Atan2(at.Y, at.X);
        if (a < FP::_0) a += twoPi;
        int32_t k = FPMath::RoundToInt(a / sector);
        // Wraps the last half sector to the first point: with 10 points, 350 degrees is 9.7
        // sectors, rounds to 10 and becomes 0.
        if (k >= n) k = 0;
        FPVector2& p = points[static_cast<size_t>(k)];
        // The zero vector marks a point as taken, here when a hero stands less than one unit away,
        // so a spawner at the origin is never offered.
        if (p != FPVector2{} && FPVector2::DistanceSquared(at, p) < FP::_1) p = FPVector2{};
    }
    std::vector<FPVector2> free;
    for (FPVector2 p : points) {
        if (p != FPVector2{}) free.push_back(p);
    }
    if (free.empty()) return {};
    const auto m = static_cast<int32_t>(free.size());
    // A single free point uses no random number, which matters for the sequence later draws see.
    const int32_t index = m < 2 ? 0 : f.RNG().Next(0, m);
    return free[static_cast<size_t>(index)];
}

}  // namespace Lockstep
