// The shipped skills against their own rows: what a skill screen shows of a skill is read from the effects the
// skill gives, so a row that reads an effect the skill lacks shows nothing, and a table number tuned into an
// effect the skill lacks steers nothing. These tests read the built content and tables, as the game does, and
// cast the shipped shield on the real effect rules to hold its shown armour and duration to what a match plays.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/config/tables/skill_tables.h"
#include "sim/combat/hero/attr_effect_rules.h"
#include "sim/combat/skills/match_combat_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_tuning.h"
#include "tests/client/data/config/shipped_game_data.h"
#include "tests/sim/combat/skills/kind_arena.h"

namespace {

using Game::SkillConfig;
using Game::SkillInfoShower;
using Lockstep::AttrEffectType;
using Lockstep::FP;
using Lockstep::SkillType;
using Type = Game::SkillInfoType;

const Game::GameDataConfig& Shipped() {
    static const Game::GameDataConfig config = GameTest::ShippedGameData();
    return config;
}

const SkillConfig& ShippedSkill(SkillType type) {
    const SkillConfig* skill = Shipped().skillConfig.GetConfigByType(static_cast<int32_t>(type));
    if (!skill || !skill->data) throw std::runtime_error("no shipped skill " + Base::EnumToString(type));
    return *skill;
}

float ValueOf(const std::vector<SkillInfoShower>& rows, Type type) {
    for (const SkillInfoShower& row : rows)
        if (row.type == type) return row.values;
    ADD_FAILURE() << "no row " << Base::EnumToString(type);
    return 0;
}

// Rows a shipped skill keeps empty on purpose: the invisibility gives no damage boost, and the beyond-god fury
// gives a damage boost and a cleanse in place of a speed boost and fixed armour.
const std::set<std::pair<SkillType, Type>> kKeptEmpty = {{SkillType::INVISIBLE, Type::DAMAGE_UP},
                                                         {SkillType::BEYOND_GOD, Type::SPEED_UP},
                                                         {SkillType::BEYOND_GOD, Type::ARMOR}};
const std::set<std::pair<SkillType, AttrEffectType>> kKeptUntuned = {
    {SkillType::BEYOND_GOD, AttrEffectType::EF_SPEED_UP}, {SkillType::BEYOND_GOD, AttrEffectType::EF_ARMOR_FIXED}};

// At its first and its last level, every row a shipped skill's kind has shows a value: its effects, reach and
// lasting all come from what the skill gives. The armour piercing is a table column that every skill leaves at 0.
TEST(ShippedSkillEffects, EveryRowOfEveryShippedSkillShowsAValueAtItsFirstAndLastLevel) {
    int checked = 0;
    for (const auto& [id, skill] : Shipped().skillConfig.GetListSkillConfig()) {
        ASSERT_NE(skill.data, nullptr) << "skill " << id;
        ASSERT_GT(skill.stats.maxLevel, 1) << "skill " << id;
        for (const int32_t level : {1, skill.stats.maxLevel}) {
            for (const SkillInfoShower& row : skill.ParseDataShower(level)) {
                if (row.type == Type::ARMOR_PEN || kKeptEmpty.contains({skill.data->skillType, row.type})) continue;
                EXPECT_GT(row.values, 0) << "skill " << Base::EnumToString(skill.data->skillType) << " level " << level
                                         << " shows no " << Base::EnumToString(row.type);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 200) << "34 skills of several rows each, at two levels";
}

// Every effect whose time or amount a shipped skill's kind takes from its table row is an effect the skill gives.
TEST(ShippedSkillEffects, EveryTunedEffectIsOneTheSkillGives) {
    int checked = 0;
    for (const auto& [id, skill] : Shipped().skillConfig.GetListSkillConfig()) {
        const Lockstep::SkillData& data = *skill.data;
        for (const Lockstep::EffectTuning& tuned : Lockstep::TunedEffects(data)) {
            if (kKeptUntuned.contains({data.skillType, tuned.type})) continue;
            const auto& list = tuned.self ? data.effectDataForMine : data.effectDataForEnemy;
            EXPECT_NE(Lockstep::SkillData::GetEffectByType(list, tuned.type), nullptr)
                << Base::EnumToString(data.skillType) << " is tuned a " << Base::EnumToString(tuned.type)
                << (tuned.self ? " on its caster" : " on its enemies") << " that it does not give";
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

// An arena on the real effect rules over the shipped bundle, whose mode offers every shipped effect kind.
struct ShippedArena : Lockstep::test::KindArena {
    // A skill's hits and bleeds grow by its level as in a match.
    Lockstep::MatchWeaponLinks matchLinks;

    ShippedArena() {
        using namespace Lockstep;
        links = &matchLinks;
        LoadShippedAssets();
        auto mode = std::make_unique<test::QuietMode>();
        for (const AttrEffect* effect : assets.AllOf<AttrEffect>()) mode->arrSkillEffect.push_back({effect->Guid()});
        const BaseGameData& modeData = Add(std::move(mode), "mode-shipped");
        config.gameConfig.Guid = "mode-shipped";
        Start();
        frame->Global().gameController._gameData = AssetRefBaseGameData{modeData.Id()};
    }

    // The shipped skill of that GUID cast by `caster` toward `aim`, as a match casts it for a player whose profile
    // holds it at `level`: the first cast after it is unlocked, at in-match level 1.
    Lockstep::EntityRefSkill CastAt(Lockstep::Hero& caster, const std::string& guid, int32_t level,
                                    Lockstep::FPVector2 aim) {
        using namespace Lockstep;
        const auto* data = assets.FindByGuid<SkillData>(guid);
        if (!data) throw std::runtime_error("no " + guid + " in the shipped bundle");
        Skill& skill = *test::NotNull(frame->CreateSkill());
        skill.Fields.HeroRef = RefCast<EntityRefHero>(caster._entity._ref);
        skill.Fields.posFire = aim;
        skill.Fields.SkillUpgrade.LoadData(data->skillStatData, data->upgradeData, FP::FromInt(level - 1));
        skill.Transform2D.Position = caster.Transform2D.Position;
        CastingSkill(*frame, caster, *data, skill, FP::_1);
        return RefCast<EntityRefSkill>(skill._entity._ref);
    }

    // One tick, with the heroes' effects run out as the entity-attribute system runs them.
    void Step() {
        Tick();
        Lockstep::HeroIterator heroes = frame->GetAllHeroes(false);
        while (heroes.Next()) Lockstep::AttrEffectRules::Update(*frame, *heroes.Current);
    }

    bool Has(Lockstep::Hero& hero, AttrEffectType type) {
        return Lockstep::AttrEffectRules::GetAttrEffectControllerByType(*frame, hero, type) != nullptr;
    }

    float Seconds(int ticks) const { return frame->DeltaTime().AsFloat() * static_cast<float>(ticks); }
};

// The shield cast at a level: the armour its caster gains and how long it holds it.
struct ShieldCast {
    float armor = 0;
    float seconds = 0;
    float tick = 0;
};

ShieldCast CastShield(int32_t level) {
    ShippedArena arena;
    Lockstep::Hero& caster = arena.Dummy(Lockstep::TeamId::BLUE, {});
    const FP before = caster.HeroStats.Armor;
    arena.CastAt(caster, "skill-shield", level, {});
    ShieldCast seen;
    int held = 0;
    for (int i = 0, limit = arena.TicksFor(FP::FromInt(20)); i < limit; ++i) {
        arena.Step();
        if (!arena.Has(caster, AttrEffectType::EF_ARMOR_FIXED)) {
            if (held > 0) break;
            continue;
        }
        ++held;
        seen.armor = std::max(seen.armor, (caster.HeroStats.Armor - before).AsFloat());
    }
    seen.tick = arena.Seconds(1);
    seen.seconds = arena.Seconds(held);
    return seen;
}

// What the skill screen shows of the shield at its first and last level is the armour a match gives and the time
// it holds it, and both grow with the level.
TEST(ShippedSkillEffects, TheShieldGivesTheArmourAndDurationItShowsAtEachLevel) {
    const SkillConfig& shield = ShippedSkill(SkillType::SHIELD);
    float lastArmor = 0, lastSeconds = 0;
    for (const int32_t level : {1, shield.stats.maxLevel}) {
        SCOPED_TRACE(level);
        const auto rows = shield.ParseDataShower(level);
        const ShieldCast played = CastShield(level);
        EXPECT_NEAR(played.armor, ValueOf(rows, Type::ARMOR), 0.01);
        EXPECT_NEAR(played.seconds, ValueOf(rows, Type::DURATION), played.tick + 0.001) << "to a tick";
        EXPECT_GT(played.armor, lastArmor);
        EXPECT_GT(played.seconds, lastSeconds);
        lastArmor = played.armor;
        lastSeconds = played.seconds;
    }
}

}  // namespace

namespace {

// The toxic pool cast at a level on a foe of no armour inside it: the first bleed of the poison, and the seconds
// from the poisoning to it.
std::pair<float, float> FirstBleed(int32_t level) {
    ShippedArena arena;
    Lockstep::Hero& caster = arena.Dummy(Lockstep::TeamId::BLUE, {});
    Lockstep::Hero& foe = arena.Dummy(Lockstep::TeamId::RED, {FP::_0, FP::_0_50}, 1000);
    arena.CastAt(caster, "skill-reaper-saliva", level, {});
    int poisoned = -1;
    for (int i = 0, limit = arena.TicksFor(FP::FromInt(10)); i < limit; ++i) {
        const FP health = foe.EntityHealthComponent.CurrentHealth;
        arena.Step();
        if (poisoned < 0 && arena.Has(foe, AttrEffectType::EF_BLEED_SKILL)) poisoned = i;
        const FP lost = health - foe.EntityHealthComponent.CurrentHealth;
        if (lost > FP::_0) return {lost.AsFloat(), poisoned < 0 ? -1.0f : arena.Seconds(i - poisoned)};
    }
    ADD_FAILURE() << "the pool never bled its foe";
    return {0, 0};
}

// The toxic pool's damage a second is what one bleed of its poison takes, a second after the poisoning, at its
// first and its last level.
TEST(ShippedSkillEffects, TheToxicPoolBleedsTheDamageItShowsEachSecond) {
    const SkillConfig& pool = ShippedSkill(SkillType::REAPER_SALIVA);
    for (const int32_t level : {1, pool.stats.maxLevel}) {
        SCOPED_TRACE(level);
        const auto [bled, after] = FirstBleed(level);
        EXPECT_NEAR(bled, ValueOf(pool.ParseDataShower(level), Type::DMG_PER_1S), 1.0) << "to the whole point";
        EXPECT_NEAR(after, 1.0f, 0.05f);
    }
}

}  // namespace

namespace {

// How long a shipped skill that lasts stands once cast at a profile level: a turret its active phase, the
// neutron shield's wall the whole of its life.
float StandsFor(const std::string& guid, int32_t level) {
    ShippedArena arena;
    Lockstep::Hero& caster = arena.Dummy(Lockstep::TeamId::BLUE, {});
    const Lockstep::EntityRefSkill ref = arena.CastAt(caster, guid, level, {FP::_0, FP::_2});
    int standing = 0;
    for (int i = 0, limit = arena.TicksFor(FP::FromInt(20)); i < limit; ++i) {
        arena.Step();
        const Lockstep::Skill* skill = arena.frame->GetSkill(ref);
        if (!skill) break;
        const bool phased = skill->Fields.stepSkill != Lockstep::StepSkill::NONE;
        if (!phased || skill->Fields.stepSkill == Lockstep::StepSkill::ACTIVE_SKILL) ++standing;
    }
    return arena.Seconds(standing);
}

// The turret and the neutron shield stand as long as their screens say, at their first and their last level.
TEST(ShippedSkillEffects, LastingSkillsStandTheDurationTheyShow) {
    for (const auto& [type, guid] : {std::pair{SkillType::HEALING_TURRET, "skill-healing-turret"},
                                     std::pair{SkillType::NEUTRON_SHIELD, "fury-neutron-shield"}}) {
        const SkillConfig& skill = ShippedSkill(type);
        for (const int32_t level : {1, skill.stats.maxLevel}) {
            SCOPED_TRACE(std::string(guid) + " level " + std::to_string(level));
            const float shown = ValueOf(skill.ParseDataShower(level), Type::DURATION);
            EXPECT_NEAR(StandsFor(guid, level), shown, 0.05f);
        }
    }
}

}  // namespace
