/*
 * Looks up and changes the per-hero choices through an index from hero type to list position, and
 * reads trophies out of the cached reward tables. AfterLoad builds the index, RecordFor extends it
 * together with the list, and the getters and setters go through it. Reading an unknown hero makes
 * up a default record without storing it, while setting a choice for one stores it.
 */
#include "client/data/save/hero_choices.h"

#include "platform/base/log.h"

namespace Game {

SkillPair& InGameHeroInfo::SkillsFor(GameMode mode) {
    switch (mode) {
        case GameMode::RANKED:
        case GameMode::SURVIVAL:
        case GameMode::KING:
            return skillBattle;
        case GameMode::CUSTOM_MODE:
            return skillCustomBattle;
        // NONE, SPECIAL_EVENT, TUTORIAL and DEATH_MATCH share the event pair.
        default:
            return skillEventBattle;
    }
}

void DTAllHeroesInGameInfo::UpdateHeroInGameInfo(const InGameHeroInfo& info) {
    for (auto& entry : listAllHeroesInGameInfo) {
        if (entry.heroType == info.heroType) {
            entry = info;
            return;
        }
    }
}

void UserInGameHeroInfoManager::AfterLoad() {
    index_.clear();
    const auto& list = dataModel_.listAllHeroesInGameInfo;
    // emplace keeps a position that is already there, so of two records for one hero the first
    // wins.
    for (std::size_t i = 0; i < list.size(); ++i) index_.emplace(list[i].heroType, i);
}

SkillPair UserInGameHeroInfoManager::GetSkillsByHero(int32_t heroType, GameMode mode) const {
    auto it = index_.find(heroType);
    InGameHeroInfo info =
        it == index_.end() ? InGameHeroInfo::ForHero(heroType) : dataModel_.listAllHeroesInGameInfo[it->second];
    return info.SkillsFor(mode);
}

int32_t UserInGameHeroInfoManager::GetSelectingSkinByHero(int32_t heroType) const {
    auto it = index_.find(heroType);
    return it == index_.end() ? heroType * 100 : dataModel_.listAllHeroesInGameInfo[it->second].selectingSkin;
}

// The reference points into the vector and holds only until the next record is added; the setters
// use it at once.
InGameHeroInfo& UserInGameHeroInfoManager::RecordFor(int32_t heroType) {
    auto& list = dataModel_.listAllHeroesInGameInfo;
    if (auto it = index_.find(heroType); it != index_.end()) return list[it->second];
    list.push_back(InGameHeroInfo::ForHero(heroType));
    index_.emplace(heroType, list.size() - 1);
    return list.back();
}

void UserInGameHeroInfoManager::SetSkillsByHero(int32_t heroType, GameMode mode, SkillPair skills) {
    RecordFor(heroType).SkillsFor(mode) = skills;
}

void UserInGameHeroInfoManager::SetSelectingSkinByHero(int32_t heroType, int32_t skinId) {
    RecordFor(heroType).selectingSkin = skinId;
}

void UserInGameHeroInfoManager::ResetData() {
    dataModel_ = DTAllHeroesInGameInfo{};
    // Positions left over from the old list would point past the end of the empty one.
    index_.clear();
    Save();
}

void GameModeDataManager::Start() {
    isHaveData = false;
    Load();
    const auto& configs = dataModel_.gameModeRewardConfigs;
    isHaveData = configs.survivalConfig.has_value() && configs.kingModeConfig.has_value();
    Base::Log::Debug("{}", isHaveData ? "Does has gamemode data ------------------------"
                                      : "Does not has gamemode data ------------------------");
}

namespace {
int32_t TrophiesOfRank(const std::vector<GameModeFinalRankConfig>& ranks, int32_t rank) {
    // Ranks count from 1 and the vector from 0: with 10 rows rank 10 reads row 9, while 0 and 11
    // give no trophies.
    if (rank < 1 || rank > static_cast<int32_t>(ranks.size())) return 0;
    return ranks[static_cast<std::size_t>(rank - 1)].battleEndRewards.trophie;
}
}  // namespace

int32_t GameModeDataManager::SurvivalTrophies(int32_t rank) const {
    const auto& survival = dataModel_.gameModeRewardConfigs.survivalConfig;
    return survival ? TrophiesOfRank(survival->soloModeConfigs.rankConfigs, rank) : 0;
}

int32_t GameModeDataManager::KingTrophies(int32_t rank) const {
    const auto& king = dataModel_.gameModeRewardConfigs.kingModeConfig;
    return king ? TrophiesOfRank(king->rankConfigs, rank) : 0;
}

}  // namespace Game
