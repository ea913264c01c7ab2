// The tip line of the loading screen: a tip's kind is drawn with weights that grow with the battles the player
// has fought and with the player's place in a guild, then a tip of that kind is drawn from the table
// tables/loading_tips.yaml; hero and skill tips only from the player's arena on, and a tip that speaks of one kind
// of match only while loading one of its modes. Empty text when the drawn kind has no tip. The random numbers
// come from the caller, so a test decides them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/data/localization/text_keys.h"
#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "rules/league.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

enum class LoadingTipType : int32_t {
    SKILL_AND_HERO = 0,
    REWARD = 1,
    BASIC_BATTLE_TIP = 2,
    BATTLE_TIPS = 3,
    GUILD_MEMBER = 4,
    GUILD_LEADER_CO_LEADER = 5
};
BOOST_DESCRIBE_ENUM(LoadingTipType, SKILL_AND_HERO, REWARD, BASIC_BATTLE_TIP, BATTLE_TIPS, GUILD_MEMBER,
                    GUILD_LEADER_CO_LEADER)

using Rules::ArenaType;

struct LoadingHerosSkillTips {
    ELSorl enumLocalized{};
    ArenaType ArenaToShow = ArenaType::RECRUIT;  // the lowest arena the tip is shown in
};
BOOST_DESCRIBE_STRUCT(LoadingHerosSkillTips, (), (enumLocalized, ArenaToShow))

// A tip about stars, bases, respawns or teammates, which holds in the modes named only.
struct LoadingModeTip {
    ELSorl enumLocalized{};
    std::vector<Lockstep::InGameMode> modes;
};
BOOST_DESCRIBE_STRUCT(LoadingModeTip, (), (enumLocalized, modes))

// The tips table as the content build writes it.
struct LoadingTipFile {
    std::vector<LoadingHerosSkillTips> listHeroSkillTips;
    std::vector<ELSorl> listEnumRewardTips;
    std::vector<ELSorl> listEnumBattleTips;
    std::vector<ELSorl> listEnumBasicBattleTips;
    std::vector<ELSorl> listEnumGuildMemberTips;
    std::vector<ELSorl> listEnumGuildLeaderTips;
    std::vector<LoadingModeTip> listModeTips;  // a tip of any kind not listed here holds in every mode
};
BOOST_DESCRIBE_STRUCT(LoadingTipFile, (),
                      (listHeroSkillTips, listEnumRewardTips, listEnumBattleTips, listEnumBasicBattleTips,
                       listEnumGuildMemberTips, listEnumGuildLeaderTips, listModeTips))

// What the choice reads of the player, as the user status file last stored it.
struct TipPlayer {
    int32_t battleCount = 0;
    bool isInGuild = false;
    int32_t guildRole = -1;  // 0 leader, 1 co-leader
};

class LoadingTipConfig {
public:
    using WeightTable = std::array<std::array<int32_t, 6>, 6>;  // [tip type][battle column]
    // A draw of 0 .. n-1, as the caller's random source gives it.
    using Draw = std::function<int32_t(int32_t n)>;
    using TextOf = std::function<std::string(ELSorl key)>;

    static constexpr float MininumTimeShowLoadingTips = 15.0f;
    static constexpr std::array<int32_t, 5> BattleColumnValue = {6, 25, 100, 250, 350};
    static const WeightTable USER_NOT_IN_GUILD;
    static const WeightTable USER_IN_GUILD;
    static const WeightTable USER_IS_LEADER_OR_CO_LEADER;

    // The tips' texts come from `textOf`; throws std::invalid_argument without it.
    LoadingTipConfig(LoadingTipFile tips, TextOf textOf);
    static LoadingTipConfig FromJson(const std::string& json, TextOf textOf);

    // A tip for the loading of a match of `mode`.
    std::string GetTipsToShowOnLoading(const TipPlayer& player, Lockstep::InGameMode mode, const Draw& draw) const;
    // The same choice on given values, to try the tables out: with `isFirst`, for `bttle` battles and the table
    // of a guild member (`isInGuid`) or leader (both set); without it, a reward, basic or battle tip for a player
    // of 10 battles.
    std::string TestGetTipsToShowOnLoading(bool isFirst, int32_t bttle, bool isInGuid, bool isLeader,
                                           Lockstep::InGameMode mode, const Draw& draw) const;

    static int32_t GetColumnByBattle(int32_t battle);
    static LoadingTipType GetRandomLoadingTipType(int32_t column, int32_t rndValue, const WeightTable& tableToCheck);
    static const WeightTable& TableFor(const TipPlayer& player);
    static ArenaType ConvertBattleToArenaType(int32_t btleCount);
    std::string GetRandomContentByTipType(LoadingTipType type, int32_t btleCount, Lockstep::InGameMode mode,
                                          const Draw& draw) const;
    std::string GetRandomContentForHeroAndSkill(int32_t btleCount, Lockstep::InGameMode mode, const Draw& draw) const;
    bool FitsMode(ELSorl tip, Lockstep::InGameMode mode) const;

    const LoadingTipFile& Tips() const { return tips_; }

private:
    std::string DrawOne(const std::vector<ELSorl>& candidates, const Draw& draw) const;

    LoadingTipFile tips_;
    TextOf textOf_;
};

}  // namespace Game
