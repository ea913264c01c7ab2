/*
 * Sums hit damage per hero in raw fixed-point form while the match runs, then writes whole numbers
 * into the score models. Listen feeds Count through the event subscription, and AddTo reads the
 * sums. Stop ends the subscription but keeps the sums, so AddTo works after it too.
 */
#include "client/match/gameover/damage_tally.h"

#include "client/match/gameover/score_mode.h"
#include "sim/core/events/events.h"
#include "sim/core/frame/frame.h"

namespace Game {

namespace {

// Division drops the fraction: raw 98304 is 1.5 and gives 1.
int32_t WholeDamage(int64_t raw) { return static_cast<int32_t>(raw / 65536); }

}  // namespace

void DamageTally::Listen(Lockstep::EventDispatcher& events) {
    if (events_) return;
    events_ = &events;
    subscription_ += events.Subscribe<Lockstep::EventOnHeroTakeDamage>(
        [this](const Lockstep::EventOnHeroTakeDamage& hit) { Count(hit); });
}

void DamageTally::Stop() {
    subscription_.Clear();
    events_ = nullptr;
}

void DamageTally::Count(const Lockstep::EventOnHeroTakeDamage& hit) {
    const int64_t raw = hit.Damage.RawValue;
    if (raw <= 0) return;
    // Added before the attacker is checked, so damage without an attacker still counts as taken.
    heroes_[{hit.HeroRef._index, hit.HeroRef._version}].taken += raw;
    const bool hasAttacker = hit.AttackerRef != Lockstep::EntityRefHero::None;
    if (hasAttacker && hit.AttackerRef != hit.HeroRef)
        heroes_[{hit.AttackerRef._index, hit.AttackerRef._version}].dealt[hit.SkillType] += raw;
}

void DamageTally::AddTo(BaseScoreMode& scores, Lockstep::Frame& frame) const {
    for (const auto& [key, counts] : heroes_) {
        const Lockstep::Hero* hero = frame.GetHero(Lockstep::EntityRefHero{key.first, key.second});
        PlayerScoreModel* model = hero ? scores.GetPlayerScoreModel(PlayerIdOf(*hero)) : nullptr;
        if (!model) continue;
        // Rounding the sum rather than each hit keeps fractions: two hits of 0.5 give 1.
        for (const auto& [skillType, raw] : counts.dealt) model->DoDealDamage(WholeDamage(raw), skillType);
        model->questData.totalDamageTaken += WholeDamage(counts.taken);
    }
}

}  // namespace Game
