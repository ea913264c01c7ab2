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

// What each kind of skill takes from its row besides its stats, cool-down and hits: effects, its lasting time
// (ActivationTime from effectTime), and the neutron shield its armour; a kind not named here takes none.
struct KindTuning {
    std::vector<EffectTuning> effects;
    bool lasting = false;
    bool armorFixed = false;
};

KindTuning TuningOf(const SkillData& skill) {
    const SkillType type = skill.skillType;
    const SkillData* s = &skill;
    const auto enemy = [](Effect t, Update u) { return EffectTuning{false, t, u}; };
    const auto self = [](Effect t, Update u) { return EffectTuning{true, t, u}; };
    KindTuning k;
    if (dynamic_cast<const ToxicFluidSkillData*>(s)) {
        k.effects = {enemy(Effect::EF_BLEED_SKILL, Update::EFFECT_VALUE), enemy(Effect::EF_SLOW, Update::PAIR)};
    } else if (dynamic_cast<const GunGroupSkillData*>(s)) {
        if (type == SkillType::BULLET_VOLLEY) k.effects = {enemy(Effect::EF_STUN, Update::EFFECT_TIME)};
    } else if (dynamic_cast<const HealingTurretSkillData*>(s)) {
        k.lasting = true;
    } else if (dynamic_cast<const RocketHook*>(s) || dynamic_cast<const BlackHoleSkillData*>(s) ||
               dynamic_cast<const MeteorSlamSkillData*>(s) || dynamic_cast<const CrazyChargeSkillData*>(s)) {
        k.effects = {enemy(Effect::EF_STUN, Update::EFFECT_TIME)};
    } else if (dynamic_cast<const SmokeBombSKillData*>(s)) {
        k.effects = {enemy(Effect::EF_BLIND, Update::EFFECT_TIME), enemy(Effect::EF_SLOW, Update::EFFECT_VALUE)};
    } else if (dynamic_cast<const IceBallSkillData*>(s)) {
        k.effects = {enemy(Effect::EF_FREEZE, Update::EFFECT_TIME), enemy(Effect::EF_ARMOR_DOWN, Update::PAIR)};
    } else if (dynamic_cast<const BeyondGodBuffSkillData*>(s)) {
        k.lasting = true;
        k.effects = {self(Effect::EF_SPEED_ATK_UP, Update::EFFECT_TIME), self(Effect::EF_SPEED_UP, Update::EFFECT_TIME),
                     self(Effect::EF_ARMOR_FIXED, Update::PAIR)};
    } else if (dynamic_cast<const BuffSkillData*>(s)) {
        k.lasting = true;
        if (type == SkillType::INVISIBLE) k.effects = {self(Effect::EF_INVISIBLE, Update::EFFECT_TIME)};
        if (type == SkillType::SHIELD) k.effects = {self(Effect::EF_ARMOR_FIXED, Update::PAIR)};
    } else if (dynamic_cast<const NeutronShieldSkillData*>(s)) {
        k.lasting = true;
        k.armorFixed = true;
    }
    return k;
}

// Writes a kind's tuning into the skill and names what it wrote.
class KindUpdates {
public:
    KindUpdates(SkillData& skill, const SkillStatData& stat, std::vector<RowWrite>& out)
        : skill_(skill), stat_(stat), out_(out) {}

    void Run() {
        const KindTuning k = TuningOf(skill_);
        if (k.armorFixed) {
            static_cast<NeutronShieldSkillData&>(skill_).armorFixed = stat_.effectValue;
            out_.push_back({"armorFixed", "effectValue"});
        }
        if (k.lasting) Lasting();
        for (const EffectTuning& e : k.effects) {
            if (e.self) {
                Apply(skill_.effectDataForMine, "effectDataForMine", e.type, e.update);
            } else {
                Apply(skill_.effectDataForEnemy, "effectDataForEnemy", e.type, e.update);
            }
        }
    }

private:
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

std::vector<EffectTuning> TunedEffects(const SkillData& skill) { return TuningOf(skill).effects; }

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
