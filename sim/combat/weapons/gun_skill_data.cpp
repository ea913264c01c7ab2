/*
 * Runs gun skills from trigger to removal: activation resets the counters and sets the size of the
 * volley, each update fires what is due, and the skill goes away once its bullets have ended. The
 * specialised kinds mainly change the activation, the firing pattern and the damage estimate for
 * bots. What ties them together is totalBullet, totalFiredBullet and totalDestroyedBullet in the
 * skill's fields. Shots pass through CreateBullet, which keeps the fired count and makes up for a
 * bullet that was not created. A kind that fires without it would leave its skill unable to
 * finish.
 */
#include "sim/combat/weapons/gun_skill_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {
namespace {

// Bullet totals are kept in one byte, so only the low 8 bits survive: 12 stays 12, but 260 becomes
// 4. Patterns therefore have to stay at 255 bullets or fewer.
uint8_t ByteCount(int64_t n) { return static_cast<uint8_t>(n & 0xFF); }

// Counts bullets already marked as destroyed too, unlike HasFlyingBullets. CreateBullet compares
// two of these counts to see whether a bullet appeared.
int32_t LiveBulletsOf(Frame& f, EntityRefSkill skill) {
    int32_t count = 0;
    BulletIterator it = f.GetAllBullets(false);
    while (it.Next()) {
        if (it.Current->Fields.SkillSource == skill) ++count;
    }
    return count;
}

bool HasFlyingBullets(Frame& f, EntityRefSkill skill) {
    BulletIterator it = f.GetAllBullets(false);
    while (it.Next()) {
        if (it.Current->Fields.SkillSource == skill && !it.Current->Fields.wasDestroyed) return true;
    }
    return false;
}

// The bots' damage estimate of a pattern of n bullets: full when close, half
// farther out, a fixed figure when it hits once or out of range.
FP PatternBonus(const SkillData& data, int64_t n, FP distance, bool withDistance, FP once, FP closeLimit) {
    // With n = 7, Range 10 and a close limit of 2, a distance of 1 gives 7, a distance of 5 gives
    // 3 (7 / 2 rounded down), and 10 gives the fixed figure.
    if (!withDistance) return data.isDamageOneTime ? once : FP::FromInt(n);
    if (data.isDamageOneTime || distance >= data.Range) return once;
    if (distance > closeLimit) return FP::FromInt(n / 2);
    return FP::FromInt(n);
}

}  // namespace

// Leaves totalBullet for the calling kind to set afterwards. The muzzle offset and height keep the
// defaults below when there is no hero or no position data for that hero.
void GunSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    fields.totalFiredBullet = 0;
    fields.totalDestroyedBullet = 0;
    fields.CurrentWave = FP::_0;
    fields.CurrentInterval = FP::_0;
    fields.posOffset = FPVector2{};
    fields.posOffsetHeight = FP::FromRaw(21845);
    if (hero) {
        if (const HeroPosSkillData* pos = f.FindAsset(hero->Fields._posKillConfig)) {
            const PosSkill cast = pos->GetPosCastSkill(skillType);
            fields.posOffset = cast.positionCast;
            fields.posOffsetHeight = cast.positionHeight;
        }
        if (IsWeaponSkill(*this)) {
            // The time one trigger occupies the weapon; UpdateSkill counts it down. ActiveWave
            // adds the duration of its waves on top, so it has to run after this assignment.
            hero->Weapon.CurrentTimeFire =
                castingEffectData.expireTime + castingEffectData.castingDelay + ActivationTime;
        }
    }
    SkillData::ActiveSkill(f, hero, skill);
}

void GunSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* hero) const {
    SkillFields& fields = skill.Fields;
    // While casting, only the general update runs: no shot leaves and the weapon's fire time
    // stands still.
    if (fields.IsCastingSkill) {
        SkillData::UpdateSkill(f, skill, hero);
        return;
    }
    // There is no return here on purpose of the checks below: DoStopFire marks the skill done,
    // which skips the trigger and firing steps, but the removal test must still run on this and
    // later updates.
    if (!hero || hero->HeroStats.IsDie) DoStopFire(f, skill);
    if (IsWeaponSkill(*this)) {
        // The weapon's fire time is shared with any earlier weapon skill still
        // waiting for its bullets, so each of them takes part in ending it.
        if (hero && !fields.IsDoneSkill) {
            Weapon& weapon = hero->Weapon;
            weapon.CurrentTimeFire = weapon.CurrentTimeFire - f.DeltaTime();
            // A trigger ends only when its time has run out and the whole volley has left, so a
            // slow pattern is not cut off by the clock.
            if (weapon.CurrentTimeFire <= FP::_0 && fields.totalFiredBullet == fields.totalBullet) {
                // A trigger already ended elsewhere (a respawn's reset) is not ended
                // again, but the skill is done all the same and gives its slot back.
                fields.IsDoneSkill = true;
                if (weapon.IsFiring) OnFinishOneTrigger(f, weapon);
            }
        }
    } else if (fields.totalFiredBullet >= fields.totalBullet) {
        fields.IsDoneSkill = true;
    }
    // Removal needs all shots fired and all of them ended. With a total of 3, fired 3 and
    // destroyed 2, the skill stays for the last bullet. A weapon skill also waits for its trigger
    // to end, even if its bullets are gone sooner.
    if (fields.totalDestroyedBullet >= fields.totalFiredBullet && fields.totalFiredBullet >= fields.totalBullet &&
        (!IsWeaponSkill(*this) || fields.IsDoneSkill)) {
        DeactiveSkill(f, &skill);
        return;
    }
    if (!fields.IsDoneSkill && fields.IsActiveSkill) OnFiring(f, skill, hero);
}

// A skill ended from outside (its caster's death, a cancel) while some of its
// bullets still fly stops its volley and stays until they have ended: each of
// them reports its end to the skill, and the update then removes it.
void GunSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (skill && skill->_entity.IsLive() && HasFlyingBullets(f, RefCast<EntityRefSkill>(skill->_entity._ref))) {
        DoStopFire(f, *skill);
        return;
    }
    NoTimeSkillData::DeactiveSkill(f, skill);
}

// Effects cannot interrupt a weapon skill. Other skills only stop their volley here, and
// UpdateSkill removes them once the bullets in flight have ended.
void GunSkillData::DeactiveSkillByEffect(Frame& f, Skill* skill) const {
    if (skill && !IsWeaponSkill(*this)) DoStopFire(f, *skill);
}

void GunSkillData::OnFiring(Frame& f, Skill& skill, Hero* hero) const {
    if (!hero) return;
    OnFireOneBullet(f, skill, hero, GetStartPos(f, skill, *hero), hero->Weapon.AngleFire, skill.Fields.posFire);
}

void GunSkillData::OnFireOneBullet(Frame& f, Skill& skill, Hero* hero, FPVector2 position, FP angle,
                                   FPVector2 endPos) const {
    if (skill.Fields.totalFiredBullet >= skill.Fields.totalBullet || !hero) return;
    const FP range = Range - FPVector2::Distance(position, hero->Transform2D.Position);
    CreateBullet(f, skill, position, endPos, angle, bulletData.Instance(*f.Assets()), range, FP::_0);
}

void GunSkillData::CreateBullet(Frame& f, Skill& skill, FPVector2 position, FPVector2 endPos, FP angle,
                                const BulletData* data, FP range, FP level, int index) const {
    SkillFields& fields = skill.Fields;
    const EntityRefSkill ref = RefCast<EntityRefSkill>(skill._entity._ref);
    // The signal hands back no result, so counting the skill's bullets before and after it is how
    // this method learns whether one was made.
    const int32_t before = LiveBulletsOf(f, ref);
    // Without an explicit index a bullet carries its shot number, starting at 0. Homing shots pass
    // their target's slot in the sticky list instead.
    const uint8_t bulletIndex = static_cast<uint8_t>(index < 0 ? fields.totalFiredBullet : index);
    // Raised before the signal, so code that runs during it already sees this shot as fired.
    // DestroyIfVolleyRunning, for one, refuses to end a bullet while the destroyed count is not
    // below the fired count.
    fields.totalFiredBullet = static_cast<uint8_t>(fields.totalFiredBullet + 1);
    Signals(f).OnCreateBullet(skill._entity._ref, position, endPos, angle, data, range, level, bulletIndex);
    // Without a bullet nothing would ever report its end, and the skill would
    // hold its pool slot for good.
    if (LiveBulletsOf(f, ref) <= before) {
        fields.totalDestroyedBullet = static_cast<uint8_t>(fields.totalDestroyedBullet + 1);
    }
}

