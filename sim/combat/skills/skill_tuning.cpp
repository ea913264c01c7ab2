#include "sim/combat/skills/skill_tuning.h"

#include <fmt/format.h>

#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/combat/skills/moves/charge_skill_data.h"
#include "sim/combat/skills/moves/leap_skill_data.h"
#include "sim/combat/skills/moves/throw_skill_data.h"
#include "sim/combat/skills/timed/arena_effect_skill_kinds.h"
#include "sim/combat/skills/timed/ball_skill_kinds.h"
#include "sim/combat/weapons/gun_skill_data.h"

namespace Lockstep {

namespace {

using Effect = AttrEffectType;
using Update = AttrUpdateEffectType;

// The effects and lasting time each kind of skill takes from its row; a kind not named here takes none.
class KindUpdates {
public:
    KindUpdates(SkillData& skill, const SkillStatData& stat, std::vector<RowWrite>& out)
        : skill_(skill), stat_(stat), out_(out) {}

    void Run() {
        const SkillType type = skill_.skillType;
        SkillData* s = &skill_;
        if (dynamic_cast<ToxicFluidSkillData*>(s)) {
            Enemy(Effect::EF_BLEED_SKILL, Update::EFFECT_VALUE);
            Enemy(Effect::EF_SLOW, Update::PAIR);
        } else if (dynamic_cast<GunGroupSkillData*>(s)) {
            if (type == SkillType::BULLET_VOLLEY) Enemy(Effect::EF_STUN, Update::EFFECT_TIME);
        } else if (dynamic_cast<HealingTurretSkillData*>(s)) {
            Lasting();
        } else if (dynamic_cast<RocketHook*>(s) || dynamic_cast<BlackHoleSkillData*>(s) ||
                   dynamic_cast<MeteorSlamSkillData*>(s) || dynamic_cast<CrazyChargeSkillData*>(s)) {
            Enemy(Effect::EF_STUN, Update::EFFECT_TIME);
        } else if (dynamic_cast<SmokeBombSKillData*>(s)) {
            Enemy(Effect::EF_BLIND, Update::EFFECT_TIME);
            Enemy(Effect::EF_SLOW, Update::EFFECT_VALUE);
        } else if (dynamic_cast<IceBallSkillData*>(s)) {
            Enemy(Effect::EF_FREEZE, Update::EFFECT_TIME);
            Enemy(Effect::EF_ARMOR_DOWN, Update::PAIR);
        } else if (dynamic_cast<BeyondGodBuffSkillData*>(s)) {
            Lasting();
            Self(Effect::EF_SPEED_ATK_UP, Update::EFFECT_TIME);
            Self(Effect::EF_SPEED_UP, Update::EFFECT_TIME);
            Self(Effect::EF_ARMOR_FIXED, Update::PAIR);
        } else if (dynamic_cast<BuffSkillData*>(s)) {
            Lasting();
            if (type == SkillType::INVISIBLE) Self(Effect::EF_INVISIBLE, Update::EFFECT_TIME);
            if (type == SkillType::SHIELD) Self(Effect::EF_ARMOR_FIXED, Update::PAIR);
        } else if (auto* shield = dynamic_cast<NeutronShieldSkillData*>(s)) {
            shield->armorFixed = stat_.effectValue;
            out_.push_back({"armorFixed", "effectValue"});
            Lasting();
        }
    }

private:
    void Enemy(Effect type, Update update) { Apply(skill_.effectDataForEnemy, "effectDataForEnemy", type, update); }
    void Self(Effect type, Update update) { Apply(skill_.effectDataForMine, "effectDataForMine", type, update); }

    void Apply(std::vector<AttrEffectData>& list, const char* name, Effect type, Update update) {
        const int at = ApplyEffectData(list, type, update, stat_);
        if (at < 0) return;
        if (update == Update::EFFECT_TIME || update == Update::PAIR) {
            out_.push_back({fmt::format("{}.{}.expireTime", name, at), "effectTime"});
        }
        if (update == Update::EFFECT_VALUE || update == Update::PAIR) {
            out_.push_back({fmt::format("{}.{}.amount", name, at), list[at].isDamaged ? "dmg" : "effectValue"});
        }
    }

    // The skill lasts the row's effect time.
    void Lasting() {
        skill_.ActivationTime = stat_.effectTime;
        out_.push_back({"ActivationTime", "effectTime"});
    }

    SkillData& skill_;
    const SkillStatData& stat_;
    std::vector<RowWrite>& out_;
};

}  // namespace

int ApplyEffectData(std::vector<AttrEffectData>& effects, AttrEffectType type, AttrUpdateEffectType updateEffectType,
                    const SkillStatData& stat) {
    for (std::size_t i = 0; i < effects.size(); ++i) {
        AttrEffectData& effect = effects[i];
        if (effect.type != type) continue;
        if (updateEffectType == Update::EFFECT_TIME || updateEffectType == Update::PAIR) {
            effect.expireTime = stat.effectTime;
        }
        if (updateEffectType == Update::EFFECT_VALUE || updateEffectType == Update::PAIR) {
            effect.amount = effect.isDamaged ? stat.dmg : stat.effectValue;
        }
        return static_cast<int>(i);
    }
    return -1;
}

std::vector<RowWrite> ApplyDataDriven(SkillData& skill, const SkillStatData& s, const SkillUpgradeData& up) {
    std::vector<RowWrite> written{{"skillStatData", "row"}, {"upgradeData", "row", true}, {"ReloadTime", "coolDown"}};
    skill.skillStatData = s;
    const SkillStatData& stat = skill.skillStatData;
    // A hit of the skill (each of its enemy damage effects) deals the row's dmg, the figure the menus show.
    for (std::size_t i = 0; i < skill.effectDataForEnemy.size(); ++i) {
        AttrEffectData& effect = skill.effectDataForEnemy[i];
        if (effect.type != AttrEffectType::EF_DAMAGED) continue;
        effect.amount = stat.dmg;
        written.push_back({fmt::format("effectDataForEnemy.{}.amount", i), "dmg"});
    }
    skill.upgradeData = up;
    SkillUpgradeData& lv = skill.upgradeData;
    // A fury's cool-down is the time it takes to fill; the damage its hero deals shortens it, the fury cost's
    // worth by a whole cool-down. Its levels do not shorten it: it fills by damage dealt.
    skill.ReloadTime = stat.coolDown;
    if (skill.IsFurrySkill) {
        lv.coolDown = FP::_0;
    } else {
        // The table gives seconds off per level; the buttons take a fraction of the base cool-down.
        lv.coolDown = stat.coolDown > FP::_0 ? up.coolDown / stat.coolDown : FP::_0;
    }
    KindUpdates(skill, s, written).Run();
    return written;
}

}  // namespace Lockstep
