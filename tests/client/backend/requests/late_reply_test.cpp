// Every request the client's screens send is bound to an owner: a reply that comes once the owner has gone (its
// screen closed) or after the owner cancelled does nothing, while the same reply reaches an owner still there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/backend/gs_event.h"
#include "client/backend/requests/player/card_request.h"
#include "client/backend/requests/player/player_profile_request.h"
#include "client/backend/requests/player/skin_request.h"
#include "client/backend/requests/player/status_request.h"
#include "client/backend/requests/rewards/season_reward_request.h"
#include "client/data/config/skin_config.h"
#include "client/data/player/account/application_user.h"
#include "client/data/player/account/player_info.h"
#include "platform/backend/service_client.h"
#include "rules/league.h"
#include "tests/client/backend/requests/five_star_league.h"
#include "tests/platform/backend/held_service.h"

using namespace Game;

namespace {

// Both tests share this fixture, and each case receives it by reference, so all requests go out
// through the one service and its list of sent requests keeps growing over the cases.
struct LateReply : ::testing::Test {
    LateReply() {
        // GetChatmateInfo and GetOtherPlayerProfile take no event table, which is why seven cases
        // need only these five entries.
        events.allEventConfigs = {{GsEventKey::AddSkillCard, {"skillType", "amount"}},
                                  {GsEventKey::AddEquipment, {"equipmentId"}},
                                  {GsEventKey::ChangeSkin, {"heroType", "skinId"}},
                                  {GsEventKey::ChangeStatusPlaying, {"status"}},
                                  {GsEventKey::RewardSeasonEnd, {}}};
        events.ParseToDictionary();
        config.leagueSystemConfig = GameTest::FiveStarLeague();
        // The user is given a pointer to config. Since config is declared before user, it is
        // destroyed after it.
        user.SetConfig(&config);
        // A season reply that gets through clears this mark, so it has to start as true for the
        // second test to see that nothing touched it.
        user.seasonInfo.isRewardSeason = true;
    }

    // A request, sent for `owner`, that counts in `heard` each time its callback runs.
    using Send = std::function<void(LateReply&, Backend::ReplyScope& owner, int& heard)>;
    // The reply belongs to the case because requests differ in what they accept: some look for
    // "success", some for "errorCode", and the profile requests need a whole profile.
    struct Case {
        const char* what;
        Send send;
        // A reply the request takes as a full success, so that a live owner hears it.
        Backend::Reply reply;
    };

    static Backend::Reply Data(const char* json) { return Backend::Reply::Success(Base::ParseJson(json)); }
    static std::vector<Case> Cases() {
        // One profile serves both profile cases, as the two requests read the same reply shape.
        const char* profile = R"({"playerProfile": {"profile": {"id": "p42", "arena": 2, "star": 7},
                                                    "playerMatch": {"win": 3, "battle": 4}}})";
        return {
            {"add skill card",
             [](LateReply& t, Backend::ReplyScope& owner, int& heard) {
                 RequestAddSkillCard(t.events, t.service, owner, 3, 1, [&heard](bool) { ++heard; });
             },
             Data(R"({"success": 1})")},
            {"add equipment",
             [](LateReply& t, Backend::ReplyScope& owner, int& heard) {
                 RequestAddEquipment(t.events, t.service, owner, "eq", [&heard](bool) { ++heard; });
             },
             Data(R"({"success": 1})")},
            {"chat mate",
             [](LateReply& t, Backend::ReplyScope& owner, int& heard) {
                 GetChatmateInfo(t.service, owner, t.config.leagueSystemConfig, "p42",
                                 [&heard](const OtherPlayer&) { ++heard; });
             },
             Data(profile)},
            {"other player's profile",
             [](LateReply& t, Backend::ReplyScope& owner, int& heard) {
                 GetOtherPlayerProfile(t.service, owner, t.config.leagueSystemConfig, "p42",
                                       [&heard](const OtherPlayer&) { ++heard; });
             },
             Data(profile)},
            {"selected skin",
             [](LateReply& t, Backend::ReplyScope& owner, int& heard) {
                 // Hero type 7 and skin 701 are the one pair that the skin table of this fixture
                 // holds.
                 RequestSelectedSkin(t.skins, t.events, t.service, owner, 7, 701, [&heard] { ++heard; });
             },
             Data(R"({"errorCode": 1})")},
            {"playing status",
             [](LateReply& t, Backend::ReplyScope& owner, int& heard) {
                 RequestChangeStatus(t.events, t.service, owner, PlayerStatus::ONLINE,
                                     [&heard](std::optional<std::string>) { ++heard; });
             },
             Data("{}")},
            {"season reward",
             [](LateReply& t, Backend::ReplyScope& owner, int& heard) {
                 // The hooks are left empty. The reply has no reward, so there is no box to show,
                 // and its season end of 5000 is not zero, so the client is not reset.
                 RequestRewardSeason(t.user, t.events, t.service, owner, {}, [&heard] { ++heard; });
             },
             Data(R"({"errorCode": 1, "newTimeSeasonExpire": 5000})")},
        };
    }

    GSEventConfig events;
    GameTest::HeldService service;
    GameDataConfig config;
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    // The source ignores the name it is asked for and gives the same JSON text each time, so no
    // file is read.
    SkinConfig skins = SkinConfig::Load(TableSource(
        [](const std::string&) {
            return std::string(R"({"arraySkinConfig": [{"heroType": 7, "arraySkinInfo": [{"skinId": 701}]}]})");
        },
        "test"));
};

