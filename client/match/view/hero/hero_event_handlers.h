// Turns the hero events of the simulation into calls on the hero views: fire, damage, death, respawn,
// level-up, status effects, forced moves, experience, skill animations, the magazine and health changes,
// communication, the idle warning, and the player data that arrives before every hero has its view (the
// camera feels the shake and death events itself). Every handler finds its view by the event's hero and
// does nothing when there is no live one.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/lockstep/events/event_dispatcher.h"
#include "sim/core/events/events.h"

namespace Lockstep {
class Frame;
}

namespace Game {

class PlayerEntity;
class IdleWarning;
struct HeroViewServices;

class EventHandlers {
public:
    // Communication ids below this are emotes; the rest are team messages.
    static constexpr uint8_t kFirstTeamMessage = 201;

    struct Links {
        std::function<PlayerEntity*(Lockstep::EntityRef)> find;
        std::function<PlayerEntity*()> localHero;
        std::function<Lockstep::Frame*()> currentFrame;
        const HeroViewServices* services = nullptr;
        // The match controller's kill bookkeeping.
        std::function<void(PlayerEntity* killer, PlayerEntity& dier)> onPlayerDie;
        // An emote over a hero, or a team message of an ally.
        std::function<void(PlayerEntity& hero, int id, bool isEmote)> onCommunicate;
        // A view of the local player's hero is known: the controller's local-player check.
        std::function<void(PlayerEntity& hero)> onLocalPlayer;
        // The local player's input slot, which a hero's player data may name after its view was made.
        std::function<int32_t()> localSlot;
        // How many hero views there are, and how many the match will have.
        std::function<std::size_t()> registeredViews;
        std::function<std::size_t()> expectedViews;
        // The local controls' skill buttons lock while the local hero cannot cast.
        std::function<void(bool canUseSkill)> lockSkills;
    };

    EventHandlers(Links links, IdleWarning* idle) : links_(std::move(links)), idle_(idle) {}
    EventHandlers(const EventHandlers&) = delete;
    EventHandlers& operator=(const EventHandlers&) = delete;

    // The player-data handler listens from the start; the rest once the local hero is ready.
    void ListenForPlayerData(Lockstep::EventDispatcher& events);
    void StartRegisterEvent(Lockstep::EventDispatcher& events);
    // Applies player data that waited for every hero view; call once a rendered frame.
    void Step();

    void OnCommunicate(const Lockstep::EventOnCommunication& e);
    void OnPlayerSetData(const Lockstep::EventOnPlayerSetData& e);
    void OnHeroFireWP(const Lockstep::EventHeroFire& e);
    void OnHeroTakeDamage(const Lockstep::EventOnHeroTakeDamage& e);
    void OnHeroDeath(const Lockstep::EventOnHeroDeath& e);
    void OnHeroRespawn(const Lockstep::EventOnHeroRespawn& e);
    void OnHeroLevelUp(const Lockstep::EventOnLevelUp& e);
    void OnEffectActive(const Lockstep::EventOnShowEffect& e);
    void OnWarningPlayerAFK(const Lockstep::EventOnWarningPlayerAfk& e);
    void OnForceMoveUp(const Lockstep::EventOnForceMoveUp& e);
    void OnHeroAddExp(const Lockstep::EventOnAddExp& e);
    void OnPlayeAnimOfSkill(const Lockstep::EventPlayAimOfSKill& e);
    void OnFishOnTrigger(const Lockstep::EventOnFishOneTrigger& e);
    void OnHeroChangeHP(const Lockstep::EventOnChangeHP& e);
    void UpdateLocal(Lockstep::EntityRef hero, uint8_t newPlayerID, PlayerEntity& view);

    std::size_t PendingPlayerData() const { return pending_.size(); }

private:
    PlayerEntity* Find(Lockstep::EntityRef ref) const { return links_.find ? links_.find(ref) : nullptr; }
    PlayerEntity* Local() const { return links_.localHero ? links_.localHero() : nullptr; }
    // Which of the hero's skill buttons holds `type` in the current frame; the last when none does.
    int SkillButtonOf(Lockstep::EntityRef hero, Lockstep::SkillType type) const;
    void TurnToSimulated(PlayerEntity& view, Lockstep::EntityRef ref) const;

    Links links_;
    IdleWarning* idle_ = nullptr;
    // Heard until the handlers go.
    Lockstep::EventSubscriptions subscriptions_;
    Lockstep::EventSubscription playerData_;
    struct PendingData {
        Lockstep::EntityRef hero;
        uint8_t newPlayerID;
    };
    std::vector<PendingData> pending_;
};

}  // namespace Game
