/*
 * Completes player profiles read from replies and places them in the league by stars. LoadMoreData
 * first rebuilds the match choice and status, then ParseLeague clamps the arena before looking up
 * its row and deriving the division.
 */
#include "client/data/player/account/player_info.h"

#include <algorithm>

#include "client/data/localization/localization_utils.h"

namespace Game {

void PlayerInfo::ChangeInfoGame(int32_t heroType, int32_t skill1, int32_t skill2, int32_t skinSellected) {
    heroUsing = heroType;
    skillOne = skill1;
    skillTwo = skill2;
    skinUsing = skinSellected;
    // The match choice is a second copy of these four fields, so changing one of them directly
    // leaves it stale.
    ingameInfo = {heroType, skill1, skill2, skinSellected};
}

void PlayerInfo::CompleteFromReply() {
    ingameInfo = {heroUsing, skillOne, skillTwo, skinUsing};
    status = static_cast<PlayerStatus>(statusPlaying);
    if (playerName.empty()) playerName = "Not Set";
}

void PlayerInfo::LoadMoreData(const Rules::ArenaConfig& league) {
    CompleteFromReply();
    ParseLeague(league);
}

void PlayerInfo::LoadStarDivision(const Rules::ArenaItemConfig& config) {
    const int32_t perDivision = config.starPerDevision;
    // The champion arena, or a row without a division size, keeps the previous division values;
    // the size check also prevents a division by zero.
    if (arena >= Rules::kChampionArena || perDivision < 1) return;
    // The star that completes a division still counts in it: 5 of 5 is the top of the first division.
    const int32_t passed = (star - (star >= perDivision ? 1 : 0)) / perDivision;
    // With 5 stars a division and 3 divisions, star 6 has passed (6 - 1) / 5 = 1, giving division
    // 2 with 1 star inside.
    devision = config.countDevision - passed;
    curStarDevision = StarsInDivision(star, perDivision);
}

void PlayerInfo::ParseLeague(const Rules::ArenaConfig& league) {
    arena = std::clamp(arena, 1, Rules::kChampionArena);
    currArenaType = static_cast<Rules::ArenaType>(arena);
    const Rules::ArenaItemConfig& config = league.Arena(arena);
    LoadStarDivision(config);
    totalStar = star + config.totalStarPrevArena;
}

float PlayerInfo::GetWinRate() const {
    return playerMatch.battle == 0 ? 0.0f
                                   : static_cast<float>(playerMatch.win) / static_cast<float>(playerMatch.battle);
}

// Fields not copied here keep the defaults of a new OtherPlayer, such as clanBagde at -1.
OtherPlayer PlayerInfo::CopyProfile() const {
    OtherPlayer copy(id);
    copy.level = level;
    copy.playerName = playerName;
    copy.arena = arena;
    copy.avatar = avatar;
    copy.positionInClan = positionInClan;
    copy.statusPlaying = static_cast<int32_t>(PlayerStatus::OFFLINE);
    return copy;
}

std::string OtherPlayer::StrDevision() const { return ConverExtend::ArabicToRoman(devision); }

}  // namespace Game
