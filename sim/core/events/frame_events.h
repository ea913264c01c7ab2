// The frame's event raiser. Each operation takes an instance from the event's
// pool, writes every field and links it in front of the frame's list, so the
// list holds the tick's events newest first. Raising never fails and checks
// nothing. The pools belong to one match and serve all its frames: a frame's
// Reset gives its events back.
#pragma once

#include "platform/lockstep/events/event_pool.h"
#include "sim/core/events/events.h"

namespace Lockstep {

class Frame;

struct EventPools {
    EventPool<EventShakeCamera> ShakeCamera;
    EventPool<EventOnCommunication> OnCommunication;
    EventPool<EventOnDestroyEvent> OnDestroyEvent;
    EventPool<EventOnReliveEvent> OnReliveEvent;
    EventPool<EventOnGameChangeState> OnGameChangeState;
    EventPool<EventOnUpdateScoreUI> OnUpdateScoreUI;
    EventPool<EventOnPlayerSetData> OnPlayerSetData;
    EventPool<EventHeroFire> HeroFire;
    EventPool<EventOnHeroTakeDamage> OnHeroTakeDamage;
    EventPool<EventOnHeroDeath> OnHeroDeath;
    EventPool<EventOnHeroRespawn> OnHeroRespawn;
    EventPool<EventOnLevelUp> OnLevelUp;
    EventPool<EventOnShowEffect> OnShowEffect;
    EventPool<EventOnWarningPlayerAfk> OnWarningPlayerAfk;
    EventPool<EventOnForceMoveUp> OnForceMoveUp;
    EventPool<EventOnSpawnItem> OnSpawnItem;
    EventPool<EventOnCollectItem> OnCollectItem;
    EventPool<EventOnAddExp> OnAddExp;
    EventPool<EventPlayAimOfSKill> PlayAimOfSKill;
    EventPool<EventOnFishOneTrigger> OnFishOneTrigger;
    EventPool<EventOnBoomTakeDamage> OnBoomTakeDamage;
    EventPool<EventOnDestroyBox> OnDestroyBox;
    EventPool<EventOnBoxItemTakeDamage> OnBoxItemTakeDamage;
    EventPool<EventOnChangeHP> OnChangeHP;

    // Room for a busy tick's events in each frame that holds them until they
    // are delivered, by what raises them: a few per hero, several hits per
    // hero, and a whole map's worth of dropped items collected at once. A
    // match sized so raises its events without allocating.
    void Reserve();
};

class FrameEvents {
public:
    FrameEvents(Frame& frame, EventPools& pools) : frame_(&frame), pools_(&pools) {}

    void ShakeCamera(EntityRefHero hero, uint8_t shakeType);
    void OnCommunication(EntityRefHero hero, uint8_t id);
    void OnDestroyEvent(EntityRefEnvirObject env);
    void OnReliveEvent(EntityRefEnvirObject env);
    void OnGameChangeState(GameState gameState);
    void OnUpdateScoreUI(uint8_t teamID, int32_t totalScore);
    void OnPlayerSetData(EntityRefHero hero, uint8_t newPlayerID);
    void HeroFire(EntityRefHero hero, bool isSpecialFire);
    void OnHeroTakeDamage(EntityRefHero hero, FP damage, bool isCritical, uint8_t skillType, EntityRefHero attacker);
    void OnHeroDeath(EntityRefHero hero, EntityRefHero killer, FPVector2 diePos);
    void OnHeroRespawn(EntityRefHero hero);
    void OnLevelUp(EntityRefHero hero, int32_t maxHealth, int32_t currentHealth);
    void OnShowEffect(EntityRefHero hero, MyRobotFxType fxType, bool isShow);
    void OnWarningPlayerAfk(EntityRefHero hero, bool wasWarned);
    void OnForceMoveUp(EntityRefHero hero, uint8_t forceType, FP timeMove, bool isForce);
    void OnSpawnItem(EntityRef item);
    void OnCollectItem(EntityRefHero hero, uint8_t itemType, EntityRef item);
    void OnAddExp(EntityRefHero hero, FP percent);
    void PlayAimOfSKill(EntityRefHero hero, uint8_t skillType, uint8_t code);
    void OnFishOneTrigger(EntityRefHero hero, FP magCount);
    void OnBoomTakeDamage(EntityRefBoomEntity bomb, FP damage, EntityRef dealer);
    void OnDestroyBox(EntityRefBoxItem box);
    void OnBoxItemTakeDamage(EntityRefBoxItem box, FP damage, EntityRef dealer);
    void OnChangeHP(EntityRefHero hero);

private:
    template <typename E, typename... Values>
    void Raise(EventPool<E>& pool, const Values&... values);

    Frame* frame_;
    EventPools* pools_;
};

}  // namespace Lockstep
