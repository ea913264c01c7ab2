/*
 * Carries simulation events over to the hero views through a set of linked functions, owning no
 * view itself. Player data has its own subscription and a queue, which Step empties once enough
 * views are registered; the other events are subscribed together by StartRegisterEvent. Handlers
 * read the current frame where the event alone does not hold what the view needs. Each link is
 * tested before use, so an unset one only skips its effect.
 */
#include "client/match/view/hero/hero_event_handlers.h"

#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/hero/local_player/idle_warning.h"
#include "client/match/view/player_entity.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

// Fixed point to float for presentation only; nothing converted here goes back into the
// simulation.
float Value(Lockstep::FP v) { return static_cast<float>(v.AsDouble()); }

}  // namespace

// Held apart from the other subscriptions so that the Clear in StartRegisterEvent does not drop
// it.
void EventHandlers::ListenForPlayerData(Lockstep::EventDispatcher& events) {
    playerData_ = events.Subscribe<Lockstep::EventOnPlayerSetData>(
        [this](const Lockstep::EventOnPlayerSetData& e) { OnPlayerSetData(e); });
}

void EventHandlers::StartRegisterEvent(Lockstep::EventDispatcher& events) {
    if (idle_) idle_->Reset();
    // Dropping the earlier subscriptions first keeps a second call from handling each event twice,
    // which would show damage double.
    subscriptions_.Clear();
    // The event type is deduced from the handler's parameter, so each handler needs just one line
    // below.
    auto on = [&]<class E>(void (EventHandlers::*handler)(const E&)) {
        subscriptions_ += events.Subscribe<E>([this, handler](const E& e) { (this->*handler)(e); });
    };
    on(&EventHandlers::OnCommunicate);
    on(&EventHandlers::OnHeroFireWP);
    on(&EventHandlers::OnHeroTakeDamage);
    on(&EventHandlers::OnHeroDeath);
    on(&EventHandlers::OnHeroRespawn);
    on(&EventHandlers::OnHeroLevelUp);
    on(&EventHandlers::OnEffectActive);
    on(&EventHandlers::OnWarningPlayerAFK);
    on(&EventHandlers::OnForceMoveUp);
    on(&EventHandlers::OnHeroAddExp);
    on(&EventHandlers::OnPlayeAnimOfSkill);
    on(&EventHandlers::OnFishOnTrigger);
    on(&EventHandlers::OnHeroChangeHP);
}

// Called before firing and skill animations so that they start from the simulation's heading, not
// from whatever the view shows at that moment. Without a frame or hero the view keeps its
// rotation.
void EventHandlers::TurnToSimulated(PlayerEntity& view, Lockstep::EntityRef ref) const {
    Lockstep::Frame* frame = links_.currentFrame ? links_.currentFrame() : nullptr;
    const Lockstep::Hero* hero = frame ? frame->GetHero({ref._index, ref._version}) : nullptr;
    if (!hero) return;
    // The sign is reversed: a simulated rotation of pi/2 becomes a yaw of -90 degrees.
    const float yaw = -Value(hero->Transform2D.Rotation) * 180.0f / std::numbers::pi_v<float>;
    view.Owner().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}

int EventHandlers::SkillButtonOf(Lockstep::EntityRef ref, Lockstep::SkillType type) const {
    Lockstep::Frame* frame = links_.currentFrame ? links_.currentFrame() : nullptr;
    const Lockstep::Hero* hero = frame ? frame->GetHero({ref._index, ref._version}) : nullptr;
    // Testing the hero in the condition covers the frame too, as there is no hero without one.
    for (int i = 0; hero && i < Lockstep::SkillButtonController::SkillsSize; ++i) {
        const Lockstep::SkillData* data = frame->FindAsset(hero->SkillButtonController.Skills(i)._SkillDataRef);
        if (data && data->skillType == type) return i;
    }
    return Lockstep::SkillButtonController::SkillsSize - 1;
}

void EventHandlers::OnCommunicate(const Lockstep::EventOnCommunication& e) {
    PlayerEntity* view = Find(e.HeroRef);
    if (!view || !links_.onCommunicate) return;
    // Id 200 is still an emote and is passed on for any hero; id 201 is a team message and is
    // passed on only for the local player's side, so the other side's are dropped.
    if (e.id < kFirstTeamMessage) {
        links_.onCommunicate(*view, e.id, true);
    } else if (view->isTeamWithMain) {
        links_.onCommunicate(*view, e.id, false);
    }
}

void EventHandlers::OnHeroFireWP(const Lockstep::EventHeroFire& e) {
    PlayerEntity* view = Find(e.HeroRef);
    if (!view) return;
    TurnToSimulated(*view, e.HeroRef);
    view->OnFireWeapon(e.isSpecialFire);
    if (e.isSpecialFire) {
        view->AnimationView.PlayerWeaponFireSpecialAnimation();
    } else {
        view->AnimationView.PlayerWeaponFireAnimation();
    }
}

