// The signal dispatcher. A signal runs, before its raiser goes on, the
// signal's operation of every system of the list that implements it, in list
// order, skipping a system whose enabled bit is clear at the moment of its
// call. A receiver that raises another signal runs that one to its end first.
#pragma once

#include <utility>
#include <vector>

#include "sim/core/frame/entities/entities.h"
#include "sim/core/systems/system_base.h"

namespace Lockstep {

// Each signal's receivers in list order, with their positions; built once per match.
struct SignalReceivers {
    template <typename I>
    using List = std::vector<std::pair<int32_t, I*>>;

    List<ISignalOnCreateBullet> OnCreateBullet;
    List<ISignalOnCastWeaponSkill> OnCastWeaponSkill;
    List<ISignalOnCastSkill> OnCastSkill;
    List<ISignalOnHeroDeath> OnHeroDeath;
    List<ISignalOnHeroRespawn> OnHeroRespawn;
    List<ISignalOnGamePlaying> OnGamePlaying;
    List<ISignalOnGameOver> OnGameOver;
    List<ISignalOnPlayerDataSet> OnPlayerDataSet;
    List<ISignalOnCollisionStaticHero> OnCollisionStaticHero;
    List<ISignalOnTriggerStaticHero> OnTriggerStaticHero;
    List<ISignalOnCollisionStatic> OnCollisionStatic;
    List<ISignalOnTriggerStatic> OnTriggerStatic;
    List<ISignalOnCollisionDynamic> OnCollisionDynamic;
    List<ISignalOnTriggerDynamic> OnTriggerDynamic;
    List<ISignalOnNavMeshTargetReached> OnNavMeshTargetReached;
    List<ISignalOnNavMeshUpdateSteering> OnNavMeshUpdateSteering;
    List<ISignalOnEntityCreated> OnEntityCreated;
    List<ISignalOnEntityDestroy> OnEntityDestroy;
#define LOCKSTEP_TYPED_RECEIVERS(T)           \
    List<ISignalOnCreated<T>> On##T##Created; \
    List<ISignalOnDestroy<T>> On##T##Destroy;
    LOCKSTEP_FOR_EACH_ENTITY_TYPE(LOCKSTEP_TYPED_RECEIVERS)
#undef LOCKSTEP_TYPED_RECEIVERS

    void Build(const std::vector<SystemBase*>& systems);
};

class FrameSignals {
public:
    FrameSignals(Frame& frame, const SignalReceivers& receivers) : frame_(&frame), receivers_(&receivers) {}

    void OnCreateBullet(EntityRef source, FPVector2 forward, FPVector2 endPos, FP angle, const BulletData* bulletData,
                        FP range, FP level, uint8_t index);
    void OnCastWeaponSkill(EntityRef source, FPVector2 position, FP angle, const SkillData* skillData);
    void OnCastSkill(EntityRef source, FPVector2 position, FP angle, SkillButton& skillButton);
    void OnHeroDeath(EntityRefHero deadHeroRef, EntityRefHero killerRef);
    void OnHeroRespawn(EntityRefHero heroRef);
    void OnGamePlaying();
    void OnGameOver();
    void OnPlayerDataSet(PlayerRef player);
    void OnCollisionStaticHero(Entity& hero, StaticCollisionInfo& info);
    void OnTriggerStaticHero(Entity& hero, StaticCollisionInfo& info);
    void OnCollisionStatic(StaticCollisionInfo& info);
    void OnTriggerStatic(StaticCollisionInfo& info);
    void OnCollisionDynamic(DynamicCollisionInfo& info);
    void OnTriggerDynamic(DynamicCollisionInfo& info);
    void OnNavMeshTargetReached(NavMeshAgent& agent, Entity& entity);
    void OnNavMeshUpdateSteering(NavMeshAgent& agent, Entity& entity, SteeringData& data);
    // OnEntityCreated first, then the type's own signal.
    void OnEntityCreated(Entity& entity);
    // The type's own signal first, then OnEntityDestroy.
    void OnEntityDestroy(Entity& entity);

private:
    template <typename I, typename Call>
    void Dispatch(const SignalReceivers::List<I>& list, Call&& call);

    Frame* frame_;
    const SignalReceivers* receivers_;
};

}  // namespace Lockstep
