/*
 * Hands a DailyQuestManager its quests as a backend reply, reports play to it with DoQuest and
 * reads the counts back from its current quests. The fixture links the manager to a service that
 * holds requests until a test answers them, so a quest marked isNeedSync can be seen before and
 * after its reply. Hand has to run before Count, because there is no quest list until quest data
 * is applied.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/backend/gs_event.h"
#include "client/data/player/account/application_user.h"
#include "client/progression/daily_quest_manager.h"
#include "platform/backend/service_client.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

using GameTest::HeldService;

// The slot serves as both id and type, which is how Count finds a quest again. No count is given,
// so it starts at its default, which the tests read as 0.
DTDailyQuest Doing(QuestType slot, QuestGroup group, QuestSubGroup subGroup, int32_t max, GameMode mode,
                   bool sync = false) {
    return {.id = static_cast<int32_t>(slot),
            .type = static_cast<int32_t>(slot),
            .group = static_cast<int32_t>(group),
            .subGroup = static_cast<int32_t>(subGroup),
            .max = max,
            .isNeedSync = sync,
            .gameMode = static_cast<int32_t>(mode),
            .status = static_cast<int32_t>(QuestStatus::DOING)};
}

class DailyQuests : public ::testing::Test {
protected:
    DailyQuests() {
        user.GetMainPlayer().level = 4;
        // The confirmed-quest test expects the request's attributes under these names and in this
        // order, so a change here has to be made there too.
        events.allEventConfigs = {{GsEventKey::DoDailyQuest, {"group", "amount", "subGroup"}}};
        events.ParseToDictionary();
        manager.SetBackend(service, events);
    }
    // Collect: kills of KING matches; kill: kills of any mode; social: friends added; adventure: stars, confirmed.
    void Hand(int32_t killMax = 10) {
        DailyQuestJSONQuest reply;
        ListQuest& list = reply.dailyData.listQuest;
        list.collect = Doing(QuestType::COLLECT, QuestGroup::KILL, QuestSubGroup::KILL_ONE, 10, GameMode::KING);
        list.kill = Doing(QuestType::KILL, QuestGroup::KILL, QuestSubGroup::KILL_ONE, killMax, GameMode::NONE);
        list.social = Doing(QuestType::SOCIAL, QuestGroup::ADD_FRIEND, QuestSubGroup::NONE, 1, GameMode::NONE);
        list.adventure =
            Doing(QuestType::ADVENTURE, QuestGroup::COLLECT, QuestSubGroup::STAR, 50, GameMode::NONE, true);
        // Only the kill slot gets an offer; the slot order test looks for it at index 1 and for
        // none at index 0.
        reply.dailyData.pastQuestKill.canReplace = true;
        manager.ApplyQuestData(reply);
    }
    int32_t Count(QuestType slot) const {
        // Needs an applied quest list, as the pointer is dereferenced unchecked. A missing slot
        // gives -1, which can't be mistaken for a quest with no progress.
        for (const auto& quest : *manager.CurrentQuestsData())
            if (quest->Data().type == static_cast<int32_t>(slot)) return quest->Data().count;
        return -1;
    }

    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels{}};
    HeldService service;
    GSEventConfig events;
    // Declared last so that it is destroyed before the user, service and events it is linked to.
    DailyQuestManager manager{user};
};

TEST_F(DailyQuests, QuestsComeInSlotOrderWithTheirReplacementOffers) {
    Hand();
    const auto& quests = *manager.CurrentQuestsData();
    ASSERT_EQ(quests.size(), 4u);
    std::vector<int32_t> slots;
    slots.reserve(quests.size());
    for (const auto& q : quests) slots.push_back(q->Data().type);
    // The list follows the slots, not the type numbers: 4 stands before 3.
    EXPECT_EQ(slots, (std::vector<int32_t>{1, 2, 4, 3}));
    EXPECT_FALSE(quests[0]->CanReplace());
    EXPECT_TRUE(quests[1]->CanReplace());
}

TEST_F(DailyQuests, AReportCountsForItsGroupSubGroupAndMode) {
    Hand();
    struct Case {
        QuestGroup group;
        QuestSubGroup subGroup;
        GameMode mode;
        int32_t collect, kill;  // the counts after the report
    };
    // The rows share one set of quests, so counts add up. RANKED and NONE reports raise only the
    // kill quest, 2 to 4 to 6: a quest of mode NONE takes any of these modes, but a report of mode
    // NONE does not reach the KING quest. The last two rows each miss on sub-group or group and
    // change nothing.
    for (const Case& c : {Case{QuestGroup::KILL, QuestSubGroup::KILL_ONE, GameMode::KING, 2, 2},
                          Case{QuestGroup::KILL, QuestSubGroup::KILL_ONE, GameMode::RANKED, 2, 4},
                          Case{QuestGroup::KILL, QuestSubGroup::KILL_ONE, GameMode::NONE, 2, 6},
                          Case{QuestGroup::KILL, QuestSubGroup::KILL_DOUBLE, GameMode::KING, 2, 6},
                          Case{QuestGroup::WIN, QuestSubGroup::KILL_ONE, GameMode::KING, 2, 6}}) {
        manager.DoQuest(c.group, c.subGroup, 2, c.mode);
        EXPECT_EQ(Count(QuestType::COLLECT), c.collect) << static_cast<int>(c.subGroup);
        EXPECT_EQ(Count(QuestType::KILL), c.kill) << static_cast<int>(c.subGroup);
    }
    EXPECT_EQ(Count(QuestType::SOCIAL), 0);
}

TEST_F(DailyQuests, NothingCountsWithoutQuestsBelowLevelFourOrForNothing) {
    manager.DoQuest(QuestGroup::KILL, QuestSubGroup::KILL_ONE, 3, GameMode::NONE);
    EXPECT_FALSE(manager.CurrentQuestsData());
    Hand();
    manager.DoQuest(QuestGroup::KILL, QuestSubGroup::KILL_ONE, 0, GameMode::NONE);
    user.GetMainPlayer().level = 3;
    manager.DoQuest(QuestGroup::KILL, QuestSubGroup::KILL_ONE, 3, GameMode::NONE);
    manager.DoQuest(QuestGroup::COLLECT, QuestSubGroup::STAR, 3, GameMode::NONE);
    EXPECT_EQ(Count(QuestType::KILL), 0);
    // The STAR report is the one that would go out as a request, so the level check has to come
    // before the sending too.
    EXPECT_TRUE(service.sent.empty());
    user.GetMainPlayer().level = 4;
    manager.DoQuest(QuestGroup::KILL, QuestSubGroup::KILL_ONE, 3, GameMode::NONE);
    EXPECT_EQ(Count(QuestType::KILL), 3);
}

TEST_F(DailyQuests, AQuestStopsAtItsMaxAndCompletesOnce) {
    Hand(10);
    std::vector<int32_t> pending;
    auto sub = manager.OnNewRewardToClaimEvt.Connect([&](int32_t n) { pending.push_back(n); });
    int changes = 0;
    auto changed = manager.CurrentQuestsData()->at(1)->OnDataChangedEvt.Connect([&] { ++changes; });
    // The count goes 0 to 9, then 9 + 5 is cut to 10, and the third report finds the quest done.
    // That makes two data changes and a single reward event.
    manager.DoQuest(QuestGroup::KILL, QuestSubGroup::KILL_ONE, 9, GameMode::NONE);
    manager.DoQuest(QuestGroup::KILL, QuestSubGroup::KILL_ONE, 5, GameMode::NONE);
    manager.DoQuest(QuestGroup::KILL, QuestSubGroup::KILL_ONE, 5, GameMode::NONE);
    EXPECT_EQ(Count(QuestType::KILL), 10);
    EXPECT_EQ(manager.CurrentQuestsData()->at(1)->Status(), QuestStatus::DONE);
    EXPECT_EQ(pending, std::vector<int32_t>{1});
    EXPECT_EQ(changes, 2);
    // Handed out again, the completed quest is counted among the rewards to claim from the start.
    DailyQuestJSONQuest reply;
    // The copied data carries its full count and DONE status. Applying it counts the pending
    // rewards afresh, so the result stays 1 and does not grow to 2.
    reply.dailyData.listQuest.kill = manager.CurrentQuestsData()->at(1)->Data();
    manager.ApplyQuestData(reply);
    EXPECT_EQ(manager.PendingRewards(), 1);
}

TEST_F(DailyQuests, AConfirmedQuestCountsOnlyWhenTheBackendAgrees) {
    Hand();
    manager.DoQuest(QuestGroup::COLLECT, QuestSubGroup::STAR, 7, GameMode::RANKED);
    manager.DoQuest(QuestGroup::COLLECT, QuestSubGroup::STAR, 4, GameMode::RANKED);
    ASSERT_EQ(service.sent.size(), 2u);
    const Backend::EventRequest& request = service.sent[0];
    EXPECT_EQ(request.EventKey(), "DoDailyQuest");
    using Attribute = std::pair<std::string, Backend::AttributeValue>;
    EXPECT_EQ(request.Attributes(),
              (std::vector<Attribute>{{"group", int64_t{1}}, {"amount", int64_t{7}}, {"subGroup", int64_t{14}}}));
    EXPECT_EQ(Count(QuestType::ADVENTURE), 0);
    // The replies come out of order, and each settles its own request: the refused 4 is lost and
    // the accepted 7 is added, giving 7 and not 11.
    service.Answer(1, Backend::Reply::Error(Base::JsonValue::MakeObject()));
    service.Answer(0, Backend::Reply::Success(Base::JsonValue::MakeObject()));
    EXPECT_EQ(Count(QuestType::ADVENTURE), 7);
}

}  // namespace
}  // namespace Game