// Treats the unfired shots as fired and ended at once. With total 5, fired 2 and destroyed 1, the
// result is fired 5 and destroyed 4, which leaves exactly the one bullet still flying to be
// awaited. A second call adds nothing, because the counts are then equal.
void GunSkillData::DoStopFire(Frame&, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    fields.IsDoneSkill = true;
    if (fields.totalFiredBullet < fields.totalBullet) {
        // Needs the old fired count, so it must come before the assignment that overwrites it.
        fields.totalDestroyedBullet =
            static_cast<uint8_t>(fields.totalDestroyedBullet + (fields.totalBullet - fields.totalFiredBullet));
    }
    fields.totalFiredBullet = fields.totalBullet;
}

// The offset is stored for an unrotated hero and turned by the fire angle here, so the muzzle
// follows the aim. A zero offset skips the rotation.
FPVector2 GunSkillData::GetStartPos(Frame& f, const Skill& skill, const Hero& hero) const {
    const FPVector2 offset = skill.Fields.posOffset;
    const FPVector2 o = offset == FPVector2{} ? FPVector2{} : FPVector2::Rotate(offset, hero.Weapon.AngleFire);
    return GetPosFireTiltedHero(f, o, hero.Transform2D.Position, skill.Fields.posOffsetHeight);
}

// Bots of other teams in the line of fire (or, for a skill aimed at a point,
// near that point) are told which skill to dodge.
void GunSkillData::WarnBots(Frame& f, Hero* hero, Skill& skill, bool isNeedToDodgeImmediately) const {
    if (!hero || !f.Global().gameController.IsHasBotLevelInter) return;
    // Both vectors compared below have length 1, so their dot product is the cosine of the angle
    // between them, and a value of at least cos 10° means within 10° on either side. A bot 10
    // ahead and 1 aside (about 6°) is inside, while one 3 aside (about 17°) is not.
    const FP cos10 = FPMath::Cos(DegToRad(FP::FromInt(10)));
    const FPVector2 facing = DirFromAngle_V2(hero->Transform2D.Rotation);
    const EntityRefSkill ref = RefCast<EntityRefSkill>(skill._entity._ref);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& bot = *it.Current;
        if (&bot == hero || !bot.Fields.IsBot || bot.HeroStats.IsDie) continue;
        if (bot.Fields.TeamId == hero->Fields.TeamId) continue;
        // Bots below this level get no warning at all.
        if (static_cast<uint8_t>(bot.Fields.botLevel) < static_cast<uint8_t>(Constant::BOT_SELF_DECIDE_GOAL)) continue;
        QHeroBrain* brain = f.GetQHeroBrain(bot.Fields.BrainInControl);
        if (!brain) continue;
        bool warned = false;
        if (rangeType == RangeType::POSITION) {
            // The extra half unit also warns bots standing just outside the impact radius.
            const FP r = GetImpactRadius() + FP::_0_50;
            if (FPVector2::DistanceSquared(bot.Transform2D.Position, skill.Fields.posFire) <= r * r) {
                brain->GunSkillDodgeInfo.skillToDodge = ref;
                brain->GunSkillDodgeInfo.centerPos = skill.Fields.posFire;
                warned = true;
            }
        } else {
            const FPVector2 to = bot.Transform2D.Position - hero->Transform2D.Position;
            const FP d = to.Magnitude();
            // Bots closer than 2 units are left out, and so are those more than half a unit beyond
            // Range.
            if (d >= FP::_2 && d <= Range + FP::_0_50 && FPVector2::Dot(facing, to.Normalized()) >= cos10) {
                brain->GunSkillDodgeInfo.skillToDodge = ref;
                warned = true;
            }
        }
        // Only an urgent warning clears the plan flag, and only for a bot that can move; the
        // others keep their plan and just learn which skill to dodge.
        if (warned && isNeedToDodgeImmediately && bot.HeroStats.IsCanMove) brain->QGoapAgent.isHasPlan = false;
    }
}

// --- One shot, grape shot, groups ------------------------------------------

void GunOneShotSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    GunSkillData::ActiveSkill(f, hero, skill);
    skill.Fields.totalBullet = 1;
    WarnBots(f, hero, skill, false);
}

// Each wave fires the whole list of directions: 3 directions over 4 waves make 12 bullets.
uint8_t GrapShotSkillData::GetTotalBullet() const {
    return ByteCount(static_cast<int64_t>(ListAngleDiff.size()) * static_cast<int64_t>(waveInfo.AngleStats.size()));
}

void GrapShotSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    GunSkillData::ActiveSkill(f, hero, skill);
    skill.Fields.totalBullet = GetTotalBullet();
    WarnBots(f, hero, skill, true);
}

void GrapShotSkillData::OnFiring(Frame& f, Skill& skill, Hero* hero) const {
    SkillFields& fields = skill.Fields;
    const int64_t waves = static_cast<int64_t>(waveInfo.AngleStats.size());
    if (!hero || fields.CurrentWave >= FP::FromInt(waves)) return;
    fields.CurrentInterval = fields.CurrentInterval + f.DeltaTime();
    // The first wave leaves without waiting, because CurrentWave is still 0; later ones wait for
    // the interval to build up.
    if (fields.CurrentWave != FP::_0 && fields.CurrentInterval < waveInfo.Interval) return;
    fields.CurrentInterval = FP::_0;
    // Placed outside the loop, so a wave shakes the camera once rather than once per bullet.
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_ONE_BULLET, true);
    const FP w = DegToRad(waveInfo.AngleStats[static_cast<size_t>(FPMath::FloorToInt(fields.CurrentWave))]);
    const FPVector2 start = GetStartPos(f, skill, *hero);
    for (FP d : ListAngleDiff) {
        // The sign is flipped to match the rule that rotation r faces (sin(-r), cos(-r)). A summed
        // angle of 0 puts the end at (0, Range) from the hero, and 90° puts it at (-Range, 0).
        const FP b = -(hero->Weapon.AngleFire + DegToRad(d) + w);
        const FPVector2 end = hero->Transform2D.Position + FPVector2{FPMath::Sin(b) * Range, FPMath::Cos(b) * Range};
        // The bullet takes the list entry itself: curving kinds read it as side and spread.
        OnFireOneBullet(f, skill, hero, start, d, end);
    }
    fields.CurrentWave = fields.CurrentWave + FP::_1;
}

FP GrapShotSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    return PatternBonus(*this, GetTotalBullet(), distance, withDistance, FP::_2, FP::_2);
}

// OnFiring loops while its counter is below TotalBullet, so a whole number there keeps this count
// equal to the shots it makes.
uint8_t GunGroupSkillData::GetTotalBullet() const {
    return ByteCount(static_cast<int64_t>(ListAngleDiff.size()) * FPMath::FloorToInt(TotalBullet));
}

void GunGroupSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    GunSkillData::ActiveSkill(f, hero, skill);
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_TRIGGER);
    skill.Fields.totalBullet = GetTotalBullet();
    WarnBots(f, hero, skill, false);
}

// The whole pattern leaves in a single update. CurrentWave serves as the flag for that: once it is
// 1, further calls do nothing.
void GunGroupSkillData::OnFiring(Frame& f, Skill& skill, Hero* hero) const {
    SkillFields& fields = skill.Fields;
    if (!hero || fields.CurrentWave >= FP::_1) return;
    FPVector2 p = GetStartPos(f, skill, *hero);
    // A TotalBullet of 0 gives a step of 0 instead of a division by zero, and the inner loop then
    // fires nothing.
    const FP step = SafeDivide(FP::FromInt(360), TotalBullet);
    for (FP d : ListAngleDiff) {
        const FP a = hero->Weapon.AngleFire + DegToRad(d);
        for (int32_t c = 0; FP::FromInt(c) < TotalBullet; ++c) {
            const FP e = DegToRad(step * c);
            // Each bullet starts one side of the ring on from the previous one.
            p = p + FPVector2{FPMath::Sin(e) * RadiusGun, FPMath::Cos(e) * RadiusGun};
            OnFireOneBullet(f, skill, hero, p, a, FPVector2{});
        }
    }
    fields.CurrentWave = fields.CurrentWave + FP::_1;
}

FP GunGroupSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    return PatternBonus(*this, GetTotalBullet(), distance, withDistance, FP::_1, FP::_1);
}

void DoubleGunGroupSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    GunSkillData::ActiveSkill(f, hero, skill);
    if (hero) {
        // Odd trigger counts fire from the mirrored gun.
        if ((hero->Weapon.CurrentTrigger.RawValue & 0x1FFFF) != 0) skill.Fields.posOffset.X = -skill.Fields.posOffset.X;
        hero->Weapon.CurrentTrigger = hero->Weapon.CurrentTrigger + FP::_1;
    }
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_TRIGGER);
    skill.Fields.totalBullet = GetTotalBullet();
}

// --- Waves -----------------------------------------------------------------

