/*
 * Turns reply records into values the game uses and books battle results in the player's event
 * records. Each UpdateHistory changes its own counters first and the holder afterwards: an
 * e-sports record passes its trophies and win points to the main player after each battle it
 * books, while a hero challenge touches the user only when its round ends.
 */
#include "client/data/player/records/event_records.h"

#include <algorithm>
#include <charconv>

#include "client/data/player/account/application_user.h"
#include "platform/base/log.h"

namespace Game {

int32_t DTTierItemModel::TierId() {
    if (key.empty()) return tierId;
    std::string_view head(key);
    head = head.substr(0, head.find('_'));
    int32_t parsed = 0;
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), parsed);
    // The number counts only if it fills the whole head: "12_a" gives 12, while "12x_a" and "_a"
    // leave the stored tierId as it was.
    if (ec == std::errc() && end == head.data() + head.size() && !head.empty()) tierId = parsed;
    return tierId;
}

std::vector<CollectedItem> DTBattleBoxModel::GetListItem() const {
    std::vector<CollectedItem> items;
    auto add = [&](TypeItemInGame type, int32_t id, int32_t amount) {
        // Parts with an amount of zero or less are left out, so an empty box gives an empty list.
        if (amount >= 1) items.push_back({type, id, amount});
    };
    add(TypeItemInGame::COIN, 0, coin);
    add(TypeItemInGame::GEM, 0, gem);
    add(TypeItemInGame::TICKET, 0, ticket);
    add(TypeItemInGame::Battle_Key_Boost, 0, bkBoost);
    add(TypeItemInGame::Battle_EXP_Boost, 0, expBoost);
    add(TypeItemInGame::Season_Point_Boost, 0, spBoost);
    add(TypeItemInGame::Glory_Boost, 0, gloryBoost);
    add(TypeItemInGame::Quest_Boost, 0, questBoost);
    for (const auto& card : heroCards) add(TypeItemInGame::HERO_CARD, card.id, card.amount);
    for (const auto& card : skillCards) add(TypeItemInGame::SKILL_CARD, card.id, card.amount);
    add(TypeItemInGame::AVATAR, avatar.id, avatar.amount);
    add(TypeItemInGame::AVATAR_FRAME, avatarFrame.id, avatarFrame.amount);
    add(TypeItemInGame::SPACE_SHIP, ship.id, ship.amount);
    return items;
}

void DTESportEventHistory::UpdateHistory(BattleEndResult result, ApplicationUser& user,
                                         const BattleEndRewards* esportReward) {
    const BattleEndRewards* reward = esportReward;
    if (!reward) {
        Base::Log::Error("event battle reward config is null for event {}", eventId);
        return;
    }
    // Trophies do not fall below zero: 20 with a change of -30 gives 0.
    trophy = std::max(0, trophy + reward->trophie);
    battleCount += 1;
    switch (result) {
        case BattleEndResult::WIN:
            // A win after defeats or a draw starts the streak at 1. The streak is then added to
            // the points, so three wins from zero bring 1 + 2 + 3 = 6.
            currentWinStreak = currentWinStreak < 0 ? 1 : currentWinStreak + 1;
            currentWinPoint += currentWinStreak;
            currentWSMatching += 1;
            break;
        case BattleEndResult::LOSE:
            currentWinStreak = currentWinStreak <= 0 ? currentWinStreak - 1 : -1;
            // A defeat replaces the points with the negative streak: the first one after a win
            // gives -1, the next -2.
            currentWinPoint = currentWinStreak;
            currentWSMatching -= 1;
            break;
        case BattleEndResult::DRAW:
            currentWinStreak = 0;
            currentWinPoint = 0;
            break;
    }
    MainPlayer& player = user.GetMainPlayer();
    player.currentEventTrophy = player.totalTrophieMax + trophy;
    player.currentEventWinPoint = currentWinPoint;
}

void DTHeroChallengeEventHistory::UpdateHistory(BattleEndResult result, ApplicationUser& user,
                                                const BattleEndRewards* /*esportReward*/) {
    constexpr int32_t kMostLosses = 3, kMostWins = 12;
    if (result == BattleEndResult::LOSE) {
        if (loseCount < kMostLosses) loseCount += 1;
        currentWSMatching -= 1;
    } else if (result == BattleEndResult::WIN) {
        if (winCount < kMostWins) winCount += 1;
        currentWSMatching += 1;
    }
    // Every second win reaches a mark: 2 wins give index 0 and 12 wins index 5, the last of the
    // array, which is why winCount is capped. Zero is even too, but would give index -1. A defeat
    // at an even count comes here again, so a claimed mark (1) must not be set back to 0.
    if (winCount % 2 == 0 && winCount > 1) {
        int32_t& mark = rewardClaimingProgress[static_cast<std::size_t>(winCount / 2 - 1)];
        if (mark == 1) {
            battleCount += 1;
            return;
        }
        mark = 0;
    }
    battleCount += 1;
    // A single win keeps the round open, whatever the number of defeats.
    if (winCount != 0 || loseCount < kMostLosses) return;
    user.hasJustEndedEventRound = true;
    MainPlayer& player = user.GetMainPlayer();
    // The dictionary shares this record: the id is copied before its entry goes.
    const std::string id = eventId;
    if (player.listCurrentlyJoinedEvents) std::erase(*player.listCurrentlyJoinedEvents, id);
    player.eventsDataDict.erase(id);
}

}  // namespace Game
