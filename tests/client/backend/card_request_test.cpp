/*
 * Covers the two requests that add skill cards and equipment to a player, from the values sent to
 * the yes or no handed to the callback. The fixture supplies the event table that names the
 * attributes, a service that holds requests until a test answers them, the scope that owns the
 * replies, and a list of the answers heard. Outcomes are then compared as whole lists, which also
 * catches a callback that runs twice.
 */
#include "client/backend/requests/player/card_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/backend/gs_event.h"
#include "platform/backend/websocket_service_client.h"
#include "tests/platform/backend/held_service.h"

using namespace Game;

namespace {

struct CardRequest : ::testing::Test {
    CardRequest() {
        // Values are matched to these attribute names by position, so the order here decides which
        // number becomes "skillType" and which "amount".
        events.allEventConfigs = {{GsEventKey::AddSkillCard, {"skillType", "amount"}},
                                  {GsEventKey::AddEquipment, {"equipmentId"}}};
        // Builds the lookup from the list above and must follow it; a table without entries makes
        // the requests fail.
        events.ParseToDictionary();
    }
    static Backend::Reply Data(const char* json) { return Backend::Reply::Success(Base::ParseJson(json)); }

    GSEventConfig events;
    GameTest::HeldService service;
    Backend::ReplyScope owner;
    std::vector<bool> answers;
    std::function<void(bool)> Record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
};

TEST_F(CardRequest, TheCardsAndTheEquipmentGoOutWithTheirValues) {
    RequestAddSkillCard(events, service, owner, 9, 25, Record());
    RequestAddEquipment(events, service, owner, "eq_hat_3", Record());
    ASSERT_EQ(service.sent.size(), 2u);
    EXPECT_EQ(service.sent[0].EventKey(), "AddSkillCard");
    ASSERT_NE(service.sent[0].Find("skillType"), nullptr);
    // Whole numbers are stored as 64-bit values; std::get with another type would throw.
    EXPECT_EQ(std::get<int64_t>(*service.sent[0].Find("skillType")), 9);
    EXPECT_EQ(std::get<int64_t>(*service.sent[0].Find("amount")), 25);
    EXPECT_EQ(service.sent[1].EventKey(), "AddEquipment");
    ASSERT_NE(service.sent[1].Find("equipmentId"), nullptr);
    EXPECT_EQ(std::get<std::string>(*service.sent[1].Find("equipmentId")), "eq_hat_3");
    EXPECT_TRUE(answers.empty()) << "nothing before the reply";
}

// Only a reply without errors whose "success" is 1 counts; each request hears back exactly once.
TEST_F(CardRequest, OnlyAConfirmedAdditionReportsSuccess) {
    struct Case {
        const char* what;
        Backend::Reply reply;
        bool ok;
    };
    Base::JsonValue errors = Base::JsonValue::MakeObject();
    errors.Set("error", std::string("timeout"));
    const std::vector<Case> cases = {
        {"success 1", Data(R"({"success": 1})"), true},
        {"success 0", Data(R"({"success": 0})"), false},
        {"success 2", Data(R"({"success": 2})"), false},
        {"success as text", Data(R"({"success": "1"})"), false},
        {"no success", Data(R"({})"), false},
        {"errors", Backend::Reply::Error(errors), false},
    };
    for (const Case& c : cases) {
        for (bool equipment : {false, true}) {
            // Emptied each round, so a size of 1 means that this one request was answered exactly
            // once.
            answers.clear();
            if (equipment) {
                RequestAddEquipment(events, service, owner, "eq", Record());
            } else {
                RequestAddSkillCard(events, service, owner, 3, 1, Record());
            }
            // Answers the request made just above, which leaves none waiting for the next round.
            service.AnswerNext(c.reply);
            ASSERT_EQ(answers.size(), 1u) << c.what;
            EXPECT_EQ(answers[0], c.ok) << c.what << (equipment ? " (equipment)" : " (cards)");
        }
    }
}

// Without a backend (local-data play) and without a table entry the callback still hears of the failure.
TEST_F(CardRequest, NoBackendOrNoEntryReportsFailure) {
    // This client is not enabled, so the requests cannot go out. Their failure is delivered by
    // Poll and not from inside the call, hence the empty list before it.
    Backend::WebSocketServiceClient offline;
    RequestAddSkillCard(events, offline, owner, 3, 1, Record());
    RequestAddEquipment(events, offline, owner, "eq", Record());
    EXPECT_TRUE(answers.empty());
    offline.Poll();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));

    answers.clear();
    // With no entry for the key no request can be built. The failure is then reported within the
    // call, without a poll.
    GSEventConfig empty;
    empty.ParseToDictionary();
    RequestAddSkillCard(empty, service, owner, 3, 1, Record());
    RequestAddEquipment(empty, service, owner, "eq", Record());
    EXPECT_TRUE(service.sent.empty()) << "no entry, nothing sent";
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // There is nothing to compare: calling an empty std::function would throw and fail the test.
    RequestAddSkillCard(empty, service, owner, 3, 1, {});  // an empty callback is skipped
}

}  // namespace
