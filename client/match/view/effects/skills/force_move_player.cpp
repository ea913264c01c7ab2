/*
 * Turns forced-move events into a single height for the hero's model. Both event handlers start a
 * knock-up through Throw, DoUpdate advances it frame by frame, and both a landing and a release
 * event end in RestPosition, which clears the flags and the height together.
 */
#include "client/match/view/effects/skills/force_move_player.h"

#include <algorithm>

#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"

namespace Game {

void ForceMovePlayer::OnForce(uint8_t forceType, bool isForce) {
    if (forceType == 1) {
        if (isForce)
            Throw(0.0f);
        else
            RestPosition();
    } else if (forceType == 0) {
        // A hold marks the hero; it lifts nothing. Its end gives the hero its name back.
        PlayerEntity* hero = Owner().Get<PlayerEntity>();
        if (isForce) {
            isHeld = isForcing = true;
            if (hero) hero->ShowStatusLine(kHoldStatus, true);
        } else {
            RestPosition();
            if (hero) {
                hero->ShowStatusLine(kHoldStatus, false);
                hero->ResetName();
            }
        }
    }
}

void ForceMovePlayer::OnForceUpMove(uint8_t, bool isForce, float time) {
    if (!isForce) {
        RestPosition();
        return;
    }
    Throw(time == -1.0f ? 0.0f : time);
}

void ForceMovePlayer::Throw(float time) {
    // Start and end are both the origin, so the path yields an offset from the hero rather than a
    // place on the map.
    movePath.Setup(glm::vec3(0.0f), glm::vec3(0.0f), kThrowSpeed, time);
    lift_ = 0.0f;
    thrown_ = true;
    isForcing = true;
}

void ForceMovePlayer::DoUpdate(float deltaTime, bool frozen) {
    // A hold sets isForcing without thrown_, so it stops here. A frozen frame leaves the path's
    // clock alone, and the fall resumes where it paused.
    if (!isForcing || !thrown_ || frozen) return;
    glm::vec3 at(0.0f);
    const bool landed = movePath.UpdateMove(deltaTime, at);
    lift_ = std::max(0.0f, at.y);
    if (landed) RestPosition();
}

void ForceMovePlayer::OnForceUpdate() { DoUpdate(static_cast<float>(GetTime().Delta())); }

void ForceMovePlayer::RestPosition() {
    isForcing = isHeld = thrown_ = false;
    lift_ = 0.0f;
}

}  // namespace Game
