/*
 * Operates on the match record in the frame's globals: sets it up, steps it through its states and
 * answers questions about score, time and bases. The functions keep no state of their own, so the
 * frame passed in decides the result. ChangeNextState does not look at the timer; its caller
 * decides when a phase is over, and the step sets the length of the next one. Stored team scores
 * exclude the super star bonus, which GetTotalScore adds whenever a score is read or shown.
 */
#include "sim/core/systems/game_controller_rules.h"

#include <fmt/format.h>

#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/hero_control.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {
namespace {

// Drops the 16 fraction bits. 2.5 is raw 163840 and gives 2; with an arithmetic shift a negative
// value rounds down, so -2.5 gives -3.
int32_t Whole(FP value) { return static_cast<int32_t>(value.RawValue >> 16); }

}  // namespace

void GameControllerRules::OnInit(Frame& f) {
    GameController& gc = f.Global().gameController;
    const BaseGameData& gameData = RequireGameData(f);
    gc._gameData = AssetRefBaseGameData{gameData.Id()};

    const MapAsset* map = f.Map();
    // A missing map or asset database ends in the same null as missing spawner data, so one test
    // covers all three.
    const SpawnersData* spawners = map && f.Assets() ? map->UserAsset.Instance(*f.Assets()) : nullptr;
    if (!spawners) throw std::logic_error("the map has no spawner data");
    gameData.OnSpawnAllEnvirInMap(f, *spawners);

    // This is the length of the NONE phase; ChangeNextState overwrites the field on entering each
    // later phase except GameOver.
    gc.currentTimeStartGame = gameData.beforeLoadingDelay;
    gc.wasSpawnedSuper = false;
    gc.layerHero = TagManager::Mask(TagManager::PLAYER);
    gc.layerBaseItem = TagManager::Mask(TagManager::ITEM);
    gc.layerObstacle = TagManager::Mask(TagManager::OBTACLES);
    gc.timeToUpdateBaseZone = Constant::TIME_UPDATE_BASE_ZONE;
    gc.timeToUpdateEnv = Constant::TIME_UPDATE_ENV;
    gc.timeToUpdateInvisible = Constant::TIME_CHECK_VISIBLE;
    gc.timeToUpdateItem = Constant::TIME_UPDATE_ITEM;
    gc.timeToUpdateNavMesh = Constant::TIME_UPDATE_BASE_ZONE;
    gc.State = GameState::NONE;
    gc.isStart = false;
    // GameSystem::OnPlayerDataSet counts up from here, and CheckToSpawnFakeModel later subtracts
    // the count from the configured number of players.
    gc.ActivePlayer = 0;
    f.Global().botGlobalState.curMapHalfSize = FPVector2{gameData.MapHalfLeght, gameData.MapHalfHeight};
    PreloadEveryThing(f);
    // The mode's own start comes last, so it finds the record filled and its writes are not
    // overwritten by the defaults above.
    gameData.OnInit(f);
}

// Walks from each configured player to the skills that player can use: the hero's fury skill, the
// weapon's skill and the two chosen ones. A missing link skips only its own skill, and without a
// configuration or database nothing happens.
void GameControllerRules::PreloadEveryThing(Frame& f) {
    const RuntimeConfig* config = f.RuntimeConfig();
    const AssetDatabase* db = f.Assets();
    if (!config || !db) return;
    auto preload = [&](const SkillData* skill) {
        if (skill) skill->PreloadAsset();
    };
    for (const RuntimePlayer& player : config->players) {
        const HeroConfig* hero = config->GetHeroConfig(player.heroType, *db);
        if (hero) {
            preload(config->GetSkillConfig(hero->furyInfo.skillType, *db));
            if (const WeaponData* weapon = hero->weaponData.Instance(*db)) preload(weapon->skillWeapon.Instance(*db));
        }
        preload(config->GetSkillConfig(player.skillType1, *db));
        preload(config->GetSkillConfig(player.skillType2, *db));
    }
    if (config->bots.empty()) return;
    // Only the presence of these assets is tested. A missing one is logged and the match goes on.
    for (const char* path : {"fsmstateidle", "fsmstateperform"}) {
        if (!db->FindByPath(path)) f.LogError(fmt::format("the bots' state asset \"{}\" is missing", path));
    }
}

