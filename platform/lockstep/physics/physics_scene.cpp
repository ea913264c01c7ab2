/*
 * Runs overlap and ray queries over static colliders and bodies, and advances the bodies by one
 * tick. Queries clear the hit buffer, filter by layer mask and bounds, then insert exact hits in a
 * fixed order. Step first moves each live body and pushes it out of static colliders, then
 * separates overlapping body pairs. The per-body tick state links the two phases: it holds the
 * placed shape, which must move together with the Transform, and the static colliders already
 * reported with the listener's answers.
 */
#include "platform/lockstep/physics/physics_scene.h"

#include "platform/lockstep/serial/bit_stream.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Lockstep {

namespace {

// Order of overlap hits: static colliders by id, then bodies by index.
bool OverlapOrder(const PhysicsHit& a, const PhysicsHit& b) {
    if (a.IsStatic() != b.IsStatic()) return a.IsStatic();
    return a.IsStatic() ? a.StaticColliderId < b.StaticColliderId : a.Body < b.Body;
}

bool RayOrder(const PhysicsHit& a, const PhysicsHit& b) {
    // Equal distances fall back to the overlap order, so neither the result nor the choice of hits
    // kept in a full buffer depends on the order in which candidates are visited.
    if (a.Distance != b.Distance) return a.Distance < b.Distance;
    return OverlapOrder(a, b);
}

// The unsigned cast keeps layer 31, the sign bit of the mask, from smearing ones downward in the
// shift.
bool InMask(int32_t layerMask, int32_t layer) { return ((static_cast<uint32_t>(layerMask) >> (layer & 31)) & 1u) != 0; }

Aabb SegmentBounds(FPVector2 a, FPVector2 b) {
    return {{std::min(a.X, b.X), std::min(a.Y, b.Y)}, {std::max(a.X, b.X), std::max(a.Y, b.Y)}};
}

// Bodies a query walks: a frame's list fits on the stack; a longer one is asked body by body.
constexpr int32_t kStackBodies = 128;

template <typename F>
void ForEachLive(const PhysicsBodies& bodies, F&& f) {
    const int32_t count = bodies.Count();
    // LiveIndices may write as many as Count() entries, so the stack array serves only lists that
    // fit it. Longer lists take the loop below, which applies the same test for live slots in the
    // same index order.
    if (count <= kStackBodies) {
        std::array<int32_t, kStackBodies> live;
        const int32_t found = bodies.LiveIndices(live.data());
        for (int32_t k = 0; k < found; ++k) {
            const int32_t i = live[static_cast<size_t>(k)];
            f(i, bodies.Get(i));
        }
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const PhysicsEntity e = bodies.Get(i);
        if (e.Body && e.Transform) f(i, e);
    }
}

}  // namespace

void PhysicsSettings::Serialize(BitStream& stream) {
    stream.Serialize(SolverIterations);
    stream.Serialize(MaxSubsteps);
    stream.Serialize(StaticContactEvents);
}

PhysicsScene::PhysicsScene(const StaticColliderSet& statics, const PhysicsLayers& layers, PhysicsBodies& bodies,
                           PhysicsSettings settings, StepScratch* scratch)
    : statics_(statics), layers_(layers), bodies_(bodies), settings_(settings), tick_(scratch ? *scratch : own_) {
    // Both limits must be at least 1: MaxSubsteps is the upper bound of a clamp whose lower bound
    // is 1, and without an iteration no body would be pushed out of a wall.
    settings_.SolverIterations = std::max(settings_.SolverIterations, 1);
    settings_.MaxSubsteps = std::max(settings_.MaxSubsteps, 1);
}

int PhysicsScene::OverlapCircle(FPVector2 center, FP radius, int32_t layerMask, HitBuffer& hits,
                                uint32_t options) const {
    if (radius <= FP::_0) {
        // The early exit clears the buffer too, so that hits of an earlier query do not pass for
        // results of this one.
        hits.Clear();
        return 0;
    }
    return OverlapShape(Shape2D::Circle(radius), center, FP::_0, layerMask, hits, options);
}

