/*
 * Keeps the score counters and the assist list of a hero. The list is packed: records below
 * damageIndex are in use, DamageForAssist appends at that index, and UpdateTimeForAssist fills a
 * gap with the last record.
 */
#include "sim/combat/hero/hero_score_rules.h"

#include "sim/combat/hero/combat_links.h"
#include "sim/combat/hero/hero_common.h"

namespace Lockstep::HeroScoreRules {

void OnAddKillScore(Hero& killer, Hero& dead) {
    dead.HeroScore.Death += 1;
    killer.HeroScore.Kill += 1;
}

void OnAddKillAssistScore(Hero& assistHero) { assistHero.HeroScore.Assist += 1; }

void OnCollectSuperStar(Frame& f, Hero& hero) {
    GameController& game = f.Global().gameController;
    game.gameScore.teamHasSuperStar = hero.Fields.TeamId;
    hero.HeroScore.isHoldingSuper = true;
    // Adds nothing; the call just lets the score be refreshed with the new holder already set.
    f.Combat().OnAddScore(f, hero.Fields.TeamId, FP::_0);
}

void DamageForAssist(Frame& f, EntityRefHero attackerRef, Hero& heroTakeDamage, Hero& heroAttack) {
    HeroScore& score = heroTakeDamage.HeroScore;
    for (int i = 0; i < score.damageIndex; ++i) {
        if (score.listHeroDmgDealler_[i].HeroA == attackerRef) return;
    }
    // When the list is full, a new attacker is left out and nobody is displaced.
    if (score.damageIndex >= HeroScore::listHeroDmgDeallerSize) return;
    const BaseGameData* mode = GameModeData(f);
    HeroAssist& record = score.listHeroDmgDealler_[score.damageIndex];
    record.HeroA = HeroRefOf(heroAttack);
    // Without mode data the window is 0, and the next UpdateTimeForAssist drops the record.
    record.TimeRemain = mode ? mode->timeForAssist : FP::_0;
    score.damageIndex += 1;
}

void UpdateTimeForAssist(Frame& f, Hero& hero) {
    HeroScore& score = hero.HeroScore;
    for (int i = 0; i < score.damageIndex; ++i) {
        HeroAssist& record = score.listHeroDmgDealler_[i];
        if (record.TimeRemain < FP::FromRaw(1)) {
            // With records A, B, C and A expired, C takes A's slot and the count falls to 2. If
            // the expired record is itself the last, it is copied onto itself and then cleared.
            HeroAssist& last = score.listHeroDmgDealler_[score.damageIndex - 1];
            record.TimeRemain = last.TimeRemain;
            record.HeroA = last.HeroA;
            last.HeroA = EntityRefHero{};
            score.damageIndex -= 1;
            continue;  // the moved record waits for the next tick
        }
        record.TimeRemain -= f.DeltaTime();
    }
}

}  // namespace Lockstep::HeroScoreRules
