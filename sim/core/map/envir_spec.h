// Bushes, stones and decorations: placed once at match start, hidden when
// destroyed and brought back by the environment system; the entity itself
// lives the whole match. Each registers itself in the static-collider table
// so that hits on its collider reach it.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/assets/map_data.h"

namespace Lockstep {

class EnvirSpec : public BasicEnvirSpec {
public:
    // Destroys the object when the bullet's data affects the environment.
    void OnBulletTriggerEnv(Frame& frame, EnvirObject& env, Bullet& bullet) const override;
    void OnDestroyEnvir(Frame& frame, EnvirObject& env) const override;
    void OnEnvRelive(Frame& frame, EnvirObject& env) const override;
    void OnInit(Frame& frame, EnvirObject& env, const Spawner& spawner) const override;
};
BOOST_DESCRIBE_STRUCT(EnvirSpec, (BasicEnvirSpec), ())

}  // namespace Lockstep
