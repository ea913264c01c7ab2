// The bullet kinds that fly straight to their first contact. The plain kind
// is the base behaviour itself.
#pragma once

#include "sim/core/frame/assets/bullet_data.h"

namespace Lockstep {

// Straight flight, the hit test, damage and the end.
class BulletNormalData : public BulletData {};

}  // namespace Lockstep
