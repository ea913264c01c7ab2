// The HUD's radar: the heroes' markers around the one the camera follows, the super star, the big boxes and
// the health pick-ups, each clamped to the radar's edge, and the rings a blow lights on it.
#include "client/match/hud/match_hud.h"

#include <vector>

#include <glm/vec3.hpp>

#include "client/match/controls/camera/world_camera.h"
#include "client/match/hud/map_canvas_controller.h"
#include "client/match/hud/match_hud_reads.h"
#include "client/match/view/world/survival/safezone_view.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/ui_node.h"
#include "sim/core/frame/frame.h"
#include "sim/core/map/box_item_data.h"

namespace Game {

using namespace HudReads;

// Nothing lights before play starts, for a dead hero, for one without a marker or for the main
// hero. An ally's marker takes the blow without the match mode, while an enemy's is handed mode_
// as well.
void MatchHud::RadarOnDamage(HeroHud& hud) {
    if (!playing_ || hud.dead || !hud.marker || hud.isMain) return;
    if (hud.isTeammate) {
        hud.marker->AllyDealOrTakenDamage();
    } else {
        hud.marker->OnEnemyDealOrTakenDamage(mode_);
    }
}

// Fixes the point the radar is centred on first, because each later step measures from it: hero
// markers, the super star, the boxes and the zone. Without a local player it returns at once and
// leaves the radar as it last stood.
void MatchHud::SyncRadar(Lockstep::Frame& frame, float dt) {
    const Engine::Ref<PlayerEntity>& local = controller_->localPlayer;
    if (!local) return;
    const Lockstep::Hero* localHero = frame.GetHero(HeroRef(local->entityRef));
    // The place of death stands in both while the local hero is dead and when the frame has no
    // record of that hero.
    glm::vec2 reference = localDead_ || !localHero ? localDeathPosition_ : Ground(localHero->Transform2D.Position);
    // Knocked out of a survival match, one watches the hero the camera follows: the radar goes with it.
    if (localDead_ && IsSurvival() && camera_) {
        const PlayerEntity* followed = camera_->Follower();
        const Lockstep::Hero* watched = followed ? frame.GetHero(HeroRef(followed->entityRef)) : nullptr;
        // While the camera still follows the local player, the reference stays at the place of
        // death; it moves only to another hero that the frame knows.
        if (watched && followed != &*local) reference = Ground(watched->Transform2D.Position);
    }
    // Kept for ClampInRadar, which SpawnMarker calls outside this method and which has no frame to
    // work the point out from.
    radarReference_ = reference;
    const float perUnit = minimap_->PercentMap();
    const float radius = minimap_->Radius_Detect();
    for (Lockstep::EntityRef ref : heroOrder_) {
        HeroHud& hud = heroes_.at(ref);
        const Lockstep::Hero* hero = frame.GetHero(HeroRef(ref));
        // A hero with no marker or no record in this frame is passed over, so its marker gets no
        // step.
        if (!hud.marker || !hero) continue;
        const glm::vec2 at = Ground(hero->Transform2D.Position);
        bool enemyNear = false;
        // Only teammates other than the main hero are tested, so other markers are stepped with
        // enemyNear false. The box is centred on the ally and sized by its own marker. Dead and
        // invisible enemies do not count, so an ally's marker does not give an invisible one away;
        // the first enemy found settles it.
        if (hud.isTeammate && !hud.isMain) {
            for (Lockstep::EntityRef other : heroOrder_) {
                const HeroHud& o = heroes_.at(other);
                const Lockstep::Hero* enemy = frame.GetHero(HeroRef(other));
                if (o.isTeammate || !enemy || enemy->HeroStats.IsDie || enemy->HeroStats.IsInvisible) continue;
                if (InDetectBox(at, Ground(enemy->Transform2D.Position), hud.marker->DetectRadarHalfWidth,
                                hud.marker->DetectRadarHalfHeight)) {
                    enemyNear = true;
                    break;
                }
            }
        }
        glm::vec2 target = RadarOffset(at, reference, radius, perUnit);
        // The flip is applied to x alone, after the offset is worked out. SetFacing and the fixed
        // markers are given the same factor, so positions and headings must go on sharing it.
        target.x *= minimap_->Flip();
        hud.marker->Step(target, dt, enemyNear);
        if (auto view = controller_->characterViewDictionary.find(ref);
            view != controller_->characterViewDictionary.end() && view->second) {
            // The heading comes from the drawn view, not from the frame: the local forward axis is
            // turned by the view's rotation and its height dropped. An unrotated view gives (0,
            // 1).
            const glm::vec3 forward = view->second->Owner().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
            hud.marker->SetFacing({forward.x, forward.z}, minimap_->Flip());
        }
    }
    // The super star while it lies on the map, from when it has come down and can be taken, as its gem shows;
    // in a holder's hands its holder's marker shows it.
    const Lockstep::GameController& gc = frame.Global().gameController;
    // Outside play the star is taken as absent, which sends its marker to the hiding branch below.
    const Lockstep::BaseItemDynamic* star = playing_ ? frame.GetBaseItemDynamic(gc.SuperStar) : nullptr;
    if (star && (!star->ItemInfo.canTakeItem || star->ItemInfo.isDestroy)) star = nullptr;
    if (star) {
        const glm::vec2 at = Ground(star->Transform2D.Position);
        // One marker serves for the whole life of the HUD: it is made the first time a star lies
        // on the map, and set up again only if it was hidden or the star lies elsewhere.
        if (!superStarMarker_) {
            superStarMarker_ = &minimap_->SpawnFixedMarker(*superStarMarkerTemplate_, at);
        } else if (!superStarMarker_->IsShown() || superStarMarker_->FixedPos() != at) {
            superStarMarker_->Setup(at, radius, perUnit);
        }
        // Repeated on each sync, since the reference moves even while the star lies still.
        superStarMarker_->ClampFixedPosInRadarPos(reference, minimap_->Flip());
    } else if (superStarMarker_ && superStarMarker_->IsShown()) {
        superStarMarker_->DeActive();
    }
    SyncFixedMarkers(frame, reference, dt);
    const std::vector<SafezoneEntity*> zones = GetScene().FindAll<SafezoneEntity>();
    // The order of the tests matters: front() may be read only once the list is known not to be
    // empty. Until the zone is initialised, ShowZone gets a null pointer.
    const bool zoneKnown = IsSurvival() && playing_ && !zones.empty() && zones.front()->isInited;
    minimap_->ShowZone(zoneKnown ? &zones.front()->marker : nullptr, reference);
}

// Gathers the visible markers of one kind from where that kind is kept: health markers in the
// minimap, the star in its own pointer, the rest in fixedMarkers_. The pointers are borrowed, and
// an empty list means none is shown.
std::vector<const NewMapMarker*> MatchHud::FixedMarkers(NewMapMarkerType type) const {
    std::vector<const NewMapMarker*> shown;
    if (type == NewMapMarkerType::HP) {
        for (const Engine::Ref<NewMapMarker>& marker : minimap_->HealthMarkers())
            if (marker && marker->IsShown()) shown.push_back(&*marker);
        return shown;
    }
    if (type == NewMapMarkerType::SUPER_STAR) {
        if (superStarMarker_ && superStarMarker_->IsShown()) shown.push_back(superStarMarker_);
        return shown;
    }
    for (const auto& [ref, entry] : fixedMarkers_)
        if (entry.type == type && entry.marker && entry.marker->IsShown()) shown.push_back(&*entry.marker);
    return shown;
}

// The big boxes while they stand, each at its spot and clamped into the radar; a marker whose box is gone
// waits, hidden, for the next box. (Health pick-ups are marked by their own views, through SpawnMarker.)
void MatchHud::SyncFixedMarkers(Lockstep::Frame& frame, glm::vec2 reference, float dt) {
    // A mark and sweep: the marks are cleared here, place sets them for boxes still standing, and
    // the last loop retires the entries left unmarked.
    for (auto& [ref, entry] : fixedMarkers_) entry.seen = false;
    const float radius = minimap_->Radius_Detect();
    const float perUnit = minimap_->PercentMap();
    auto place = [&](Lockstep::EntityRef ref, NewMapMarkerType type, glm::vec2 at) {
        FixedMarker& entry = fixedMarkers_[ref];
        entry.seen = true;
        entry.type = type;
        if (!entry.marker) {
            // Spare markers are kept by type and taken from the back; references whose marker no
            // longer exists are thrown away on the way.
            std::vector<Engine::Ref<NewMapMarker>>& free = freeMarkers_[type];
            while (!free.empty() && !free.back()) free.pop_back();
            if (!free.empty()) {
                entry.marker = free.back();
                free.pop_back();
                entry.marker->Setup(at, radius, perUnit);
            } else {
                // A new marker is made only when no spare is left. It comes from the big box
                // template whatever the type, which fits the one type passed to place below;
                // another type would need its own template here.
                entry.marker = Engine::Ref<NewMapMarker>(minimap_->SpawnFixedMarker(*bigBoxMarkerTemplate_, at));
            }
        } else if (!entry.marker->IsShown() || entry.marker->FixedPos() != at) {
            entry.marker->Setup(at, radius, perUnit);
        }
        entry.marker->ClampFixedPosInRadarPos(reference, minimap_->Flip());
        // A big box's marker beats once a second.
        entry.UpdateTime -= dt;
        // This leaves the lambda, not the method. The countdown is set back to 1 rather than
        // topped up, so the overshoot is dropped: at 0.3 s a step it goes 0.7, 0.4, 0.1, -0.2, and
        // the next beat comes after 1.2 s.
        if (entry.UpdateTime > 0.0f) return;
        entry.UpdateTime = 1.0f;
        if (auto* node = entry.marker->Owner().Get<Engine::UiNode>()) {
            auto scale = [node](glm::vec2 to, double seconds) {
                return Engine::Value<glm::vec2>(
                    *node, [node] { return node->scale; }, to, seconds,
                    [node](const glm::vec2& s) { node->scale = s; });
            };
            // The marker swells for 0.5 s, and the second tween waits that long before it shrinks
            // it back in 0.3 s. The beat takes 0.8 s in all and is over before the next one is
            // due.
            scale(glm::vec2(1.7f), 0.5);
            scale(glm::vec2(1.0f), 0.3).SetDelay(0.5);
        }
    };
    if (playing_) {
        for (auto it = frame.GetAllBoxItems(false); it.Next();) {
            const Lockstep::BoxItemData* data = frame.FindAsset(it.Current->Fields._BoxItemData);
            // A cast from a null pointer gives null, so a box whose data is not found is skipped
            // like one that is not big.
            if (!dynamic_cast<const Lockstep::BigBoxItemData*>(data) || it.Current->Fields.isDestroy) continue;
            place(it.Current->EntityRef(), NewMapMarkerType::BIG_BOX, Ground(it.Current->Transform2D.Position));
        }
    }
    // erase hands back the next entry, so the iterator is advanced by hand only for entries that
    // stay.
    for (auto it = fixedMarkers_.begin(); it != fixedMarkers_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (it->second.marker) {
            it->second.marker->DeActive();
            // Filed under the entry's type, the key by which place looks for a spare.
            freeMarkers_[it->second.type].push_back(it->second.marker);
        }
        it = fixedMarkers_.erase(it);
    }
}

// Serves health pick-ups only and returns null for another kind or without a template, so callers
// must be ready for null. The world's x and z become the ground point.
NewMapMarker* MatchHud::SpawnMarker(NewMapMarkerType kind, glm::vec3 world) {
    if (kind != NewMapMarkerType::HP || !hpMarkerTemplate_) return nullptr;
    const glm::vec2 at{world.x, world.z};
    NewMapMarker* marker = nullptr;
    // Each entry looked at leaves the pool, live or not, so the marker found here cannot be handed
    // out again before DeSpawn returns it.
    while (!freeHpMarkers_.empty() && !marker) {
        if (freeHpMarkers_.back()) marker = &*freeHpMarkers_.back();
        freeHpMarkers_.pop_back();
    }
    if (marker) {
        marker->Setup(at, minimap_->Radius_Detect(), minimap_->PercentMap());
    } else {
        marker = &minimap_->SpawnFixedMarker(*hpMarkerTemplate_, at);
        // Only a new marker is added; a reused one joined the minimap's list when it was first
        // made.
        minimap_->AddHealthMarker(*marker);
    }
    if (!playing_) {
        // Flagged shown: it appears with the radar.
        marker->DeActive();
        marker->FlagActive();
    }
    ClampInRadar(*marker);
    return marker;
}

// The marker is hidden and kept for SpawnMarker. The search makes a second call for the same
// marker harmless: listed twice, it would be given to two pick-ups at once.
void MatchHud::DeSpawn(NewMapMarker& marker) {
    marker.DeActive();
    for (const Engine::Ref<NewMapMarker>& free : freeHpMarkers_)
        if (free && &*free == &marker) return;
    freeHpMarkers_.emplace_back(marker);
}

// Uses the reference of the latest SyncRadar, so between two syncs the point is that of the
// earlier one.
void MatchHud::ClampInRadar(NewMapMarker& marker) const {
    marker.ClampFixedPosInRadarPos(radarReference_, minimap_->Flip());
}

}  // namespace Game
