#include "sim/combat/skills/skill_button_rules.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/config/runtime_config.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {
namespace {

const SkillData* DataOf(const Frame& f, const SkillButton& button) { return f.FindAsset(button._SkillDataRef); }

int32_t LevelIndex(const SkillButton& button) { return FPMath::FloorToInt(button.LevelUpgrade) - 1; }

enum class Presser { Player, Bot };

void Press(Frame& f, Hero& hero, SkillButtonController& controller, int32_t index, FPVector2 posFire, Presser who) {
    SkillButton& button = controller.Skills(index);
    // Death clears neither the firing flag nor the stats' skill flag, so it is tested here.
    if (hero.HeroStats.IsDie) return;
    if (who == Presser::Player && hero.Weapon.IsFiring) return;
    const bool inUse = button.SkillState == SkillState::USING_SKILL;
    if (!hero.HeroStats.IsCanUseSkill && (who == Presser::Player || !inUse)) return;
    const SkillData* data = DataOf(f, button);
    if (data && button.SkillState == SkillState::READY) {
        ActiveSkill(f, button);
        const FPVector2 d = (posFire - hero.Transform2D.Position).Normalized();
        const FP angle = FPMath::Atan2(d.Y, d.X) * FP::FromRaw(kRadToDegRaw) - FP::FromInt(90);
        Signals(f).OnCastSkill(hero._entity._ref, posFire, angle, button);
        return;
    }
    if (data && inUse) {
        Skill* skill = f.GetSkill(button.SkillUsing);
        if (skill && !skill->Fields.InUsingState) data->ActiveSkillInUsingState(f, &hero, *skill);
    }
}

}  // namespace

FP CurrentCoolDown(const Frame& f, const SkillButton& button) {
    const SkillData* data = DataOf(f, button);
    return data ? GetCoundDown(*data, LevelIndex(button)) : FP::_0;
}

void Init(Frame& f, SkillButton& button, SkillType skillType, int32_t level, const Hero& hero, uint8_t index) {
    const RuntimeConfig* config = f.RuntimeConfig();
    const SkillData* data = config ? config->GetSkillConfig(skillType, *f.Assets()) : nullptr;
    if (data) {
        button.SkillUpgrade.LoadData(data->skillStatData, data->upgradeData, FP::FromInt(std::max(level - 1, 0)));
        if (data->IsFurrySkill) {
            button.DamgeToResetFurry = FP::_0;
            const HeroConfig* heroConfig =
                config->GetHeroConfig(static_cast<HeroType>(hero.Fields.HeroType), *f.Assets());
            button.DamgeNeedForFurry = heroConfig ? heroConfig->furyInfo.furyNeed : FP::_0;
        }
        button.SkillState = SkillState::LOCK;
        button.LevelUpgrade = FP::_0;
        button.TimeCurrent = FP::_0;
        button._SkillDataRef = AssetRef<SkillData>{data->Id()};
    }
    button.skillButtonIndex = index;
}

void InitFury(Frame& f, SkillButton& button, const FuryInfo& fury, int32_t level, const Hero& hero, uint8_t index) {
    Init(f, button, fury.skillType, level, hero, index);
}

void Update(Frame& f, SkillButton& button, Hero&) {
    if (button.SkillState == SkillState::LOCK || button.SkillState == SkillState::READY) return;
    if (button.SkillState == SkillState::COOL_DOWN) FurryResetCheck(f, button);
    button.TimeCurrent = button.TimeCurrent - f.DeltaTime();
    if (button.SkillState == SkillState::USING_SKILL && !f.GetSkill(button.SkillUsing)) button.TimeCurrent = FP::_0;
    if (button.TimeCurrent <= FP::_0) NextState(f, button);
}

void FurryResetCheck(Frame& f, SkillButton& button) {
    const SkillData* data = DataOf(f, button);
    if (!data || !data->IsFurrySkill || button.DamgeToResetFurry < button.DamgeNeedForFurry) return;
    button.TimeCurrent = FP::_0;
    button.DamgeToResetFurry = FP::_0;
    button.SkillState = SkillState::READY;
}

void NextState(Frame& f, SkillButton& button) {
    if (button.SkillState == SkillState::COOL_DOWN) {
        RefreshSkill(button);
    } else if (button.SkillState == SkillState::USING_SKILL) {
        button.SkillState = SkillState::COOL_DOWN;
        button.TimeCurrent = CurrentCoolDown(f, button);
    }
}

void RefreshSkill(SkillButton& button) {
    button.SkillState = SkillState::READY;
    button.TimeCurrent = FP::_0;
}