int PhysicsScene::OverlapShape(const Shape2D& shape, FPVector2 position, FP rotation, int32_t layerMask,
                               HitBuffer& hits, uint32_t options) const {
    hits.Clear();
    if (!shape.IsValid()) return 0;
    const WorldShape query = WorldShape::Place(shape, position, rotation);
    Contact contact;
    if ((options & HitStatics) != 0) {
        statics_.ForEachCandidate(query.Bounds, [&](int32_t id) {
            const StaticColliderData& data = statics_.Data(id);
            if (!InMask(layerMask, data.Layer) || !FindContact(query, statics_.Shape(id), contact)) return;
            hits.Insert({-1, id, data.Layer, data.IsTrigger, contact.Point, contact.Normal, FP::_0}, OverlapOrder);
        });
    }
    if ((options & HitDynamics) != 0) {
        ForEachLive(bodies_, [&](int32_t i, const PhysicsEntity& e) {
            if (!e.Body->IsEnabled() || !InMask(layerMask, e.Body->Layer)) return;
            // The reach box needs no rotation, so a distant body is dismissed before Place
            // computes its sine and cosine.
            if (!ReachBounds(e.Body->Shape, e.Transform->Position).Overlaps(query.Bounds)) return;
            const WorldShape other = WorldShape::Place(e.Body->Shape, e.Transform->Position, e.Transform->Rotation);
            if (!FindContact(query, other, contact)) return;
            hits.Insert({i, 0, e.Body->Layer, e.Body->IsTrigger(), contact.Point, contact.Normal, FP::_0},
                        OverlapOrder);
        });
    }
    return hits.Count();
}

int PhysicsScene::Raycast(FPVector2 origin, FPVector2 direction, FP length, int32_t layerMask, HitBuffer& hits,
                          uint32_t options) const {
    hits.Clear();
    // A zero direction has to stop here, because Direction would replace it with its default and
    // cast a ray nobody asked for.
    if (length <= FP::_0 || direction == FPVector2::Zero()) return 0;
    // Normalizing makes length and the reported distances world units: direction (3, 4) with
    // length 10 ends at offset (6, 8).
    const FPVector2 u = Direction(direction);
    const Aabb box = SegmentBounds(origin, origin + u * length);
    FP distance;
    FPVector2 normal;
    if ((options & HitStatics) != 0) {
        statics_.ForEachCandidate(box, [&](int32_t id) {
            const StaticColliderData& data = statics_.Data(id);
            if (!InMask(layerMask, data.Layer)) return;
            if (!RayEntry(statics_.Shape(id), origin, u, length, distance, normal)) return;
            hits.Insert({-1, id, data.Layer, data.IsTrigger, origin + u * distance, normal, distance}, RayOrder);
        });
    }
    if ((options & HitDynamics) != 0) {
        ForEachLive(bodies_, [&](int32_t i, const PhysicsEntity& e) {
            if (!e.Body->IsEnabled() || !InMask(layerMask, e.Body->Layer)) return;
            if (!ReachBounds(e.Body->Shape, e.Transform->Position).Overlaps(box)) return;
            const WorldShape other = WorldShape::Place(e.Body->Shape, e.Transform->Position, e.Transform->Rotation);
            // The bounds of the turned shape are tighter than its reach box, and they spare the
            // edge-by-edge ray test for a near miss.
            if (!other.Bounds.Overlaps(box) || !RayEntry(other, origin, u, length, distance, normal)) return;
            hits.Insert({i, 0, e.Body->Layer, e.Body->IsTrigger(), origin + u * distance, normal, distance}, RayOrder);
        });
    }
    return hits.Count();
}

int PhysicsScene::LineCast(FPVector2 from, FPVector2 to, int32_t layerMask, HitBuffer& hits, uint32_t options) const {
    // Equal end points give a length of zero, and Raycast then reports no hits.
    return Raycast(from, to - from, Length(to - from), layerMask, hits, options);
}

void PhysicsScene::Step(FP deltaTime, ContactListener* listener) {
    const int32_t count = bodies_.Count();
    tick_.resize(static_cast<size_t>(std::max(count, 0)));  // allocates only when the body list grows
    for (int32_t i = 0; i < count; ++i) {
        BodyTickState& state = tick_[static_cast<size_t>(i)];
        // Forgetting the seen colliders here, once per tick, lets a lasting contact be reported
        // again on the next tick.
        state.SeenCount = 0;
        const PhysicsEntity e = bodies_.Get(i);
        // Also set for skipped slots, so that ResolvePairs does not pick up a shape left from an
        // earlier tick.
        state.Live = e.Body && e.Transform && e.Body->IsEnabled();
        if (state.Live) MoveBody(i, e, deltaTime, listener);
    }
    // Pairs wait until all bodies have moved, so that each pair is tested at end-of-move
    // positions, whichever index comes first.
    ResolvePairs(listener);
}

