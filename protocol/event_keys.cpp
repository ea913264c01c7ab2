#include "protocol/event_keys.h"

#include <algorithm>
#include <vector>

namespace Protocol {

namespace {

// Sent by name in the game's code, outside both tables.
constexpr std::string_view kLiteralKeys[] = {
    "BattleEndNew2",
    "LBTrackBattleEndLike",
    "GetDataSocial",
    "JoinCountryChat",
    "JoinGuildChat",
    "GetPlayerProfile",
    "SyncData",
    "ForceLinkFacebook",
    "ForceDisconnectFB",
    "CheckServiceByEmail",
    "LinkService",
    // Parties and matchmaking.
    "JoinParty",
    "LeaveParty",
    "KickPlayerFromParty",
    "ChangePartyRegion",
    "SendPartyInvitationReply",
    "BlockPlayer",
    "CallForMatchmaking",
    "CallToCancelMatchmaking",
    "MMTeam",
    "PlayFindMatchAgain",
    // Custom battles, and the look-up of a custom party its members come back to after its match.
    "GetTeam",
    "ChangeCustomBattleMap",
    "ChangeCustomModeTeam",
    "FillBotsCustomBattle",
    "KickBotCustomBattle",
    "AddOrRemoveBotsCustomParty",
    // The home screen's: the mailbox, the streamer gift, a mode's video bonus and the leaderboard page.
    "GetMailBox",
    "SaveMailAction",
    "ViewerClaimStreamerGift",
    "AddWatchAdMaxBattleKeys",
    "LeaderboardData",
    // The settings' gift code.
    "ClaimGiftCode",
    // The coins after a forced interstitial.
    "ClaimForceReward",
    // The emote deck popup's.
    "ChangeEmoteItem",
    // The gift of a home video watched.
    "ClaimHomeRewardVideo",
};

// Keys of the tables no game build sends, and two cheats with no caller.
constexpr std::string_view kRefused[] = {
    "AddHeroCard",
    "AddStar",
    "AddXPProfile",
    "BattleEndNew",
    "ChangeEquipment",
    "GetArena",
    "PM",
    "ReDailyRd",
    "RegisterPlayer",
    "UnEquipment",
    "UpgradeSkillByType",
    "GetHistoryProfile",
    "UnlockHero",
    "UnlockSkill",
    "EquipEquipment",
    "SaleEquipment",
    "OpenPremiumBox",
    "AddGemAndCoin",
    "BuyFlashSale",
    "BuyFeaturePack",
    "BuySpecialSkin",
    "ChangeAvatar",
    "JoinClubRoyale",
    "LeaveClubRoyale",
    "LeaveSpecialEvent",
    "GetTierReward",
    "BuyBattlePass",
    "GetRandomCard",
    "SubmitAVideoLink",
    "GetUnreviewedVideos",
    "CreateGiftCode",
    "AddEquipment",
    "AddSkillCard",
};

constexpr std::string_view kPropertyKeys[] = {"SurvivalModeProp", "KingModeProp"};

bool IsRefused(std::string_view key) {
    return std::find(std::begin(kRefused), std::end(kRefused), key) != std::end(kRefused);
}

const std::vector<std::string_view>& Sent() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : Base::EnumEntries<GsEventKey>()) out.push_back(entry.name);
        for (const auto& entry : Base::EnumEntries<GEventType>()) out.push_back(entry.name);
        for (std::string_view key : kLiteralKeys) out.push_back(key);
        std::erase_if(out, IsRefused);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return keys;
}

}  // namespace

KeyStanding StandingOf(std::string_view key) {
    if (IsRefused(key)) return KeyStanding::Refused;
    const auto& sent = Sent();
    return std::binary_search(sent.begin(), sent.end(), key) ? KeyStanding::Listed : KeyStanding::Unlisted;
}

std::span<const std::string_view> SentKeys() { return Sent(); }

std::span<const std::string_view> RefusedKeys() { return kRefused; }

std::span<const std::string_view> PropertyKeys() { return kPropertyKeys; }

bool IsPropertyKey(std::string_view key) {
    return std::find(std::begin(kPropertyKeys), std::end(kPropertyKeys), key) != std::end(kPropertyKeys);
}

}  // namespace Protocol
