/*
 * Turns a call on FrameSignals into direct calls on the systems that implement the matching
 * interface. Build has to fill the receiver lists before a signal can reach a system; the
 * dispatcher holds only pointers to those lists and to the frame, so both must outlive it. A
 * raising method picks its list and wraps its arguments in a lambda, and Dispatch runs that lambda
 * for the enabled receivers. Arguments taken by non-const reference are handed on as the same
 * object, so a change made by one receiver is seen by the next and by the raiser.
 */
#include "sim/core/systems/frame_signals.h"

#include "sim/core/frame/frame.h"

namespace Lockstep {
namespace {

// The cast goes sideways, from SystemBase to an interface the system may also inherit, and yields
// null where it does not. A system with several interfaces therefore lands in several lists.
template <typename I>
void Collect(SignalReceivers::List<I>& list, const std::vector<SystemBase*>& systems) {
    // Without this a second Build would enter each receiver twice, and each signal would run
    // twice.
    list.clear();
    for (SystemBase* system : systems) {
        // The stored number is the system's own RuntimeIndex, not its place in this list, so
        // indexes must be assigned before Build. With systems 0, 1 and 2, of which 0 and 2
        // implement I, the list holds the pairs for 0 and 2.
        if (auto* receiver = dynamic_cast<I*>(system)) list.emplace_back(system->RuntimeIndex(), receiver);
    }
}

}  // namespace

// A new signal needs a list, a line here and a raising method. If the line here is left out, its
// list stays empty and the signal reaches nobody, without an error.
void SignalReceivers::Build(const std::vector<SystemBase*>& systems) {
    Collect(OnCreateBullet, systems);
    Collect(OnCastWeaponSkill, systems);
    Collect(OnCastSkill, systems);
    Collect(OnHeroDeath, systems);
    Collect(OnHeroRespawn, systems);
    Collect(OnGamePlaying, systems);
    Collect(OnGameOver, systems);
    Collect(OnPlayerDataSet, systems);
    Collect(OnCollisionStaticHero, systems);
    Collect(OnTriggerStaticHero, systems);
    Collect(OnCollisionStatic, systems);
    Collect(OnTriggerStatic, systems);
    Collect(OnCollisionDynamic, systems);
    Collect(OnTriggerDynamic, systems);
    Collect(OnNavMeshTargetReached, systems);
    Collect(OnNavMeshUpdateSteering, systems);
    Collect(OnEntityCreated, systems);
    Collect(OnEntityDestroy, systems);
// Pastes the type's name into two list names: an entry X fills OnXCreated and OnXDestroy. The same
// type list drives the declarations and both switches below, which keeps them in step.
#define LOCKSTEP_COLLECT_TYPED(T)     \
    Collect(On##T##Created, systems); \
    Collect(On##T##Destroy, systems);
    LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_COLLECT_TYPED)
#undef LOCKSTEP_COLLECT_TYPED
}

// The list is walked in place, so a receiver must not cause Build to run, which would invalidate
// the iteration. One callable serves all receivers, so it is called repeatedly and not forwarded.
template <typename I, typename Call>
void FrameSignals::Dispatch(const SignalReceivers::List<I>& list, Call&& call) {
    for (const auto& [index, receiver] : list) {
        // Tested at each call: an earlier receiver may have disabled a later one.
        if (frame_->Global().Systems.IsSet(index)) call(*receiver);
    }
}

// Capturing by reference works here and below because Dispatch finishes before the method returns;
// a lambda kept for later would refer to dead parameters.
void FrameSignals::OnCreateBullet(EntityRef source, FPVector2 forward, FPVector2 endPos, FP angle,
                                  const BulletData* bulletData, FP range, FP level, uint8_t index) {
    Dispatch(receivers_->OnCreateBullet, [&](ISignalOnCreateBullet& r) {
        r.OnCreateBullet(*frame_, source, forward, endPos, angle, bulletData, range, level, index);
    });
}

void FrameSignals::OnCastWeaponSkill(EntityRef source, FPVector2 position, FP angle, const SkillData* skillData) {
    Dispatch(receivers_->OnCastWeaponSkill,
             [&](ISignalOnCastWeaponSkill& r) { r.OnCastWeaponSkill(*frame_, source, position, angle, skillData); });
}

void FrameSignals::OnCastSkill(EntityRef source, FPVector2 position, FP angle, SkillButton& skillButton) {
    Dispatch(receivers_->OnCastSkill,
             [&](ISignalOnCastSkill& r) { r.OnCastSkill(*frame_, source, position, angle, skillButton); });
}

void FrameSignals::OnHeroDeath(EntityRefHero deadHeroRef, EntityRefHero killerRef) {
    Dispatch(receivers_->OnHeroDeath, [&](ISignalOnHeroDeath& r) { r.OnHeroDeath(*frame_, deadHeroRef, killerRef); });
}

void FrameSignals::OnHeroRespawn(EntityRefHero heroRef) {
    Dispatch(receivers_->OnHeroRespawn, [&](ISignalOnHeroRespawn& r) { r.OnHeroRespawn(*frame_, heroRef); });
}

void FrameSignals::OnGamePlaying() {
    Dispatch(receivers_->OnGamePlaying, [&](ISignalOnGamePlaying& r) { r.OnGamePlaying(*frame_); });
}

void FrameSignals::OnGameOver() {
    Dispatch(receivers_->OnGameOver, [&](ISignalOnGameOver& r) { r.OnGameOver(*frame_); });
}

void FrameSignals::OnPlayerDataSet(PlayerRef player) {
    Dispatch(receivers_->OnPlayerDataSet, [&](ISignalOnPlayerDataSet& r) { r.OnPlayerDataSet(*frame_, player); });
}

void FrameSignals::OnCollisionStaticHero(Entity& hero, StaticCollisionInfo& info) {
    Dispatch(receivers_->OnCollisionStaticHero,
             [&](ISignalOnCollisionStaticHero& r) { r.OnCollisionStaticHero(*frame_, hero, info); });
}

void FrameSignals::OnTriggerStaticHero(Entity& hero, StaticCollisionInfo& info) {
    Dispatch(receivers_->OnTriggerStaticHero,
             [&](ISignalOnTriggerStaticHero& r) { r.OnTriggerStaticHero(*frame_, hero, info); });
}

void FrameSignals::OnCollisionStatic(StaticCollisionInfo& info) {
    Dispatch(receivers_->OnCollisionStatic, [&](ISignalOnCollisionStatic& r) { r.OnCollisionStatic(*frame_, info); });
}

void FrameSignals::OnTriggerStatic(StaticCollisionInfo& info) {
    Dispatch(receivers_->OnTriggerStatic, [&](ISignalOnTriggerStatic& r) { r.OnTriggerStatic(*frame_, info); });
}

void FrameSignals::OnCollisionDynamic(DynamicCollisionInfo& info) {
    Dispatch(receivers_->OnCollisionDynamic,
             [&](ISignalOnCollisionDynamic& r) { r.OnCollisionDynamic(*frame_, info); });
}

void FrameSignals::OnTriggerDynamic(DynamicCollisionInfo& info) {
    Dispatch(receivers_->OnTriggerDynamic, [&](ISignalOnTriggerDynamic& r) { r.OnTriggerDynamic(*frame_, info); });
}

void FrameSignals::OnNavMeshTargetReached(NavMeshAgent& agent, Entity& entity) {
    Dispatch(receivers_->OnNavMeshTargetReached,
             [&](ISignalOnNavMeshTargetReached& r) { r.OnNavMeshTargetReached(*frame_, agent, entity); });
}

void FrameSignals::OnNavMeshUpdateSteering(NavMeshAgent& agent, Entity& entity, SteeringData& data) {
    Dispatch(receivers_->OnNavMeshUpdateSteering,
             [&](ISignalOnNavMeshUpdateSteering& r) { r.OnNavMeshUpdateSteering(*frame_, agent, entity, data); });
}

void FrameSignals::OnEntityCreated(Entity& entity) {
    Dispatch(receivers_->OnEntityCreated, [&](ISignalOnEntityCreated& r) { r.OnEntityCreated(*frame_, entity); });
    // The tag is read only now, after the general receivers have run, and it alone decides which
    // type the entity is cast to.
    switch (entity._ref._type) {
#define LOCKSTEP_TYPED_CREATED(T)                                                                      \
    case EntityTypes::T:                                                                               \
        Dispatch(receivers_->On##T##Created,                                                           \
                 [&](ISignalOnCreated<T>& r) { r.OnCreated(*frame_, reinterpret_cast<T&>(entity)); }); \
        break;
        // The cast to T relies on the Entity header lying at the very start of T and on a correct
        // tag. There is no default label, so a compiler that checks switches over enums can report
        // a type absent from the list.
        LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_TYPED_CREATED)
#undef LOCKSTEP_TYPED_CREATED
        case EntityTypes::None:
            break;
    }
}

// The entity must stay in place until this returns, since the general receivers are handed it
// after the typed ones.
void FrameSignals::OnEntityDestroy(Entity& entity) {
    switch (entity._ref._type) {
#define LOCKSTEP_TYPED_DESTROY(T)                                                                      \
    case EntityTypes::T:                                                                               \
        Dispatch(receivers_->On##T##Destroy,                                                           \
                 [&](ISignalOnDestroy<T>& r) { r.OnDestroy(*frame_, reinterpret_cast<T&>(entity)); }); \
        break;
        LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_TYPED_DESTROY)
#undef LOCKSTEP_TYPED_DESTROY
        case EntityTypes::None:
            break;
    }
    // Outside the switch, so it also runs for an entity tagged None.
    Dispatch(receivers_->OnEntityDestroy, [&](ISignalOnEntityDestroy& r) { r.OnEntityDestroy(*frame_, entity); });
}

}  // namespace Lockstep
