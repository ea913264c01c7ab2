#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/service_client.h"

namespace Backend {
namespace {

TEST(EventRequest, AttributesKeepTheirFirstOrderAndALaterSetReplaces) {
    EventRequest request("GetDataLoadedScene");
    request.SetNumber("version", 7).SetString("region", "eu").SetNumber("version", 8);
    ASSERT_EQ(request.Attributes().size(), 2u);
    EXPECT_EQ(request.Attributes()[0].first, "version");
    EXPECT_EQ(std::get<int64_t>(*request.Find("version")), 8);
    EXPECT_EQ(request.Find("missing"), nullptr);
    EXPECT_EQ(request.ToJson().ToText(),
              R"({"eventKey":"GetDataLoadedScene","attributes":{"version":8,"region":"eu"}})");
}

TEST(UnavailableServiceClient, NeverComesUpAndAnswersEveryRequestOnceWithAnError) {
    UnavailableServiceClient service;
    EXPECT_FALSE(service.Enabled());
    service.SetEnabled(true);
    EXPECT_FALSE(service.Available());
    std::vector<std::string> answered;
    service.Send(EventRequest("A"), [&](const Reply& reply) {
        ASSERT_TRUE(reply.HasErrors());
        EXPECT_TRUE(reply.ScriptData().IsNull());
        answered.push_back(reply.Errors().Find("eventKey")->AsString());
        // A request sent from a reply waits for the next poll.
        service.Send(EventRequest("B"), [&](const Reply& again) {
            EXPECT_EQ(again.Errors().Find("error")->AsString(), "service unavailable");
            answered.push_back("B");
        });
    });
    EXPECT_TRUE(answered.empty()) << "replies come from Poll, never from Send";
    service.Poll();
    EXPECT_EQ(answered, (std::vector<std::string>{"A"}));
    EXPECT_EQ(service.Waiting(), 1u);
    service.Poll();
    service.Poll();
    EXPECT_EQ(answered, (std::vector<std::string>{"A", "B"}));
    service.Reconnect();
    EXPECT_EQ(service.Reconnects(), 1);
}

}  // namespace
}  // namespace Backend
