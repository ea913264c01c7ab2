// The info rows a skill shows for a level: which rows a kind of skill has, in which order, and where each value
// comes from: the table's rows (cooldown, damage, critical and piercing values) or the simulation's data of the
// skill (its range, radius and casting time, and the effects it gives its targets or its caster), grown by the
// upgrade's fraction per level where the simulation grows them.
#include <array>

#include "client/data/config/tables/skill_tables.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/combat/skills/effect_update/effect_update_skill_kinds.h"
#include "sim/combat/skills/moves/charge_skill_data.h"
#include "sim/combat/skills/moves/dash_shoot_skill_data.h"
#include "sim/combat/skills/moves/leap_skill_data.h"
#include "sim/combat/skills/moves/move_weapon_skill_data.h"
#include "sim/combat/skills/moves/throw_skill_data.h"
#include "sim/combat/skills/timed/arena_effect_skill_kinds.h"
#include "sim/combat/skills/timed/ball_skill_kinds.h"
#include "sim/combat/skills/timed/strike_skill_kinds.h"
#include "sim/combat/weapons/gun_skill_data.h"

namespace Game {

namespace {

using Lockstep::AttrEffectType;
using Lockstep::FP;
using Lockstep::SkillType;
using Type = SkillInfoType;

// The count rests on HEAL_UP being the last kind: its value 22 gives 23 slots, NONE's included. A
// kind added after it gets no words until this line names the new last one.
constexpr size_t kInfoKinds = static_cast<size_t>(SkillInfoType::HEAL_UP) + 1;

// What a row reads from the simulation's data at one level.
class RowSource {
public:
    // The level must already be at least 1, which ParseDataShower sees to. Level 1 makes zero
    // steps, so its growth factor is 1 and the base values show unchanged.
    RowSource(const SkillConfig& skill, const Lockstep::SkillData& data, int32_t level)
        : skill_(skill), data_(data), level_(level), steps_(static_cast<float>(level - 1)) {}

    enum class Of { Enemy, Self };
    // Matters only when a skill gives several effects of one type: the pick decides which of them
    // the row shows.
    enum class Pick { Last, First };
    // The upgrade's growth per level by one of its fractions, or none.
    using Growth = FP Lockstep::SkillStatData::*;

    SkillInfoShower CoolDown() const { return {skill_.GetCooldown(level_), Type::COOL_DOWN}; }
    SkillInfoShower Damage() const { return {skill_.GetDamage(level_), Type::DAMAGE}; }
    // The empty braces leave `config` null, as in the other rows built here; LoadConfigInfoShower
    // fills it afterwards. The last value marks the row as a percentage.
    SkillInfoShower CriticalChance() const {
        return {skill_.GetCriticalChance(level_), Type::CRITICAL_CHANCE, {}, true};
    }
    SkillInfoShower CriticalDmg() const { return {skill_.GetCriticalDmg(level_), Type::CRITICAL_DMG, {}, true}; }
    SkillInfoShower ArmorPen() const { return {skill_.GetArmorPen(level_), Type::ARMOR_PEN, {}, true}; }

    // An effect's amount or time, grown by the upgrade's fraction; 0 when the skill gives no such effect.
    float Hit(AttrEffectType type, Of of, Growth growth = nullptr, Pick pick = Pick::Last) const {
        // A missing effect yields 0 rather than an error, and GetListSkillInfoShower later drops
        // that row.
        const Lockstep::AttrEffectData* effect = Find(type, of, pick);
        return effect ? effect->amount.AsFloat() * Grown(growth) : 0.0f;
    }
    // Looks the effect up as Hit does but reads how long it lasts, so one effect can feed both an
    // amount row and a time row.
    float Time(AttrEffectType type, Of of, Growth growth = nullptr, Pick pick = Pick::Last) const {
        const Lockstep::AttrEffectData* effect = Find(type, of, pick);
        return effect ? effect->expireTime.AsFloat() * Grown(growth) : 0.0f;
    }
    // Growth is linear on the base, not compounded: a fraction of 0.1 at level 4 gives 1 + 0.1 * 3
    // = 1.3, so a time of 2 seconds shows as 2.6. A null growth keeps the value the same at every
    // level.
    float Grown(Growth growth) const { return growth ? 1 + (data_.upgradeData.*growth).AsFloat() * steps_ : 1.0f; }
    float Range() const { return data_.Range.AsFloat(); }
    float Radius() const { return data_.Radius.AsFloat(); }
    float Activation() const { return data_.ActivationTime.AsFloat(); }

private:
    // Returns a pointer into the simulation's own list, or null when no effect has the type.
    // Without the early break the scan runs on, so the last match wins.
    const Lockstep::AttrEffectData* Find(AttrEffectType type, Of of, Pick pick) const {
        const auto& list = of == Of::Enemy ? data_.effectDataForEnemy : data_.effectDataForMine;
        const Lockstep::AttrEffectData* found = nullptr;
        for (const Lockstep::AttrEffectData& effect : list) {
            if (effect.type != type) continue;
            found = &effect;
            if (pick == Pick::First) break;
        }
        return found;
    }

