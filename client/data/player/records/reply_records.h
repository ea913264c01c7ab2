// The player data's reply records, which live in the protocol, under the game's names, and the client's own
// records beside them: the emote slots and the battle end's reward.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/save/game_modes.h"
#include "platform/base/fields.h"
#include "platform/base/json_value.h"
#include "protocol/battle_end_records.h"
#include "protocol/player_records.h"

namespace Game {

// The records of the replies and of the save files are the protocol's.
using Protocol::BattleEndResult;
using Protocol::BattleLogModel;
using Protocol::BattleLogPlayerModel;
using Protocol::CardItem;
using Protocol::DTBattleProfileModel;
using Protocol::DTBoosterPackModel;
using Protocol::DTDailyDealModel;
using Protocol::DTDataLoadedSceneModel;
using Protocol::DTDealItemModel;
using Protocol::DTInviteRewardsModel;
using Protocol::DTKeyModel;
using Protocol::DTLuckyPackModel;
using Protocol::DTMonthPackModel;
using Protocol::DTPlayerBattleLogModel;
using Protocol::DTPlayerHeroModel;
using Protocol::DTPlayerItemModel;
using Protocol::DTPlayerSkillModel;
using Protocol::DTSeasonInfoModel;
using Protocol::DTShopModel;
using Protocol::DTShopPackModel;
using Protocol::DTSpecialEventModel;
using Protocol::DTSpecialEventPackItem;
using Protocol::DTSpecialEventPackModel;
using Protocol::DTTierUnlockedModel;
using Protocol::ECollection;
using Protocol::EventHeroAndSkillRestrictionType;
using Protocol::EventScheduleType;
using Protocol::InviteRewardItemModel;
using Protocol::MainDataFake;
using Protocol::PackItemParam;
using Protocol::PlayerMatchInfo;
using Protocol::Price;
using Protocol::Rare;
using Protocol::ReadPrice;
using Protocol::SkinSelectedParam;
using Protocol::SkinSellected;
using Protocol::TierUnlockedParam;

// An emote slot of the player.
struct EmojiValue {
    uint8_t id = 0;
    int32_t remain = 0;
    bool isUse = false;
    uint8_t useIndex = 0;
};

// The fixed amounts of a local battle end, by its result.
namespace BattleEndConst {
inline constexpr int32_t BATTLE_KEY_WIN = 20, BATTLE_KEY_DRAW = 10, BATTLE_KEY_LOSE = 6;
inline constexpr int32_t TROPHIE_KEY_WIN = 30, TROPHIE_KEY_DRAW = 0, TROPHIE_KEY_LOSE = -30;
inline constexpr int32_t EXP_WIN = 10, EXP_DRAW = 5, EXP_LOSE = 2;
}  // namespace BattleEndConst

// What a battle end gave: the server's reply, or the local stand-in for it.
using RewardBattleEnd = Protocol::RewardBattleEnd;

// What a battle end gives in local play, where no server answers.
RewardBattleEnd LocalReward(BattleEndResult result);

}  // namespace Game
