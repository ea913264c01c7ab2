/*
 * Keeps a count of boosted uses per kind and passes changes to the callback registered for that
 * kind. AddBoost and UseBoost check first and then go through ChangeValueBoost, which updates the
 * counter before it calls out, so a callback that reads the count back sees the new one. CounterOf
 * is the single place that ties a kind to its field.
 */
#include "client/economy/boost_manager.h"

#include <fmt/format.h>

#include "platform/base/enum_names.h"
#include "platform/base/log.h"

namespace Game {

namespace {

// The counter of a kind in `data` (const or not); null for NONE and any value that is no kind.
template <class Data>
auto CounterOf(Data& data, BoostType type) -> decltype(&data.boostExp) {
    switch (type) {
        case BoostType::BOOST_BATTLE_KEY:
            return &data.boostBattleKey;
        case BoostType::BOOST_EXP:
            return &data.boostExp;
        case BoostType::BOOST_SEASON_POINT:
            return &data.boostSeasonPoint;
        case BoostType::BOOST_CLAN_QUEST:
            return &data.boostClanQuest;
        case BoostType::BOOST_GLORY:
            return &data.boostGlory;
        case BoostType::NONE:
            break;
    }
    return nullptr;
}

}  // namespace

bool BoostManager::AddBoost(BoostType type, int32_t value) {
    Base::Log::Info("Add boost: {} _ value: {}", Base::EnumToString(type), value);
    // Zero passes: the count stays, but the callback still runs.
    if (value < 0) return false;
    ChangeValueBoost(type, value);
    return true;
}

bool BoostManager::UseBoost(BoostType type) {
    // ChangeValueBoost has no lower bound, so this test keeps a use from taking a count of 0 to
    // -1.
    if (GetValueBoost(type) < 1) return false;
    ChangeValueBoost(type, -1);
    return true;
}

int32_t BoostManager::GetValueBoost(BoostType type) const {
    const int32_t* counter = CounterOf(boostData_, type);
    return counter ? *counter : 0;
}

std::string BoostManager::GetBoostLeftString() const {
    const BoostData& d = boostData_;
    return fmt::format("{}_{}_{}_{}_{}", d.boostBattleKey, d.boostSeasonPoint, d.boostExp, d.boostGlory,
                       d.boostClanQuest);
}

void BoostManager::ChangeValueBoost(BoostType type, int32_t delta) {
    int32_t value = 0;
    // With 3 left and a delta of -1, 2 is stored and passed on; a kind without a counter reports
    // 0.
    if (int32_t* counter = CounterOf(boostData_, type)) value = *counter += delta;
    auto found = dicCallbackChanges_.find(type);
    // Calling an empty std::function throws, so one registered empty is skipped.
    if (found == dicCallbackChanges_.end() || !found->second) return;
    Base::Log::Debug("Call back reload UI {}", Base::EnumToString(type));
    // A callback may register its kind again; it runs from a copy.
    const ChangeCallback callback = found->second;
    callback(value);
}

void BoostManager::RegisterBoostChange(BoostType type, ChangeCallback callback) {
    dicCallbackChanges_[type] = std::move(callback);
    const ChangeCallback& stored = dicCallbackChanges_[type];
    if (stored) stored(GetValueBoost(type));
}

}  // namespace Game