// A dynamic body advances in sub-steps no longer than half its inner radius,
// so that no sub-step can carry its centre past the middle of a wall: pushing
// out along the least penetration then always pushes back the way it came.
void PhysicsScene::MoveBody(int32_t index, PhysicsEntity e, FP deltaTime, ContactListener* listener) {
    BodyTickState& state = tick_[static_cast<size_t>(index)];
    DynamicBody& body = *e.Body;
    FPVector2 move = body.Velocity * deltaTime;
    state.Shape = WorldShape::Place(body.Shape, e.Transform->Position, e.Transform->Rotation);
    // A kinematic body takes its whole move at once and is not stopped by static colliders.
    if (body.IsKinematic()) {
        e.Transform->Position += move;
        state.Shape.Translate(move);
        return;
    }
    // The lower bound keeps the division below from hitting zero for a shape with a tiny inner
    // radius.
    const FP stepLength = std::max(state.Shape.InnerRadius / 2, FP::FromRaw(64));
    const FP distance = Length(move);
    // An inner radius of 0.5 gives steps of 0.25, so a move of 1.1 makes 4.4, cut to 4, plus 1:
    // five sub-steps of 0.22 each.
    const int64_t wanted = (distance / stepLength).AsInt() + 1;
    const int32_t substeps = static_cast<int32_t>(std::clamp<int64_t>(wanted, 1, settings_.MaxSubsteps));
    if (wanted > settings_.MaxSubsteps) {
        // Faster than the sub-steps can follow: the body covers only what they
        // can check rather than pass through walls.
        move = move * (stepLength * settings_.MaxSubsteps / distance);
    }
    FPVector2 done;
    for (int32_t k = 1; k <= substeps; ++k) {
        // Each target is computed from the whole move and not by adding up a rounded step, so
        // rounding does not build up. Using the difference to the last target keeps the pushes
        // made by ResolveStatics in between.
        const FPVector2 target = {move.X * k / substeps, move.Y * k / substeps};
        const FPVector2 delta = target - done;
        done = target;
        e.Transform->Position += delta;
        state.Shape.Translate(delta);
        ResolveStatics(index, e, listener);
    }
}

void PhysicsScene::ResolveStatics(int32_t index, PhysicsEntity e, ContactListener* listener) {
    BodyTickState& state = tick_[static_cast<size_t>(index)];
    const DynamicBody& body = *e.Body;
    struct Found {
        int32_t Id;
        Contact C;
    };
    constexpr int MaxFound = 32;
    // Each pass gathers the contacts afresh and applies only the deepest push, because that push
    // changes the other depths. In a corner with depths 0.3 and 0.1, the first pass clears the 0.3
    // and the next handles what remains of the other.
    for (int32_t iteration = 0; iteration < settings_.SolverIterations; ++iteration) {
        std::array<Found, MaxFound> found;
        int foundCount = 0;
        statics_.ForEachCandidate(state.Shape.Bounds, [&](int32_t id) {
            if (foundCount == MaxFound || !layers_.Collide(body.Layer, statics_.Data(id).Layer)) return;
            Contact c;
            if (FindContact(state.Shape, statics_.Shape(id), c)) found[static_cast<size_t>(foundCount++)] = {id, c};
        });
        if (foundCount == 0) return;
        // Sorting by id fixes the order of listener calls and of ties, whatever order the
        // candidates arrive in.
        std::sort(found.begin(), found.begin() + foundCount,
                  [](const Found& a, const Found& b) { return a.Id < b.Id; });

        int best = -1;
        for (int f = 0; f < foundCount; ++f) {
            const Found& hit = found[static_cast<size_t>(f)];
            const StaticColliderData& data = statics_.Data(hit.Id);
            // A collider already in Seen is not reported again in later passes or sub-steps; its
            // stored answer decides instead.
            int seen = 0;
            while (seen < state.SeenCount && state.Seen[static_cast<size_t>(seen)] != hit.Id) ++seen;
            if (seen == state.SeenCount) {
                bool ignored = false;
                if (listener && settings_.StaticContactEvents) {
                    StaticContact contact{index,       hit.Id,       &data,       data.Layer, data.IsTrigger,
                                          hit.C.Point, hit.C.Normal, hit.C.Depth, false};
                    listener->OnStaticContact(contact);
                    ignored = contact.IgnoreCollision;
                }
                if (state.SeenCount < BodyTickState::MaxColliders) {
                    state.Seen[static_cast<size_t>(state.SeenCount)] = static_cast<int16_t>(hit.Id);
                    state.Ignored[static_cast<size_t>(state.SeenCount)] = ignored;
                    ++state.SeenCount;
                }
                if (ignored) continue;
            } else if (state.Ignored[static_cast<size_t>(seen)]) {
                continue;
            }
            // Triggers have been reported by now but never push, whether the collider or the body
            // is the trigger.
            if (data.IsTrigger || body.IsTrigger() || hit.C.Depth <= FP::_0) continue;
            // The strict comparison leaves a tie with the lower collider id, thanks to the sort.
            if (best < 0 || hit.C.Depth > found[static_cast<size_t>(best)].C.Depth) best = f;
        }
        // Only triggers, ignored contacts or contacts without depth remain, so another pass would
        // change nothing.
        if (best < 0) return;
        const Contact& c = found[static_cast<size_t>(best)].C;
        const FPVector2 push = c.Normal * c.Depth;
        e.Transform->Position += push;
        state.Shape.Translate(push);
    }
}

