// The calls of the community links, the videos and the short links, over a backend service that keeps what it is
// sent and answers when the test says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/backend/logins/database_manager.h"
#include "client/backend/logins/tavendor_id_manager.h"
#include "platform/engine/scene/scene.h"
#include "tests/client/backend/logins/login_fixture.h"

namespace Game {
namespace {

// Both managers talk to one recording service: tavendor sends its own calls, and cloud reaches the
// backend through the callFunction hook, which hands them to tavendor. Replies travel back the
// same way, into got for the first and into a test's own callback or referrals for the second.
class SharedLinksTest : public ::testing::Test {
protected:
    SharedLinksTest() : managers(GameTest::AddLoginManagers(scene, service)) {
        tavendor.backend = &managers.backend;
        cloud.callFunction = [this](const std::string& name, Backend::EventRequest arguments,
                                    DatabaseManager::FunctionCallback callback) {
            tavendor.CallFunction(name, std::move(arguments), std::move(callback));
        };
        cloud.applyReferenceCode = [this](const std::string& code) { referrals.push_back(code); };
    }
    // The callback's record, kept.
    TavendorIdManager::Callback Keep() {
        // got is overwritten by each reply, so a test that must see a new one, or none, resets it
        // first.
        return [this](const FunctionDataReturn& reply) { got = reply; };
    }

    // Members are built in declaration order: managers takes scene and service, so both must stay
    // above it.
    Engine::Scene scene;
    GameTest::LoginService service;
    GameTest::LoginManagers managers;
    TavendorIdManager tavendor;
    DatabaseManager cloud{std::filesystem::temp_directory_path() / "shared_links_test", "device-1"};
    std::optional<FunctionDataReturn> got;
    std::vector<std::string> referrals;
};

TEST_F(SharedLinksTest, TheListsAreAskedForByLanguageAndComeBackInOrder) {
    tavendor.GetCommunityLinks("English", Keep());
    ASSERT_EQ(service.Sent(), std::vector<std::string>{"getCommunityLink"});
    EXPECT_EQ(service.Attribute("countryCode"), "English");
    EXPECT_EQ(service.Attribute("isDev"), "0");
    service.Answer(R"({"listResult": ["https://fracas.game/community", "https://fracas.game/news"]})");
    ASSERT_TRUE(got && got->listRecommendVideos);
    EXPECT_EQ(got->errorCode, 1) << "no code is success";
    EXPECT_EQ(*got->listRecommendVideos,
              (std::vector<std::string>{"https://fracas.game/community", "https://fracas.game/news"}));

    got.reset();
    tavendor.GetRecommendVideos("English", "ADVANCE", Keep());
    EXPECT_EQ(service.Sent().back(), "getReccomendVideos");
    EXPECT_EQ(service.Attribute("lang"), "English");
    EXPECT_EQ(service.Attribute("battlePhase"), "ADVANCE");
    // A failed call still reaches the callback, with kFunctionCallFailed and the list left unset.
    service.callbacks.back()(Backend::Reply::Error(Base::ParseJson(R"({"error": "down"})")));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->errorCode, kFunctionCallFailed);
    EXPECT_FALSE(got->listRecommendVideos);
}

// The id is what follows v= on a youtube.com watch link, or the path on youtu.be, cut at the first
// ampersand: of dQw4w9WgXcQ&t=42s&list=x only dQw4w9WgXcQ is sent. A channel link, an empty id,
// another site and an empty string send nothing.
TEST_F(SharedLinksTest, OnlyAVideoSitesLinkSendsItsIdUpToTheFirstAmpersand) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s&list=x", "dQw4w9WgXcQ"},
        {"https://youtube.com/watch?v=abc", "abc"},
        {"https://youtu.be/xyz123&feature=share", "xyz123"},
        {"https://www.youtube.com/channel/UC1", std::nullopt},
        {"https://youtube.com/watch?v=", std::nullopt},
        {"https://vimeo.com/watch?v=abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [link, vid] : cases) {
        // The service keeps the requests of earlier cases, so each case is measured against the
        // count before it.
        const std::size_t before = service.requests.size();
        got.reset();
        tavendor.SubmitYoutubeLinks(link, Keep());
        if (!vid) {
            EXPECT_EQ(service.requests.size(), before) << link;
            EXPECT_FALSE(got) << "the callback is not called: " << link;
            continue;
        }
        ASSERT_EQ(service.requests.size(), before + 1) << link;
        EXPECT_EQ(service.Sent().back(), "uploadVideoLink");
        EXPECT_EQ(service.Attribute("vid"), *vid) << link;
        service.Answer(R"({"errorCode": 0})");
        ASSERT_TRUE(got) << link;
        // Zero counts as success too, next to the 1 that a reply without an errorCode gets.
        EXPECT_FALSE(got->Failed());
    }
}

TEST_F(SharedLinksTest, AShortLinkIsMadeAtTheBackendAndOpensAsItsLongLink) {
    std::vector<std::pair<std::string, int32_t>> results;
    auto keep = [&](const std::string& link, int32_t result) { results.emplace_back(link, result); };
    // Before InitDatabase the call is cancelled on the spot, so the callback has already run when
    // CreateShortLink returns.
    cloud.CreateShortLink("?type=referFriend?refererId=p9", keep);
    EXPECT_TRUE(service.requests.empty()) << "the cloud services are off";
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (std::pair<std::string, int32_t>{"", DatabaseManager::kShortLinkCancelled}));

