/*
 * Brings heroes into the match and switches the other systems on and off as it starts and ends.
 * Bots are spawned at initialisation, a player's hero when matching data arrives, and places still
 * empty at OnGamePlaying are filled with heroes marked as bot controlled. All three ways go
 * through SpawnPlayer, which fills the hero from the configuration and then has the mode place it.
 * A hero's index ties it to its configuration entry and keeps a second one from being made, while
 * Player names the input slot that holds it, if there is one.
 */
#include "sim/core/systems/game_system.h"

#include <fmt/format.h>

#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/bot_control_system.h"
#include "sim/core/systems/combat_systems.h"
#include "sim/core/systems/game_controller_rules.h"
#include "sim/core/systems/hero_control.h"
#include "sim/core/systems/hero_system.h"
#include "sim/core/systems/map_systems.h"
#include "sim/core/systems/player_commands.h"

namespace Lockstep {
namespace {

// Also checks the asset database, which is why callers dereference f.Assets() after this without a
// test of their own.
const RuntimeConfig& RequireConfig(const Frame& f) {
    if (!f.RuntimeConfig() || !f.Assets()) throw std::logic_error("the match has no runtime configuration");
    return *f.RuntimeConfig();
}

// Turns a level counted from 1 into an index from 0: level 5 gives 4. Levels 0 and 1 both give 0,
// so an unset level cannot become -1.
int32_t LevelIndex(uint8_t heroLevel) { return heroLevel == 0 ? 0 : heroLevel - 1; }

// A field added to RuntimePlayer has to be added here too, or a difference in it goes unnoticed.
bool SameChoices(const RuntimePlayer& a, const RuntimePlayer& b) {
    return a.index == b.index && a.heroType == b.heroType && a.skillType1 == b.skillType1 &&
           a.skillType2 == b.skillType2 && a.teamId == b.teamId && a.isBot == b.isBot && a.BotLevel == b.BotLevel &&
           a.heroLevel == b.heroLevel && a.skill1Level == b.skill1Level && a.skill2Level == b.skill2Level;
}

}  // namespace

void GameSystem::OnInit(Frame& f) {
    // Must come first: it resets the match record, including ActivePlayer, and lets the mode set
    // up the map before heroes are placed on it.
    GameControllerRules::OnInit(f);
    SpawnAllHeros(f);
    if (RequireConfig(f).countBot != 0) InitBotBush(f);
}

void GameSystem::Update(Frame& f) { RequireGameData(f).GameLogicUpdate(f); }

void GameSystem::SpawnAllHeros(Frame& f) {
    for (const RuntimePlayer& bot : RequireConfig(f).bots) {
        Hero* hero = f.CreateHero();
        if (!hero) {
            f.LogError("Cant create hero");
            // One failed creation ends the whole loop, so the remaining bots are not spawned
            // either.
            return;
        }
        hero->Fields.Player = PlayerRef::None();
        SpawnPlayer(f, bot, *hero);
        f.Log().Info(fmt::format("ON BOT set {} - team {} - hero type = {}", hero->_entity._ref._index,
                                 static_cast<int32_t>(hero->Fields.TeamId), static_cast<int32_t>(bot.heroType)));
    }
}

void GameSystem::InitBotBush(Frame& f) {
    const MatchGeometry& geometry = MatchOf(f).Geometry();
    if (!geometry.Statics) return;
    // The match's own layer table decides when there is one; the fixed tag number serves only
    // without it.
    const int32_t grass =
        geometry.Layers ? geometry.Layers->IndexOf(TagManager::GRASS) : TagManager::Layer(TagManager::GRASS);
    BotGlobalState& bots = f.Global().botGlobalState;
    // Collider ids run from 1 up to and including Count.
    for (int32_t id = 1; id <= geometry.Statics->Count(); ++id) {
        const StaticColliderData& collider = geometry.Statics->Data(id);
        if (collider.Layer != grass) continue;
        // When the array is full the remaining grass is ignored. New positions are appended at the
        // current length, which is not reset here.
        if (bots.curBushInMapsLength >= BotGlobalState::bushInMapsSize) return;
        bots.bushInMaps[bots.curBushInMapsLength++] = collider.Position;
    }
}

// Expects a freshly created hero whose Player the caller has already set. The order of steps
// matters, as the rule calls work on the same hero and later ones find what earlier ones wrote.
void GameSystem::SpawnPlayer(Frame& f, const RuntimePlayer& runtimePlayer, Hero& hero) {
    const RuntimeConfig& runtimeConfig = RequireConfig(f);
    const AssetDatabase& db = *f.Assets();
    const BaseGameData& gameData = RequireGameData(f);
    const HeroRules& rules = HeroRulesOf(f);
    HeroFields& fields = hero.Fields;

    fields.index = runtimePlayer.index;
    fields.TeamId = runtimePlayer.teamId;
    const HeroConfig* config = runtimeConfig.GetHeroConfig(runtimePlayer.heroType, db);
    // The hero configuration is the one asset this cannot do without. Missing stats skip the body
    // setup, a missing view leaves the prefab alone, and a missing weapon or position skill is
    // stored as id 0.
    if (!config) throw std::logic_error("the configuration has no hero configuration to spawn from");
    const HeroStatsData* stats = config->statsData.Instance(db);

    if (const EntityPrefab* view = db.FindByPath<EntityPrefab>(gameData.heroPrefabName)) {
        hero.Prefab.Asset = AssetRef<EntityPrefab>{view->Id()};
    }
    rules.StatsInit(f, hero, stats, config->heroUpgrade, LevelIndex(runtimePlayer.heroLevel));
    fields.IsBot = runtimePlayer.isBot;
    // In the team star mode each hero starts with one star, in other modes with none.
    hero.HeroScore.currentStars = gameData.gameMode == InGameMode::TEAM_COLLECT_STAR ? 1 : 0;
    // The parts of a hero refer back to it, and each reference is set before the matching
    // initialiser is called.
    hero.HeroAttr.HeroRef = RefOf(hero);
    rules.AttrInit(f, hero);
    hero.Weapon.HeroRef = RefOf(hero);
    const WeaponData* weapon = config->weaponData.Instance(db);
    hero.Weapon._WeaponDataRef = AssetRefWeaponData{weapon ? weapon->Id() : 0};
    rules.WeaponInit(f, hero);

    if (stats) {
        hero.DynamicBody.InitDynamic(stats->ShapeConfig, FP::_1);
        fields.heroRadius = stats->ShapeConfig.CircleRadius;
    }
    // Set outside the test above, so a hero without stats is put on the player layer too.
    hero.DynamicBody.Layer = TagManager::Layer(TagManager::PLAYER);
    fields.rotateDefault = config->HeroRotateDefault;
    rules.Init(f, hero, fields.TeamId);
    const HeroPosSkillData* posSkill = config->heroPosSkillData.Instance(db);
    fields._posKillConfig = AssetRefHeroPosSkillData{posSkill ? posSkill->Id() : 0};

    rules.SkillButtonsInit(f, hero, runtimePlayer.skillType1, runtimePlayer.skillType2, runtimePlayer.skill1Level,
                           runtimePlayer.skill2Level);
    rules.InitFurry(f, hero, config->furyInfo, runtimePlayer.heroLevel);
    rules.HeroUpgradeInit(f, hero);
    rules.StatsReset(f, hero);

    // Written again after the rule calls, so the configured value stands whatever they did to the
    // field.
    fields.IsBot = runtimePlayer.isBot;
    fields.HeroType = static_cast<uint8_t>(runtimePlayer.heroType);
    fields.HeroRole = static_cast<uint8_t>(config->heroRole);
    fields.botLevel = runtimePlayer.BotLevel;
    fields.HeroRange = config->HeroRange;
    const NavMeshAgentConfig* agentConfig = BotAgentConfig(f);
    // Without an agent configuration the id is 0; that is logged as an error only for a bot.
    hero.NavMeshAgent.Config = agentConfig ? agentConfig->Id() : 0;

    if (IsLockstepBot(hero)) {
        // Hero and brain are linked both ways. The later bot passes find the brain through
        // BrainInControl and skip a hero for which the lookup gives null.
        if (QHeroBrain* brain = f.CreateQHeroBrain()) {
            brain->Fields.playerInControl = RefOf(hero);
            fields.BrainInControl = RefCast<EntityRefQHeroBrain>(brain->_entity._ref);
        }
        // One bot at or above this level sets the flag for the whole match, and nothing here
        // clears it.
        if (static_cast<uint8_t>(fields.botLevel) >= static_cast<uint8_t>(Constant::BOT_SELF_DECIDE_GOAL)) {
            f.Global().gameController.IsHasBotLevelInter = true;
        }
        if (!agentConfig) f.LogError("AgentConfig is null");
    }
    // Placement is last, when team, index and role are known to the mode.
    SpawnHero(f, hero);
}

void GameSystem::SpawnHero(Frame& f, Hero& hero) { RequireGameData(f).SetInitialHeroPosition(f, hero); }

void GameSystem::OnGamePlaying(Frame& f) {
    EnableSystem(f);
    CheckToSpawnFakeModel(f);
    // Runs after the empty places are filled, so the heroes just spawned are part of the pass.
    GameControllerRules::InitBotListInfo(f);
}

// With countPlayer 6 and ActivePlayer 4, two heroes are missing. If indexes 2 and 5 have none, the
// first pass spawns 2 and leaves next at 3, and the second skips 3 and 4 and spawns 5. A zero or
// negative difference spawns nothing.
void GameSystem::CheckToSpawnFakeModel(Frame& f) {
    const RuntimeConfig& config = RequireConfig(f);
    GameController& gc = f.Global().gameController;
    gc.IsPlayWithFullBot = config.countPlayer == 1;
    int32_t missing = static_cast<int32_t>(config.countPlayer) - gc.ActivePlayer;
    size_t next = 0;
    for (; missing > 0; --missing) {
        for (; next < config.players.size(); ++next) {
            const RuntimePlayer& entry = config.players[next];
            if (CheckPlayerExistByIndex(f, entry.index)) continue;
            Hero* hero = f.CreateHero();
            if (!hero) continue;
            // Lets OnPlayerDataSet hand the hero back through ResetControlByBot if its player
            // arrives later.
            hero->Fields.WasControlledByBot = true;
            hero->Fields.Player = PlayerRef::None();
            SpawnPlayer(f, entry, *hero);
            // The break skips the loop's own increment, so without this the next pass would look
            // at the same entry again.
            ++next;
            break;
        }
    }
}

Hero* GameSystem::CheckPlayerExistByIndex(Frame& f, int32_t index) {
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        if (it.Current->Fields.index == index) return it.Current;
    }
    return nullptr;
}

