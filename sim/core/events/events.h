// The 26 events by which a match tells the client what happened, with their
// fixed ids. Synced events reach the client only from verified ticks; unsynced
// ones as soon as a tick is simulated. A listener of EventHeroEvent or
// EventEnvEvent hears every event derived from it, before the event's own
// listeners. Instances come from the frame's pools and go back after delivery.
#pragma once

#include "platform/lockstep/events/event_base.h"
#include "platform/lockstep/events/event_dispatcher.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"

// The field list of an event class, inherited fields first, and the event's hash over it.
#define LOCKSTEP_EVENT(Type, Bases, Seed, ...)               \
    BOOST_DESCRIBE_CLASS(Type, Bases, (__VA_ARGS__), (), ()) \
    int32_t GetHashCode() const override { return ::Lockstep::HashOfFields(Seed, *this); }

namespace Lockstep {

// The heal rows of OnHeroTakeDamage carry these skill types in place of a source.
inline constexpr uint8_t kHealSkillType = 222;
// The value shares the SkillType byte of EventOnHeroTakeDamage with real skills, so neither 222
// nor 255 can go to a skill: its damage would be read as a heal.
inline constexpr uint8_t kAutoHealSkillType = 255;

// An event about one environment object (abstract: nothing raises it itself).
class EventEnvEvent : public EventBase {
public:
    // Id 2 is a channel to listen on. It takes one of the kEventCount ids, although the derived
    // events are constructed with their own ids.
    static constexpr int32_t kId = 2;
    // Comes first in the field list of the derived events, so their raising operations pass it as
    // the first value.
    EntityRefEnvirObject EnvRef{};

    // Delivers under the shared id first and leaves the rest to EventBase. A derived event that
    // overrode this without calling it would never reach the listeners of id 2.
    void Raise(EventDispatcher& dispatcher) const override {
        // kId here is this class's 2, even for a derived event that declares a kId of its own: an
        // EventOnDestroyEvent, id 3, is announced under 2 at this point.
        dispatcher.Notify(kId, *this);
        EventBase::Raise(dispatcher);
    }

protected:
    // Derived events pass in their own id and whether they wait for a verified tick; this class
    // chooses neither.
    EventEnvEvent(int32_t id, bool synced) : EventBase(id, synced) {}

    // Describes the field without adding a hash, which each derived event gets from LOCKSTEP_EVENT
    // with its own seed. EventBase is not named as a base here, so its members stay out of the
    // field list.
    BOOST_DESCRIBE_CLASS(EventEnvEvent, (), (EnvRef), (), ())
};

// An event about one hero (abstract: nothing raises it itself).
class EventHeroEvent : public EventBase {
public:
    static constexpr int32_t kId = 7;
    EntityRefHero HeroRef{};

    // Works as in EventEnvEvent with id 7: an EventHeroFire, id 9, first goes to the listeners of
    // 7 and then on to EventBase::Raise.
    void Raise(EventDispatcher& dispatcher) const override {
        dispatcher.Notify(kId, *this);
        EventBase::Raise(dispatcher);
    }

protected:
    EventHeroEvent(int32_t id, bool synced) : EventBase(id, synced) {}

    BOOST_DESCRIBE_CLASS(EventHeroEvent, (), (HeroRef), (), ())
};

class EventShakeCamera final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 0;
    uint8_t shakeType{};
    // Unsynced, so the client may shake the camera for a predicted tick whose verified run does
    // not raise the event.
    EventShakeCamera() : EventHeroEvent(kId, false) {}
    LOCKSTEP_EVENT(EventShakeCamera, (EventHeroEvent), 1009, shakeType)
};

class EventOnCommunication final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 1;
    uint8_t id{};
    EventOnCommunication() : EventHeroEvent(kId, false) {}
    LOCKSTEP_EVENT(EventOnCommunication, (EventHeroEvent), 1013, id)
};

class EventOnDestroyEvent final : public EventEnvEvent {
public:
    static constexpr int32_t kId = 3;
    EventOnDestroyEvent() : EventEnvEvent(kId, false) {}
    // There are no fields beyond EnvRef, as in EventOnReliveEvent, so only the seed tells the hash
    // input of the two apart.
    LOCKSTEP_EVENT(EventOnDestroyEvent, (EventEnvEvent), 1019)
};

