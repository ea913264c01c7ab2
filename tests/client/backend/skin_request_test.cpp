/*
 * Sends skin choices through RequestSelectedSkin to a held service, which keeps each request until
 * the test answers it, and checks what the reply does to the skin table. The fixture supplies the
 * table, the event list and the reply scope. A choice counts only once its reply accepts it: the
 * callback then runs and the table records the skin.
 */
#include "client/backend/requests/player/skin_request.h"

#include <gtest/gtest.h>

#include "client/backend/gs_event.h"
#include "client/data/config/skin_config.h"
#include "tests/platform/backend/held_service.h"

using namespace Game;

namespace {

struct SkinRequest : ::testing::Test {
    SkinRequest() {
        // The attribute names stand in the order the first test expects them to go out: heroType,
        // then skinId.
        events.allEventConfigs = {{GsEventKey::ChangeSkin, {"heroType", "skinId"}}};
        events.ParseToDictionary();
    }
    Backend::Reply Answer(int64_t errorCode) {
        Base::JsonValue data = Base::JsonValue::MakeObject();
        data.Set("errorCode", errorCode);
        return Backend::Reply::Success(std::move(data));
    }
    // Two heroes of two skins each.
    SkinConfig skins = SkinConfig::Load(TableSource(
        [](const std::string&) {
            return std::string(R"({"arraySkinConfig": [
                {"heroType": 2, "arraySkinInfo": [{"skinId": 200}, {"skinId": 201}]},
                {"heroType": 7, "arraySkinInfo": [{"skinId": 700}, {"skinId": 701}]}]})");
        },
        "test"));
    GSEventConfig events;
    GameTest::HeldService service;
    // Declared after the service, so it is destroyed before it.
    Backend::ReplyScope owner;
    int applied = 0;
};

TEST_F(SkinRequest, OnlyAnAcceptedChoiceIsAppliedAndRecorded) {
    RequestSelectedSkin(skins, events, service, owner, 7, 701, [this] { ++applied; });
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].EventKey(), "ChangeSkin");
    ASSERT_EQ(service.sent[0].Attributes().size(), 2u);
    EXPECT_EQ(service.sent[0].Attributes()[0].first, "heroType");
    EXPECT_EQ(service.sent[0].Attributes()[1].first, "skinId");
    service.AnswerNext(Answer(1));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(skins.ListSkinSellected().at(7), 701);

    // Hero 2 is turned down twice, by errorCode 0 and by an error reply. The count stays at the 1
    // that hero 7 left, and the table gets no entry for hero 2.
    RequestSelectedSkin(skins, events, service, owner, 2, 201, [this] { ++applied; });
    service.AnswerNext(Answer(0));
    RequestSelectedSkin(skins, events, service, owner, 2, 201, [this] { ++applied; });
    service.AnswerNext(Backend::Reply::Error(Base::JsonValue::MakeObject()));
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(skins.ListSkinSellected().contains(2));
}

TEST_F(SkinRequest, NoEntryInTheEventTableSendsNothing) {
    GSEventConfig empty;
    empty.ParseToDictionary();
    RequestSelectedSkin(skins, empty, service, owner, 7, 701, [this] { ++applied; });
    EXPECT_TRUE(service.sent.empty());
}

}  // namespace
