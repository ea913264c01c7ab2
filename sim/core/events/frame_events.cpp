#include "sim/core/events/frame_events.h"

#include "sim/core/frame/frame.h"

namespace Lockstep {

namespace {

// The runner's verified, predicted and previous frames each keep their tick's events.
constexpr size_t kFramesHoldingEvents = 3;
constexpr size_t kPerHero = Hero::MAX_COUNT * 2;
constexpr size_t kHits = Hero::MAX_COUNT * 4;
constexpr size_t kItems = BaseItemDynamic::MAX_COUNT;

}  // namespace

void EventPools::Reserve() {
    const auto room = [](auto& pool, size_t perTick) { pool.Reserve(perTick * kFramesHoldingEvents); };
    room(ShakeCamera, kPerHero);
    room(OnCommunication, kPerHero);
    room(OnDestroyEvent, kPerHero);
    room(OnReliveEvent, kPerHero);
    room(OnGameChangeState, kPerHero);
    room(OnUpdateScoreUI, kPerHero);
    room(OnPlayerSetData, kPerHero);
    room(HeroFire, kPerHero);
    room(OnHeroTakeDamage, kHits);
    room(OnHeroDeath, kPerHero);
    room(OnHeroRespawn, kPerHero);
    room(OnLevelUp, kPerHero);
    room(OnShowEffect, kPerHero);
    room(OnWarningPlayerAfk, kPerHero);
    room(OnForceMoveUp, kPerHero);
    room(OnSpawnItem, kItems);
    room(OnCollectItem, kItems);
    room(OnAddExp, kPerHero);
    room(PlayAimOfSKill, kPerHero);
    room(OnFishOneTrigger, kPerHero);
    room(OnBoomTakeDamage, kHits);
    room(OnDestroyBox, kPerHero);
    room(OnBoxItemTakeDamage, kHits);
    room(OnChangeHP, kHits);
}

void FrameEvents::ShakeCamera(EntityRefHero hero, uint8_t shakeType) {
    auto& e = pools_->ShakeCamera.Acquire();
    e.HeroRef = hero;
    e.shakeType = shakeType;
    frame_->AddEvent(&e);
}

void FrameEvents::OnCommunication(EntityRefHero hero, uint8_t id) {
    auto& e = pools_->OnCommunication.Acquire();
    e.HeroRef = hero;
    e.id = id;
    frame_->AddEvent(&e);
}

void FrameEvents::OnDestroyEvent(EntityRefEnvirObject env) {
    auto& e = pools_->OnDestroyEvent.Acquire();
    e.EnvRef = env;
    frame_->AddEvent(&e);
}

void FrameEvents::OnReliveEvent(EntityRefEnvirObject env) {
    auto& e = pools_->OnReliveEvent.Acquire();
    e.EnvRef = env;
    frame_->AddEvent(&e);
}

void FrameEvents::OnGameChangeState(GameState gameState) {
    auto& e = pools_->OnGameChangeState.Acquire();
    e.gameState = gameState;
    frame_->AddEvent(&e);
}

void FrameEvents::OnUpdateScoreUI(uint8_t teamID, int32_t totalScore) {
    auto& e = pools_->OnUpdateScoreUI.Acquire();
    e.teamID = teamID;
    e.Totalscore = totalScore;
    frame_->AddEvent(&e);
}

void FrameEvents::OnPlayerSetData(EntityRefHero hero, uint8_t newPlayerID) {
    auto& e = pools_->OnPlayerSetData.Acquire();
    e.HeroRef = hero;
    e.newPlayerID = newPlayerID;
    frame_->AddEvent(&e);
}

void FrameEvents::HeroFire(EntityRefHero hero, bool isSpecialFire) {
    auto& e = pools_->HeroFire.Acquire();
    e.HeroRef = hero;
    e.isSpecialFire = isSpecialFire;
    frame_->AddEvent(&e);
}

void FrameEvents::OnHeroTakeDamage(EntityRefHero hero, FP damage, bool isCritical, uint8_t skillType,
                                   EntityRefHero attacker) {
    auto& e = pools_->OnHeroTakeDamage.Acquire();
    e.HeroRef = hero;
    e.Damage = damage;
    e.IsCritical = isCritical;
    e.SkillType = skillType;
    e.AttackerRef = attacker;
    frame_->AddEvent(&e);
}

void FrameEvents::OnHeroDeath(EntityRefHero hero, EntityRefHero killer, FPVector2 diePos) {
    auto& e = pools_->OnHeroDeath.Acquire();
    e.HeroRef = hero;
    e.KillerRef = killer;
    e.DiePos = diePos;
    frame_->AddEvent(&e);
}

void FrameEvents::OnHeroRespawn(EntityRefHero hero) {
    auto& e = pools_->OnHeroRespawn.Acquire();
    e.HeroRef = hero;
    frame_->AddEvent(&e);
}

void FrameEvents::OnLevelUp(EntityRefHero hero, int32_t maxHealth, int32_t currentHealth) {
    auto& e = pools_->OnLevelUp.Acquire();
    e.HeroRef = hero;
    e.maxHealth = maxHealth;
    e.currentHealth = currentHealth;
    frame_->AddEvent(&e);
}

void FrameEvents::OnShowEffect(EntityRefHero hero, MyRobotFxType fxType, bool isShow) {
    auto& e = pools_->OnShowEffect.Acquire();
    e.HeroRef = hero;
    e.fxType = fxType;
    e.isShow = isShow;
    frame_->AddEvent(&e);
}

void FrameEvents::OnWarningPlayerAfk(EntityRefHero hero, bool wasWarned) {
    auto& e = pools_->OnWarningPlayerAfk.Acquire();
    e.HeroRef = hero;
    e.wasWarned = wasWarned;
    frame_->AddEvent(&e);
}

void FrameEvents::OnForceMoveUp(EntityRefHero hero, uint8_t forceType, FP timeMove, bool isForce) {
    auto& e = pools_->OnForceMoveUp.Acquire();
    e.hero = hero;
    e.forceType = forceType;
    e.timeMove = timeMove;
    e.isForce = isForce;
    frame_->AddEvent(&e);
}

void FrameEvents::OnSpawnItem(EntityRef item) {
    auto& e = pools_->OnSpawnItem.Acquire();
    e.ItemRef = item;
    frame_->AddEvent(&e);
}

void FrameEvents::OnCollectItem(EntityRefHero hero, uint8_t itemType, EntityRef item) {
    auto& e = pools_->OnCollectItem.Acquire();
    e.HeroRef = hero;
    e.itemType = itemType;
    e.ItemRef = item;
    frame_->AddEvent(&e);
}

void FrameEvents::OnAddExp(EntityRefHero hero, FP percent) {
    auto& e = pools_->OnAddExp.Acquire();
    e.HeroRef = hero;
    e.percent = percent;
    frame_->AddEvent(&e);
}

void FrameEvents::PlayAimOfSKill(EntityRefHero hero, uint8_t skillType, uint8_t code) {
    auto& e = pools_->PlayAimOfSKill.Acquire();
    e.HeroRef = hero;
    e.SkillType = skillType;
    e.code = code;
    frame_->AddEvent(&e);
}

void FrameEvents::OnFishOneTrigger(EntityRefHero hero, FP magCount) {
    auto& e = pools_->OnFishOneTrigger.Acquire();
    e.HeroRef = hero;
    e.MagCount = magCount;
    frame_->AddEvent(&e);
}

void FrameEvents::OnBoomTakeDamage(EntityRefBoomEntity bomb, FP damage, EntityRef dealer) {
    auto& e = pools_->OnBoomTakeDamage.Acquire();
    e.entityRef = bomb;
    e.Damage = damage;
    e.entityDealDmg = dealer;
    frame_->AddEvent(&e);
}

void FrameEvents::OnDestroyBox(EntityRefBoxItem box) {
    auto& e = pools_->OnDestroyBox.Acquire();
    e.entityRef = box;
    frame_->AddEvent(&e);
}

void FrameEvents::OnBoxItemTakeDamage(EntityRefBoxItem box, FP damage, EntityRef dealer) {
    auto& e = pools_->OnBoxItemTakeDamage.Acquire();
    e.entityRef = box;
    e.Damage = damage;
    e.entityDealDmg = dealer;
    frame_->AddEvent(&e);
}

void FrameEvents::OnChangeHP(EntityRefHero hero) {
    auto& e = pools_->OnChangeHP.Acquire();
    e.HeroRef = hero;
    frame_->AddEvent(&e);
}

}  // namespace Lockstep
