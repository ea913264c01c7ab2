// The player's choices per hero in "heroInGameInfo.dat" (two skills for each group of modes and the selected
// skin) and the cached reward tables of the survival and king modes in "gameModeConfig.dat". A hero without a
// stored choice reads as skills (1, 2) and its default skin, hero type x 100. Also the choice a player carries
// into a match.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/data/save/game_modes.h"
#include "client/data/save/save_file.h"
#include "rules/battle_end_rewards.h"

namespace Game {

using SkillPair = std::array<int32_t, 2>;

// A hero, its two skills and its skin as they go into a match (skills 1 and 2 until chosen).
struct InGameChooseInfo {
    int32_t heroType = 0;
    int32_t skill1 = 1;
    int32_t skill2 = 2;
    int32_t skinId = 0;
};
BOOST_DESCRIBE_STRUCT(InGameChooseInfo, (), (heroType, skill1, skill2, skinId))

struct InGameHeroInfo {
    int32_t heroType = 0;
    SkillPair skillBattle{1, 2};
    SkillPair skillEventBattle{1, 2};
    SkillPair skillCustomBattle{1, 2};
    int32_t selectingSkin = 0;

    static InGameHeroInfo ForHero(int32_t hero) {
        InGameHeroInfo info;
        info.heroType = hero;
        info.selectingSkin = hero * 100;
        return info;
    }
    SkillPair& SkillsFor(GameMode mode);
};
BOOST_DESCRIBE_STRUCT(InGameHeroInfo, (), (heroType, skillBattle, skillEventBattle, skillCustomBattle, selectingSkin))

struct DTAllHeroesInGameInfo {
    std::vector<InGameHeroInfo> listAllHeroesInGameInfo;

    void OnInit() { listAllHeroesInGameInfo.clear(); }
    // Replaces the first entry of the same hero; nothing when there is none.
    void UpdateHeroInGameInfo(const InGameHeroInfo& info);
};
BOOST_DESCRIBE_STRUCT(DTAllHeroesInGameInfo, (), (listAllHeroesInGameInfo))

class UserInGameHeroInfoManager : public SaveFile<DTAllHeroesInGameInfo> {
public:
    explicit UserInGameHeroInfoManager(std::filesystem::path folder)
        : SaveFile(std::move(folder), "heroInGameInfo.dat", "DTAllHeroesInGameInfo") {}

    void Start() {
        isHaveData = false;
        Load();
    }
    SkillPair GetSkillsByHero(int32_t heroType, GameMode mode) const;
    int32_t GetSelectingSkinByHero(int32_t heroType) const;
    // Change the choice in memory; the caller saves.
    void SetSkillsByHero(int32_t heroType, GameMode mode, SkillPair skills);
    void SetSelectingSkinByHero(int32_t heroType, int32_t skinId);
    void ResetData();

private:
    void AfterLoad() override;
    InGameHeroInfo& RecordFor(int32_t heroType);

    // Hero type to the position of its first record in the list.
    std::map<int32_t, std::size_t> index_;
};

// The survival and king place tables, as the server's properties hand them out.
using Rules::BattleEndRewards;
using Rules::GameModeFinalRankConfig;
using Rules::KingModeRewardsConfig;
using Rules::SoloSurvivalRewardsConfig;
using Rules::SurvialModeRewardsConfig;

struct GameModeRewardConfigs {
    std::optional<SurvialModeRewardsConfig> survivalConfig;
    std::optional<KingModeRewardsConfig> kingModeConfig;
};
BOOST_DESCRIBE_STRUCT(GameModeRewardConfigs, (), (survivalConfig, kingModeConfig))

struct GameModeData {
    GameModeRewardConfigs gameModeRewardConfigs;

    void OnInit() { gameModeRewardConfigs = {}; }
};
BOOST_DESCRIBE_STRUCT(GameModeData, (), (gameModeRewardConfigs))

class GameModeDataManager : public SaveFile<GameModeData> {
public:
    explicit GameModeDataManager(std::filesystem::path folder)
        : SaveFile(std::move(folder), "gameModeConfig.dat", "GameModeData") {}

    // Loads; isHaveData tells whether both reward tables are there.
    void Start();
    // The trophies of a final rank (from 1); a missing table or a rank past it gives none.
    int32_t SurvivalTrophies(int32_t rank) const;
    int32_t KingTrophies(int32_t rank) const;
};

}  // namespace Game
