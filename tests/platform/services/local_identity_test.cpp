#include "platform/services/local_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"

namespace Services {
namespace {

// The server's side as the test plays it: each call is kept, and answered when the test says.
struct ScriptedServer {
    struct Asked {
        std::string function;
        Base::JsonValue attributes;
        IdentityDone done;
    };
    // The returned function holds a pointer to this object, so the server has to stay in place and
    // outlive whatever it was handed to.
    IdentityCall Call() {
        return [this](const std::string& function, Base::JsonValue attributes, IdentityDone done) {
            asked.push_back({function, std::move(attributes), std::move(done)});
        };
    }
    // Answers the oldest waiting call, and needs one to be waiting, since front() on an empty
    // vector is undefined. The call is moved out and erased before done runs, so a callback that
    // asks again can safely add to the list. The reply lives only until done returns; a callback
    // must copy what it wants to keep.
    void Answer(const std::string& data) {
        Asked call = std::move(asked.front());
        asked.erase(asked.begin());
        const Base::JsonValue reply = Base::ParseJson(data);
        call.done(&reply, {});
    }
    // A refusal is a null reply with the error text beside it, the opposite of Answer, which
    // passes a reply and an empty error.
    void Refuse(const std::string& error) {
        Asked call = std::move(asked.front());
        asked.erase(asked.begin());
        call.done(nullptr, error);
    }
    std::vector<Asked> asked;
};

const LocalIdentity kWren{"wren-1", "correct horse", "wren@example.com", "Wren"};

TEST(LocalSocialLogin, HandsBackTheProvidersTokenAsTheSdksRawResult) {
    ScriptedServer server;
    LocalSocialLogin login(kWren, server.Call());
    std::vector<SocialLoginResult> results;
    login.LogIn({"public_profile", "email"}, [&](const SocialLoginResult& r) { results.push_back(r); });
    ASSERT_EQ(server.asked.size(), 1u);
    EXPECT_EQ(server.asked[0].function, "identitySignIn");
    EXPECT_EQ(server.asked[0].attributes.Find("provider")->AsString(), "social");
    EXPECT_EQ(server.asked[0].attributes.Find("password")->AsString(), "correct horse");
    // Sending the request is not enough; the login counts only once the reply has arrived.
    EXPECT_FALSE(login.IsLoggedIn());
    server.Answer(R"({"token": "sid1.abc", "expiresAt": 1800000000, "email": "wren@example.com"})");
    ASSERT_EQ(results.size(), 1u);
    // The reply's fields come out under other names: token as access_token and expiresAt as
    // expiration_timestamp. The permissions are not in the reply at all but are the requested ones
    // joined by a comma.
    const Base::JsonValue raw = Base::ParseJson(results[0].rawResult);
    EXPECT_EQ(raw.Find("access_token")->AsString(), "sid1.abc");
    EXPECT_EQ(raw.Find("expiration_timestamp")->AsInt(), 1800000000);
    EXPECT_EQ(raw.Find("permissions")->AsString(), "public_profile,email");
    EXPECT_TRUE(login.IsLoggedIn());
    login.LogOut();
    EXPECT_FALSE(login.IsLoggedIn());

    login.LogIn({}, [&](const SocialLoginResult& r) { results.push_back(r); });
    server.Refuse(R"({"badCredentials":"the outside account's subject or password is wrong"})");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NE(results[1].error.find("badCredentials"), std::string::npos);
    EXPECT_TRUE(results[1].rawResult.empty());
    EXPECT_FALSE(login.IsLoggedIn());
}

TEST(LocalGameService, SignsInGivesEachCodeOnceAndKeepsCompletedAchievements) {
    ScriptedServer server;
    LocalGameService service(kWren, server.Call());
    std::vector<std::string> codes;
    const auto code = [&](std::string c) { codes.push_back(std::move(c)); };
    service.ServerAuthCode(false, code);
    // The callback still runs, with an empty string, so a caller waiting for a code is not left
    // hanging.
    EXPECT_EQ(codes, std::vector<std::string>{""}) << "nobody signed in: no code";
    // Optional, so that a callback that never ran differs from one that reported false.
    std::optional<bool> signedIn;
    service.Authenticate([&](bool ok) { signedIn = ok; });
    server.Answer(R"({"token": "gsc1.one", "email": "wren@example.com", "name": "Wren", "achievements": ["x"]})");
    ASSERT_EQ(signedIn, true);
    EXPECT_TRUE(service.HasLocalUser());
    EXPECT_EQ(service.Email(), "wren@example.com");
    EXPECT_EQ(service.UserName(), "Wren");

    codes.clear();
    service.ServerAuthCode(false, code);
    EXPECT_EQ(codes, std::vector<std::string>{"gsc1.one"}) << "the sign-in's own code";
    service.ServerAuthCode(false, code);
    // The first code came from the sign-in already made, without a request. A code can be given
    // out once, so the second call has to sign in again, and its callback waits for that reply.
    ASSERT_EQ(server.asked.size(), 1u) << "spent: another sign-in for the next";
    server.Answer(R"({"token": "gsc1.two", "achievements": ["x"]})");
    service.ServerAuthCode(true, code);
    server.Answer(R"({"token": "gsc1.three", "achievements": ["x"]})");
    EXPECT_EQ(codes, (std::vector<std::string>{"gsc1.one", "gsc1.two", "gsc1.three"}));

    std::optional<std::vector<ServiceAchievement>> listed;
    // No Answer is needed here: the list comes from what the sign-in replies carried.
    service.LoadAchievements([&](auto list) { listed = std::move(list); });
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ((*listed)[0].id, "x");
    EXPECT_TRUE((*listed)[0].completed);

    std::vector<bool> reported;
    // Anything short of complete reports false at once and sends nothing, whereas 100.0 goes to
    // the server and reports true after its answer.
    service.ReportProgress("welcome", 50.0, [&](bool ok) { reported.push_back(ok); });
    EXPECT_TRUE(server.asked.empty()) << "only a completed achievement is kept";
    service.ReportProgress("welcome", 100.0, [&](bool ok) { reported.push_back(ok); });
    ASSERT_EQ(server.asked.size(), 1u);
    EXPECT_EQ(server.asked[0].function, "identityUnlockAchievement");
    EXPECT_EQ(server.asked[0].attributes.Find("achievement")->AsString(), "welcome");
    server.Answer(R"({"achievements": ["x", "welcome"]})");
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    // The unlock reply carried the full list, which replaced the held one, so two entries show
    // without another request.
    service.LoadAchievements([&](auto list) { listed = std::move(list); });
    EXPECT_EQ(listed->size(), 2u);

    service.SignOut();
    EXPECT_FALSE(service.HasLocalUser());
    EXPECT_TRUE(service.Email().empty());
    // listed still holds two entries from before, so finding it empty proves that the callback ran
    // and passed no list.
    service.LoadAchievements([&](auto list) { listed = std::move(list); });
    EXPECT_FALSE(listed);
    service.Authenticate([&](bool ok) { signedIn = ok; });
    server.Refuse("unavailable");
    // signedIn was true from the first sign-in, so false here has to come from the refused one.
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(service.HasLocalUser());
}

TEST(LocalIdentities, TheFileMustBeTheOwnersAloneAndNameItsAccounts) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("fracas-identity-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "identity.json";
    const auto write = [&](const std::string& text, std::filesystem::perms mode) {
        // An ASSERT inside a lambda leaves only the lambda, not the test. The mode is set in a
        // separate step, because the file is first written as 0600 and one case below needs it
        // readable by the group.
        ASSERT_TRUE(Base::WriteFileAtomic(file, text, 0600));
        std::filesystem::permissions(file, mode);
    };
    using std::filesystem::perms;
    const perms owner = perms::owner_read | perms::owner_write;
    write(R"({"gameService": {"subject": "wren-1", "password": "correct horse", "email": "w@example.com"}})", owner);
    const LocalIdentities read = ReadLocalIdentities(file);
    EXPECT_FALSE(read.social);
    ASSERT_TRUE(read.gameService);
    EXPECT_EQ(read.gameService->email, "w@example.com");

    struct Bad {
        std::string text;
        perms mode;
        std::string says;
    };
    // The first case has a complete account, so its group-read bit is the only reason to refuse
    // it. The others have the right mode and fail on their contents.
    for (const Bad& bad : std::vector<Bad>{
             {R"({"social": {"subject": "a", "password": "b"}})", owner | perms::group_read, "chmod 600"},
             {R"({"social": {"subject": "a"}})", owner, "names its subject and password"},
             {R"({})", owner, "names no social or gameService account"},
             {R"({"social": )", owner, "is not valid"},
         }) {
        write(bad.text, bad.mode);
        try {
            ReadLocalIdentities(file);
            // Reached only if the read did not throw; without it a wrongly accepted file would
            // pass unnoticed.
            ADD_FAILURE() << bad.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(bad.says), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(folder);
    EXPECT_THROW(ReadLocalIdentities(file), std::runtime_error) << "a file that is not there";
}

}  // namespace
}  // namespace Services
