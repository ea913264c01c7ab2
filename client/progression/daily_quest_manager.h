// The player's daily quests: four at a time, one in each slot (collect, kill, social, adventure), handed out,
// replaced and paid by the backend. Everything the player does that a quest can count is reported through
// DoQuest, the one way progress enters the game: a quest of the reported group and sub-group, and of the
// reported mode or of any, advances at once, or, when it needs the backend's word, once the backend confirms
// the step. Without quests (before the backend has handed any out, and in play without an account) a report
// counts nothing. Quests count from player level 4 on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/data/player/quest_kinds.h"
#include "client/data/save/game_modes.h"
#include "platform/backend/service_client.h"
#include "platform/base/fields.h"
#include "platform/base/signal.h"

namespace Backend {
class ServiceClient;
}

namespace Game {

class ApplicationUser;
class GSEventConfig;

// One quest as the backend sends it.
struct DTDailyQuest {
    int32_t id = 0;
    int32_t type = 0;      // QuestType: its slot
    int32_t group = 0;     // QuestGroup
    int32_t subGroup = 0;  // QuestSubGroup
    int32_t count = 0;
    int32_t max = 0;
    int32_t rewardPerSP = 0;
    int32_t rewardBK = 0;
    // Progress must be confirmed by the backend before it counts.
    bool isNeedSync = false;
    // The mode that counts; -1 any.
    int32_t gameMode = -1;
    int32_t timeClaim = 0;
    int32_t status = 0;  // QuestStatus
};
BOOST_DESCRIBE_STRUCT(DTDailyQuest, (),
                      (id, type, group, subGroup, count, max, rewardPerSP, rewardBK, isNeedSync, gameMode, timeClaim,
                       status))

struct PastQuestList {
    std::vector<int32_t> list;
    bool canReplace = false;
};
BOOST_DESCRIBE_STRUCT(PastQuestList, (), (list, canReplace))

struct ListQuest {
    DTDailyQuest collect, adventure, social, kill;
};
BOOST_DESCRIBE_STRUCT(ListQuest, (), (collect, adventure, social, kill))

struct DailyData {
    ListQuest listQuest;
    PastQuestList pastQuestCollect, pastQuestAdventure, pastQuestSocial, pastQuestKill;
    int32_t freeReplace = 0;
};
BOOST_DESCRIBE_STRUCT(DailyData, (),
                      (listQuest, pastQuestCollect, pastQuestAdventure, pastQuestSocial, pastQuestKill, freeReplace))

// The backend's answer to a quest fetch, as far as the quests go.
struct DailyQuestJSONQuest {
    int32_t questTimeRefresh = 0;
    DailyData dailyData;
    int32_t replaceQuestCost = 0;
};
BOOST_DESCRIBE_STRUCT(DailyQuestJSONQuest, (), (questTimeRefresh, dailyData, replaceQuestCost))

// A quest the manager holds: the backend's record, whether its card offers a replacement, and its change notice.
class DailyQuest {
public:
    DailyQuest(DTDailyQuest data, bool canReplace) : data_(data), canReplace_(canReplace) {}
    const DTDailyQuest& Data() const { return data_; }
    bool CanReplace() const { return canReplace_; }
    QuestStatus Status() const { return static_cast<QuestStatus>(data_.status); }
    // Only while in progress: the count grows, up to the quest's max, which completes it (true).
    bool IncreaseCount(int32_t delta);
    Base::Signal<> OnDataChangedEvt;

private:
    DTDailyQuest data_;
    bool canReplace_ = false;
};

class DailyQuestManager {
public:
    static constexpr int32_t DailyQuestLvlUnlock = 4;

    // The player's level decides whether quests count.
    explicit DailyQuestManager(ApplicationUser& user) : user_(user) {}
    // The backend (its service and event table) confirms the steps of quests that need it; without one such
    // steps are dropped.
    void SetBackend(Backend::ServiceClient& service, const GSEventConfig& events) {
        service_ = &service;
        events_ = &events;
    }

    bool IsDailyQuestActive() const;
    // The reported progress of an action (see the class comment); an amount of 0 counts nothing.
    void DoQuest(QuestGroup group, QuestSubGroup subGroup, int32_t amount, GameMode gameMode);

    // Takes the backend's quests, in the order collect, kill, social, adventure, each with its slot's
    // replacement offer, and recounts the rewards waiting to be claimed.
    void ApplyQuestData(const DailyQuestJSONQuest& reply);
    // None until quests were handed out.
    const std::optional<std::vector<std::shared_ptr<DailyQuest>>>& CurrentQuestsData() const { return quests_; }
    int32_t ReplaceQuestFreeSlots() const { return replaceQuestFreeSlots_; }
    int32_t ReplaceQuestCost() const { return replaceQuestCost_; }
    int32_t QuestRefreshTime() const { return questRefreshTime_; }

    // Completed quests not yet claimed; every change is told with the new count.
    int32_t PendingRewards() const { return pendingRewards_; }
    void SetPendingRewards(int32_t count);
    Base::Signal<int32_t> OnNewRewardToClaimEvt;

private:
    void DoQuestSuccess(DailyQuest& quest, int32_t amount);

    ApplicationUser& user_;
    Backend::ServiceClient* service_ = nullptr;
    const GSEventConfig* events_ = nullptr;
    std::optional<std::vector<std::shared_ptr<DailyQuest>>> quests_;
    int32_t replaceQuestFreeSlots_ = 0;
    int32_t replaceQuestCost_ = 0;
    int32_t questRefreshTime_ = 0;
    int32_t pendingRewards_ = 0;
    Backend::ReplyScope replies_;
};

}  // namespace Game
