// The damage every hero deals and takes over a match, counted from the simulation's hits as they are verified,
// and handed to the score table at the end: the detail popup and the battle-end report show it. Heals and
// hits a hero deals itself count for nobody.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/lockstep/events/event_dispatcher.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {
class Frame;
class EventOnHeroTakeDamage;
}  // namespace Lockstep

namespace Game {

class BaseScoreMode;

class DamageTally {
public:
    DamageTally() = default;
    DamageTally(const DamageTally&) = delete;
    DamageTally& operator=(const DamageTally&) = delete;

    // Counts the hits told by `events` from now on; a second call changes nothing.
    void Listen(Lockstep::EventDispatcher& events);
    bool Listening() const { return events_ != nullptr; }
    void Stop();

    void Count(const Lockstep::EventOnHeroTakeDamage& hit);
    // Adds the counts to the models of the heroes in the frame: dealt damage by the skill that dealt it, and
    // damage taken.
    void AddTo(BaseScoreMode& scores, Lockstep::Frame& frame) const;

private:
    using Key = std::pair<int32_t, int32_t>;  // a hero's entity index and version
    struct Hero {
        std::map<uint8_t, int64_t> dealt;  // raw 16.16 damage by skill type
        int64_t taken = 0;
    };

    std::map<Key, Hero> heroes_;
    Lockstep::EventDispatcher* events_ = nullptr;
    Lockstep::EventSubscriptions subscription_;
};

}  // namespace Game
