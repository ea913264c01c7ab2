/*
 * Maps a battle result to the fixed BattleEndConst amounts and returns them in the record type
 * that also carries the server's reply.
 */
#include "client/data/player/records/reply_records.h"

namespace Game {

RewardBattleEnd LocalReward(BattleEndResult result) {
    RewardBattleEnd reward;
    reward.result = static_cast<int32_t>(result);
    // A value outside the three cases keeps the record's default amounts. The trophy change is
    // signed: 30 for a win, -30 for a defeat.
    switch (result) {
        case BattleEndResult::WIN:
            reward.battleKey = BattleEndConst::BATTLE_KEY_WIN;
            reward.exp = BattleEndConst::EXP_WIN;
            reward.trophieChange = BattleEndConst::TROPHIE_KEY_WIN;
            break;
        case BattleEndResult::DRAW:
            reward.battleKey = BattleEndConst::BATTLE_KEY_DRAW;
            reward.exp = BattleEndConst::EXP_DRAW;
            reward.trophieChange = BattleEndConst::TROPHIE_KEY_DRAW;
            break;
        case BattleEndResult::LOSE:
            reward.battleKey = BattleEndConst::BATTLE_KEY_LOSE;
            reward.exp = BattleEndConst::EXP_LOSE;
            reward.trophieChange = BattleEndConst::TROPHIE_KEY_LOSE;
            break;
    }
    return reward;
}

}  // namespace Game
