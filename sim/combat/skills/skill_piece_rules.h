// A skill piece's life: activation places its body and breaks the breakable
// objects under it; every timeUpdate seconds it loses timeUpdate of its life,
// ending when none is left. The end of its skill does not end it.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/assets/shape_config.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep {

// The per-tick step of a piece with its own data; nothing for a piece without data.
void OnUpdate(Frame& f, SkillPiece& piece);

class SkillPieceDataNormal : public SkillPieceData {
public:
    DynamicShapeConfig shape;

    void ActiveSkillPiece(Frame& f, SkillPiece& piece, Skill& skill) const override;
};
BOOST_DESCRIBE_STRUCT(SkillPieceDataNormal, (SkillPieceData), (shape))

}  // namespace Lockstep