void GameControllerRules::ChangeNextState(Frame& f) {
    GameController& gc = f.Global().gameController;
    const BaseGameData& gameData = RequireGameData(f);
    switch (gc.State) {
        case GameState::NONE:
            gc.State = GameState::LOADING;
            gc.currentTimeStartGame = gameData.beforeStartDelay;
            // The signal comes on entering LOADING, not PLAYING. The state is already changed when
            // receivers run, and GameSystem answers by enabling systems and filling empty player
            // places, all before the event goes out.
            Signals(f).OnGamePlaying();
            Events(f).OnGameChangeState(GameState::LOADING);
            break;
        case GameState::LOADING:
            gc.State = GameState::START;
            gc.currentTimeStartGame = gameData.beforePlayingDelay;
            Events(f).OnGameChangeState(GameState::START);
            break;
        case GameState::START:
            gc.State = GameState::WAIT_TO_PLAYING;
            // GameSystem::OnGamePlaying has made a first pass; this one also takes in heroes added
            // during loading. It must precede InitBotPlan, so that each brain has its lists and
            // state machine before its plan is set up.
            InitBotListInfo(f);
            InitBotPlan(f);
            gc.currentTimeStartGame = gameData.WaitToPlayingDelayTime;
            // Inside this class the name means the member function below, not the SkillButton type
            // used in the signals.
            SkillButton(f);
            Events(f).OnGameChangeState(GameState::WAIT_TO_PLAYING);
            break;
        case GameState::WAIT_TO_PLAYING:
            gc.State = GameState::PLAYING;
            // GetCurrentSecond measures from this same value, so both must use PlayingTime.
            gc.currentTimeStartGame = gameData.PlayingTime;
            Events(f).OnGameChangeState(GameState::PLAYING);
            break;
        case GameState::PLAYING:
            gc.State = GameState::GameOver;
            Events(f).OnGameChangeState(GameState::GameOver);
            Signals(f).OnGameOver();
            break;
        case GameState::GameOver:
            // The final state: further calls change nothing and raise nothing.
            break;
    }
}

FP GameControllerRules::GetBonusScore(const Frame& f) { return RequireGameData(f).GetBonusScore(); }

// The product is cut to a whole number: with a bonus factor of 1.5, a score of 5 becomes 7.5 and
// then 7 for the holder, and stays 5 for the other team.
int32_t GameControllerRules::GetTotalScore(const Frame& f, TeamId teamId, int32_t score) {
    if (teamId != f.Global().gameController.gameScore.teamHasSuperStar) return score;
    return Whole(GetBonusScore(f) * FP::FromInt(score));
}

// Any team other than BLUE reads the red score.
int32_t GameControllerRules::GetCurrentScore(const Frame& f, TeamId teamId) {
    const GameScore& s = f.Global().gameController.gameScore;
    return GetTotalScore(f, teamId, Whole(teamId == TeamId::BLUE ? s.teamBlueScore : s.teamRedScore));
}

int32_t GameControllerRules::GetCurrentScoreEnemyScore(const Frame& f, TeamId teamId) {
    const GameScore& s = f.Global().gameController.gameScore;
    // The bonus test has to use the opposing team, since it is that team's score being returned.
    const TeamId other = teamId == TeamId::BLUE ? TeamId::RED : TeamId::BLUE;
    return GetTotalScore(f, other, Whole(teamId == TeamId::BLUE ? s.teamRedScore : s.teamBlueScore));
}

// Example without a super star: BLUE asks at 10 to 6 with bonuses 2 and 0.5. Red becomes 8, then 8
// + 4 = 12, and the result is -2. The flat bonus goes in first, so the percentage applies to it as
// well.
FP GameControllerRules::GetCurrentResult(const Frame& f, TeamId teamId, int32_t bonousScore, FP percentBonousScore) {
    const GameScore& s = f.Global().gameController.gameScore;
    int32_t blue = GetTotalScore(f, TeamId::BLUE, Whole(s.teamBlueScore));
    int32_t red = GetTotalScore(f, TeamId::RED, Whole(s.teamRedScore));
    // Refers to one of the two local copies, so the bonuses never reach the stored score.
    int32_t& other = teamId == TeamId::BLUE ? red : blue;
    other += bonousScore;
    other += Whole(FP::FromInt(other) * percentBonousScore);
    if (blue == red) return FP::_0;
    if (teamId == TeamId::BLUE) return FP::FromInt(blue - red);
    if (teamId == TeamId::RED) return FP::FromInt(red - blue);
    // Reached for a team that is neither BLUE nor RED, which gets the size of the gap without a
    // sign.
    return FP::FromInt(blue > red ? blue - red : red - blue);
}