void EventHandlers::OnHeroTakeDamage(const Lockstep::EventOnHeroTakeDamage& e) {
    const float damage = Value(e.Damage);
    PlayerEntity* target = Find(e.HeroRef);
    // A default reference means that no hero dealt the damage, so no view is looked up.
    PlayerEntity* attacker = e.AttackerRef == Lockstep::EntityRefHero{} ? nullptr : Find(e.AttackerRef);
    PlayerEntity* local = Local();
    if (attacker) {
        // Only hits by the local hero on someone else sound. A target without a live view still
        // counts, since null differs from the attacker.
        if (attacker == local && target != attacker && links_.services && links_.services->playSound)
            links_.services->playSound(GeneralSoundType::HIT_TARGET, attacker->MyPosition);
        attacker->OnDealDamage(damage, target, static_cast<Lockstep::SkillType>(e.SkillType));
    }
    if (target) {
        // The flag marks damage the local player took or dealt. The attacker is tested for null
        // first: with neither an attacker nor a local hero, the two nulls would compare equal.
        target->DoReceiveDamage(damage, target == local || (attacker && attacker == local));
    } else if (damage < 0.0f) {
        Base::Log::Warn("Player revice damage is null: {}", damage);
    }
}

void EventHandlers::OnHeroDeath(const Lockstep::EventOnHeroDeath& e) {
    PlayerEntity* dier = Find(e.HeroRef);
    PlayerEntity* killer = Find(e.KillerRef);
    // A death by the zone or a bomb has no killing hero: the dying hero's own presentation still plays.
    if (!dier) return;
    // Dying by one's own hand is not a kill, and the null test keeps a missing killer from
    // matching a missing local hero.
    const bool byLocal = killer && killer == Local() && killer != dier;
    if (byLocal && links_.services && links_.services->playSound)
        links_.services->playSound(GeneralSoundType::KILL_TARGET, killer->MyPosition);
    // The simulation's plane lies flat in the world, its Y becoming z: a death at (3, -2) is
    // placed at (3, 0, -2).
    const glm::vec3 position(Value(e.DiePos.X), 0.0f, Value(e.DiePos.Y));
    // Stored before the calls below, so that whatever they run already finds the place of death on
    // the view.
    dier->DeadPos = position;
    dier->OnDie(killer, position);
    if (links_.onPlayerDie) links_.onPlayerDie(killer, *dier);
}

void EventHandlers::OnHeroRespawn(const Lockstep::EventOnHeroRespawn& e) {
    if (PlayerEntity* view = Find(e.HeroRef)) view->OnRespawn();
}

void EventHandlers::OnHeroLevelUp(const Lockstep::EventOnLevelUp& e) {
    if (PlayerEntity* view = Find(e.HeroRef))
        view->OnPlayerLevelUp(static_cast<float>(e.maxHealth), static_cast<float>(e.currentHealth));
}

void EventHandlers::OnEffectActive(const Lockstep::EventOnShowEffect& e) {
    PlayerEntity* view = Find(e.HeroRef);
    if (!view) return;
    // Only the local hero's own casting is locked here; the others only show the effect.
    if (view->IsMainPlayer) {
        // Each effect has a flag of its own, so when a stun ends during a freeze, the freeze is
        // still on record.
        HeroStats& stats = view->heroViewStats;
        switch (e.fxType) {
            case Lockstep::MyRobotFxType::FX_STUN:
                stats.IsStun = e.isShow;
                break;
            case Lockstep::MyRobotFxType::FX_FREEZE:
                stats.IsFreeze = e.isShow;
                break;
            case Lockstep::MyRobotFxType::FX_EXHAUST:
                stats.IsExhaust = e.isShow;
                break;
            case Lockstep::MyRobotFxType::FX_BLOCK_USE_SKILL:
                stats.IsBlockUseSkillByCasting = e.isShow;
                break;
            default:
                break;
        }
        // Connected before the update so that the first change can already reach the buttons; a
        // callback set earlier is kept.
        if (!stats.onSkillLock && links_.lockSkills) stats.onSkillLock = links_.lockSkills;
        stats.UpdateCanUseSkill();
    }
    view->UpdateStatusWhenTakeEffect(e.fxType, e.isShow);
    if (view->Effects()) view->Effects()->ActiveEffect(e.fxType, e.isShow);
}

void EventHandlers::OnWarningPlayerAFK(const Lockstep::EventOnWarningPlayerAfk& e) {
    PlayerEntity* view = Find(e.HeroRef);
    if (!view || view != Local() || !idle_) return;
    idle_->OnWarning(e.wasWarned);
}

void EventHandlers::OnForceMoveUp(const Lockstep::EventOnForceMoveUp& e) {
    PlayerEntity* view = Find(e.hero);
    if (!view || !view->ForceMove()) return;
    // A time of zero stands for a force without a duration, which takes the untimed call.
    if (e.timeMove != Lockstep::FP{}) {
        view->ForceMove()->OnForceUpMove(e.forceType, e.isForce, Value(e.timeMove));
    } else {
        view->ForceMove()->OnForce(e.forceType, e.isForce);
    }
}

