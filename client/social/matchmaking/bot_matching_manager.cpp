/*
 * Fills a match in stages: Prepare drops the previous fill and copies the context, ChoosePlan and
 * InitRandomHeroTypePool set up levels and role pools for the whole match, then BeginTeam and
 * repeated NextBot calls turn each team's row of the plan into bots. The immediate and the
 * frame-by-frame fill share these stages and differ in when NextBot runs. Levels travel through
 * the plan as scores and become levels again in NextBot. AddBot remembers each pool profile it
 * uses in taken_, which ReleaseBots hands back.
 */
#include "client/social/matchmaking/bot_matching_manager.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "client/data/save/play_with_bots.h"
#include "platform/base/log.h"
#include "sim/core/frame/entities/entities.h"

namespace Game {
namespace {

using Lockstep::BotLevel;
using Lockstep::HeroType;
using Heroes = std::vector<HeroType>;

constexpr int32_t kScoreMaster = 5;
// Below this many battles the ordinary plan draws heroes from the context's randomHeroesPool; from
// here on it goes by role.
constexpr int32_t kBattlesForRolePools = 14;

// A newcomer's hero in its first three battles: the weaker its last game, the sturdier and harder-hitting.
PlayerBonusStatsInfo Bonus(int32_t armor, const char* damage) { return {armor, Lockstep::FP::FromText(damage)}; }

bool Has(const Heroes& list, HeroType h) { return std::find(list.begin(), list.end(), h) != list.end(); }

}  // namespace

int32_t BotMatchingManager::Uniform(int32_t lo, int32_t hiExclusive) {
    // The distribution includes its upper bound, hence the minus one. The range must hold at least
    // one value, so callers test a list for emptiness before drawing an index from it.
    return std::uniform_int_distribution<int32_t>(lo, hiExclusive - 1)(bots_.Random());
}

// Each table is indexed by battle number, and its length decides how many battles get a bonus at
// all.
BotMatchingManager::BotMatchingManager(ApplicationBot& bots)
    : BonousLowSkillPlayer{Bonus(300, "0.2"), Bonus(200, "0.15"), Bonus(100, "0.1")},
      BonousMediumSkillPlayer{Bonus(200, "0.1"), Bonus(100, "0.05"), Bonus(50, "0.05")},
      BonousHighSkillPlayer{Bonus(100, "0.05"), Bonus(50, "0"), Bonus(0, "0")},
      bots_(bots) {}

BotMatchingManager::~BotMatchingManager() { ReleaseBots(); }

void BotMatchingManager::ReleaseBots() {
    bots_.FinishBattle(taken_);
    taken_.clear();
}

int32_t BotMatchingManager::GetTypeOfSkillPlayerWhenPlayWithBoth(int32_t lastScore) {
    // Both thresholds belong to the middle class: 999 gives -1, 1000 and 2000 give 0, and 2001
    // gives 1.
    if (lastScore < botLevelsThreshHold[0]) return -1;
    if (lastScore > botLevelsThreshHold[1]) return 1;
    return 0;
}

std::optional<PlayerBonusStatsInfo> BotMatchingManager::GetBonusFirstBattles(int32_t battle,
                                                                             int32_t lastTotalScore) const {
    // The first battle has no last score: it counts as the low class.
    const int32_t skill = battle >= 1 ? GetTypeOfSkillPlayerWhenPlayWithBoth(lastTotalScore) : -1;
    const std::vector<PlayerBonusStatsInfo>& table =
        skill < 0 ? BonousLowSkillPlayer : (skill == 0 ? BonousMediumSkillPlayer : BonousHighSkillPlayer);
    // Battle 1 after a score of 1500 reads the medium table's second entry, 100 armour and 0.05
    // damage; battle 3 is past the end.
    if (battle < 0 || battle >= static_cast<int32_t>(table.size())) return std::nullopt;
    return table[static_cast<size_t>(battle)];
}

void ApplyFirstBattleBonus(Lockstep::Hero& hero, const PlayerBonusStatsInfo& bonus) {
    Lockstep::HeroStats& stats = hero.HeroStats;
    const Lockstep::FP armor = Lockstep::FP::FromInt(bonus.BonusArmor);
    stats.Armor = stats.Armor + armor;
    stats.ArmorStart = stats.ArmorStart + armor;
    // The bonus multiplies the current damage, so 100 with 0.2 becomes 120. Applying it again
    // would compound it, so it belongs once to each hero.
    stats.Damage = stats.Damage * (Lockstep::FP::_1 + bonus.BonusDamage);
    stats.DamageStart = stats.Damage;
}

BotLevel BotMatchingManager::ConvertToBotLevel(int32_t score) {
    // Score 5 becomes level 9, and scores outside -4 to 6 end at level 0 or 10.
    return static_cast<BotLevel>(std::clamp(score + 4, 0, 10));
}

int32_t BotMatchingManager::ConvertBotLevelToScore(BotLevel level) {
    // The inverse of ConvertToBotLevel for levels 0 to 10, so a level put into the plan as a score
    // comes back unchanged.
    return std::clamp(static_cast<int32_t>(level) - 4, -4, 6);
}

BotLevel BotMatchingManager::ClampBotLevel(BotLevel level) const {
    // A curWinSK of -3 or lower overrides whatever level the plan gave; at -2 the SILVER minimum
    // below still holds. The newcomer plan does not pass through here.
    if (context_.player.curWinSK < -2) return BotLevel::BRONZE;
    return level > BotLevel::SILVER ? level : BotLevel::SILVER;
}

bool BotMatchingManager::IsCaculateBotBeforePlayWithRealPlayer() const {
    return context_.playingTutorial || context_.player.battle < MAX_BATTLE_PLAY_WITH_BOT;
}

int32_t BotMatchingManager::RealPlayers() const {
    int32_t count = 0;
    for (const auto& [team, members] : context_.allTeamsMembersDict) count += static_cast<int32_t>(members.size());
    return count;
}

int32_t BotMatchingManager::TeamCount() const {
    if (context_.currentInGameMode == Lockstep::InGameMode::TEAM_COLLECT_STAR) return 2;
    // Whole teams only: 10 places in teams of 2 make 5 teams. Prepare has already refused a team
    // size below 1, so the division is defined.
    return context_.MAX_PLAYER / context_.MAX_PLAYER_IN_TEAM;
}

const BotHeroInfo* BotMatchingManager::HeroOf(HeroType type) const {
    for (const BotHeroInfo& h : context_.heroes)
        if (h.type == type) return &h;
    return nullptr;
}

// The sizes are tested before anything changes, so a refused context leaves the fill under way and
// its taken profiles as they were.
void BotMatchingManager::Prepare(const BotFillContext& context) {
    if (context.MAX_PLAYER_IN_TEAM < 1 || context.MAX_PLAYER < context.MAX_PLAYER_IN_TEAM)
        throw std::invalid_argument(fmt::format("a match of {} places in teams of {} cannot be filled",
                                                context.MAX_PLAYER, context.MAX_PLAYER_IN_TEAM));
    StopFilling();
    ReleaseBots();
    context_ = context;
    isPlayWithBotFirstSixMatch_ = false;
}

std::vector<AddedBot> BotMatchingManager::NewAddAllBot(const BotFillContext& context) {
    Prepare(context);
    const int32_t teams = TeamCount();
    // The plan and the pools have to stand before the first team begins, because BeginTeam copies
    // its row of the plan.
    ChoosePlan(teams);
    InitRandomHeroTypePool();
    std::vector<AddedBot> all;
    for (int32_t team = 1; team <= teams; ++team) {
        TeamFill fill = BeginTeam(team, 0);
        // This ends even when no bot comes back, since NextBot moves the fill on at every call.
        while (!fill.Done())
            if (std::optional<AddedBot> bot = NextBot(fill)) all.push_back(std::move(*bot));
    }
    return all;
}

void BotMatchingManager::AddAllBot(const BotFillContext& context, double now) {
    Prepare(context);
    custom_ = false;
    startTeams_.clear();
    for (int32_t team = 1; team <= TeamCount(); ++team) startTeams_.emplace_back(team, 0);
    startAt_ = now + kAddAllBotWaitSeconds;
}

void BotMatchingManager::AddSomeBots(const BotFillContext& context, int32_t customBlueBotsCount,
                                     int32_t customRedBotsCount, double now) {
    Prepare(context);
    // Tells StartFills to plan for two teams whatever the mode, as a custom battle has just a blue
    // and a red side.
    custom_ = true;
    startTeams_.clear();
    // A side the party wants no bots on gets no fill at all.
    if (customBlueBotsCount > 0)
        startTeams_.emplace_back(static_cast<int32_t>(Lockstep::TeamId::BLUE), customBlueBotsCount);
    if (customRedBotsCount > 0)
        startTeams_.emplace_back(static_cast<int32_t>(Lockstep::TeamId::RED), customRedBotsCount);
    startAt_ = now + kAddSomeBotsWaitSeconds;
}

void BotMatchingManager::StopFilling() {
    startAt_.reset();
    startTeams_.clear();
    fills_.clear();
}

void BotMatchingManager::StartFills(std::vector<AddedBot>& added) {
    ChoosePlan(custom_ ? 2 : TeamCount());
    InitRandomHeroTypePool();
    // Each team's first bot comes in the frame its fill starts.
    for (const auto& [team, count] : startTeams_) {
        // The fill is reached through back() after each push, because growing the vector may move
        // the earlier ones. One that is done at once stays here until Update removes it.
        fills_.push_back(BeginTeam(team, count));
        // A full team has nothing to fill.
        if (fills_.back().Done()) continue;
        if (std::optional<AddedBot> bot = NextBot(fills_.back())) added.push_back(std::move(*bot));
    }
    startTeams_.clear();
}

std::vector<AddedBot> BotMatchingManager::Update(double now) {
    std::vector<AddedBot> added;
    // The starting frame and the later ones are separate branches, so no team gets two bots in one
    // call. Three free places therefore take three calls, the starting one included.
    if (startAt_) {
        if (now < *startAt_) return added;
        startAt_.reset();
        StartFills(added);
    } else {
        for (TeamFill& fill : fills_)
            if (!fill.Done())
                if (std::optional<AddedBot> bot = NextBot(fill)) added.push_back(std::move(*bot));
    }
    // Once the last finished fill is gone, Filling() turns false.
    std::erase_if(fills_, [](const TeamFill& fill) { return fill.Done(); });
    return added;
}

void BotMatchingManager::ChoosePlan(int32_t teamCounts) {
    // The fixed newcomer plan fits one real player against bots in a two-team match; anything else (a party,
    // real opponents, survival's many teams) gets the ordinary plan, which counts the free places.
    if (IsCaculateBotBeforePlayWithRealPlayer() && teamCounts == 2 && RealPlayers() == 1 &&
        context_.MAX_PLAYER_IN_TEAM == 3) {
        // Hero choice and skill setup read this flag later in the fill. Prepare clears it, so the
        // ordinary path has no need to.
        isPlayWithBotFirstSixMatch_ = true;
        CalculateBotArenaForFirstSixMatch();
        return;
    }
    CalculateBotArena(teamCounts);
}

void BotMatchingManager::CalculateBotArenaForFirstSixMatch() {
    const int32_t battles = context_.player.battle;
    const int32_t skill =
        battles >= 1 ? GetTypeOfSkillPlayerWhenPlayWithBoth(context_.player.lastTotalScoreFinish) : -1;
    const int32_t last = context_.player.lastTotalScoreFinish;
    // Levels of the player's team (two bots) and of the other (three), as indexes of botLevels.
    int32_t own = 1, other = 0;
    if (battles <= 0) {
        own = 1, other = 0;
    } else if (battles == 1) {
        own = 1, other = last > botLevelsThreshHold[1] ? 1 : 0;
    } else if (battles <= 3) {
        own = 1, other = last > botLevelsThreshHold[1] ? 2 : 1;
    } else {
        // From the fifth battle on, a low last score gives BRONZE on both sides; any other gives
        // the player TUTORIAL team-mates against SILVER opponents.
        own = skill < 0 ? 1 : 0;
        other = skill < 0 ? 1 : 2;
    }
    // Two and three entries fit because ChoosePlan admits this plan just for teams of three with a
    // single real player.
    const std::vector<int32_t> ownList(2, ConvertBotLevelToScore(botLevels[own]));
    const std::vector<int32_t> otherList(3, ConvertBotLevelToScore(botLevels[other]));
    // The plan is the same from the red side, mirrored: the player's own team gets the two team-mates.
    const bool red = context_.myTeamId == Lockstep::TeamId::RED;
    // Row 0 is team 1 and row 1 is team 2, the order in which BeginTeam reads them.
    listBotArenaTeam_ = red ? std::vector{otherList, ownList} : std::vector{ownList, otherList};
}

void BotMatchingManager::CalculateBotArena(int32_t teamCounts) {
    listBotArenaTeam_.assign(static_cast<size_t>(teamCounts), {});
    for (int32_t team = 1; team <= teamCounts; ++team) {
        auto it = context_.allTeamsMembersDict.find(team);
        const int32_t members = it == context_.allTeamsMembersDict.end() ? 0 : static_cast<int32_t>(it->second.size());
        // A team without an entry counts as empty, and an overfull one gets no bots instead of a
        // negative size. One member in a team of three leaves two places, so the row becomes 5, 5.
        const int32_t free = std::max(0, context_.MAX_PLAYER_IN_TEAM - members);
        listBotArenaTeam_[static_cast<size_t>(team - 1)].assign(static_cast<size_t>(free), kScoreMaster);
    }
}

void BotMatchingManager::InitRandomHeroTypePool() {
    // Rebuilt for each fill, because RandomHeroTypeInPool may remove a hero from a pool while
    // drawing.
    poolMarksman_.clear(), poolTanker_.clear(), poolAssasin_.clear();
    // Every hero of the content is unlocked in local play, so the arena lists are the whole roster by role.
    for (const BotHeroInfo& hero : context_.heroes) {
        switch (hero.heroFilter) {
            case EHeroFilter::TANK:
                poolTanker_.push_back(hero.type);
                break;
            case EHeroFilter::ASSASSIN:
                poolAssasin_.push_back(hero.type);
                break;
            case EHeroFilter::MASKSMAN:
                poolMarksman_.push_back(hero.type);
                break;
            case EHeroFilter::NONE:
                break;
        }
    }
    // This hero joins the assassins whatever its listed role, provided the content has it. The
    // second test keeps it from standing twice and being drawn twice as often.
    if (HeroOf(HeroType::VIPER_0b) && !Has(poolAssasin_, HeroType::VIPER_0b))
        poolAssasin_.push_back(HeroType::VIPER_0b);
}

HeroType BotMatchingManager::RandomHeroTypeInPool(BotLevel botLevel, EHeroFilter heroFilter) {
    const bool attacker = heroFilter == EHeroFilter::MASKSMAN || heroFilter == EHeroFilter::ASSASSIN;
    if (isPlayWithBotFirstSixMatch_ && botLevel <= botLevels[0]) {
        if (!attacker) return HeroType::VAN_GUARD_0c;
        // Draws 0 and 1 give the first hero and 2 gives the second, so the odds are two to one.
        return Uniform(0, 3) < 2 ? HeroType::REDEMPTION_0a : HeroType::MORTAR_0e;
    }
    if (isPlayWithBotFirstSixMatch_ && botLevel <= botLevels[1]) {
        if (!attacker) return HeroType::VAN_GUARD_0c;
        const HeroType three[] = {HeroType::REDEMPTION_0a, HeroType::MORTAR_0e, HeroType::YSOLDE_3a};
        return three[Uniform(0, 3)];
    }
    // Marksmen are the default, so a NONE role draws from them too.
    Heroes* pool = &poolMarksman_;
    if (heroFilter == EHeroFilter::TANK) {
        pool = &poolTanker_;
    } else if (heroFilter == EHeroFilter::ASSASSIN) {
        pool = &poolAssasin_;
        // The bull charges too well for a bot; it seldom stays in the pool.
        if (Has(*pool, HeroType::DON_TORO_4b) && Uniform(0, 100) >= 10) std::erase(*pool, HeroType::DON_TORO_4b);
    }
    // Tested after the removal above, which can take the last hero out of the pool.
    if (pool->empty()) return HeroType::IRON_SIGHT_0f;
    return RandomHeroTypeByRange(*pool);
}

HeroType BotMatchingManager::RandomHeroTypeByRange(const Heroes& list) {
    if (list.empty()) return HeroType::REDEMPTION_0a;
    // One draw in five ignores range; the others prefer heroes of at least MEDIUM_RANGE if the
    // list has such. With one of those among four heroes, it comes up 0.8 + 0.2 / 4 = 85 % of the
    // time.
    if (Uniform(0, 100) < 20) return list[static_cast<size_t>(Uniform(0, static_cast<int32_t>(list.size())))];
    Heroes ranged;
    for (HeroType h : list)
        if (const BotHeroInfo* info = HeroOf(h); info && info->range >= Lockstep::HeroRange::MEDIUM_RANGE)
            ranged.push_back(h);
    const Heroes& from = ranged.empty() ? list : ranged;
    return from[static_cast<size_t>(Uniform(0, static_cast<int32_t>(from.size())))];
}

HeroType BotMatchingManager::RandomHeroTypeByRangeWithBlackList(const Heroes& list, const Heroes& blackList) {
    // The preference for range applies just without a black list; with one, the remaining heroes
    // are drawn evenly.
    if (blackList.empty()) return RandomHeroTypeByRange(list);
    Heroes left;
    for (HeroType h : list)
        if (!Has(blackList, h)) left.push_back(h);
    if (left.empty()) return HeroType::REDEMPTION_0a;
    return left[static_cast<size_t>(Uniform(0, static_cast<int32_t>(left.size())))];
}

BotMatchingManager::TeamFill BotMatchingManager::BeginTeam(int32_t team, int32_t customBotsCount) {
    TeamFill fill;
    fill.team = team;
    // Teams count from 1 and rows from 0. A team outside the plan keeps an empty row, so its fill
    // is done from the start.
    if (team >= 1 && team <= static_cast<int32_t>(listBotArenaTeam_.size()))
        fill.plan = listBotArenaTeam_[static_cast<size_t>(team - 1)];
    if (auto it = context_.allTeamsMembersDict.find(team); it != context_.allTeamsMembersDict.end())
        fill.blackList = it->second;
    // In star collecting the team arrangement knows which roles a team lacks; elsewhere they are drawn.
    const bool arranged =
        context_.currentInGameMode == Lockstep::InGameMode::TEAM_COLLECT_STAR && !context_.missingRoles.empty();
    if (auto it = context_.missingRoles.find(team); arranged && it != context_.missingRoles.end()) {
        fill.roles = it->second.first;
        fill.skillRoles = it->second.second;
    } else {
        if (arranged) Base::Log::Warn("Matchmaking result does not contain key: {}", team);
        // Values 0 to 60 pass, so 61 draws in 100 give a single marksman role; the rest give three
        // roles, which may repeat.
        if (Uniform(0, 100) < 61) {
            fill.roles = {EHeroFilter::MASKSMAN};
        } else {
            for (int i = 0; i < 3; ++i) fill.roles.push_back(static_cast<EHeroFilter>(Uniform(1, 4)));
        }
    }
    // This is an upper limit beside the plan's length, and Done() stops at the smaller: 5 bots
    // asked for with 2 free places give 2.
    fill.count = customBotsCount == 0 ? context_.MAX_PLAYER_IN_TEAM : customBotsCount;
    // Ids the content lacks are dropped, while an id listed twice stays twice and weighs double in
    // the draw.
    for (int32_t id : context_.randomHeroesPool)
        if (HeroOf(static_cast<HeroType>(id))) fill.remotePool.push_back(static_cast<HeroType>(id));
    return fill;
}

std::optional<AddedBot> BotMatchingManager::NextBot(TeamFill& fill) {
    // The place counts as handled whether or not a bot came of it.
    const int32_t score = fill.plan[fill.next++];
    BotLevel level = ConvertToBotLevel(score);
    HeroType hero = HeroType::REDEMPTION_0a;
    if (isPlayWithBotFirstSixMatch_) {
        if (context_.playingTutorial) {
            hero = HeroType::REDEMPTION_0a;
        } else if (!fill.roles.empty()) {
            hero = RandomHeroTypeInPool(level, fill.roles.front());
            // Each role serves one bot. When they run out, this plan goes on with marksmen, while
            // the ordinary plan below draws from the whole roster.
            fill.roles.erase(fill.roles.begin());
        } else {
            hero = RandomHeroTypeInPool(level, EHeroFilter::MASKSMAN);
        }
    } else {
        level = ClampBotLevel(level);
        if (context_.player.battle < kBattlesForRolePools) {
            if (!Has(fill.blackList, HeroType::YSOLDE_3a)) fill.blackList.push_back(HeroType::YSOLDE_3a);
            hero = RandomHeroTypeByRangeWithBlackList(fill.remotePool, fill.blackList);
            // Later bots of this team will not repeat the hero. The other team keeps its own list
            // and may still field it.
            fill.blackList.push_back(hero);
        } else if (fill.roles.empty()) {
            hero = context_.heroes.empty()
                       ? HeroType::REDEMPTION_0a
                       : context_.heroes[static_cast<size_t>(Uniform(0, static_cast<int32_t>(context_.heroes.size())))]
                             .type;
        } else {
            hero = RandomHeroTypeInPool(level, fill.roles.front());
            fill.roles.erase(fill.roles.begin());
        }
    }
    return AddBot(fill.team, level, hero, fill.skillRoles);
}

std::optional<AddedBot> BotMatchingManager::AddBot(int32_t team, BotLevel botLevel, HeroType heroType,
                                                   std::vector<ESkillFilter>& skillFilterToRandom) {
    // Tested before a profile is taken or counted, so a client that is not the master leaves the
    // pool untouched.
    if (!context_.isMasterClient) return std::nullopt;
    // A hero the plan names that this content lacks gives way to one of the content's own.
    if (!HeroOf(heroType) && !context_.heroes.empty()) {
        Heroes all;
        for (const BotHeroInfo& h : context_.heroes) all.push_back(h.type);
        heroType = RandomHeroTypeByRange(all);
    }
    std::set<std::string> namesInMatch = context_.playerNames;
    // Bots of the teams already filled count too, so the pool is told every name used in the match
    // so far.
    for (const BotInfo* taken : taken_) namesInMatch.insert(taken->playerName);
    // A reference into the pool: the changes below mark the pool's own profile, and its address
    // goes into taken_ for the release. The trophies are divided in whole numbers, so 299 counts
    // as 9.
    BotInfo& profile = bots_.GetRandomBot(context_.player.trophies / 30, botLevel, 0, heroType, namesInMatch);
    bots_.SetBotHeroTypeSkill(profile, heroType, botLevel, skillFilterToRandom, isPlayWithBotFirstSixMatch_);
    profile.currentCustomModeTeam = static_cast<Lockstep::TeamId>(team);
    profile.status = PlayerStatus::IN_BATTLE;
    taken_.push_back(&profile);
    // Not reset between fills, so a room key stays unique even when the same profile returns to
    // the same team.
    ++botsAdded_;
    AddedBot bot;
    bot.roomKey = fmt::format("BOT_{}_{}_{}", team, profile.playerName, botsAdded_);
    // Set before the copy below so that the copy carries it. Just the local player's team-mates
    // get the room key as id; opponents get an empty one. OtherPlayerManager skips both kinds.
    profile.id = team == static_cast<int32_t>(context_.myTeamId) ? bot.roomKey : std::string();
    bot.team = team;
    bot.profile = profile;
    return bot;
}

}  // namespace Game