void GameControllerRules::OnAddScore(Frame& f, TeamId teamId, int32_t score) {
    GameScore& s = f.Global().gameController.gameScore;
    FP& teamScore = teamId == TeamId::BLUE ? s.teamBlueScore : s.teamRedScore;
    teamScore = teamScore + FP::FromInt(score);
    UpdateUITotalScore(f, teamId, Whole(teamScore));
}

void GameControllerRules::UpdateUITotalScore(Frame& f, TeamId teamId, int32_t totalScore) {
    Events(f).OnUpdateScoreUI(static_cast<uint8_t>(teamId), GetTotalScore(f, teamId, totalScore));
}

void GameControllerRules::OnDropSuperStar(Frame& f, TeamId teamId) {
    // The holder is cleared before the score is sent. Adding 0 leaves the score as it is but
    // refreshes the display, now without the bonus; in the other order the old bonus would still
    // be shown.
    f.Global().gameController.gameScore.teamHasSuperStar = TeamId::NONE;
    OnAddScore(f, teamId, 0);
}

// Elapsed time is the full length less what remains: 120 - 90.5 = 29.5 gives 29. It has meaning
// only in PLAYING, because other phases keep their own delays in the same field.
int32_t GameControllerRules::GetCurrentSecond(const Frame& f) {
    return Whole(RequireGameData(f).PlayingTime - f.Global().gameController.currentTimeStartGame);
}

bool GameControllerRules::HasInteractiveObjectInMap(const Frame& f) { return IsSurvival(RequireGameData(f).gameMode); }

// A team other than RED gets the blue base here and the red one from GetEnemyBasePosition, so the
// two answers never coincide in side.
FPVector2 GameControllerRules::GetMyTeamBasePosition(const Frame& f, TeamId teamId) {
    const GameController& gc = f.Global().gameController;
    return teamId == TeamId::RED ? gc.baseRedPosition : gc.baseBluePosition;
}

FPVector2 GameControllerRules::GetEnemyBasePosition(const Frame& f, TeamId myTeamId) {
    const GameController& gc = f.Global().gameController;
    return myTeamId == TeamId::RED ? gc.baseBluePosition : gc.baseRedPosition;
}

// Counting restarts at 0, so the call can be repeated. Older entries beyond the new count are not
// erased; read the array only up to realPlayerCount.
void GameControllerRules::InitBotListInfo(Frame& f) {
    BotGlobalState& bots = f.Global().botGlobalState;
    int32_t n = 0;
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        if (!IsLockstepBot(hero)) {
            // Once the array is full, further real players are left out of it and of the count.
            if (n < BotGlobalState::realPlayerInMapsSize) bots.realPlayerInMaps[n++] = RefOf(hero);
            continue;
        }
        if (QHeroBrain* brain = f.GetQHeroBrain(hero.Fields.BrainInControl)) {
            BotRulesOf(f).InitListInfo(f, hero, *brain);
            BotRulesOf(f).InitFSM(*brain);
        }
    }
    bots.realPlayerCount = static_cast<uint8_t>(n);
}

void GameControllerRules::InitBotPlan(Frame& f) {
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        if (!IsLockstepBot(hero)) continue;
        if (QHeroBrain* brain = f.GetQHeroBrain(hero.Fields.BrainInControl)) BotRulesOf(f).Init(f, hero, *brain);
    }
}

// Unlike the two passes above it has no bot test, so real players' heroes are included.
void GameControllerRules::SkillButton(Frame& f) {
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) HeroRulesOf(f).OnGameStartFurySkill(f, *it.Current);
}

}  // namespace Lockstep