    cloud.InitDatabase();
    cloud.CreateShortLink("?type=referFriend?refererId=p9", keep);
    EXPECT_EQ(service.Sent().back(), "createShortLink");
    EXPECT_EQ(service.Attribute("param"), "?type=referFriend?refererId=p9");
    service.Answer(R"({"listResult": ["Ab-c_12345xy"]})");
    cloud.CreateShortLink("?type=ads?campaign=x", keep);
    // A refusal by the backend and a failed call end alike for the caller: an empty link with
    // kShortLinkFailed. The code -11 and its message are not passed on.
    service.Answer(R"({"errorCode": -11, "msg": "too many links today"})");
    cloud.CreateShortLink("?type=ads?campaign=x", keep);
    service.callbacks.back()(Backend::Reply::Error(Base::ParseJson(R"({"error": "down"})")));
    cloud.CreateShortLink("?type=ads?campaign=x", {});  // no callback: nothing to tell
    service.Answer(R"({"listResult": ["Zz"]})");
    // Five calls, four results: one cancelled, one made and two failed; the call without a
    // callback adds none.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[1], (std::pair<std::string, int32_t>{"https://fracas.game/open/Ab-c_12345xy", 0}));
    EXPECT_EQ(results[2], (std::pair<std::string, int32_t>{"", DatabaseManager::kShortLinkFailed}));
    EXPECT_EQ(results[3], (std::pair<std::string, int32_t>{"", DatabaseManager::kShortLinkFailed}));

    // Opened: the backend gives the parameters back, and they are handled as the long link's.
    cloud.ProcessDynamicLink("https://fracas.game/open/Ab-c_12345xy");
    EXPECT_EQ(service.Sent().back(), "openShortLink");
    EXPECT_EQ(service.Attribute("link"), "Ab-c_12345xy");
    EXPECT_TRUE(referrals.empty());
    // The answer is the long link's parameters, from which refererId=p9 yields the referral p9;
    // until it arrives referrals stays empty.
    service.Answer(R"({"listResult": ["?type=referFriend?refererId=p9"]})");
    EXPECT_EQ(referrals, std::vector<std::string>{"p9"});
    // A code the backend does not know, or an answer that is no link's parameters, does nothing.
    cloud.ProcessDynamicLink("https://fracas.game/open/unknown");
    service.Answer(R"({"errorCode": -10, "msg": "no such link"})");
    cloud.ProcessDynamicLink("https://fracas.game/open/odd");
    // This answer is itself a short link. Following it would send another openShortLink and could
    // go round without end, so the total must stay at 7: four createShortLink after InitDatabase
    // and three openShortLink.
    service.Answer(R"({"listResult": ["https://fracas.game/open/odd"]})");
    EXPECT_EQ(referrals.size(), 1u);
    EXPECT_EQ(service.requests.size(), 7u) << "an odd answer opens nothing again";
}

}  // namespace
}  // namespace Game
