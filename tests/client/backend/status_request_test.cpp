/*
 * Sends player statuses through RequestChangeStatus to a held service and collects what the
 * callback is given. A successful reply gives an empty optional, an error reply gives a text, and
 * a request that cannot be sent gives a text as well. The three cases run in one test on the same
 * service and list, so each count includes the cases before it.
 */
#include "client/backend/requests/player/status_request.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/backend/gs_event.h"
#include "tests/platform/backend/held_service.h"

using namespace Game;

namespace {

TEST(StatusRequest, TheStatusNumberGoesOutAndEachReplyIsAnsweredOnce) {
    GSEventConfig events;
    events.allEventConfigs = {{GsEventKey::ChangeStatusPlaying, {"status"}}};
    events.ParseToDictionary();
    GameTest::HeldService service;
    Backend::ReplyScope owner;
    std::vector<std::optional<std::string>> answers;
    // Appends instead of overwriting, so that the size of the list shows a callback that ran twice
    // or not at all.
    auto answer = [&answers](std::optional<std::string> error) { answers.push_back(std::move(error)); };

    RequestChangeStatus(events, service, owner, PlayerStatus::IN_BATTLE, answer);
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].EventKey(), "ChangeStatusPlaying");
    const Backend::AttributeValue* status = service.sent[0].Find("status");
    ASSERT_NE(status, nullptr);
    // IN_BATTLE travels as the integer 6, not as its name.
    EXPECT_EQ(std::get<int64_t>(*status), 6);
    EXPECT_TRUE(answers.empty()) << "nothing before the reply";
    service.AnswerNext(Backend::Reply::Success(Base::JsonValue::MakeObject()));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::nullopt);

    RequestChangeStatus(events, service, owner, PlayerStatus::ONLINE, answer);
    Base::JsonValue errors = Base::JsonValue::MakeObject();
    errors.Set("error", std::string("timeout"));
    service.AnswerNext(Backend::Reply::Error(std::move(errors)));
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[1].has_value());
    EXPECT_NE(answers[1]->find("timeout"), std::string::npos);

    GSEventConfig empty;
    empty.ParseToDictionary();
    // Nothing is held for this request, so no AnswerNext follows: the third answer must already be
    // there when the call returns.
    RequestChangeStatus(empty, service, owner, PlayerStatus::ONLINE, answer);
    EXPECT_EQ(service.sent.size(), 2u) << "no entry, nothing sent";
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[2].has_value());
}

}  // namespace