void PhysicsScene::ResolvePairs(ContactListener* listener) {
    // The bodies the step moved, in index order: the pairs are those of the live ones only.
    std::array<int32_t, kStackBodies> onStack;
    std::vector<int32_t> onHeap;
    int32_t* live = onStack.data();
    if (tick_.size() > onStack.size()) {
        onHeap.resize(tick_.size());
        live = onHeap.data();
    }
    size_t count = 0;
    for (size_t i = 0; i < tick_.size(); ++i)
        if (tick_[i].Live) live[count++] = static_cast<int32_t>(i);
    for (size_t first = 0; first < count; ++first) {
        const int32_t a = live[first];
        // Starting after first visits each pair once and keeps BodyA below BodyB.
        for (size_t second = first + 1; second < count; ++second) {
            const int32_t b = live[second];
            BodyTickState& sa = tick_[static_cast<size_t>(a)];
            BodyTickState& sb = tick_[static_cast<size_t>(b)];
            const PhysicsEntity ea = bodies_.Get(a);
            const PhysicsEntity eb = bodies_.Get(b);
            DynamicBody& ba = *ea.Body;
            DynamicBody& bb = *eb.Body;
            // Two kinematic bodies cannot push each other, and the listener does not hear of them
            // either.
            if (ba.IsKinematic() && bb.IsKinematic()) continue;
            if (!layers_.Collide(ba.Layer, bb.Layer)) continue;
            Contact c;
            // The shapes include pushes from earlier pairs in this loop, so the order of pairs
            // affects the result and must stay fixed.
            if (!FindContact(sa.Shape, sb.Shape, c)) continue;
            DynamicContact contact{a, b, ba.IsTrigger() || bb.IsTrigger(), c.Point, c.Normal, c.Depth, false};
            if (listener) listener->OnDynamicContact(contact);
            if (contact.IgnoreCollision || contact.IsTrigger) continue;

            // Kinematic bodies are never pushed; two dynamic ones share the push by mass.
            FP shareA = FP::_0_50;
            if (ba.IsKinematic()) {
                shareA = FP::_0;
            } else if (bb.IsKinematic()) {
                shareA = FP::_1;
            } else if (ba.Mass > FP::_0 && bb.Mass > FP::_0) {
                // The lighter body moves farther: masses 1 and 3 give A a share of 3 / 4, so a
                // depth of 0.4 moves A by 0.3 and B by 0.1.
                shareA = bb.Mass / (ba.Mass + bb.Mass);
            }
            const FPVector2 pushA = c.Normal * (c.Depth * shareA);
            // B takes what is left of the depth after A's rounded part, so the two amounts add up
            // to the full depth.
            const FPVector2 pushB = -(c.Normal * (c.Depth - c.Depth * shareA));
            ea.Transform->Position += pushA;
            sa.Shape.Translate(pushA);
            eb.Transform->Position += pushB;
            sb.Shape.Translate(pushB);
            // A push must not leave a body inside a wall.
            if (!ba.IsKinematic()) ResolveStatics(a, ea, listener);
            if (!bb.IsKinematic()) ResolveStatics(b, eb, listener);
        }
    }
}

}  // namespace Lockstep