// Accepts data only for a valid slot, an entry with identical choices and a hero not in conflict.
// It returns the configuration's own entry, so spawning never uses the values sent; a refusal is
// logged and gives null.
const RuntimePlayer* GameSystem::MatchConfiguredPlayer(Frame& f, PlayerRef player, const RuntimePlayer& data) {
    const RuntimeConfig& config = RequireConfig(f);
    // The range is checked before OnPlayerDataSet narrows the slot to 8 bits.
    if (player.Slot() < 0 || player.Slot() >= Input::MAX_COUNT) {
        f.LogError(fmt::format("player {} has no input slot of the match; its data is ignored", player.Slot()));
        return nullptr;
    }
    const RuntimePlayer* entry = nullptr;
    for (const RuntimePlayer& p : config.players) {
        if (p.index == data.index) {
            entry = &p;
            break;
        }
    }
    if (!entry || !SameChoices(*entry, data)) {
        f.LogError(fmt::format("player {} sent data for index {} that matches no player of the match; ignored",
                               player.Slot(), data.index));
        return nullptr;
    }
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        const HeroFields& fields = it.Current->Fields;
        // A hero nobody holds is no conflict, which is what allows a late player to take it over.
        if (fields.Player.IsNone()) continue;
        const bool sameHero = fields.index == entry->index;
        // The hero of this index and the hero held by this player must be the same one. If slot 2
        // asks for index 5, it is refused when slot 3 holds hero 5, and also when slot 2 already
        // holds hero 4.
        if (sameHero != (fields.Player == player)) {
            f.LogError(fmt::format("player {} sent data for index {}, which {}; ignored", player.Slot(), data.index,
                                   sameHero ? "another player holds" : "is not the hero this player holds"));
            return nullptr;
        }
    }
    return entry;
}

