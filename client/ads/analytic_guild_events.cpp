// The guild's reports of the analytics manager.
#include <algorithm>

#include <fmt/format.h>

#include "client/ads/analytic_manager.h"

namespace Game {

namespace {
// Coins come first, then gems: 1200 coins and 30 gems give "1200_30".
std::string VaultBalance(const GuildTrack& guild) { return fmt::format("{}_{}", guild.vaultCoin, guild.vaultGem); }

// Returns a pointer into the guild's own member list, valid only while that list is alive and
// unchanged, or null when no member has the id. With a repeated id the first entry wins.
const GuildTrackMember* FindMember(const GuildTrack& guild, const std::string& playerId) {
    const auto it = std::find_if(guild.members.begin(), guild.members.end(),
                                 [&](const GuildTrackMember& member) { return member.playerId == playerId; });
    return it == guild.members.end() ? nullptr : &*it;
}

// Counts the list as it was passed in, so the number sent is as fresh as the caller's snapshot of
// the guild.
int32_t TotalMember(const GuildTrack& guild) { return static_cast<int32_t>(guild.members.size()); }

// The kind of a guild-shop item by its id.
std::string ShopItemName(int32_t idItem) {
    // The tests run from the lowest bound up, each relying on the one before: 99 is "FrameAvatar",
    // 100 and 599 are "Badge", 600 to 609 are "Quest_Boost", and 610 onward is "Glory_Boost". A
    // new range has to go in at its place in this order.
    if (idItem <= 99) return "FrameAvatar";
    if (idItem <= 599) return "Badge";
    if (idItem <= 609) return "Quest_Boost";
    return "Glory_Boost";
}

// A request names no currency, so it is answered before the currency is looked at. Any currency
// not listed in the switch is reported as "VaultGem".
std::string ShopUnit(TypeShopGuildAction action, GuildShopCurrency currency) {
    if (action == TypeShopGuildAction::REQUEST) return "None";
    switch (currency) {
        case GuildShopCurrency::COIN:
            return "Coin";
        case GuildShopCurrency::GEM:
            return "Gem";
        case GuildShopCurrency::COIN_CLAN:
            return "VaultCoin";
        default:
            return "VaultGem";
    }
}

// Any action other than a purchase or a request is reported as "Send", so a new action needs a
// case of its own to be told apart.
std::string ShopAction(TypeShopGuildAction action) {
    switch (action) {
        case TypeShopGuildAction::PURCHASE:
            return "Purchase";
        case TypeShopGuildAction::REQUEST:
            return "Request";
        default:
            return "Send";
    }
}
}  // namespace

// Empty when the context gives no user id; the member lookups then search for an empty id.
std::string AnalyticManager::UserId() const { return context_.userId ? context_.userId() : std::string(); }

// The three parameters every guild event starts with; callers append their own behind them, so
// this order leads each line written.
AnalyticParams AnalyticManager::GuildHead(const std::string& guildId) const {
    return {{"UserID", UserId()}, {"BattleNumber", Stage()}, {"GuildID", guildId}};
}

// Used by the events that cannot be built without the player's own totals. When the player is not
// on the list it reports that under the name of the event that was dropped and returns null, and
// the caller sends nothing. LogDebugAnalytic keeps 24 characters of the text, so it arrives as
// "Can't not found user in ".
const GuildTrackMember* AnalyticManager::OwnMember(const GuildTrack& guild, const std::string& event) {
    if (const GuildTrackMember* me = FindMember(guild, UserId())) return me;
    LogDebugAnalytic(LogDebugType::EXCEPTION, event, "AnalyticManager", "LogAnalytic", "Can't not found user in guild");
    return nullptr;
}

// Counts how often the guild's id occurs in the list, so an id that occurs twice counts twice.
// Without a source the answer is 0.
int32_t AnalyticManager::GetAmountFriendInGuild(const std::string& guildId) const {
    if (!context_.friendGuildIds) return 0;
    const std::vector<std::string> guilds = context_.friendGuildIds();
    return static_cast<int32_t>(std::count(guilds.begin(), guilds.end(), guildId));
}

// Takes loose values in place of a GuildTrack, so no member list is needed and the member count is
// the caller's. Arena 3 with division 2 is sent as "Bronze 2".
void AnalyticManager::TrackingCreateGuild(const std::string& guildId, int32_t rankArena, int32_t rankDivision,
                                          int32_t levelGuild, int32_t countMembers) {
    Guarded("Create_Guild", [&] {
        AnalyticParams params = GuildHead(guildId);
        params.emplace_back("Ranking_Required", GetTrackingRankName(rankArena, rankDivision));
        params.emplace_back("Guild_Level", levelGuild);
        params.emplace_back("Total_Member", countMembers);
        LogEventAppServices("Create_Guild", params);
    });
}

// The player need not be on the member list: nothing here looks the player up, so the event can be
// sent with a list taken before the join.
void AnalyticManager::TrackingJoinGuild(const GuildTrack& guild, const std::string& source) {
    Guarded("Join_Guild", [&] {
        AnalyticParams params = GuildHead(guild.guildId);
        params.emplace_back("Location", guild.country);
        params.emplace_back("Ranking_Required", GetTrackingRankName(guild.rankArena, guild.rankDivision));
        params.emplace_back("Guild_Level", guild.level);
        params.emplace_back("Source", source);
        params.emplace_back("Total_Member", TotalMember(guild));
        LogEventAppServices("Join_Guild", params);
    });
}

// The guild passed in must still list the player, so take it before the member is removed;
// otherwise only the debug report is written and no "Leave_Guild".
void AnalyticManager::TrackingLeaveGuild(const GuildTrack& guild) {
    const GuildTrackMember* me = OwnMember(guild, "Leave_Guild");
    if (!me) return;
    Guarded("Leave_Guild", [&] {
        AnalyticParams params = GuildHead(guild.guildId);
        params.emplace_back("Ranking_Required", GetTrackingRankName(guild.rankArena, guild.rankDivision));
        params.emplace_back("Guild_Level", guild.level);
        params.emplace_back("Acc_Glory", me->accGlory);
        params.emplace_back("Acc_Coin_Donate", me->accCoinDonate);
        params.emplace_back("Acc_Gem_Donate", me->accGemDonate);
        params.emplace_back("Guild_friend", GetAmountFriendInGuild(guild.guildId));
        params.emplace_back("Total_Member", TotalMember(guild));
        LogEventAppServices("Leave_Guild", params);
    });
}

// The donor's running totals and the vault balance come from the guild as given, so whether they
// include this donation depends on when the caller took it.
void AnalyticManager::TrackingGuildDonate(const GuildTrack& guild, int32_t amount, int32_t type) {
    const GuildTrackMember* me = OwnMember(guild, "Guild_Donate");
    if (!me) return;
    Guarded("Guild_Donate", [&] {
        AnalyticParams params = GuildHead(guild.guildId);
        params.emplace_back("Amount", amount);
        // Type 0 is coins and any other number is sent as gems. The text is made a std::string so
        // that both branches give the value's text alternative.
        params.emplace_back("Unit", std::string(type == 0 ? "Coin" : "Gem"));
        params.emplace_back("Vault_Balance", VaultBalance(guild));
        params.emplace_back("Guild_Level", guild.level);
        params.emplace_back("Acc_Glory", me->accGlory);
        params.emplace_back("Acc_Coin_Donate", me->accCoinDonate);
        params.emplace_back("Acc_Gem_Donate", me->accGemDonate);
        params.emplace_back("Total_Member", TotalMember(guild));
        LogEventAppServices("Guild_Donate", params);
    });
}

// Unlike leaving or donating, a shop event does not depend on membership: it uses FindMember
// directly, and a player who is not listed is sent with the role "None" and without a debug
// report.
void AnalyticManager::TrackingShopGuild(const GuildTrack& guild, TypeShopGuildAction typeAction, int32_t money,
                                        GuildShopCurrency typeCurrency, const std::string& screen, int32_t idItem,
                                        int32_t amountItem) {
    Guarded("Guild_Shop", [&] {
        const GuildTrackMember* me = FindMember(guild, UserId());
        AnalyticParams params = GuildHead(guild.guildId);
        params.emplace_back("Action", ShopAction(typeAction));
        params.emplace_back("Amount", money);
        // A request still carries the amount of money passed in, but with the unit "None".
        params.emplace_back("Unit", ShopUnit(typeAction, typeCurrency));
        params.emplace_back("Role", me ? me->role : std::string("None"));
        params.emplace_back("Screen", screen);
        params.emplace_back("Item_Name", ShopItemName(idItem));
        params.emplace_back("Item_Quatity", amountItem);
        params.emplace_back("Guild_Level", guild.level);
        params.emplace_back("Total_Member", TotalMember(guild));
        params.emplace_back("Vault_Balance", VaultBalance(guild));
        LogEventAppServices("Guild_Shop", params);
    });
}

// The quest's id goes out as text and the board as a label, so board 2 becomes "Board 2", while
// amounts and points stay numbers until they are written. The player is not looked up, as no
// personal totals are sent.
void AnalyticManager::TrackingGuildQuest(const GuildTrack& guild, const GuildQuestTrack& questData) {
    Guarded("Guild_Quest", [&] {
        AnalyticParams params = GuildHead(guild.guildId);
        params.emplace_back("QuestID", std::to_string(questData.questId));
        params.emplace_back("Quest_name", questData.name);
        params.emplace_back("Quest_Amount", questData.amount);
        params.emplace_back("Quest_Amount_Done", questData.amountDone);
        params.emplace_back("Board", "Board " + std::to_string(questData.boardId));
        params.emplace_back("Total_Quest_Point", questData.totalQuestPoint);
        params.emplace_back("Total_Glory_Point", questData.totalGloryPoint);
        params.emplace_back("Glory_point_share", questData.gloryShare);
        params.emplace_back("Guild_Level", guild.level);
        params.emplace_back("Total_Member", TotalMember(guild));
        params.emplace_back("Vault_Balance", VaultBalance(guild));
        LogEventAppServices("Guild_Quest", params);
    });
}

// Guild mails are not tracked: the mailbox and the guild log report each mail here, and nothing is sent.
void AnalyticManager::TrackingGuildMail(const GuildTrack&, const GuildMailTrack&, TypeActionMail, const std::string&) {}

}  // namespace Game
