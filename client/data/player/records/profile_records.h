// Reply records of another player's profile and of the player's gifts, with the small records around them: the
// profile with its match statistics, the free gifts and battle-box slots, trials, frame items, the base of the
// daily and guild quest records, and the records the testers' scripts and the box cards use.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/data/player/account/player_info.h"
#include "client/data/player/records/reply_records.h"
#include "platform/base/fields.h"

namespace Game {

struct DTPlayerProfileModel {
    OtherPlayer profile;
    DTBattleProfileModel playerMacth;

    DTPlayerProfileModel Copy() const { return *this; }
};
BOOST_DESCRIBE_STRUCT(DTPlayerProfileModel, (), (profile, playerMacth))

// One battle-box slot of the gift record and its timers.
struct GiftBoxBattleInfo {
    int32_t slotStatus = 0;
    int32_t slotBattleNeed = 0;
    int32_t slotTimeActive = 0;
    int32_t slotId = 0;
    int32_t slotTimeCooldown = 0;
};
BOOST_DESCRIBE_STRUCT(GiftBoxBattleInfo, (), (slotStatus, slotBattleNeed, slotTimeActive, slotId, slotTimeCooldown))

struct GiftBoxBattleSlot {
    GiftBoxBattleInfo slot1, slot2, slot3, slot4;
    std::vector<GiftBoxBattleInfo> giftBoxBattleInfoArr;

    // The four slots as a list, in their order.
    void CreateListSlotArr() { giftBoxBattleInfoArr = {slot1, slot2, slot3, slot4}; }
};
BOOST_DESCRIBE_STRUCT(GiftBoxBattleSlot, (), (slot1, slot2, slot3, slot4, giftBoxBattleInfoArr))

// The free gifts and battle boxes of the player, as the login carries them.
struct DTPlayerGiftModel {
    int32_t maxFreeGem = 0;
    int32_t battleFree = 0;
    int32_t timeGetFree = 0;
    int32_t maxFreeCoin = 0;
    int32_t battleBox = 0;
    int32_t maxFreeTicket = 0;
    int32_t slotCur = 0;
    int32_t maxFreePaperBox = 0;
    GiftBoxBattleSlot listSlot;
    double nextFreeItemTime = 0;

    // Debug lines of the fields.
    void Print() const;
};
BOOST_DESCRIBE_STRUCT(DTPlayerGiftModel, (),
                      (maxFreeGem, battleFree, timeGetFree, maxFreeCoin, battleBox, maxFreeTicket, slotCur,
                       maxFreePaperBox, listSlot, nextFreeItemTime))

// Heroes and skills on trial, by type.
struct DTTrials {
    std::vector<int32_t> listHeroesTrials;
    std::vector<int32_t> listSkillsTrials;

    // The testers' trial set: no hero, and skill 4.
    void FakeTrials() {
        listHeroesTrials.clear();
        listSkillsTrials = {4};
    }
};
BOOST_DESCRIBE_STRUCT(DTTrials, (), (listHeroesTrials, listSkillsTrials))

// An avatar frame for sale, with its picture's name.
struct DTUFrameItem {
    int32_t id = 0;
    int32_t price = 0;
    std::string sprite;
    int32_t currency = 0;
    int32_t type = 0;
};
BOOST_DESCRIBE_STRUCT(DTUFrameItem, (), (id, price, sprite, currency, type))

// The base of the daily gift, daily quest and guild quest records.
struct DTUserModelBase {};
BOOST_DESCRIBE_STRUCT(DTUserModelBase, (), ())

// A name, a level and experience, for the testers' scripts.
struct PlayerInfoTest {
    PlayerInfoTest(std::string playerName, int32_t playerLevel, int32_t playerXp)
        : name(std::move(playerName)), level(playerLevel), xp(playerXp) {}

    std::string name;
    int32_t level = 0;
    int32_t xp = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerInfoTest, (), (name, level, xp))

// A card of a box: its amount and the name of its picture.
struct MainCardOfBoxModel {
    int32_t value = 0;
    std::string sprIcon;
};
BOOST_DESCRIBE_STRUCT(MainCardOfBoxModel, (), (value, sprIcon))

}  // namespace Game
