// An arena for the skill kinds: the combat fixture on the real hero rules, so
// that damage and heals land on the dummies' health, with dummies of 1000
// health that can take adverse effects, and helpers to run a cast to its end.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../combat_fixture.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep::test {

inline AttrEffectData Damage(int amount) {
    AttrEffectData e;
    e.type = AttrEffectType::EF_DAMAGED;
    e.amount = FP::FromInt(amount);
    return e;
}

inline AttrEffectData Heal(FP percent) {
    AttrEffectData e;
    e.type = AttrEffectType::EF_HEAL_HP;
    e.amount = percent;
    return e;
}

// A mode with nothing of its own: the skills read only its map size and tilt.
class QuietMode final : public BaseGameData {
public:
    void SetInitialHeroPosition(Frame&, Hero&) const override {}
    void GameLogicUpdate(Frame&) const override {}
    void OnHeroDeathGameModeLogic(Frame&, Hero&, Hero&) const override {}
    void OnHeroRespawnLogic(Frame&, Hero&) const override {}
    void OnUpdateBasezoneLogic(Frame&) const override {}
    void OnCreateBasezone(Frame&, BaseZone&, const Spawner&) const override {}
    void OnSpawnAllEnvirInMap(Frame&, const SpawnersData&) const override {}
};

struct KindArena : CombatFixture {
    explicit KindArena(std::vector<StaticColliderData> walls = {}) : CombatFixture(std::move(walls)) {
        withHeroRules = true;
        Add(std::make_unique<QuietMode>(), "mode");
        config.gameConfig.Guid = "mode";
    }

    int TicksFor(FP seconds) const { return static_cast<int>((seconds / frame->DeltaTime()).AsInt()); }

    Hero& Dummy(TeamId team, FPVector2 at, int health = 1000) {
        Hero& hero = AddHero(team, at);
        hero.EntityHealthComponent.MaxHealth = FP::FromInt(1000);
        hero.EntityHealthComponent.CurrentHealth = FP::FromInt(health);
        HeroAttrRules::Init(*frame, hero);
        hero.HeroStats.IsCanMove = true;
        hero.HeroStats.IsCanFire = true;
        hero.HeroStats.IsCanUseSkill = true;
        return hero;
    }

    // A bot of level PRIVATE with a brain that has a plan.
    QHeroBrain& MakeBot(Hero& hero) {
        frame->Global().gameController.IsHasBotLevelInter = true;
        hero.Fields.IsBot = true;
        hero.Fields.botLevel = Constant::BOT_SELF_DECIDE_GOAL;
        QHeroBrain& brain = *NotNull(frame->CreateQHeroBrain());
        brain.QGoapAgent.isHasPlan = true;
        hero.Fields.BrainInControl = RefCast<EntityRefQHeroBrain>(brain._entity._ref);
        return brain;
    }

    static bool Warned(const QHeroBrain& brain, const Skill& skill) {
        for (const Dangerous_Zone& zone : brain.BotSensor.dangerousZone) {
            if (zone.skillRef == skill._entity._ref) return true;
        }
        return false;
    }

    // Casts facing +y (rotation 0) at posFire, as the skill system would.
    Skill& CastFacing(Hero& hero, const SkillData& data, FPVector2 posFire) {
        hero.Transform2D.Rotation = FP::_0;
        hero.Weapon.AngleFire = FP::_0;
        Skill& skill = *NotNull(frame->CreateSkill());
        skill.Fields.HeroRef = RefCast<EntityRefHero>(hero._entity._ref);
        skill.Fields.posFire = posFire;
        skill.Transform2D.Position = hero.Transform2D.Position;
        CastingSkill(*frame, hero, data, skill, FP::_1);
        return skill;
    }

    // Ticks until nothing of the cast is left, at most `seconds`.
    void RunOut(FP seconds = FP::FromInt(10)) {
        const int limit = TicksFor(seconds);
        for (int i = 0; i < limit && (LiveSkills() > 0 || LiveBullets() > 0 || LivePieces() > 0); ++i) Tick();
    }

    int LivePieces() {
        int n = 0;
        EntityIterator<SkillPiece> it = frame->GetAll<SkillPiece>(false);
        while (it.Next()) ++n;
        return n;
    }

    static int Health(const Hero& hero) { return hero.EntityHealthComponent.CurrentHealth.AsInt32(); }
};

}  // namespace Lockstep::test
