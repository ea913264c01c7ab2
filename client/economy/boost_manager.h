// The player's five boost counters: each is the number of battles (or, for the clan-quest boost, quest
// completions) that a kind of reward still comes doubled, never a time. The backend decides whether a battle's
// reward is doubled; the client mirrors its counters and takes one use off a kind when a reward arrives doubled.
// One widget per kind may follow a counter: registering a kind again replaces its callback.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "protocol/player_requests.h"

namespace Game {

enum class BoostType : int32_t { NONE, BOOST_BATTLE_KEY, BOOST_EXP, BOOST_SEASON_POINT, BOOST_CLAN_QUEST, BOOST_GLORY };
BOOST_DESCRIBE_ENUM(BoostType, NONE, BOOST_BATTLE_KEY, BOOST_EXP, BOOST_SEASON_POINT, BOOST_CLAN_QUEST, BOOST_GLORY)

// Boosted uses left of each kind: the backend's "boostData".
using Protocol::BoostData;

class BoostManager {
public:
    using ChangeCallback = std::function<void(int32_t newValue)>;

    // A grant of `value` uses; a negative value is refused.
    bool AddBoost(BoostType type, int32_t value);
    // One use of the kind, when one is left.
    bool UseBoost(BoostType type);
    bool HaveBoost(BoostType type) const { return GetValueBoost(type) > 0; }
    // 0 for NONE and any value that is no kind.
    int32_t GetValueBoost(BoostType type) const;
    // "<battle key>_<season point>_<experience>_<glory>_<clan quest>", as the battle-end analytics carry it.
    std::string GetBoostLeftString() const;
    void ChangeValueBoost(BoostType type, int32_t delta);

    // Calls `callback` at once with the kind's count, and after each change of it.
    void RegisterBoostChange(BoostType type, ChangeCallback callback);
    void UnRegisterBoostChange(BoostType type) { dicCallbackChanges_.erase(type); }

    // The backend's counters replace all five at once; no callback hears it.
    void SetBoostData(const BoostData& data) { boostData_ = data; }
    const BoostData& Data() const { return boostData_; }

private:
    BoostData boostData_;
    std::map<BoostType, ChangeCallback> dicCallbackChanges_;
};

}  // namespace Game