// Can run more than once for a player. An existing hero is claimed or refreshed; only when none
// has the index is one created.
void GameSystem::OnPlayerDataSet(Frame& f, PlayerRef player) {
    const RuntimePlayerData* data = f.GetPlayerData(player.Slot());
    if (!data) return;
    const RuntimePlayer* r = MatchConfiguredPlayer(f, player, data->Player);
    if (!r) return;
    const RuntimeConfig& config = RequireConfig(f);
    const uint8_t playerIndex = static_cast<uint8_t>(player.Slot());

    if (Hero* hero = CheckPlayerExistByIndex(f, r->index)) {
        // True just for the first claim. Data sent again by the same player skips the equipment
        // upgrade, so it is not applied twice.
        if (hero->Fields.Player.IsNone()) {
            const HeroConfig* heroConfig = config.GetHeroConfig(r->heroType, *f.Assets());
            if (heroConfig) {
                const HeroRules& rules = HeroRulesOf(f);
                rules.InitUpgradeEquipment(f, *hero, heroConfig->statsData.Instance(*f.Assets()),
                                           heroConfig->heroUpgrade, LevelIndex(r->heroLevel));
                rules.ApplyUpgradeForLate(f, *hero);
            }
            hero->Fields.Player = player;
        }
        // For an entry marked as bot the hero keeps its control state and no event is raised.
        if (r->isBot) return;
        if (hero->Fields.WasControlledByBot) {
            HeroRulesOf(f).ResetControlByBot(f, *hero);
        } else {
            HeroRulesOf(f).ResetAFKTime(*hero);
        }
        Events(f).OnPlayerSetData(RefOf(*hero), playerIndex);
        return;
    }
    Hero* hero = f.CreateHero();
    if (!hero) return;
    hero->Fields.Player = player;
    // Taking over an existing hero does not count. CheckToSpawnFakeModel uses this number to work
    // out how many places are still to be filled.
    f.Global().gameController.ActivePlayer += 1;
    Events(f).OnPlayerSetData(RefOf(*hero), playerIndex);
    SpawnPlayer(f, *r, *hero);
}

