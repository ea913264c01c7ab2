/*
 * Turns each raising call of the simulation into a pooled event linked to the frame. The named
 * operations only choose the pool and pass their arguments on in field order; the private Raise
 * template does the work for all of them. EventPools::Reserve is meant to run before events are
 * raised, so that the pools already hold enough instances for the frames that keep events at the
 * same time.
 */
#include "sim/core/events/frame_events.h"

#include "sim/core/frame/frame.h"

namespace Lockstep {

namespace {

// The runner's verified, predicted and previous frames each keep their tick's events.
constexpr size_t kFramesHoldingEvents = 3;
// Two events of a kind per hero and tick. With 6 heroes, for example, this is 12, and Reserve
// makes room for 12 * 3 = 36.
constexpr size_t kPerHero = Hero::MAX_COUNT * 2;
// Four per hero, for the kinds raised by hits and changes of health, which can come several times
// in one tick.
constexpr size_t kHits = Hero::MAX_COUNT * 4;
constexpr size_t kItems = BaseItemDynamic::MAX_COUNT;

}  // namespace

// Every field of the event, in declared order, from the raising operation's arguments.
template <typename E, typename... Values>
void FrameEvents::Raise(EventPool<E>& pool, const Values&... values) {
    // The instance may have served an earlier tick and still hold its values, which is why every
    // field is written before the event is used.
    E& e = pool.Acquire();
    // Assigns by position, inherited fields first: for OnHeroDeath the values go to HeroRef,
    // KillerRef and DiePos. A field added to an event needs an argument in its operation too.
    Base::AssignFields(e, values...);
    // Linked last, so the frame's list never holds a half-written event. The frame gets a pointer
    // to the pool's instance, so the pools must outlive the frames that use them.
    frame_->AddEvent(&e);
}

void EventPools::Reserve() {
    // Generic because each pool is a type of its own. It multiplies by the frames holding events,
    // so the counts below are for a single tick.
    const auto room = [](auto& pool, size_t perTick) { pool.Reserve(perTick * kFramesHoldingEvents); };
    room(ShakeCamera, kPerHero);
    room(OnCommunication, kPerHero);
    room(OnDestroyEvent, kPerHero);
    room(OnReliveEvent, kPerHero);
    room(OnGameChangeState, kPerHero);
    room(OnUpdateScoreUI, kPerHero);
    room(OnPlayerSetData, kPerHero);
    room(HeroFire, kPerHero);
    room(OnHeroTakeDamage, kHits);
    room(OnHeroDeath, kPerHero);
    room(OnHeroRespawn, kPerHero);
    room(OnLevelUp, kPerHero);
    room(OnShowEffect, kPerHero);
    room(OnWarningPlayerAfk, kPerHero);
    room(OnForceMoveUp, kPerHero);
    // Sized by the most dropped items that can exist, not by heroes, as is the collecting below.
    room(OnSpawnItem, kItems);
    room(OnCollectItem, kItems);
    room(OnAddExp, kPerHero);
    room(PlayAimOfSKill, kPerHero);
    room(OnFishOneTrigger, kPerHero);
    room(OnBoomTakeDamage, kHits);
    room(OnDestroyBox, kPerHero);
    room(OnBoxItemTakeDamage, kHits);
    // Counted like hits, not per hero, since health can change with each hit or heal.
    room(OnChangeHP, kHits);
}

void FrameEvents::ShakeCamera(EntityRefHero hero, uint8_t shakeType) { Raise(pools_->ShakeCamera, hero, shakeType); }

void FrameEvents::OnCommunication(EntityRefHero hero, uint8_t id) { Raise(pools_->OnCommunication, hero, id); }

void FrameEvents::OnDestroyEvent(EntityRefEnvirObject env) { Raise(pools_->OnDestroyEvent, env); }

void FrameEvents::OnReliveEvent(EntityRefEnvirObject env) { Raise(pools_->OnReliveEvent, env); }

void FrameEvents::OnGameChangeState(GameState gameState) { Raise(pools_->OnGameChangeState, gameState); }

// totalScore fills the field spelled Totalscore; the match is by position, so the names need not
// agree.
void FrameEvents::OnUpdateScoreUI(uint8_t teamID, int32_t totalScore) {
    Raise(pools_->OnUpdateScoreUI, teamID, totalScore);
}

void FrameEvents::OnPlayerSetData(EntityRefHero hero, uint8_t newPlayerID) {
    Raise(pools_->OnPlayerSetData, hero, newPlayerID);
}

void FrameEvents::HeroFire(EntityRefHero hero, bool isSpecialFire) { Raise(pools_->HeroFire, hero, isSpecialFire); }

void FrameEvents::OnHeroTakeDamage(EntityRefHero hero, FP damage, bool isCritical, uint8_t skillType,
                                   EntityRefHero attacker) {
    Raise(pools_->OnHeroTakeDamage, hero, damage, isCritical, skillType, attacker);
}

void FrameEvents::OnHeroDeath(EntityRefHero hero, EntityRefHero killer, FPVector2 diePos) {
    Raise(pools_->OnHeroDeath, hero, killer, diePos);
}

void FrameEvents::OnHeroRespawn(EntityRefHero hero) { Raise(pools_->OnHeroRespawn, hero); }

void FrameEvents::OnLevelUp(EntityRefHero hero, int32_t maxHealth, int32_t currentHealth) {
    Raise(pools_->OnLevelUp, hero, maxHealth, currentHealth);
}

void FrameEvents::OnShowEffect(EntityRefHero hero, MyRobotFxType fxType, bool isShow) {
    Raise(pools_->OnShowEffect, hero, fxType, isShow);
}

void FrameEvents::OnWarningPlayerAfk(EntityRefHero hero, bool wasWarned) {
    Raise(pools_->OnWarningPlayerAfk, hero, wasWarned);
}

void FrameEvents::OnForceMoveUp(EntityRefHero hero, uint8_t forceType, FP timeMove, bool isForce) {
    Raise(pools_->OnForceMoveUp, hero, forceType, timeMove, isForce);
}

void FrameEvents::OnSpawnItem(EntityRef item) { Raise(pools_->OnSpawnItem, item); }

void FrameEvents::OnCollectItem(EntityRefHero hero, uint8_t itemType, EntityRef item) {
    Raise(pools_->OnCollectItem, hero, itemType, item);
}

void FrameEvents::OnAddExp(EntityRefHero hero, FP percent) { Raise(pools_->OnAddExp, hero, percent); }

void FrameEvents::PlayAimOfSKill(EntityRefHero hero, uint8_t skillType, uint8_t code) {
    Raise(pools_->PlayAimOfSKill, hero, skillType, code);
}

// The event has no hero base, but its own HeroRef is listed first, so the hero is still the first
// value.
void FrameEvents::OnFishOneTrigger(EntityRefHero hero, FP magCount) { Raise(pools_->OnFishOneTrigger, hero, magCount); }

void FrameEvents::OnBoomTakeDamage(EntityRefBoomEntity bomb, FP damage, EntityRef dealer) {
    Raise(pools_->OnBoomTakeDamage, bomb, damage, dealer);
}

void FrameEvents::OnDestroyBox(EntityRefBoxItem box) { Raise(pools_->OnDestroyBox, box); }

void FrameEvents::OnBoxItemTakeDamage(EntityRefBoxItem box, FP damage, EntityRef dealer) {
    Raise(pools_->OnBoxItemTakeDamage, box, damage, dealer);
}

void FrameEvents::OnChangeHP(EntityRefHero hero) { Raise(pools_->OnChangeHP, hero); }

}  // namespace Lockstep