void EventHandlers::OnHeroAddExp(const Lockstep::EventOnAddExp& e) {
    if (PlayerEntity* view = Find(e.HeroRef)) view->OnAddExp(Value(e.percent));
}

void EventHandlers::OnPlayeAnimOfSkill(const Lockstep::EventPlayAimOfSKill& e) {
    PlayerEntity* view = Find(e.HeroRef);
    if (!view) return;
    TurnToSimulated(*view, e.HeroRef);
    const auto type = static_cast<Lockstep::SkillType>(e.SkillType);
    // The local player's skill triggers are counted by the button they came from: every start, step and end
    // of a skill's animation is one.
    if (view->IsMainPlayer) view->breakDown.CountSkillTrigger(SkillButtonOf(e.HeroRef, type));
    // Code 1 starts the animation and 2 moves it to its next step; any other value ends it.
    switch (e.code) {
        case 1:
            view->AnimationView.PlayAnimOfSkill(type);
            break;
        case 2:
            view->AnimationView.PlayNextStepAnimOfSkill(type);
            break;
        default:
            view->AnimationView.StopAnimOfSkill(type);
            break;
    }
}

void EventHandlers::OnFishOnTrigger(const Lockstep::EventOnFishOneTrigger& e) {
    PlayerEntity* view = Find(e.HeroRef);
    if (!view) return;
    // The weapon part is optional, but the special-fire animation is finished either way.
    if (view->Weapon()) view->Weapon()->OnFishOnTrigger(static_cast<int>(e.MagCount.AsInt()));
    view->AnimationView.FinishGunFireSpecial();
}

void EventHandlers::OnHeroChangeHP(const Lockstep::EventOnChangeHP& e) {
    PlayerEntity* view = Find(e.HeroRef);
    Lockstep::Frame* frame = links_.currentFrame ? links_.currentFrame() : nullptr;
    if (!view || !frame) return;
    // Health comes from the hero in the current frame, not from the event, so the view takes the
    // latest state; if the hero is gone, it keeps what it shows.
    if (const Lockstep::Hero* hero = frame->GetHero(e.HeroRef)) view->SyncHeroHealth(hero->EntityHealthComponent);
}

void EventHandlers::OnPlayerSetData(const Lockstep::EventOnPlayerSetData& e) {
    // Queued even when all views exist; the Step right after then applies it within the same call.
    pending_.push_back({e.HeroRef, e.newPlayerID});
    Step();
}

void EventHandlers::Step() {
    if (pending_.empty()) return;
    // With 6 views expected and 5 registered the queue is kept; at 6 all of it is applied in order
    // of arrival. With neither count linked, 0 against 0 lets it through at once.
    const std::size_t expected = links_.expectedViews ? links_.expectedViews() : 0;
    const std::size_t registered = links_.registeredViews ? links_.registeredViews() : 0;
    // Player data waits, however long, until every hero has its view.
    if (registered < expected) return;
    // The queue is emptied before the loop, so player data that arrives from a callback during it
    // goes into a fresh list and cannot disturb the iteration.
    std::vector<PendingData> ready;
    ready.swap(pending_);
    for (const PendingData& data : ready) {
        PlayerEntity* view = Find(data.hero);
        // The entry is dropped here, not queued again.
        if (!view) {
            Base::Log::Warn("IS null Tiep WaitToSpawnAllHero");
            continue;
        }
        UpdateLocal(data.hero, data.newPlayerID, *view);
    }
}

// The player number is passed on even when the hero is not in the frame; slot 0 reaches the view
// as 1.
void EventHandlers::UpdateLocal(Lockstep::EntityRef heroRef, uint8_t newPlayerID, PlayerEntity& view) {
    Lockstep::Frame* frame = links_.currentFrame ? links_.currentFrame() : nullptr;
    // A hero whose view came before its player's data (a device that joined the match's first ticks late)
    // learns here that it is the local player's.
    if (!view.IsMainPlayer && links_.localSlot && newPlayerID == links_.localSlot()) {
        // Both marks are set before the callback, which therefore sees a view already known as the
        // local player's.
        view.IsMainPlayer = true;
        view.SetIsTeamWithMain(true);
        if (links_.onLocalPlayer) links_.onLocalPlayer(view);
    }
    if (const Lockstep::Hero* hero = frame ? frame->GetHero({heroRef._index, heroRef._version}) : nullptr) {
        // A view recognised just above is announced a second time here, and each later player-data
        // event for it announces it again, so the callback must tolerate repeats.
        if (view.IsMainPlayer && links_.onLocalPlayer) links_.onLocalPlayer(view);
        view.SyncHeroStats(*hero);
    }
    // The event names the player's slot; views number players as the simulation's player references do,
    // from 1, so that the input provider finds the hero of the slot it polls.
    view.OnUpdatePlayerData(static_cast<uint8_t>(newPlayerID + 1));
}

}  // namespace Game
