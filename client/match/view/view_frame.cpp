/*
 * Copies simulated entities that carry a prefab into plain float records, refilled in place;
 * lookups scan that list by reference.
 */
#include "client/match/view/view_frame.h"

#include <numbers>

#include "sim/core/frame/frame.h"

namespace Game {

namespace {
// Raw values carry 16 fractional bits: 98304 becomes 1.5.
float ToFloat(Lockstep::FP value) { return static_cast<float>(static_cast<double>(value.RawValue) / 65536.0); }
}  // namespace

// The result points into `entities`, so the next ReadFrom invalidates it.
const ViewEntity* ViewFrame::Find(Lockstep::EntityRef ref) const {
    for (const ViewEntity& e : entities)
        if (e.ref == ref) return &e;
    return nullptr;
}

void ViewFrame::ReadFrom(Lockstep::Frame& frame) {
    entities.clear();
    for (const Lockstep::PrefabFilter& f : frame.GetAllPrefabs(false)) {
        ViewEntity e;
        e.ref = f.Entity->EntityRef();
        e.templateId = f.Prefab->Asset.Id;
        // Without a transform the entity is still listed, with `pose` left empty.
        if (const Lockstep::Transform2D* t = f.Entity->GetTransform2D()) {
            e.pose = ViewPose{{ToFloat(t->Position.X), 0.0f, ToFloat(t->Position.Y)},
                              -ToFloat(t->Rotation) * 180.0f / std::numbers::pi_v<float>};
        }
        entities.push_back(e);
    }
}

}  // namespace Game
