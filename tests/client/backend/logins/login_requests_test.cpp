/*
 * Checks the log-in and function calls as plain conversions, with no service or scene running.
 * Requests are compared as whole JSON text, so a renamed, added or reordered attribute fails a
 * test. Replies are written by hand, wrapped as an error or a success, and passed to the readers,
 * whose results tell callers how to go on.
 */
#include "client/backend/logins/login_requests.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

Backend::Reply Failure(const char* json) { return Backend::Reply::Error(Base::ParseJson(json)); }
Backend::Reply Data(const char* json) { return Backend::Reply::Success(Base::ParseJson(json)); }

TEST(LoginRequests, EachLoginSendsItsMethodAndAnEmptyCredentialLogsInByDevice) {
    EXPECT_EQ(DeviceLoginRequest("phone-1").ToJson().ToText(),
              R"({"kind":"login","attributes":{"method":"device","deviceId":"phone-1"}})");
    EXPECT_EQ(AccountLoginRequest("p1", "id.secret", "phone-1").ToJson().ToText(),
              R"({"kind":"login","attributes":{"method":"account","userName":"p1","password":"id.secret"}})");
    // One empty half is enough to drop the account log-in: both pairs must give exactly the device
    // request. This is why the call takes a device id, which the account request itself does not
    // carry.
    for (auto [name, password] : {std::pair{"", "id.secret"}, std::pair{"p1", ""}})
        EXPECT_EQ(AccountLoginRequest(name, password, "phone-1").ToJson().ToText(),
                  DeviceLoginRequest("phone-1").ToJson().ToText());
    EXPECT_EQ(SocialLoginRequest("tok", "phone-1").ToJson().ToText(),
              R"({"kind":"login","attributes":{"method":"social","deviceId":"phone-1","accessToken":"tok"}})");
    EXPECT_EQ(
        GameServiceLoginRequest("code", "Me", "phone-1").ToJson().ToText(),
        R"({"kind":"login","attributes":{"method":"gameService","deviceId":"phone-1","code":"code","displayName":"Me"}})");
}

TEST(LoginRequests, ABannedReplyIsToldApartFromOtherErrorsAndASuccessIsRead) {
    auto banned = ReadLoginReply(Failure(R"({"errorBanned": "until 5"})"));
    EXPECT_TRUE(banned.banned);
    EXPECT_EQ(banned.bannedValue, "until 5");
    EXPECT_FALSE(banned.authentication);
    // The errorBanned key makes the difference. Without it an error leaves both banned and
    // authentication unset, which is how a caller recognises an ordinary failure.
    auto failed = ReadLoginReply(Failure(R"({"unavailable": "no link"})"));
    EXPECT_FALSE(failed.banned);
    EXPECT_FALSE(failed.authentication);
    auto ok = ReadLoginReply(
        Data(R"({"userId": "u1", "newPlayer": true, "serverTime": 1800000000, "gameVersion": {"listVersion": [3]},)"
             R"( "account": {"userName": "p1", "password": "a.b", "authenType": 2}, "userData": {"coin": 900}})"));
    ASSERT_TRUE(ok.authentication);
    EXPECT_EQ(ok.authentication->userId, "u1");
    EXPECT_EQ(ok.authentication->userData.coin, 900);
    EXPECT_EQ(ok.authentication->account.authenType, static_cast<int32_t>(AccountType::ACCOUNT_TAVENDOR));
    // The record the saved accounts keep is made from the reply's account.
    AccountUser saved(ok.authentication->account, AccountType::ACCOUNT_TAVENDOR);
    EXPECT_EQ(saved.pwd, "a.b");
}

TEST(LoginRequests, MaintenanceWinsOverAnUnlistedVersion) {
    struct Case {
        Protocol::GameVersion version;
        VersionVerdict verdict;
    };
    // Verdicts for a client of version 3. It may go on only when 3 is in the list, so {3, 4}
    // passes and {4} does not; an empty list admits no version rather than all of them. With the
    // maintenance flag set the list no longer matters, even when it holds 3.
    const Case cases[] = {
        {{{3, 4}, false, 0}, VersionVerdict::Go},
        {{{4}, false, 0}, VersionVerdict::NewVersion},
        {{{}, false, 0}, VersionVerdict::NewVersion},
        {{{4}, true, 1800000600}, VersionVerdict::Maintenance},
        {{{3}, true, 1800000600}, VersionVerdict::Maintenance},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckServerVersion(c.version, 3), c.verdict);
}

TEST(LoginRequests, AFunctionReplyReadsAsItsCallersExpect) {
    // The caller's attributes keep their order and kinds, text quoted and the code a bare number,
    // and isDev is added after them.
    Backend::EventRequest arguments;
    arguments.SetString("email", "a@example.com").SetNumber("code", 123456);
    EXPECT_EQ(FunctionRequest("verify", arguments).ToJson().ToText(),
              R"({"kind":"function","key":"verify","attributes":{"email":"a@example.com","code":123456,"isDev":0}})");

    auto failed = ReadFunctionReply(Failure(R"({"unavailable": "x"})"));
    EXPECT_EQ(failed.errorCode, kFunctionCallFailed);
    EXPECT_FALSE(failed.dataGame);
    EXPECT_FALSE(failed.listRecommendVideos);

    // A success with no content still gives a dataGame and an empty list, where the failed call
    // above gives neither. A present dataGame is therefore no proof of credentials; IsCanLogin has
    // to be asked.
    auto bare = ReadFunctionReply(Backend::Reply::Success(Base::JsonValue::MakeObject()));
    EXPECT_EQ(bare.errorCode, 1) << "no code counts as success";
    ASSERT_TRUE(bare.dataGame);
    EXPECT_FALSE(IsCanLogin(*bare.dataGame));
    EXPECT_TRUE(bare.listRecommendVideos && bare.listRecommendVideos->empty());

    // The error code travels inside a successful reply here: -4 counts as failed, yet the message,
    // account and list are still read. The JSON names no authenType, so ACCOUNT_TAVENDOR is what
    // the reader fills in.
    auto full = ReadFunctionReply(Data(
        R"({"errorCode": -4, "msg": "wrong", "dataGame": {"userName": "p1", "password": "a.b"}, "listResult": ["v"]})"));
    EXPECT_TRUE(full.Failed());
    EXPECT_EQ(full.msg, "wrong");
    EXPECT_EQ(full.dataGame->password, "a.b");
    EXPECT_EQ(full.dataGame->authenType, static_cast<int32_t>(AccountType::ACCOUNT_TAVENDOR));
    EXPECT_EQ(*full.listRecommendVideos, std::vector<std::string>{"v"});
}

}  // namespace
}  // namespace Game