uint8_t GunWaveSkillData::GetTotalBullet() const { return ByteCount(static_cast<int64_t>(waveInfo.AngleStats.size())); }

// Common start of the wave kinds, without shake or warning, so that each kind can add its own. The
// fire time grows by the length of the pattern: 4 waves at an Interval of 0.5 add 2.
void GunWaveSkillData::ActiveWave(Frame& f, Hero* hero, Skill& skill) const {
    GunSkillData::ActiveSkill(f, hero, skill);
    skill.Fields.totalBullet = GetTotalBullet();
    if (hero) {
        const int32_t waves = static_cast<int32_t>(waveInfo.AngleStats.size());
        hero->Weapon.CurrentTimeFire = hero->Weapon.CurrentTimeFire + waveInfo.Interval * waves;
    }
}

void GunWaveSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const { ActiveWave(f, hero, skill); }

void GunWaveSkillData::OnFiring(Frame& f, Skill& skill, Hero* hero) const {
    SkillFields& fields = skill.Fields;
    const int64_t waves = static_cast<int64_t>(waveInfo.AngleStats.size());
    if (!hero || fields.CurrentWave >= FP::FromInt(waves)) return;
    fields.CurrentInterval = fields.CurrentInterval + f.DeltaTime();
    // Unlike the grape shot, the first wave waits a full interval too.
    if (fields.CurrentInterval < waveInfo.Interval) return;
    const FP w = DegToRad(waveInfo.AngleStats[static_cast<size_t>(FPMath::FloorToInt(fields.CurrentWave))]);
    // Advanced before the shot, after the angle has been read.
    // GunWaveExploxeInPosition::FireOneBullet depends on this order when it subtracts one to find
    // its distance.
    fields.CurrentWave = fields.CurrentWave + FP::_1;
    FireOneBullet(f, skill, hero, w, fields.posFire);
    fields.CurrentInterval = FP::_0;
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_ONE_BULLET, true);
}

// The angle comes in radians and relative to the aim, so the hero's fire angle is added here.
void GunWaveSkillData::FireOneBullet(Frame& f, Skill& skill, Hero* hero, FP angle, FPVector2 endPos) const {
    if (!hero) return;
    OnFireOneBullet(f, skill, hero, GetStartPos(f, skill, *hero), angle + hero->Weapon.AngleFire, endPos);
}

FP GunWaveSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    return PatternBonus(*this, GetTotalBullet(), distance, withDistance, FP::_2, FP::_1);
}

// Pulls the aimed point back to the nearest wall between it and the hero, and leaves it alone if
// the way is clear. A zero length returns early, as it gives no direction to cast along.
void GunWaveSkillData::ClipFireToWall(Frame& f, const Hero& hero, Skill& skill) const {
    const FPVector2 from = hero.Transform2D.Position;
    const FPVector2 to = skill.Fields.posFire;
    const FP length = FPVector2::Distance(from, to);
    if (length == FP::_0) return;
    HitBuffer hits;
    SceneOf(f).Raycast(from, (to - from).Normalized(), length, TagManager::Mask(TagManager::WALL), hits, HitStatics);
    // The scan for the smallest distance means the result does not depend on the order in which
    // the hits arrive.
    const PhysicsHit* first = nullptr;
    for (const PhysicsHit& hit : hits) {
        if (!first || hit.Distance < first->Distance) first = &hit;
    }
    if (first) skill.Fields.posFire = first->Point;
}

void GunWaveNormalSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ActiveWave(f, hero, skill);
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_TRIGGER);
    WarnBots(f, hero, skill, false);
}

void GunWaveBouncingSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ActiveWave(f, hero, skill);
    if (hero) ClipFireToWall(f, *hero, skill);
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_TRIGGER);
}

void GunWaveProjectileSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ActiveWave(f, hero, skill);
    // Clipping comes before the warning, because WarnBots reads posFire when the skill is aimed at
    // a point and bots should be told the clipped one.
    if (hero) ClipFireToWall(f, *hero, skill);
    WarnBots(f, hero, skill, true);
}

// Rates the volley at two thirds of its bullets, rounded down: 5 bullets give 10 / 3, so 3. Beyond
// Range the figure is 1.
FP GunWaveProjectileSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    const int64_t n = GetTotalBullet();
    if (withDistance && distance > Range) return FP::_1;
    return FP::FromInt((2 * n) / 3);
}

}  // namespace Lockstep