void GameSystem::OnGameOver(Frame& f) {
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        if (!hero.Fields.IsBot) continue;
        // The brains are told of the end before DisableSystem switches their control system off.
        if (QHeroBrain* brain = f.GetQHeroBrain(hero.Fields.BrainInControl)) BotRulesOf(f).OnGameOver(f, hero, *brain);
    }
    DisableSystem(f);
}

namespace {

// The mode picks which map systems are switched: bombs and boxes in the three survival modes, the
// environment in the others. Enabling and disabling read the same mode, so they touch the same
// set. A system whose bit is clear also receives no signals from FrameSignals.
void SwitchEntitySystems(Frame& f, bool enabled) {
    MatchSystems& match = MatchOf(f);
    const InGameMode mode = RequireGameData(f).gameMode;
    if (mode == InGameMode::SOLO_SURVIVAL || mode == InGameMode::DUAL_SURVIVAL || mode == InGameMode::SQUAD_SURVIVAL) {
        match.SetEnabled<SurvivalBoomSystems>(f, enabled);
        match.SetEnabled<BoxItemSystem>(f, enabled);
    } else {
        match.SetEnabled<EnviromentSystem>(f, enabled);
    }
    match.SetEnabled<BotControlSystem>(f, enabled);
    match.SetEnabled<EntityAttrSystem>(f, enabled);
    match.SetEnabled<BulletSystem>(f, enabled);
    match.SetEnabled<HeroComponentSystem>(f, enabled);
    match.SetEnabled<BaseItemSystem>(f, enabled);
    match.SetEnabled<HeroSystem>(f, enabled);
    match.SetEnabled<SkillSystem>(f, enabled);
    match.SetEnabled<SkillButtonSystem>(f, enabled);
    match.SetEnabled<InvisibleSystem>(f, enabled);
    // This system is switched on here but never off, so disabling the rest leaves its Update, and
    // with it the mode's logic, as it was.
    if (enabled) match.SetEnabled<GameSystem>(f, true);
    match.SetEnabled<HandleCommandSystem>(f, enabled);
}

}  // namespace

void GameSystem::EnableSystem(Frame& f) { SwitchEntitySystems(f, true); }

void GameSystem::DisableSystem(Frame& f) { SwitchEntitySystems(f, false); }

}  // namespace Lockstep