    // Both are borrowed, so a source must not outlive the skill and its data; ParseDataShower
    // builds one for the length of a single call.
    const SkillConfig& skill_;
    const Lockstep::SkillData& data_;
    int32_t level_;
    float steps_;
};

using Rows = std::vector<SkillInfoShower>;
using Of = RowSource::Of;
using Pick = RowSource::Pick;
// These point to members of SkillStatData yet are applied to `upgradeData`, so its type must be
// that struct or derive from it.
constexpr RowSource::Growth kDmg = &Lockstep::SkillStatData::dmg;
constexpr RowSource::Growth kEffectTime = &Lockstep::SkillStatData::effectTime;
constexpr RowSource::Growth kEffectValue = &Lockstep::SkillStatData::effectValue;

// Cooldown, the hit's damage, and the critical and piercing rows: the head of most damaging skills.
Rows Striking(const RowSource& r, SkillInfoShower hit, bool withCoolDown = true) {
    // The order of insertion is the order on display. The caller passes the hit row ready made,
    // since it may come from the table's damage or from an effect.
    Rows rows;
    if (withCoolDown) rows.push_back(r.CoolDown());
    rows.insert(rows.end(), {hit, r.CriticalChance(), r.CriticalDmg(), r.ArmorPen()});
    return rows;
}
// Takes the rows by value and appends to that copy, so calls can be chained on a temporary.
Rows With(Rows rows, std::initializer_list<SkillInfoShower> more) {
    rows.insert(rows.end(), more);
    return rows;
}

// Reads the damage effect of the simulation and grows it by the upgrade's damage fraction, whereas
// RowSource::Damage takes the table's own damage. The type changes only the label, not the value:
// nothing is divided or multiplied by a number of bullets.
SkillInfoShower PerBullet(const RowSource& r, Type type = Type::DMG_PER_BULLET, Pick pick = Pick::Last) {
    return {r.Hit(AttrEffectType::EF_DAMAGED, Of::Enemy, kDmg, pick), type};
}

// The rows of a kind of skill data; the cooldown alone for a kind the list does not name.
Rows RowsOf(const Lockstep::SkillData& data, const RowSource& r) {
    using namespace Lockstep;
    // Several skills share one data class, so the class alone does not always settle the rows; the
    // skill type then decides between them.
    const SkillType type = data.skillType;
    // Returned when no case below matches, and also by the cases that know the class but not the
    // skill type.
    Rows base{r.CoolDown()};
    const auto range = [&](Type t = Type::RANGE) { return SkillInfoShower{r.Range(), t}; };
    const auto radius = [&] { return SkillInfoShower{r.Radius(), Type::RADIUS}; };
    const auto lasting = [&] { return SkillInfoShower{r.Activation(), Type::DURATION}; };
    // The growth has no default, so each caller must say whether its stun lengthens with the
    // level.
    const auto stun = [&](RowSource::Growth growth, Pick pick = Pick::Last) {
        return SkillInfoShower{r.Time(AttrEffectType::EF_STUN, Of::Enemy, growth, pick), Type::STUN_DURATION};
    };

    // The first matching test wins, and a dynamic_cast also matches classes derived from the one
    // named. Where one kind derives from another, the derived one must be tested first or it would
    // get its base's rows.
    if (dynamic_cast<const DeadlyBeam*>(&data) || dynamic_cast<const RocketHook*>(&data) ||
        dynamic_cast<const GhostFadeSkillData*>(&data))
        return With(Striking(r, r.Damage()), {range()});
    // The radius comes from the bomb's own collider, not from the general Radius that the `radius`
    // helper reads.
    if (const auto* bomb = dynamic_cast<const TimerBoom*>(&data))
        return With(Striking(r, r.Damage()), {{bomb->colliderData.CircleRadius.AsFloat(), Type::RADIUS}});
    // The damage per second grows with the level while the slow does not: a null growth is passed
    // so that the first slow in the list can be picked.
    if (dynamic_cast<const ToxicFluidSkillData*>(&data))
        return With(Striking(r, {r.Hit(AttrEffectType::EF_BLEED_SKILL, Of::Enemy, kDmg), Type::DMG_PER_1S}),
                    {{r.Hit(AttrEffectType::EF_SLOW, Of::Enemy, nullptr, Pick::First), Type::SPEED_SLOW}, radius()});
    // Here the cooldown is left out and the range is shown under FURY_RANGE, a pairing that the
    // other cases passing false to Striking follow too.
    if (dynamic_cast<const RollingShotSkillData*>(&data))
        return With(Striking(r, PerBullet(r), false), {range(Type::FURY_RANGE)});
    if (dynamic_cast<const FlameThrowerSkillData*>(&data))
        return With(Striking(r, PerBullet(r, Type::DMG_PER_0_2S, Pick::First)), {lasting(), range()});
    if (dynamic_cast<const LazerFanSkillData*>(&data)) return With(Striking(r, r.Damage()), {lasting(), radius()});
    if (dynamic_cast<const LazerSkillData*>(&data))
        return With(Striking(r, PerBullet(r, Type::DMG_PER_0_2S)), {lasting(), range()});
    // Once the class matches, the answer is final: another skill type gets the cooldown alone and
    // never reaches the tests below.
    if (dynamic_cast<const GunGroupSkillData*>(&data)) {
        if (type == SkillType::BULLET_VOLLEY) return With(Striking(r, PerBullet(r)), {stun(kEffectTime), range()});
        if (type == SkillType::SPREAD_SHOT) return With(Striking(r, PerBullet(r), false), {range(Type::FURY_RANGE)});
        return base;
    }
    if (dynamic_cast<const GrapShotSkillData*>(&data))
        return With(Striking(r, PerBullet(r, Type::DMG_PER_BULLET, Pick::First)), {range()});
    if (dynamic_cast<const GunOneShotSkillData*>(&data)) {
        if (type != SkillType::SUPER_ROCKET) return base;
        return With(Striking(r, PerBullet(r, Type::DAMAGE)), {range()});
    }
    // The skill type is part of the condition here, so a skill of this class with another type
    // goes on to the later tests instead of returning at once.
    if (dynamic_cast<const GunWaveBouncingSkillData*>(&data) && type == SkillType::SUPER_TRIPEBOMB)
        return With(Striking(r, PerBullet(r, Type::DAMAGE), false), {range(Type::FURY_RANGE)});
    if (dynamic_cast<const GunWaveNormalSkillData*>(&data) && type == SkillType::MULTI_BIG_SHOT)
        return With(Striking(r, PerBullet(r), false), {range(Type::FURY_RANGE)});
    if (dynamic_cast<const GunWaveProjectileSkillData*>(&data) && type == SkillType::SUPER_FALLING_ROCKET)
        return With(Striking(r, PerBullet(r), false), {range(Type::FURY_RANGE), radius()});
    // The duration is the casting time grown by the effect time fraction: 5 seconds with a
    // fraction of 0.1 at level 3 show as 5 * 1.2 = 6. The healing is looked up among the caster's
    // effects, not the enemy's.
    if (dynamic_cast<const HealingTurretSkillData*>(&data))
        return {r.CoolDown(),
                {r.Activation() * r.Grown(kEffectTime), Type::DURATION},
                radius(),
                {r.Hit(AttrEffectType::EF_HEAL_HP, Of::Self, kEffectValue), Type::HEAL_UP}};
    // The slow a smoke bomb gives, as the toxic pool shows its own.
    if (dynamic_cast<const SmokeBombSKillData*>(&data))
        return {lasting(),
                {r.Hit(AttrEffectType::EF_SLOW, Of::Enemy, nullptr, Pick::First), Type::SPEED_SLOW},
                range(Type::FURY_RANGE),
                radius()};
    // The freeze time stays the same at every level, while the armour reduction grows by the
    // effect value fraction.
    if (dynamic_cast<const IceBallSkillData*>(&data))
        return {r.CoolDown(),
                {r.Time(AttrEffectType::EF_FREEZE, Of::Enemy), Type::FREEZE_DURATION},
                {r.Hit(AttrEffectType::EF_ARMOR_DOWN, Of::Enemy, kEffectValue), Type::ARMOR_DOWN},
                range()};
    // A buff the caster lacks shows nothing rather than another value under its name.
    if (dynamic_cast<const BeyondGodBuffSkillData*>(&data))
        return {lasting(),
                {r.Hit(AttrEffectType::EF_SPEED_ATK_UP, Of::Self, nullptr, Pick::First), Type::ATTACK_SPEED},
                {r.Hit(AttrEffectType::EF_SPEED_UP, Of::Self, nullptr, Pick::First), Type::SPEED_UP},
                {r.Hit(AttrEffectType::EF_ARMOR_FIXED, Of::Self, nullptr, Pick::First), Type::ARMOR}};
    if (dynamic_cast<const BlackHoleSkillData*>(&data) || dynamic_cast<const CrazyChargeSkillData*>(&data))
        return With(Striking(r, r.Damage()), {stun(kEffectTime), range()});
    if (dynamic_cast<const BuffSkillData*>(&data)) {
        // For a buff that is neither of the two types below, this stays a row of kind NONE with
        // value 0. It keeps its place in the full list and is dropped from the shown one.
        SkillInfoShower middle;
        if (type == SkillType::INVISIBLE)
            middle = {r.Hit(AttrEffectType::EF_DAMAGE_UP, Of::Self), Type::DAMAGE_UP};
        else if (type == SkillType::SHIELD)
            middle = {r.Hit(AttrEffectType::EF_ARMOR_FIXED, Of::Self, kEffectValue), Type::ARMOR};
        return {r.CoolDown(), middle, {r.Activation() * r.Grown(kEffectTime), Type::DURATION}};
    }
    // Unlike the stun of the case for the black hole, this one does not grow, is taken from the
    // first stun effect and stands after the range.
    if (dynamic_cast<const MeteorSlamSkillData*>(&data))
        return With(Striking(r, r.Damage()), {range(), stun(nullptr, Pick::First)});
    // The armour is a field of the shield's data rather than an effect, so it is grown here by
    // hand instead of through Hit.
    if (const auto* shield = dynamic_cast<const NeutronShieldSkillData*>(&data))
        return {{shield->armorFixed.AsFloat() * r.Grown(kEffectValue), Type::ARMOR},
                {r.Activation() * r.Grown(kEffectTime), Type::DURATION}};
    // The reach is speed times time, multiplied in fixed point before the conversion: a speed of
    // 10 over 0.5 seconds shows as 5.
    if (const auto* upper = dynamic_cast<const UpercutSkillData*>(&data))
        return With(Striking(r, PerBullet(r), false),
                    {{(upper->moveInfo.MinSpeed * upper->moveInfo.TimeMove).AsFloat(), Type::FURY_RANGE}});
    return base;
}

std::array<SkillInfoConfig, kInfoKinds> MakeInfoConfigs() {
    std::array<SkillInfoConfig, kInfoKinds> configs;
    // Starts at 1 so that the slot of NONE stays default. Each slot's index equals its kind's
    // value, which GetSkillInfoConfig relies on.
    for (size_t i = 1; i < kInfoKinds; ++i) {
        const auto type = static_cast<SkillInfoType>(i);
        configs[i] = {type, "SSNAME_" + std::string(Base::EnumToString(type))};
    }
    return configs;
}

}  // namespace

const SkillInfoConfig* GetSkillInfoConfig(SkillInfoType type) {
    // Built once, at the first call, and never changed after that. The pointers handed out
    // therefore stay valid when rows are copied, even after the skill they came from is gone.
    static const std::array<SkillInfoConfig, kInfoKinds> configs = MakeInfoConfigs();
    const auto i = static_cast<size_t>(type);
    // A negative value turns into a huge index in the cast, so the upper bound rejects it as well.
    return i >= 1 && i < kInfoKinds ? &configs[i] : nullptr;
}

std::vector<SkillInfoShower> SkillConfig::ParseDataShower(int32_t level) const {
    if (level < 1) level = 1;
    // Before AttachSimData has found data for the skill, the cooldown is the only row that can be
    // told.
    return data ? RowsOf(*data, RowSource(*this, *data, level)) : Rows{{GetCooldown(level), Type::COOL_DOWN}};
}

void SkillConfig::LoadConfigInfoShower() {
    for (SkillInfoShower& row : listInfoShowers) row.config = GetSkillInfoConfig(row.type);
}

void SkillConfig::UpdateDataShower(int32_t levelSkill) {
    skillLevel = levelSkill < 1 ? 1 : levelSkill;
    // The rows are replaced whole and come back without names, so the naming must follow this
    // step.
    listInfoShowers = ParseDataShower(skillLevel);
    LoadConfigInfoShower();
}

std::vector<SkillInfoShower> SkillConfig::GetListSkillInfoShower() const {
    Rows shown;
    for (const SkillInfoShower& row : listInfoShowers)
        if (row.values > 0) shown.push_back(row);
    return shown;
}

bool SkillConfig::HasProperty(SkillInfoType property) const {
    for (const SkillInfoShower& row : listInfoShowers)
        if (row.type == property) return row.values > 0;
    return false;
}

}  // namespace Game