class EventOnReliveEvent final : public EventEnvEvent {
public:
    static constexpr int32_t kId = 4;
    // Synced, unlike EventOnDestroyEvent: a destruction can show at once, while the return of the
    // object waits for the verified tick.
    EventOnReliveEvent() : EventEnvEvent(kId, true) {}
    LOCKSTEP_EVENT(EventOnReliveEvent, (EventEnvEvent), 1021)
};

class EventOnGameChangeState final : public EventBase {
public:
    static constexpr int32_t kId = 5;
    GameState gameState{};
    EventOnGameChangeState() : EventBase(kId, true) {}
    // The empty base list means that gameState is the whole field list, and the first value of the
    // raising operation lands in it.
    LOCKSTEP_EVENT(EventOnGameChangeState, (), 1031, gameState)
};

class EventOnUpdateScoreUI final : public EventBase {
public:
    static constexpr int32_t kId = 6;
    uint8_t teamID{};
    int32_t Totalscore{};
    EventOnUpdateScoreUI() : EventBase(kId, true) {}
    // The order listed here must match the argument order of FrameEvents::OnUpdateScoreUI, because
    // values are assigned by position and not by name.
    LOCKSTEP_EVENT(EventOnUpdateScoreUI, (), 1033, teamID, Totalscore)
};

class EventOnPlayerSetData final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 8;
    uint8_t newPlayerID{};
    EventOnPlayerSetData() : EventHeroEvent(kId, true) {}
    LOCKSTEP_EVENT(EventOnPlayerSetData, (EventHeroEvent), 1039, newPlayerID)
};

class EventHeroFire final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 9;
    bool isSpecialFire{};
    EventHeroFire() : EventHeroEvent(kId, false) {}
    LOCKSTEP_EVENT(EventHeroFire, (EventHeroEvent), 1049, isSpecialFire)
};

class EventOnHeroTakeDamage final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 10;
    FP Damage{};
    bool IsCritical{};
    // Holds the skill's type or, for a heal, kHealSkillType or kAutoHealSkillType. A listener has
    // to check for those two before it treats Damage as a loss of health.
    uint8_t SkillType{};
    EntityRefHero AttackerRef{};
    EventOnHeroTakeDamage() : EventHeroEvent(kId, true) {}
    // With the inherited field in front the order is HeroRef, Damage, IsCritical, SkillType,
    // AttackerRef, the same as the arguments of FrameEvents::OnHeroTakeDamage.
    LOCKSTEP_EVENT(EventOnHeroTakeDamage, (EventHeroEvent), 1051, Damage, IsCritical, SkillType, AttackerRef)
};

class EventOnHeroDeath final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 11;
    EntityRefHero KillerRef{};
    FPVector2 DiePos{};
    EventOnHeroDeath() : EventHeroEvent(kId, true) {}
    LOCKSTEP_EVENT(EventOnHeroDeath, (EventHeroEvent), 1061, KillerRef, DiePos)
};

class EventOnHeroRespawn final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 12;
    EventOnHeroRespawn() : EventHeroEvent(kId, true) {}
    LOCKSTEP_EVENT(EventOnHeroRespawn, (EventHeroEvent), 1063)
};

class EventOnLevelUp final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 13;
    int32_t maxHealth{};
    int32_t currentHealth{};
    EventOnLevelUp() : EventHeroEvent(kId, true) {}
    // Both fields have the same type, so swapping them here without swapping the arguments in
    // FrameEvents::OnLevelUp would still compile and report the two healths the wrong way round.
    LOCKSTEP_EVENT(EventOnLevelUp, (EventHeroEvent), 1069, maxHealth, currentHealth)
};

class EventOnShowEffect final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 14;
    MyRobotFxType fxType{};
    bool isShow{};
    EventOnShowEffect() : EventHeroEvent(kId, true) {}
    LOCKSTEP_EVENT(EventOnShowEffect, (EventHeroEvent), 1087, fxType, isShow)
};

class EventOnWarningPlayerAfk final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 15;
    bool wasWarned{};
    EventOnWarningPlayerAfk() : EventHeroEvent(kId, false) {}
    LOCKSTEP_EVENT(EventOnWarningPlayerAfk, (EventHeroEvent), 1091, wasWarned)
};

// About a hero, yet not an EventHeroEvent: listeners of heroes' events do not hear it.
class EventOnForceMoveUp final : public EventBase {
public:
    static constexpr int32_t kId = 16;
    // Declared here because no base supplies it. It must stay first in the list below, where the
    // raising operation puts the hero.
    EntityRefHero hero{};
    uint8_t forceType{};
    FP timeMove{};
    bool isForce{};
    EventOnForceMoveUp() : EventBase(kId, false) {}
    LOCKSTEP_EVENT(EventOnForceMoveUp, (), 1093, hero, forceType, timeMove, isForce)
};