// Each case sends its request three times, for an owner that stays, one that is destroyed and one
// that cancels, and then gives all three the same reply. Only the counter of the first may move.
TEST_F(LateReply, AReplyReachesALiveOwnerOnly) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Answered requests stay in the sent list, so indexes are taken from where this case
        // starts: 0 for the first case, 3 for the second, 6 for the third.
        const std::size_t first = service.sent.size();
        int live = 0, gone = 0, cancelled = 0;
        Backend::ReplyScope staying;
        c.send(*this, staying, live);
        // The scope is on the heap so that it can be destroyed while its request still waits; a
        // local one would live until the end of the loop body.
        auto closing = std::make_unique<Backend::ReplyScope>();
        c.send(*this, *closing, gone);
        Backend::ReplyScope cancelling;
        c.send(*this, cancelling, cancelled);
        // The answers below use these three indexes. A request that was never sent would also
        // leave its counter at 0, and the checks for the absent owners would pass without testing
        // anything.
        ASSERT_EQ(service.sent.size(), first + 3) << "each request is sent";

        closing.reset();
        cancelling.Cancel();
        service.Answer(first + 1, c.reply);
        service.Answer(first + 2, c.reply);
        EXPECT_EQ(gone, 0) << "the owner had gone";
        EXPECT_EQ(cancelled, 0) << "the owner had cancelled";
        // The live owner is the control: hearing this same reply once proves that the two zeros
        // above come from the owners and not from a reply the request rejects.
        service.Answer(first, c.reply);
        EXPECT_EQ(live, 1) << "the owner is still there";
    }
}

// What a late reply would have changed stays as it was: the skin choice and the season's reward mark.
TEST_F(LateReply, ALateReplyChangesNoData) {
    int heard = 0;
    auto owner = std::make_unique<Backend::ReplyScope>();
    // AnswerNext replies in the order of sending, so the skin request must stay first and the
    // season claim second to match the replies below.
    RequestSelectedSkin(skins, events, service, *owner, 7, 701, [&heard] { ++heard; });
    RequestRewardSeason(user, events, service, *owner, {}, [&heard] { ++heard; });
    owner.reset();
    service.AnswerNext(Data(R"({"errorCode": 1})"));
    service.AnswerNext(Data(R"({"errorCode": 1, "newTimeSeasonExpire": 5000})"));
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(skins.ListSkinSellected().contains(7));
    EXPECT_TRUE(user.seasonInfo.isRewardSeason);
}

}  // namespace
