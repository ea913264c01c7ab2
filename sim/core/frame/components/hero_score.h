// A hero's stars, kills, assists and deaths, with the damage dealers that may
// still earn an assist.
#pragma once

#include <stdexcept>

#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct HeroAssist {
    FP TimeRemain{};  // seconds left in the assist window
    EntityRefHero HeroA{};

    LOCKSTEP_RECORD(HeroAssist, 157, TimeRemain, HeroA)
};

struct HeroScore {
    static constexpr int listHeroDmgDeallerSize = 12;

    int16_t totalStar{};
    int16_t currentStars{};
    bool isHoldingSuper{};
    int16_t Score{};
    int16_t Kill{};
    int16_t Assist{};
    int16_t Death{};
    uint8_t damageIndex{};  // records in use, 0..12
    HeroAssist listHeroDmgDealler_[listHeroDmgDeallerSize]{};

    HeroAssist& listHeroDmgDealler(int i) {
        if (i < 0 || i >= listHeroDmgDeallerSize) throw std::out_of_range("listHeroDmgDealler index");
        return listHeroDmgDealler_[i];
    }

    LOCKSTEP_RECORD(HeroScore, 181, totalStar, currentStars, isHoldingSuper, Score, Kill, Assist, Death, damageIndex,
                    listHeroDmgDealler_)
};

// A hero with a score, for the bots' target ranking.
struct HeroPoint {
    EntityRefHero Hero{};
    FP Point{};

    constexpr void SetPoint(EntityRefHero hero, FP point) {
        Hero = hero;
        Point = point;
    }
    LOCKSTEP_HASHED_RECORD(HeroPoint, 439, Hero, Point)
};

}  // namespace Lockstep