class EventOnSpawnItem final : public EventBase {
public:
    static constexpr int32_t kId = 17;
    // A plain EntityRef that says nothing of the kind of item; EventOnCollectItem sends an
    // itemType next to it.
    EntityRef ItemRef{};
    EventOnSpawnItem() : EventBase(kId, false) {}
    LOCKSTEP_EVENT(EventOnSpawnItem, (), 1097, ItemRef)
};

class EventOnCollectItem final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 18;
    uint8_t itemType{};
    EntityRef ItemRef{};
    // Synced, while EventOnSpawnItem is not: the client can show an item early but hears of its
    // collection only once the tick is verified.
    EventOnCollectItem() : EventHeroEvent(kId, true) {}
    LOCKSTEP_EVENT(EventOnCollectItem, (EventHeroEvent), 1103, itemType, ItemRef)
};

class EventOnAddExp final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 19;
    FP percent{};
    EventOnAddExp() : EventHeroEvent(kId, false) {}
    LOCKSTEP_EVENT(EventOnAddExp, (EventHeroEvent), 1109, percent)
};

class EventPlayAimOfSKill final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 20;
    uint8_t SkillType{};
    uint8_t code{};
    EventPlayAimOfSKill() : EventHeroEvent(kId, true) {}
    // SkillType and code are both bytes, so the compiler would not notice if their order here and
    // in the raising operation drifted apart.
    LOCKSTEP_EVENT(EventPlayAimOfSKill, (EventHeroEvent), 1117, SkillType, code)
};

// About a hero, yet not an EventHeroEvent (see EventOnForceMoveUp).
class EventOnFishOneTrigger final : public EventBase {
public:
    static constexpr int32_t kId = 21;
    EntityRefHero HeroRef{};
    FP MagCount{};
    EventOnFishOneTrigger() : EventBase(kId, false) {}
    // HeroRef has to be named in this list, since with no base described it would otherwise be
    // left out of both the assignment and the hash.
    LOCKSTEP_EVENT(EventOnFishOneTrigger, (), 1123, HeroRef, MagCount)
};

class EventOnBoomTakeDamage final : public EventBase {
public:
    static constexpr int32_t kId = 22;
    EntityRefBoomEntity entityRef{};
    FP Damage{};
    // An EntityRef rather than an EntityRefHero, so the dealer's type does not limit it to heroes,
    // unlike AttackerRef in EventOnHeroTakeDamage.
    EntityRef entityDealDmg{};
    EventOnBoomTakeDamage() : EventBase(kId, false) {}
    LOCKSTEP_EVENT(EventOnBoomTakeDamage, (), 1129, entityRef, Damage, entityDealDmg)
};

class EventOnDestroyBox final : public EventBase {
public:
    static constexpr int32_t kId = 23;
    EntityRefBoxItem entityRef{};
    // Synced, whereas the hits on a box are not: a client may see damage from a predicted tick
    // before the destruction is confirmed.
    EventOnDestroyBox() : EventBase(kId, true) {}
    LOCKSTEP_EVENT(EventOnDestroyBox, (), 1151, entityRef)
};

class EventOnBoxItemTakeDamage final : public EventBase {
public:
    static constexpr int32_t kId = 24;
    EntityRefBoxItem entityRef{};
    FP Damage{};
    EntityRef entityDealDmg{};
    EventOnBoxItemTakeDamage() : EventBase(kId, false) {}
    LOCKSTEP_EVENT(EventOnBoxItemTakeDamage, (), 1153, entityRef, Damage, entityDealDmg)
};

class EventOnChangeHP final : public EventHeroEvent {
public:
    static constexpr int32_t kId = 25;
    // Carries only the hero. A listener that needs the new health has to get it elsewhere.
    EventOnChangeHP() : EventHeroEvent(kId, true) {}
    LOCKSTEP_EVENT(EventOnChangeHP, (EventHeroEvent), 1163)
};

// One more than the highest id, 25, and it includes the base ids 2 and 7, so 24 classes can be
// raised. TriggeredSetPool sizes its arrays by it: a new event with id 26 needs 27 here.
inline constexpr int32_t kEventCount = 26;

}  // namespace Lockstep
