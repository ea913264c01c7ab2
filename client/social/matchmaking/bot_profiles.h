// The bots a match meets: a pool of profiles kept for the whole run, so that a bot met once may be met
// again, each with a believable name, a star total with its arena and division star, a hero at the level its
// star total's row gives, and two skills chosen by the hero's range or the team's missing skill roles.
// Callers may rely on: a profile is free (ONLINE) until a match takes it and until FinishBattle frees it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "client/data/config/tables/hero_tables.h"
#include "client/data/config/tables/skill_tables.h"
#include "client/data/save/game_modes.h"
#include "client/data/save/offline_player.h"
#include "sim/core/frame/config/runtime_config.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

// What a bot of a star total plays with. Rows cover star totals 1 to 130.
struct BotConfigInfo {
    int32_t id = 0;  // the star total the row applies to
    int32_t heroLevel = 1;
    int32_t skill1Lv = 1;
    int32_t skill2Lv = 1;
};

class BotDataDriven {
public:
    // The built-in rows: hero and skill levels rise with the star total, 1 to 130.
    static std::vector<BotConfigInfo> DefaultRows();
    // Throws std::invalid_argument for a duplicate id or an id outside 1..130.
    void LoadConfig(const std::vector<BotConfigInfo>& rows);
    const BotConfigInfo* GetBotConfigInfo(int32_t id) const;

private:
    std::map<int32_t, BotConfigInfo> dicBots_;
};

// The skills a match offers and how bots see them: each skill's role is the skill table's.
struct BotSkillBook {
    std::vector<Lockstep::SkillType> selectable;  // the content's selectable skills
    // The skill table the roles are read from; none: every skill plays the table's default role, DAMAGE.
    const SkillDataConfig* table = nullptr;
    // The offered skills of a role, in the table's order.
    std::vector<Lockstep::SkillType> BySkillFilter(ESkillFilter filter) const;
    // NONE for a skill the table does not know.
    ESkillFilter FilterOf(Lockstep::SkillType skill) const;
    static std::vector<Lockstep::SkillType> GetBlackListSkill();
};

struct BotInfo {
    std::string id;  // the room key once the bot joins the local player's team
    std::string playerName;
    bool isBot = true;
    int32_t totalStar = 1;
    int32_t level = 0;
    int32_t star = 0;
    int32_t arena = 1;
    int32_t avatar = 0;  // drawn from the cosmetics table's avatars; 0 without them
    int32_t curStarDevision = 0;
    Lockstep::HeroType heroUsing = Lockstep::HeroType::REDEMPTION_0a;
    int32_t heroLevel = 0;  // 0 until a row gave the hero data
    uint8_t skinUsing = 0;
    Lockstep::SkillType skillOne = Lockstep::SkillType::SHIELD;
    Lockstep::SkillType skillTwo = Lockstep::SkillType::GRAPE_SHOT;
    int32_t skillLv1 = 1;
    int32_t skillLv2 = 1;
    Lockstep::BotLevel CurBotLevel = Lockstep::BotLevel::TUTORIAL;
    PlayerStatus status = PlayerStatus::ONLINE;
    Lockstep::TeamId currentCustomModeTeam = Lockstep::TeamId::NONE;
    // The bot's match statistics, as any player's: a new profile has played nothing.
    PlayerMatchInfo playerMatch;
};

class ApplicationBot {
public:
    static constexpr int32_t MAX_COUNT_FIND = 10;

    ApplicationBot(const BotDataDriven& data, BotSkillBook skills, uint32_t seed);

    void InitListBot();
    // The skills of the content the next matches offer.
    void SetSkillBook(BotSkillBook skills) { skills_ = std::move(skills); }
    const BotSkillBook& SkillBook() const { return skills_; }
    // The cards of a match and the likes they take know players by name, so a bot never goes by one of
    // `namesInMatch` (the match's players and the bots it has so far): a free profile of such a name is passed
    // over, and a new one is named otherwise.
    BotInfo& GetRandomBot(int32_t totalStar, Lockstep::BotLevel botLevel, int32_t avgArenaValue,
                          Lockstep::HeroType heroType, const std::set<std::string>& namesInMatch = {});
    BotInfo& CreateNewBot(int32_t totalStarBot, Lockstep::BotLevel botLevel, Lockstep::HeroType heroType,
                          const std::set<std::string>& namesInMatch = {});
    // Frees the profiles a match took, once its result is recorded or the match is abandoned, for later
    // matches. A profile is known by itself, never by its name, which another profile may share; one that is
    // not of this pool is left alone.
    void FinishBattle(const std::vector<const BotInfo*>& matchBots);
    // The highest level of each hero, by its rarity: a bot's hero level stays within it. A hero missing here
    // gets no hero data; without any levels given (no hero tables at hand) only the floor of 1 holds.
    void SetHeroLevelMax(std::map<Lockstep::HeroType, int32_t> levelMax) { heroLevelMax_ = std::move(levelMax); }
    // The avatars a new profile shows one of, as any player might: every avatar of the cosmetics table.
    void SetAvatars(std::vector<int32_t> avatarIds) { avatarIds_ = std::move(avatarIds); }

    void SetBotDataModel(BotInfo& bot, Lockstep::HeroType heroType) const;
    // Hero, skin and the two skills; `skillFilterToAdd` is the team's missing skill roles and loses the two
    // this bot covers.
    void SetBotHeroTypeSkill(BotInfo& bot, Lockstep::HeroType heroType, Lockstep::BotLevel botLevel,
                             std::vector<ESkillFilter>& skillFilterToAdd, bool isPlayerWithTutorial);

    std::optional<std::vector<Lockstep::SkillType>> RandomSkillForTutorial();
    std::optional<std::vector<Lockstep::SkillType>> RandomSkillByHeroRange(const BotInfo& bot);
    std::optional<std::vector<Lockstep::SkillType>> RandomSkillWithSkillFilter(std::vector<ESkillFilter>& filters);
    std::optional<std::vector<Lockstep::SkillType>> GetTwoSkillInTwoDifferListWithBlackList(
        std::vector<Lockstep::SkillType> a, std::vector<Lockstep::SkillType> b);
    std::optional<std::vector<Lockstep::SkillType>> GetTwoDifferSkillInList(std::vector<Lockstep::SkillType> list);

    const std::vector<std::unique_ptr<BotInfo>>& Profiles() const { return listBotInfo_; }
    std::mt19937& Random() { return random_; }
    // A believable player name: a given name, sometimes with a tag or a number; never one of `taken`.
    std::string MakeName(const std::set<std::string>& taken = {});

private:
    int32_t Uniform(int32_t lo, int32_t hiExclusive);
    std::vector<Lockstep::SkillType> TwoRandomSelectable();
    void SetDataBot(BotInfo& bot, int32_t totalStar, Lockstep::HeroType heroType,
                    const std::set<std::string>& namesInMatch);

    const BotDataDriven& data_;
    BotSkillBook skills_;
    std::mt19937 random_;
    std::vector<std::unique_ptr<BotInfo>> listBotInfo_;
    std::map<int32_t, std::vector<BotInfo*>> dicBots_;
    std::map<Lockstep::HeroType, int32_t> heroLevelMax_;
    std::vector<int32_t> avatarIds_;
};

}  // namespace Game
