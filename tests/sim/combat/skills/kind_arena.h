// An arena for the skill kinds: the combat fixture on the real hero rules, so
// that damage and heals land on the dummies' health, with dummies of 1000
// health that can take adverse effects, and helpers to run a cast to its end.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "../combat_fixture.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/core/frame/records/constant.h"
#include "sim/match/match_assets.h"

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

#ifdef FRACAS_CONTENT_FILES
// The asset bundle the content build wrote, read once for the whole run.
inline const std::string& ShippedBundle() {
    static const std::string text = [] {
        const std::filesystem::path path = std::filesystem::path(FRACAS_CONTENT_FILES) / "sim" / "assets.json";
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("no built content at " + path.string());
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }();
    return text;
}
#endif

struct KindArena : CombatFixture {
    explicit KindArena(std::vector<StaticColliderData> walls = {}) : CombatFixture(std::move(walls)) {
        withHeroRules = true;
        Add(std::make_unique<QuietMode>(), "mode");
        config.gameConfig.Guid = "mode";
    }

#ifdef FRACAS_CONTENT_FILES
    // The shipped roster's assets, for arenas that cast the real content.
    void LoadShippedAssets() {
        AssetRegistry registry;
        RegisterMatchAssets(registry);
        assets.LoadBundle(registry, ShippedBundle());
    }
#endif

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