bool CanUseSkill(const Frame& f, const SkillButton& button) {
    return DataOf(f, button) && button.SkillState == SkillState::READY;
}

bool CanActiveSkillInUsing(const SkillButton& button) { return button.SkillState == SkillState::USING_SKILL; }

void UnLockSkill(SkillButton& button) {
    button.LevelUpgrade = FP::_2;
    button.SkillState = SkillState::READY;
}

void OnGameStartFurySkill(Frame& f, SkillButton& button) {
    button.SkillState = SkillState::COOL_DOWN;
    button.DamgeToResetFurry = FP::_0;
    button.TimeCurrent = CurrentCoolDown(f, button);
}

void UpgradeSkill(Frame& f, SkillButton& button, Hero&) {
    const SkillState before = button.SkillState;
    const BaseGameData* mode = GameDataOf(f);
    const bool solo = mode && mode->gameMode == InGameMode::SOLO_SURVIVAL;
    button.LevelUpgrade = button.LevelUpgrade + (solo ? FP::_1 : FP::_2);
    if (before != SkillState::LOCK) {
        const SkillData* data = DataOf(f, button);
        const FP reload = data ? data->ReloadTime : FP::_0;
        const FP coolDown = data ? data->upgradeData.coolDown : FP::_0;
        button.TimeCurrent = button.TimeCurrent - reload * (FP::_2 * coolDown);
        if (button.TimeCurrent > FP::_0) return;
        button.TimeCurrent = FP::_0;
    }
    button.SkillState = SkillState::READY;
}

void ActiveSkill(Frame& f, SkillButton& button) {
    const SkillData* data = DataOf(f, button);
    button.SkillState = SkillState::USING_SKILL;
    button.TimeCurrent =
        data && data->skillDuration == Constant::SkillDuration::HAS_DURATION ? data->ActivationTime : FP::_0;
}

void ReduceCoundownWhenDealDamage(Frame& f, SkillButton& button, const DamageDetail& detail) {
    if (button.SkillState != SkillState::COOL_DOWN || button.TimeCurrent <= FP::_0) return;
    const SkillData* data = DataOf(f, button);
    const FP q = SafeDivide(data ? data->ReloadTime : FP::_0, button.DamgeNeedForFurry);
    button.TimeCurrent = button.TimeCurrent - q * (detail.RateForFury * detail.Damage);
}

void ResetToDefault(Frame& f, SkillButton& button) {
    if (button.skillButtonIndex == 0) {
        button.LevelUpgrade = FP::_2;
        OnGameStartFurySkill(f, button);
        return;
    }
    button.SkillState = SkillState::LOCK;
    button.LevelUpgrade = FP::_0;
    button.TimeCurrent = FP::_0;
}

void InitButtons(Frame& f, SkillButtonController& controller, SkillType skill1, SkillType skill2, int32_t skill1Lv,
                 int32_t skill2Lv, const Hero& hero) {
    Init(f, controller.Skills1, skill1, skill1Lv, hero, 1);
    Init(f, controller.Skills2, skill2, skill2Lv, hero, 2);
}

void InitFurry(Frame& f, SkillButtonController& controller, const FuryInfo& fury, int32_t heroLevel, const Hero& hero) {
    InitFury(f, controller.Skills0, fury, heroLevel, hero, 0);
    UnLockSkill(controller.Skills0);
}

void ActiveButtonSkill(Frame& f, Hero& hero, SkillButtonController& controller, int32_t index, FPVector2 posFire) {
    Press(f, hero, controller, index, posFire, Presser::Player);
}

void BotActiveSkill(Frame& f, Hero& hero, SkillButtonController& controller, int32_t index, FPVector2 posFire) {
    Press(f, hero, controller, index, posFire, Presser::Bot);
}

int32_t GetSkillIsLock(SkillButtonController& controller) {
    for (int32_t i = 1; i < SkillButtonController::SkillsSize; ++i) {
        if (controller.Skills(i).SkillState == SkillState::LOCK) return i;
    }
    return -1;
}

int32_t GetSkillMoveIsLock(const Frame& f, SkillButtonController& controller) {
    for (int32_t i = 1; i < SkillButtonController::SkillsSize; ++i) {
        const SkillButton& button = controller.Skills(i);
        if (button.SkillState != SkillState::LOCK) continue;
        const SkillData* data = f.FindAsset(button._SkillDataRef);
        if (data && data->BotSkillInfo.isMoveSkill) return i;
    }
    return -1;
}

}  // namespace Lockstep
