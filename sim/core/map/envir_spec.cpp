/*
 * Ties a map object to its slot in the static-collider table at OnInit, then flips isDestroy and
 * sends the matching event when a bullet or a caller destroys it and when it is revived.
 */
#include "sim/core/map/envir_spec.h"

#include "sim/core/frame/assets/bullet_data.h"
#include "sim/core/modes/mode_helpers.h"

namespace Lockstep {

void EnvirSpec::OnInit(Frame& f, EnvirObject& env, const Spawner& spawner) const {
    StaticArrayManager& table = f.Global().EnvirArrayManager;
    const int32_t index = spawner.collisionStaticIndex;
    // Index 0 and anything past the table give no slot: colliderID becomes -1 and maxStaticInMaps
    // does not grow.
    if (index < 1 || index >= StaticArrayManager::staticStatusSize) {
        env.Fields.colliderID = -1;
        return;
    }
    env.Fields.colliderID = static_cast<int16_t>(index);
    table.maxStaticInMaps += 1;
    table.staticStatus(index) = env.EntityRef();
}

void EnvirSpec::OnBulletTriggerEnv(Frame& f, EnvirObject& env, Bullet& bullet) const {
    const BulletData* data = f.FindAsset(bullet.Fields._BulletData);
    if (data && data->isEffEnv) OnDestroyEnvir(f, env);
}

void EnvirSpec::OnDestroyEnvir(Frame& f, EnvirObject& env) const {
    env.Fields.isDestroy = true;
    env.Fields.currentTime = timeRelive;
    // Without a slot the object is still marked destroyed and timed; only the event is left out.
    if (env.Fields.colliderID < 0) {
        f.LogError("bug colliderID");
        return;
    }
    Svc(f).EventDestroyEnvir(f, RefTo(env));
}

void EnvirSpec::OnEnvRelive(Frame& f, EnvirObject& env) const {
    env.Fields.isDestroy = false;
    Svc(f).EventReliveEnvir(f, RefTo(env));
    if (env.Fields.colliderID < 0) f.LogError("bug colliderID");
}

}  // namespace Lockstep
