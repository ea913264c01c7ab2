/*
 * Matches reported player actions against the held quests and keeps the number of finished ones
 * waiting to be claimed. ApplyQuestData replaces the whole set from a backend reply, and DoQuest
 * then looks for quests in it that a report fits. Both ways a step can count, at once or from the
 * backend's reply, end in DoQuestSuccess, so the waiting number rises only when a step completes a
 * quest.
 */
#include "client/progression/daily_quest_manager.h"

#include <algorithm>

#include "client/backend/gs_event.h"
#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "platform/base/log.h"

namespace Game {

// With count 4, max 5 and delta 3, min(5, 7) gives 5: the surplus is lost, the quest becomes DONE
// and the call returns true. A later call stops at the status check, so a completion is reported
// once.
bool DailyQuest::IncreaseCount(int32_t delta) {
    if (Status() != QuestStatus::DOING) return false;
    data_.count = std::min(data_.max, data_.count + delta);
    const bool done = data_.count == data_.max;
    // Must come before the signal, so that listeners see the final status together with the full
    // count.
    if (done) data_.status = static_cast<int32_t>(QuestStatus::DONE);
    OnDataChangedEvt.Emit();
    return done;
}

bool DailyQuestManager::IsDailyQuestActive() const { return user_.GetMainPlayer().level >= DailyQuestLvlUnlock; }

void DailyQuestManager::SetPendingRewards(int32_t count) {
    pendingRewards_ = count;
    OnNewRewardToClaimEvt.Emit(count);
}

void DailyQuestManager::ApplyQuestData(const DailyQuestJSONQuest& reply) {
    const DailyData& daily = reply.dailyData;
    const ListQuest& list = daily.listQuest;
    // The loop at the end counts up from this zero; without it a second reply would add to the old
    // number. Listeners hear each step: two finished quests emit 0, 1, 2.
    SetPendingRewards(0);
    quests_.emplace();
    for (const auto& [quest, past] :
         {std::pair{&list.collect, &daily.pastQuestCollect}, std::pair{&list.kill, &daily.pastQuestKill},
          std::pair{&list.social, &daily.pastQuestSocial}, std::pair{&list.adventure, &daily.pastQuestAdventure}})
        quests_->push_back(std::make_shared<DailyQuest>(*quest, past->canReplace));
    replaceQuestFreeSlots_ = daily.freeReplace;
    replaceQuestCost_ = reply.replaceQuestCost;
    questRefreshTime_ = reply.questTimeRefresh;
    for (const auto& quest : *quests_)
        if (quest->Status() == QuestStatus::DONE) SetPendingRewards(pendingRewards_ + 1);
}

void DailyQuestManager::DoQuest(QuestGroup group, QuestSubGroup subGroup, int32_t amount, GameMode gameMode) {
    if (!quests_ || !IsDailyQuestActive() || amount == 0) return;
    const auto mode = static_cast<int32_t>(gameMode);
    for (const std::shared_ptr<DailyQuest>& quest : *quests_) {
        const DTDailyQuest& q = quest->Data();
        if (quest->Status() != QuestStatus::DOING || q.group != static_cast<int32_t>(group) ||
            q.subGroup != static_cast<int32_t>(subGroup) || (q.gameMode != -1 && q.gameMode != mode))
            continue;
        if (!q.isNeedSync) {
            DoQuestSuccess(*quest, amount);
            continue;
        }
        // The backend confirms each quest's step on its own; a refused step is dropped, never retried.
        std::optional<Backend::EventRequest> request =
            events_ ? events_->GetGSRequest(GsEventKey::DoDailyQuest,
                                            {static_cast<int32_t>(group), amount, static_cast<int32_t>(subGroup)})
                    : std::nullopt;
        // Without a backend events_ is null and there is no request. Only this quest's step is
        // lost; the loop goes on to the others.
        if (!request || !service_) {
            Base::Log::Warn("daily quest {}: its step needs the backend, which is not there", q.id);
            continue;
        }
        // The count moves only when the reply arrives, so several steps can be under way for one
        // quest; IncreaseCount checks the status again and ignores those that come after
        // completion. The weak pointer lets ApplyQuestData replace the quests meanwhile: a reply
        // for a quest that is gone then does nothing.
        replies_.Send(*service_, std::move(*request),
                      [this, weak = std::weak_ptr<DailyQuest>(quest), amount](const Backend::Reply& reply) {
                          if (reply.HasErrors()) {
                              Base::Log::Warn("daily quest step refused: {}", reply.Errors().ToText());
                              return;
                          }
                          if (auto confirmed = weak.lock()) DoQuestSuccess(*confirmed, amount);
                      });
    }
}

void DailyQuestManager::DoQuestSuccess(DailyQuest& quest, int32_t amount) {
    if (quest.IncreaseCount(amount)) SetPendingRewards(pendingRewards_ + 1);
}

}  // namespace Game
