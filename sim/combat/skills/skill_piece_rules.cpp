/*
 * Sets up a skill piece when it is activated and runs its life from then on. Activation gives the
 * piece its view, timer and body; OnUpdate then counts the timer down each tick, and on each
 * expiry either ends the piece or hands it to its data's UpdateOnTime.
 */
#include "sim/combat/skills/skill_piece_rules.h"

#include "sim/combat/weapons/combat_geometry.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

void SkillPieceData::ActiveSkillPiece(Frame& f, SkillPiece& piece, Skill&) const {
    if (const EntityPrefab* view = f.Assets()->FindByPath<EntityPrefab>(PrefabName)) {
        piece.Prefab.Asset = AssetRef<EntityPrefab>{view->Id()};
    }
    piece.Fields.currentTime = timeUpdate;
    // A piece that does not block becomes a trigger.
    if (!isBlock) piece.DynamicBody.Flags |= DynamicBody::Trigger;
}

void SkillPieceDataNormal::ActiveSkillPiece(Frame& f, SkillPiece& piece, Skill& skill) const {
    SkillPieceData::ActiveSkillPiece(f, piece, skill);
    // The trigger flag set by the base step is read before InitKinematic and put back after it, so
    // the choice holds whatever that call does to the flags.
    const bool trigger = piece.DynamicBody.IsTrigger();
    piece.DynamicBody.InitKinematic(shape);
    if (trigger) piece.DynamicBody.Flags |= DynamicBody::Trigger;
    // A piece never stands inside a breakable object: it breaks what it covers.
    HitBuffer hits;
    SceneOf(f).OverlapShape(shape, piece.Transform2D.Position, piece.Transform2D.Rotation,
                            TagManager::Mask(TagManager::OBTACLES), hits, HitStatics);
    for (const PhysicsHit& hit : hits) {
        // Layer is an index while LayerEnvirment is a bit mask, hence the shift before the test.
        if (!hit.IsStatic() || (Constant::LayerEnvirment & (1 << hit.Layer)) == 0) continue;
        Entity* owner = EntityOfHit(f, hit);
        if (!owner || owner->_ref._type != EntityTypes::EnvirObject) continue;
        auto& env = reinterpret_cast<EnvirObject&>(*owner);
        if (env.Fields.isDestroy) continue;
        if (const BasicEnvirSpec* spec = f.FindAsset(env.Fields._EnvirSpec)) spec->OnDestroyEnvir(f, env);
    }
    piece.DynamicBody.Layer = TagManager::Layer(TagManager::OBTACLES);
}

void OnUpdate(Frame& f, SkillPiece& piece) {
    const SkillPieceData* data = f.FindAsset(piece.Fields._SkillPieceDataRef);
    if (!data) return;
    SkillPieceFields& fields = piece.Fields;
    fields.currentTime = fields.currentTime - f.DeltaTime();
    if (fields.currentTime > FP::_0) return;
    // Restarts from the full interval; any time past zero is dropped. With timeUpdate 1 and
    // timeActive 3, the first two expiries leave 2 and 1 and call UpdateOnTime; the third leaves 0
    // and destroys the piece without that call.
    fields.currentTime = data->timeUpdate;
    fields.timeActive = fields.timeActive - data->timeUpdate;
    if (fields.timeActive <= FP::_0) {
        f.DestroySkillPiece(&piece);
        return;
    }
    data->UpdateOnTime(f, piece);
}

}  // namespace Lockstep
