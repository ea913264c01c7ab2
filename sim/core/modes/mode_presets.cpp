#include "sim/core/modes/mode_presets.h"

#include <stdexcept>

#include "sim/core/map/box_item_data.h"
#include "sim/core/modes/item_specs.h"
#include "sim/core/modes/king_mode_game_data.h"
#include "sim/core/modes/survival_game_data.h"

namespace Lockstep {

namespace {

FP Fp(const char* text) { return FP::FromText(text); }

void TuneShared(BaseGameData& m) {
    m.beforeLoadingDelay = FP::_1;
    m.beforeStartDelay = FP::FromInt(3);
    m.beforePlayingDelay = FP::FromInt(3);
    m.WaitToPlayingDelayTime = FP::FromInt(5);
    m.TimeRespawn = FP::FromInt(3);
    m.percentBonusDmg = Fp("0.05");
    m.percentBonusMaxHealth = Fp("0.05");
    m.percentUpgradeArmor = Fp("0.03");
    m.percentUpgradeMoveSpeed = Fp("0.01");
    m.percentUpgradeAttSpeed = Fp("0.02");
    m.timeForAssist = FP::FromInt(5);
    m.rotateSpeedForFixedRotate = FP::FromInt(10);
    m.HeroMaxLevel = FP::FromInt(10);
    for (int exp : {0, 100, 220, 360, 520, 700, 900, 1120, 1360, 1620}) m.ExpLevel.push_back(FP::FromInt(exp));
}

template <typename Spec>
std::unique_ptr<Spec> Item(ItemType type, const char* prefab, FP radius, FP delay, FP respawn, bool destroyAfter) {
    auto s = std::make_unique<Spec>();
    s->ItemType = type;
    s->prefabName = prefab;
    s->ShapeConfig = Shape2D::Circle(radius);
    s->delayStartTime = delay;
    s->timeRepsawn = respawn;
    s->isDestroyAfterCollect = destroyAfter;
    return s;
}

void Add(ModePreset& p, std::string guid, std::unique_ptr<DataAsset> asset) {
    p.assets.emplace_back(std::move(guid), std::move(asset));
}

void AddItem(ModePreset& p, const std::string& guid, std::unique_ptr<ItemSpec> spec) {
    p.mode->itemsInMaps.push_back({guid});
    Add(p, guid, std::move(spec));
}

// Static points come back after their respawn time; everything dropped is gone once taken.
void AddStarModeItems(ModePreset& p) {
    AddItem(p, "item-exp", Item<CommomItemSpec>(ItemType::EXP, "Item/Exp", Fp("0.6"), FP::_0, FP::FromInt(20), false));
    AddItem(p, "item-hp",
            Item<CommomItemSpec>(ItemType::NORMAL_HP, "Item/Health", Fp("0.6"), FP::_2, FP::FromInt(25), false));
}

void TuneStars(BaseStarGameData& m) {
    TuneShared(m);
    m.TimeSpawMiddleItem = FP::FromInt(10);
    m.TimeIncreaseTimeRespawn = FP::FromInt(30);
}

ModePreset TeamStar() {
    ModePreset p;
    auto m = std::make_unique<TeamSuperStarGameData>();
    TuneStars(*m);
    m->gameMode = InGameMode::TEAM_COLLECT_STAR;
    m->PlayingTime = FP::FromInt(150);
    m->StarSpawnAtTime = {2, 3, 4, 5};
    m->TimeSpawnSuperStar = FP::FromInt(60);
    m->baseZoneInMap.Guid = "zone-base";
    p.mode = std::move(m);
    p.modeGuid = "mode-team-star";
    AddStarModeItems(p);
    AddItem(p, "item-star", Item<CommomItemSpec>(ItemType::NORMAL_STAR, "Item/Star", Fp("0.6"), FP::_0, FP::_0, true));
    AddItem(p, "item-super-star",
            Item<CommomItemSpec>(ItemType::SUPER_STAR, "Item/SuperStar", Fp("0.7"), FP::_1, FP::_0, true));
    auto zone = std::make_unique<BaseZoneSpec>();
    zone->ShapeConfig = Shape2D::Circle(Fp("2.5"));
    Add(p, "zone-base", std::move(zone));
    p.mapGuid = "mteamstar";
    p.mapFile = "team_star.txt";
    return p;
}

ModePreset King() {
    ModePreset p;
    auto m = std::make_unique<KingModeGameData>();
    TuneStars(*m);
    m->gameMode = InGameMode::KING;
    m->PlayingTime = FP::FromInt(200);
    m->MapHalfLeght = m->MapHalfHeight = FP::FromInt(12);
    m->TimeSpawMiddleItem = FP::FromInt(6);
    m->StarSpawnAtTime = {3, 4, 5};
    m->BonusWhenGetCrown = {Fp("1.3"), Fp("1.2"), Fp("1.1"), Fp("1.2"), FP::_1};
    p.mode = std::move(m);
    p.modeGuid = "mode-king";
    AddStarModeItems(p);
    AddItem(p, "item-crown", Item<CrownItemSpec>(ItemType::CROW, "Item/Crown", Fp("0.6"), FP::_0, FP::_0, true));
    p.mapGuid = "mking";
    p.mapFile = "king.txt";
    return p;
}

ModePreset Survival(InGameMode mode) {
    ModePreset p;
    std::unique_ptr<BasicSurvivalGameData> m;
    if (mode == InGameMode::SOLO_SURVIVAL) {
        m = std::make_unique<SoloSuvrivalGameData>();
    } else {
        m = std::make_unique<TeamSurvivalGameData>();
    }
    TuneShared(*m);
    m->gameMode = mode;
    m->playerPerTeam = static_cast<uint8_t>(LineUpOf(mode).teamSize);
    m->PlayingTime = FP::FromInt(220);
    m->MapHalfLeght = m->MapHalfHeight = FP::FromInt(20);
    // 165 s from the first wait to the closed circle, well inside the playing time.
    m->ShrinkingInfo = {{FP::FromInt(30), FP::FromInt(30), Fp("0.3")},
                        {FP::FromInt(20), FP::FromInt(25), Fp("0.3")},
                        {FP::FromInt(15), FP::FromInt(20), Fp("0.2")},
                        {FP::FromInt(10), FP::FromInt(15), Fp("0.15")}};
    m->baseZoneInMap.Guid = "zone-safe";
    m->BoxItemsSpec.Guid = "box-normal";
    m->BigBoxItemsSpec.Guid = "box-big";
    p.mode = std::move(m);
    p.modeGuid = mode == InGameMode::SOLO_SURVIVAL   ? "mode-solo"
                 : mode == InGameMode::DUAL_SURVIVAL ? "mode-duo"
                                                     : "mode-squad";
    struct Boost {
        ItemType type;
        const char* guid;
        const char* prefab;
        const char* bonus;
    };
    for (const Boost& b : {Boost{ItemType::INCREASE_MAX_HP_ITEM, "item-boost-hp", "Item/BoostHealth", "0.1"},
                           {ItemType::INCREASE_DMG_ITEM, "item-boost-damage", "Item/BoostDamage", "0.1"},
                           {ItemType::INCREASE_ATK_SPEED_ITEM, "item-boost-speed", "Item/BoostSpeed", "0.08"},
                           {ItemType::BONUS_SKILL_UPGRADE, "item-boost-skill", "Item/BoostSkill", "1"}}) {
        auto spec = Item<BoostItemSpec>(b.type, b.prefab, Fp("0.6"), FP::_0_50, FP::_0_50, true);
        spec->bonus_Value = Fp(b.bonus);
        AddItem(p, b.guid, std::move(spec));
    }
    AddItem(p, "item-hp-drop",
            Item<CommomItemSpec>(ItemType::NORMAL_HP, "Item/Health", Fp("0.6"), FP::_0_50, FP::_0_50, true));
    auto zone = std::make_unique<BaseZoneSpec>();
    zone->percentHPEffect = FP::_0_10;
    Add(p, "zone-safe", std::move(zone));
    auto bomb = std::make_unique<BoomData>();
    bomb->PrefabName = "Enviroment/Bomb";
    bomb->DamageExplosion = FP::FromInt(800);
    bomb->RadiusExplosion = FP::_2;
    bomb->boomShapeConfig = Shape2D::Circle(FP::_0_50);
    Add(p, "bomb", std::move(bomb));
    auto normal = std::make_unique<NormalBoxItemData>();
    normal->PrefabName = "Enviroment/Box";
    normal->ItemsWillDrop = {{ItemType::INCREASE_DMG_ITEM, 30},
                             {ItemType::INCREASE_MAX_HP_ITEM, 30},
                             {ItemType::INCREASE_ATK_SPEED_ITEM, 25},
                             {ItemType::BONUS_SKILL_UPGRADE, 15}};
    normal->ItemsCountWillDrop = {{1, 60}, {2, 90}, {3, 100}};
    normal->percentDropBoom = FP::FromInt(8);
    normal->boomDataLink.Guid = "bomb";
    Add(p, "box-normal", std::move(normal));
    auto big = std::make_unique<BigBoxItemData>();
    big->PrefabName = "Enviroment/BigBox";
    big->BoxItemHealth = FP::FromInt(6000);
    big->ItemsWillDrop = {{ItemType::INCREASE_DMG_ITEM, 25},
                          {ItemType::INCREASE_MAX_HP_ITEM, 25},
                          {ItemType::INCREASE_ATK_SPEED_ITEM, 20},
                          {ItemType::BONUS_SKILL_UPGRADE, 30}};
    big->ItemsCountWillDrop = {{4, 100}};
    big->percentDropBoom = FP::_0;
    Add(p, "box-big", std::move(big));
    p.mapGuid = "msurvival";
    p.mapFile = "survival.txt";
    return p;
}

}  // namespace

ModeLineUp LineUpOf(InGameMode mode) {
    switch (mode) {
        case InGameMode::TEAM_COLLECT_STAR:
            return {6, 3};
        case InGameMode::KING:
            return {8, 1};
        case InGameMode::SOLO_SURVIVAL:
            return {12, 1};
        case InGameMode::DUAL_SURVIVAL:
            return {12, 2};
        case InGameMode::SQUAD_SURVIVAL:
            return {6, 3};
    }
    throw std::invalid_argument("no game mode " + std::to_string(static_cast<int>(mode)));
}

ModePreset MakeModePreset(InGameMode mode) {
    switch (mode) {
        case InGameMode::TEAM_COLLECT_STAR:
            return TeamStar();
        case InGameMode::KING:
            return King();
        case InGameMode::SOLO_SURVIVAL:
        case InGameMode::DUAL_SURVIVAL:
        case InGameMode::SQUAD_SURVIVAL:
            return Survival(mode);
    }
    throw std::invalid_argument("no game mode " + std::to_string(static_cast<int>(mode)));
}

}  // namespace Lockstep
