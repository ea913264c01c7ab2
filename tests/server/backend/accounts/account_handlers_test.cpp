/*
 * Drives the backend with JSON frames as a game client would and checks both the replies and the
 * rows left in the database. The fixture's helpers build a frame, pass it through Ask, which moves
 * the test clock, sends the frame and picks the reply out of what came back, and then decode the
 * reply into a protocol record. Log-in state belongs to the connection, so the order of calls on
 * one client matters: the same frame can be refused, link an account or switch player depending on
 * what that client did before. Tests reach past the protocol into the store and the clock to set
 * up bans, maintenance, expiry and daily limits. Refusals are checked twice where they could cost
 * something: by the error named, and by a count showing that nothing was written.
 */
#include "server/backend/accounts/account_handlers.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <filesystem>
#include <regex>

#include "platform/services/identity_provider.h"
#include "platform/services/mail_outbox.h"
#include "protocol/account_records.h"
#include "rules/offline_limits.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/game_version.h"
#include "server/backend/accounts/maker_accounts.h"
#include "server/backend/accounts/secrets.h"
#include "server/backend/accounts/shared_links.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

using Message = std::variant<Protocol::Reply, Protocol::Push>;

// Google Test builds a new fixture for each test, so the backend, the grant counter and the kept
// pushes start afresh and no test depends on another's players. Within one test all clients share
// the one backend and its clock.
class Accounts : public ::testing::Test {
protected:
    using Client = BackendHarness::Client;

    // Sends one request and gives its one reply (pushes to this client are kept in `pushes`).
    Message Ask(Client& client, const std::string& frame) {
        // The 50 ms are added before the frame is sent and nothing moves the clock afterwards, so
        // a test may compare a time in the reply with the clock read after Ask returns. Time does
        // drift by 50 ms a request, which tests near a time limit have to allow for.
        backend.clock.Advance(50);  // never a burst
        backend.Send(client, frame);
        std::optional<Message> reply;
        // Drains everything waiting for this client, so nothing is left over to be mistaken for
        // the next request's reply. If two replies came, the later one would win.
        for (auto& message : backend.Take(client)) {
            if (std::holds_alternative<Protocol::Push>(message))
                pushes.push_back(std::get<Protocol::Push>(message));
            else
                reply = message;
        }
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. After a failure the caller gets a default Message, which
        // holds an empty Protocol::Reply, the variant's first alternative.
        EXPECT_TRUE(reply) << frame;
        return reply ? *reply : Message{};
    }
    // The attributes are pasted in as JSON text, so the caller passes a whole object with its
    // braces and does any escaping itself.
    Message LogIn(Client& client, const std::string& attributes) {
        return Ask(client, R"({"id": 1, "kind": "login", "attributes": )" + attributes + "}");
    }
    // Each event goes with a grant key of its own, as the game's transport sends it, unless one is given.
    Message Event(Client& client, const std::string& key, const std::string& attributes = "{}",
                  std::string grantKey = {}) {
        // An empty key means "make one": the first event of a test gets g1, the next g2. An event
        // with no key at all therefore cannot be sent through here; the test that needs one builds
        // its frame and calls Ask.
        if (grantKey.empty()) grantKey = "g" + std::to_string(++grants);
        return Ask(client, R"({"id": 2, "key": ")" + key + R"(", "grantKey": ")" + grantKey + R"(", "attributes": )" +
                               attributes + "}");
    }
    // One counter for all clients of a test, so two of them are never given the same generated
    // key, which could be taken for one grant sent twice.
    int grants = 0;
    // For functions that answer with a record whose errorCode is 0 on success. The identity
    // functions are asked through Ask instead, since their refusals arrive as a named error and
    // their answers are another record.
    Protocol::FunctionReply Function(Client& client, const std::string& name, const std::string& attributes) {
        auto reply =
            Ask(client, R"({"id": 3, "kind": "function", "key": ")" + name + R"(", "attributes": )" + attributes + "}");
        return Protocol::ReadRecord<Protocol::FunctionReply>(ScriptData(reply));
    }
    Protocol::AuthenticationReply Authenticated(const Message& reply) {
        return Protocol::ReadRecord<Protocol::AuthenticationReply>(ScriptData(reply));
    }
    // The first log-in with a device id makes a player and later ones return the same player, so
    // tests use this both to create a player and to read its stored state again. On a client
    // already in use it also starts a new session.
    Protocol::AuthenticationReply ByDevice(Client& client, const std::string& device) {
        return Authenticated(LogIn(client, R"({"method": "device", "deviceId": ")" + device + R"("})"));
    }
    // Sends the user name and password alone; the record's other members are ignored, so a test
    // may fill them with anything.
    Protocol::AuthenticationReply ByAccount(Client& client, const Protocol::UserInfoAuthen& account) {
        return Authenticated(LogIn(client, R"({"method": "account", "userName": ")" + account.userName +
                                               R"(", "password": ")" + account.password + R"("})"));
    }
    // Reads the first column of the first row, so the query must give at least one row. It also
    // serves for plain columns such as coin or session_number, which is meaningful while the table
    // holds a single player.
    int64_t Count(const std::string& sql) {
        int64_t n = 0;
        backend.store->Run([&](Transaction& tx) { n = tx.Query(sql).at(0).Int(0); });
        return n;
    }
    // The code of the newest mail to the address.
    int32_t MailedCode(const std::string& email) {
        // Mails are read from the outbox folder and walked backwards, which relies on List giving
        // the oldest first. An address often gets several codes in one test, and taking an earlier
        // one would make the verify step fail.
        auto mails = ::Services::MailOutbox(backend.folder / kOutboxFolder).List();
        for (auto it = mails.rbegin(); it != mails.rend(); ++it) {
            std::smatch digits;
            // The address is compared exactly, so callers pass it in lower case even when they
            // registered it with capitals. The first run of six digits in the body is taken as the
            // code, so mail text placed before the code must not hold such a run.
            if (it->To == email && std::regex_search(it->Body, digits, std::regex("[0-9]{6}")))
                return std::stoi(digits.str());
        }
        // The test is marked failed but goes on with 0, so a missing mail is usually followed by
        // further failures from the verify that uses it.
        ADD_FAILURE() << "no code was mailed to " << email;
        return 0;
    }
    // Issues a token with the key file in the backend's own folder, which is what makes the server
    // accept it; a token from a provider with another key would be refused as forged. It expires
    // 600 seconds on by the test clock, so it must be used before a test advances further than
    // that.
    std::string Identity(::Services::IdentityKind kind, const std::string& subject, const std::string& email) {
        return ::Services::IdentityProvider::LoadOrCreate(backend.folder / kIdentityKeyFile)
            .Issue(kind, subject, email, "Name", backend.clock.NowSeconds() + 600);
    }

    BackendHarness backend;
    std::vector<Protocol::Push> pushes;
};

TEST_F(Accounts, ADeviceLogInGivesTheWholeAuthenticationReply) {
    const int64_t until = backend.clock.NowSeconds() + 600;
    // Versions and maintenance are set straight in the store before anyone connects, so the first
    // log-in reply already has to carry them.
    backend.store->Run([&](Transaction& tx) {
        SetAcceptedVersions(tx, {41, 42});
        SetMaintenance(tx, until);
    });
    auto client = backend.Connect();
    // The raw JSON is kept beside the decoded record because a record's plain members have a value
    // either way, while Find tells a member that was sent from one that is absent.
    Base::JsonValue raw = ScriptData(LogIn(*client, R"({"method": "device", "deviceId": "phone-1"})"));
    auto reply = Protocol::ReadRecord<Protocol::AuthenticationReply>(raw);
    EXPECT_TRUE(reply.newPlayer);
    EXPECT_FALSE(reply.token.empty());
    EXPECT_EQ(reply.serverTime, backend.clock.NowSeconds());
    EXPECT_EQ(reply.userData.id, reply.userId);
    EXPECT_EQ(reply.userData.arena, 1);
    EXPECT_EQ(reply.userData.maxBattleKey, 240);
    // ASSERT stops the test before the next line would dereference a null pointer. A new player
    // has no linked accounts, and the member must still be sent as an array rather than left out.
    ASSERT_NE(raw.Find("userData")->Find("linkedAccounts"), nullptr);
    EXPECT_TRUE(raw.Find("userData")->Find("linkedAccounts")->IsArray());
    EXPECT_EQ(reply.gameVersion.listVersion, (std::vector<int32_t>{41, 42}));
    EXPECT_TRUE(reply.gameVersion.isMaintenance);
    EXPECT_EQ(reply.gameVersion.timeExpire, until);
    EXPECT_EQ(reply.account.authenType, static_cast<int32_t>(Protocol::AccountType::DEVICE));
    EXPECT_TRUE(reply.account.password.empty());
    for (const char* member : {"dayRDR", "isReDailyRd", "gameVersions", "seasonInfo", "specialEvents",
                               "joinSpecialEventRequireLevel", "survivalModeConfigVer", "kingModeConfigVer"})
        EXPECT_NE(raw.Find(member), nullptr) << member;

    // An end time of 0 switches maintenance off, and the next log-in shows it: the reply reads the
    // setting anew rather than repeating what the first one said.
    backend.store->Run([&](Transaction& tx) { SetMaintenance(tx, 0); });
    auto again = ByDevice(*client, "phone-1");
    EXPECT_FALSE(again.newPlayer);
    EXPECT_EQ(again.userId, reply.userId);
    EXPECT_FALSE(again.gameVersion.isMaintenance);
}

// The members the tables and the player's day make: what the level needs, the level events open at, the
// daily keys waiting, and the reward tables' versions, whose tables the properties give.
TEST_F(Accounts, TheReplyTellsTheLevelsDailyRewardAndModeTablesTheServerPaysBy) {
    auto client = backend.Connect();
    auto reply = ByDevice(*client, "phone-1");
    EXPECT_EQ(reply.userData.expNeed, 100) << "level 1's row of the profile levels";
    EXPECT_EQ(reply.joinSpecialEventRequireLevel, 7) << "the level whose row opens the special events";
    // Whole days by integer division of the clock's milliseconds: 172,800,050 / 86,400,000 gives
    // day 2. The second log-in below must fall on the same day, which holds as the requests
    // between move the clock by a fraction of a second.
    EXPECT_EQ(reply.dayRDR, backend.clock.NowMs() / 86'400'000);
    EXPECT_TRUE(reply.isReDailyRd) << "a new player's day has its free keys";
    // An empty error name means the event succeeded. Both claims are needed, since the flag stands
    // while either daily key is still waiting.
    for (const char* key : {"ClaimDailyBattleKey", "ClaimDailyPigKey"})
        ASSERT_EQ(ErrorName(Event(*client, key, R"({"n": 1})")), "") << key;
    auto claimed = ByDevice(*client, "phone-1");
    EXPECT_FALSE(claimed.isReDailyRd) << "both claims taken today";
    EXPECT_EQ(claimed.dayRDR, reply.dayRDR);

    struct Case {
        const char* property;
        std::string version;
        std::size_t places;
    };
    // Ties each version in the log-in reply to the table the property request returns, together
    // with the number of reward places in it, so that a client comparing versions knows whether
    // the table it holds is the one being paid by.
    for (const Case& c : {Case{"SurvivalModeProp", reply.survivalModeConfigVer, 12},
                          Case{"KingModeProp", reply.kingModeConfigVer, 8}}) {
        Base::JsonValue table =
            ScriptData(Ask(*client, std::string(R"({"id": 9, "kind": "property", "key": ")") + c.property + "\"}"));
        EXPECT_EQ(c.version.size(), 16U) << c.property;
        ASSERT_NE(table.Find("version"), nullptr) << c.property;
        EXPECT_EQ(table.Find("version")->AsString(), c.version) << c.property;
        const Base::JsonValue* places = table.Find("rankConfigs");
        // The two tables differ in shape: the places are either at the top or inside
        // soloModeConfigs. A table with neither would make this line or the next dereference null
        // and end the run instead of failing one check.
        if (!places) places = table.Find("soloModeConfigs")->Find("rankConfigs");
        EXPECT_EQ(places->AsArray().size(), c.places) << c.property;
    }
    EXPECT_NE(reply.survivalModeConfigVer, reply.kingModeConfigVer);
    // A connection that has not logged in gets no property, even though the tables are the same
    // for all players.
    auto stranger = backend.Connect();
    EXPECT_EQ(ErrorName(Ask(*stranger, R"({"id": 9, "kind": "property", "key": "KingModeProp"})")), "notLoggedIn");
}

TEST_F(Accounts, ABannedPlayerIsRefusedUntilTheBanEndsAndNothingChanges) {
    auto first = backend.Connect();
    auto player = ByDevice(*first, "phone-1");
    backend.store->Run([&](Transaction& tx) {
        // The ban is written straight to the store while the player's first session is still open,
        // and ends 3600 seconds after the current second.
        BanPlayer(tx, player.userId, backend.clock.NowSeconds() + 3600, "cheating", backend.clock.NowSeconds());
    });
    // With a single player the one row is that player's. Comparing the number before and after
    // shows that a refused log-in started no session and so could not have ended the one in use.
    int64_t sessions = Count("SELECT session_number FROM players");
    auto second = backend.Connect();
    auto refused = LogIn(*second, R"({"method": "device", "deviceId": "phone-1"})");
    EXPECT_EQ(ErrorName(refused), "errorBanned");
    EXPECT_EQ(Count("SELECT session_number FROM players"), sessions);
    // A token issued before the ban is still genuine, so this proves that resuming checks the ban
    // as well and is not a way round it.
    EXPECT_EQ(
        ErrorName(Ask(*second, R"({"id": 4, "kind": "resume", "attributes": {"token": ")" + player.token + R"("}})")),
        "errorBanned");
    // The clock now stands at or just past the second the ban ends. The log-in that follows must
    // reach the same player, so the ban ran out by itself and left the account whole.
    backend.clock.Advance(3600 * 1000);
    EXPECT_EQ(ByDevice(*second, "phone-1").userId, player.userId);
}

TEST_F(Accounts, ForgedAndExpiredSessionTokensDoNotResume) {
    auto client = backend.Connect();
    auto player = ByDevice(*client, "phone-1");
    std::string forged = player.token;
    // Changes one character in the middle to A, or to B if it was A already, so the forged token
    // is sure to differ from the real one while keeping its length.
    forged[forged.size() / 2] = forged[forged.size() / 2] == 'A' ? 'B' : 'A';
    auto other = backend.Connect();
    EXPECT_EQ(ErrorName(Ask(*other, R"({"id": 4, "kind": "resume", "attributes": {"token": ")" + forged + R"("}})")),
              "notLoggedIn");
    // The LL makes the product 64-bit: 31 days are 2,678,400,000 ms, more than the 2,147,483,647 a
    // 32-bit int can hold. The token was used for nothing in between, so it is age alone that
    // refuses it.
    backend.clock.Advance(31LL * 24 * 3600 * 1000);
    EXPECT_EQ(
        ErrorName(Ask(*other, R"({"id": 5, "kind": "resume", "attributes": {"token": ")" + player.token + R"("}})")),
        "notLoggedIn");
    // Failed resumes must leave the connection logged out, so an ordinary event is refused too.
    EXPECT_EQ(ErrorName(Event(*other, "SyncData", "{}")), "notLoggedIn");
}

TEST_F(Accounts, SyncDataIsTakenOnceOnAFreshPlayerAndBounded) {
    auto client = backend.Connect();
    auto player = ByDevice(*client, "phone-1");
    // An oversized name is refused and changes nothing.
    EXPECT_EQ(ErrorName(Event(
                  *client, "SyncData",
                  R"({"data": {"mainDataFake": {"playerName": ")" + std::string(40, 'n') + R"(", "coin": 500}}})")),
              "badAttributes");
    // The refused upload also carried 500 coins; a balance of 0 shows it was rejected whole and
    // not applied up to the bad name. It did not use up the player's one upload either, as the
    // next one is taken.
    EXPECT_EQ(Count("SELECT coin FROM player_profiles"), 0);
    // Mixes values to keep with values to correct: an id that is not the player's, a friend code
    // nobody holds and far more gems than five battles can earn. None of these refuses the upload;
    // the server replaces or bounds them.
    auto kept = ScriptData(Event(*client, "SyncData",
                                 R"({"data": {"referenceFriendCode": "nobody", "mainDataFake": {"id": "x", )"
                                 R"("playerName": "offline", "coin": 900, "gem": 99999, "playerMatch": )"
                                 R"({"battle": 5, "win": 2, "defeat": 3}}}})"));
    auto synced = Protocol::ReadRecord<Protocol::SyncDataReply>(kept);
    EXPECT_EQ(synced.userData.id, player.userId);
    EXPECT_EQ(synced.userData.coin, 900);
    // The 99999 gems claimed are cut to the starting gems plus the allowance for each of the 5
    // battles claimed. The bound is computed from OfflineLimits, so the test follows a change of
    // those limits, while the 900 coins must stay below theirs.
    EXPECT_EQ(synced.userData.gem, Rules::OfflineLimits{}.StartGems + 5 * Rules::OfflineLimits{}.GemsPerBattle);
    // Event gives this upload a new grant key, so the refusal comes from the player having synced
    // already and not from a repeated key.
    EXPECT_EQ(
        ErrorName(Event(*client, "SyncData", R"({"data": {"mainDataFake": {"playerName": "again", "coin": 1}}})")),
        "errorSyncDone");
    auto relogged = ByDevice(*client, "phone-1");
    EXPECT_EQ(relogged.userData.coin, 900);
    EXPECT_EQ(relogged.userData.playerName, "offline");
    EXPECT_EQ(relogged.userData.playerMatch.battle, 5);
}

// The game derives its total trophies from the arena and the trophies inside it: the server keeps the arena the
// kept total makes, so that the total a player sees after a log-in is the total paid.
TEST_F(Accounts, TheArenaFollowsTheTrophiesKeptWhateverTheUploadSays) {
    auto client = backend.Connect();
    ByDevice(*client, "phone-1");
    // The claims contradict each other on purpose: arena 3 with no trophies inside it, a total of
    // 300 and 9 stars, all from five wins. The total is cut to 5 x 30 = 150, and since 150 is
    // below the 270 the first arena holds, the player belongs in arena 1 with all 150 inside it.
    auto kept = ScriptData(Event(*client, "SyncData",
                                 R"({"data": {"mainDataFake": {"playerName": "offline", "arena": 3, "star": 9, )"
                                 R"("totalTrophie": 300, "trophieInCurrentArena": 0, "playerMatch": )"
                                 R"({"battle": 5, "win": 5}}}})"));
    auto synced = Protocol::ReadRecord<Protocol::SyncDataReply>(kept).userData;
    auto relogged = ByDevice(*client, "phone-1").userData;
    // Checks the immediate answer and a fresh log-in alike, so corrected values must have been
    // stored and not merely shown in the reply.
    for (const auto& data : {synced, relogged}) {
        EXPECT_EQ(data.totalTrophie, 150) << "five wins bring 150 at most";
        EXPECT_EQ(data.arena, 1) << "the first arena holds 270";
        EXPECT_EQ(data.trophieInCurrentArena, 150);
        // Nine stars were claimed with five battles, all won, and five are kept.
        EXPECT_EQ(data.star, 5);
    }
}

// The upload is a grant: sent again with its key (a reply lost on the way) it gets the first answer and pays
// nothing more; without a key it is refused.
TEST_F(Accounts, SyncDataSentAgainWithItsKeyIsAnsweredAsBeforeAndPaidOnce) {
    auto client = backend.Connect();
    ByDevice(*client, "phone-1");
    const std::string upload = R"({"data": {"mainDataFake": {"playerName": "offline", "coin": 700, "playerMatch": )"
                               R"({"battle": 5, "win": 3, "defeat": 2}}}})";
    // Goes through Ask because Event would fill in a key. No row in grant_keys afterwards means
    // the refusal stored nothing that a later request could be answered from.
    EXPECT_EQ(ErrorName(Ask(*client, R"({"id": 2, "key": "SyncData", "attributes": )" + upload + "}")),
              "badAttributes");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM grant_keys"), 0);
    Base::JsonValue first = ScriptData(Event(*client, "SyncData", upload, "upload-1"));
    EXPECT_EQ(first.Find("userData")->Find("coin")->AsInt(), 700);
    // Spent meanwhile: the answer sent again is the first one, not a second payment over the new balance.
    backend.store->Run([](Transaction& tx) { tx.Execute("UPDATE player_profiles SET coin = 100"); });
    // Traced through: the first arrival pays 700, the balance is then set to 100, and the second
    // arrival with the same key must return the old text, still saying 700, while the row stays at
    // 100. A payment made twice would put 700 back.
    Base::JsonValue again = ScriptData(Event(*client, "SyncData", upload, "upload-1"));
    EXPECT_EQ(again.ToText(), first.ToText());
    EXPECT_EQ(Count("SELECT coin FROM player_profiles"), 100) << "the second arrival paid nothing";
    // The same upload under a new key is a new grant, and it fails because the player has synced.
    // The count that follows stays at 1, the row of upload-1.
    EXPECT_EQ(ErrorName(Event(*client, "SyncData", upload, "upload-2")), "errorSyncDone");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM grant_keys"), 1) << "a refused grant keeps no answer";
}

// What the client sends as it writes its offline file: members it holds no value for yet are null.
TEST_F(Accounts, AnUploadWithNullMembersIsTakenAndTheMenuDataAndSeasonFollowTheLogIn) {
    auto client = backend.Connect();
    auto player = ByDevice(*client, "phone-1");
    EXPECT_FALSE(player.seasonInfo.id.empty());
    EXPECT_GT(player.seasonInfo.seasonTimeExpire, static_cast<double>(backend.clock.NowSeconds()));
    // With the check above it, this pins the season's end to after now and no later than one full
    // season ahead. The times are cast to double because the record holds the end as one.
    EXPECT_LE(player.seasonInfo.seasonTimeExpire,
              static_cast<double>(backend.clock.NowSeconds() + Server::kSeasonSeconds));
    auto kept = ScriptData(Event(*client, "SyncData",
                                 R"({"data": {"newPlayerHeroes": null, "mainDataFake": {"playerName": "offline", )"
                                 R"("trophieInCurrentArena": null, "coin": 300, "playerMatch": {"battle": 5}}}})"));
    // The null trophies and hero list must read as "no value" and not as bad attributes, while the
    // members that do have values are still applied.
    EXPECT_EQ(Protocol::ReadRecord<Protocol::SyncDataReply>(kept).userData.coin, 300);

    auto menu = ScriptData(Event(*client, "GetDataLoadedScene", R"({"shopVersion": 0, "clientVersion": 1000})"));
    ASSERT_NE(menu.Find("boostData"), nullptr);
    EXPECT_EQ(menu.Find("boostData")->Find("boostExp")->AsInt(), 0);
}

TEST_F(Accounts, AMakerAccountIsProvedByItsMailedCodeAndMovesToAnotherDevice) {
    auto home = backend.Connect();
    auto player = ByDevice(*home, "phone-1");
    // An object left open on purpose: callers append either a closing brace or further members and
    // then the brace. The capitals matter as well, since the mail and the linking below use the
    // address in lower case, so the server has to treat both spellings as one address.
    const std::string email = R"({"email": "Player@Example.com")";

    // Linking before the address is proved is refused.
    EXPECT_EQ(ErrorName(Event(*home, "AccountTavendor", R"({"type": 0, "email": "player@example.com"})")),
              "errorNotVerified");
    EXPECT_EQ(Function(*home, "login", email + "}").errorCode, Protocol::FunctionErrors::kNotRegistered);
    EXPECT_EQ(Function(*home, "register", R"({"email": "@example.com"})").errorCode,
              Protocol::FunctionErrors::kBadEmail);
    ASSERT_EQ(Function(*home, "register", email + "}").errorCode, 0);
    int32_t code = MailedCode("player@example.com");
    // A code next to the right one, wrapping 999999 to 100000, so the guess is certainly wrong yet
    // still has six digits and is judged as a code rather than as a malformed argument.
    auto wrong =
        Function(*home, "verify", email + R"(, "code": )" + std::to_string(code == 999999 ? 100000 : code + 1) + "}");
    EXPECT_EQ(wrong.errorCode, Protocol::FunctionErrors::kWrongCode);
    // The number is part of the expected text, so a change of kCodeTries or of the message's
    // wording has to be followed here.
    EXPECT_NE(wrong.msg.find("4 tries left"), std::string::npos) << wrong.msg;
    auto verified = Function(*home, "verify", email + R"(, "code": )" + std::to_string(code) + "}");
    ASSERT_EQ(verified.errorCode, 0) << verified.msg;
    EXPECT_TRUE(verified.dataGame.userName.empty()) << "no game account holds the address yet";
    // The right code was used up by the verify before it, so the same digits now count as wrong.
    EXPECT_EQ(Function(*home, "verify", email + R"(, "code": )" + std::to_string(code) + "}").errorCode,
              Protocol::FunctionErrors::kWrongCode)
        << "a code is good once";

    auto linked = Protocol::ReadRecord<Protocol::AccountTavendorReply>(
        ScriptData(Event(*home, "AccountTavendor", R"({"type": 0, "email": "player@example.com"})")));
    EXPECT_EQ(linked.account.authenType, static_cast<int32_t>(Protocol::AccountType::ACCOUNT_TAVENDOR));
    EXPECT_EQ(linked.account.email, "player@example.com");
    ASSERT_FALSE(linked.account.password.empty());
    // The reply carries the password in clear, while the database must hold it as an Argon2id
    // hash. The hash's own prefix tells which function made it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM account_secrets WHERE secret_hash LIKE '$argon2id$%'"), 1);
    EXPECT_EQ(Function(*home, "updateAccount",
                       email + R"(, "userName": ")" + linked.account.userName + R"(", "password": ")" +
                           linked.account.password + R"("})")
                  .errorCode,
              0);
    // This session has proved the address, so the refusal can come only from the arguments: the
    // password is not of an accepted form.
    EXPECT_EQ(Function(*home, "updateAccount",
                       email + R"(, "userName": ")" + linked.account.userName + R"(", "password": "x.y"})")
                  .errorCode,
              Protocol::FunctionErrors::kBadArguments);

    // A new device, not logged in: the mailed code gives the game login, which logs in to the same player.
    auto away = backend.Connect();
    ASSERT_EQ(Function(*away, "login", email + "}").errorCode, 0);
    // Two codes have been mailed to this address by now and the first is spent, so it matters that
    // MailedCode returns the newest.
    auto proof =
        Function(*away, "verify", email + R"(, "code": )" + std::to_string(MailedCode("player@example.com")) + "}");
    ASSERT_EQ(proof.errorCode, 0) << proof.msg;
    ASSERT_FALSE(proof.dataGame.password.empty());
    EXPECT_NE(proof.dataGame.password, linked.account.password) << "a secret of its own for each device";
    // The last two members are fillers, as ByAccount sends just the name and password. The new
    // device has never logged in by device id, so reaching the player's id proves that the
    // credentials alone moved the account.
    auto moved = ByAccount(*away, {proof.dataGame.userName, proof.dataGame.password, "", 0});
    EXPECT_EQ(moved.userId, player.userId);
    EXPECT_EQ(moved.account.authenType, static_cast<int32_t>(Protocol::AccountType::ACCOUNT_TAVENDOR));
    EXPECT_EQ(moved.account.password, proof.dataGame.password);
    // The first device, its session ended by that log-in, logs in again with its own secret.
    auto again = backend.Connect();
    // Issuing a secret to the second device must not have replaced the first device's: both are
    // valid at once under the same user name.
    EXPECT_EQ(ByAccount(*again, linked.account).userId, player.userId);
    // An updateAccount of a session that did not verify is refused.
    EXPECT_EQ(Function(*again, "updateAccount",
                       email + R"(, "userName": ")" + linked.account.userName + R"(", "password": ")" +
                           linked.account.password + R"("})")
                  .errorCode,
              Protocol::FunctionErrors::kNotVerified);
}

// Each device an account is handed to holds a secret of its own, and the newest kSecretsKept stay: the one
// past them pushes out the oldest alone, while every newer device and the account's own device log in.
TEST_F(Accounts, TheSecretPastTheKeptOnesPushesOutOnlyTheOldest) {
    auto client = backend.Connect();
    const std::string player = ByDevice(*client, "phone-1").userId;
    std::vector<Protocol::UserInfoAuthen> handed;
    DirectHasher hasher;
    // The <= is deliberate: it issues kSecretsKept + 1 secrets, exactly one more than are kept.
    for (int i = 0; i <= kSecretsKept; ++i) {
        // A second between issues gives each secret its own time, so which one is the oldest is
        // never a tie.
        backend.clock.Advance(1000);
        backend.store->Run([&](Transaction& tx) {
            handed.push_back(IssueAccount(tx, hasher, player, {}, backend.clock.NowSeconds()));
        });
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM account_secrets"), kSecretsKept);
    EXPECT_EQ(ErrorName(LogIn(*client, R"({"method": "account", "userName": ")" + handed.front().userName +
                                           R"(", "password": ")" + handed.front().password + R"("})")),
              "badCredentials");
    // The two ends of what remains: handed[1] became the oldest when handed[0] was dropped, and
    // the last is the newest. Dropping one too many, or dropping from the wrong end, would fail
    // one of them.
    for (const auto& kept : {handed[1], handed.back()}) EXPECT_EQ(ByAccount(*client, kept).userId, player);
    EXPECT_EQ(ByDevice(*client, "phone-1").userId, player) << "the device that made the account still reaches it";
}

// Each device holds the newest secret it was issued: however often one device signs in by the social network,
// another device's saved secret still logs in, and the first device's older secrets are gone.
TEST_F(Accounts, OneDevicesSocialLogInsNeverPushAnotherDevicesSecretOut) {
    const std::string token = Identity(::Services::IdentityKind::Social, "fb-many", "many@example.com");
    auto a = backend.Connect();
    const std::string player = ByDevice(*a, "phone-a").userId;
    // Signs in with the same social token each time but names the device, which is what lets the
    // server replace that device's secret and leave the others.
    const auto social = [&](Client& client, const std::string& device) {
        return Authenticated(LogIn(
            client, R"({"method": "social", "accessToken": ")" + token + R"(", "deviceId": ")" + device + R"("})"));
    };
    // This client is already logged in as the player, so the first sign-in links the social
    // identity to it. Without that link, the sign-ins from phone-b would be refused as not linked.
    const Protocol::UserInfoAuthen savedOnA = social(*a, "phone-a").account;
    Protocol::UserInfoAuthen first, last;
    for (int i = 0; i < 40; ++i) {
        auto b = backend.Connect();
        Protocol::AuthenticationReply reply = social(*b, "phone-b");
        // ASSERT stops the loop at the first wrong player. Pass 0 leaves its account in first and
        // each later pass overwrites last, so after the loop they hold the secrets of passes 0 and
        // 39.
        ASSERT_EQ(reply.userId, player) << i;
        (i == 0 ? first : last) = reply.account;
    }
    EXPECT_EQ(ByAccount(*backend.Connect(), savedOnA).userId, player) << "device A's saved secret";
    EXPECT_EQ(ByAccount(*backend.Connect(), last).userId, player);
    EXPECT_EQ(ErrorName(LogIn(*backend.Connect(), R"({"method": "account", "userName": ")" + first.userName +
                                                      R"(", "password": ")" + first.password + R"("})")),
              "badCredentials")
        << "device B's earlier secret was replaced";
    // One row for each device, however many sign-ins there were: 1 for phone-a and 1 for phone-b
    // after 41 in all.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM account_secrets"), 2);
    EXPECT_EQ(ErrorName(LogIn(*backend.Connect(),
                              R"({"method": "social", "accessToken": ")" + token + R"(", "deviceId": "bad\u0001id"})")),
              "badAttributes");
}

TEST_F(Accounts, CodesExpireAndAllowFewTries) {
    auto client = backend.Connect();
    const std::string email = R"({"email": "tries@example.com")";
    ASSERT_EQ(Function(*client, "register", email + "}").errorCode, 0);
    // The waiting code is not disturbed by this refusal: the tries below are still counted against
    // it.
    EXPECT_EQ(Function(*client, "register", email + "}").errorCode, Protocol::FunctionErrors::kTooSoon)
        << "no second mail while a code waits";
    int32_t code = MailedCode("tries@example.com");
    std::string bad = std::to_string(code == 999999 ? 100000 : code + 1);
    // Each of the kCodeTries wrong guesses is answered as a wrong code, the last one included; the
    // change to "too many tries" shows from the next attempt on.
    for (int i = 0; i < kCodeTries; ++i)
        EXPECT_EQ(Function(*client, "verify", email + R"(, "code": )" + bad + "}").errorCode,
                  Protocol::FunctionErrors::kWrongCode);
    EXPECT_EQ(Function(*client, "verify", email + R"(, "code": )" + std::to_string(code) + "}").errorCode,
              Protocol::FunctionErrors::kTooManyTries)
        << "even the right code, once the tries are spent";

    // Past the resend wait but still inside the code's life. If registering gave a new code here,
    // guessing could go on without end at the price of a short wait.
    backend.clock.Advance(kCodeResendSeconds * 1000);
    EXPECT_EQ(Function(*client, "register", email + "}").errorCode, Protocol::FunctionErrors::kTooManyTries)
        << "asking again buys no new tries while the spent code lives";
    // Now the spent code is past its life, so registering succeeds and brings a fresh code with
    // tries of its own.
    backend.clock.Advance(kCodeSeconds * 1000);
    ASSERT_EQ(Function(*client, "register", email + "}").errorCode, 0);
    code = MailedCode("tries@example.com");
    // Ages the second code out with no try made on it, so the answer must be "expired" and not one
    // of the try errors.
    backend.clock.Advance(kCodeSeconds * 1000);
    EXPECT_EQ(Function(*client, "verify", email + R"(, "code": )" + std::to_string(code) + "}").errorCode,
              Protocol::FunctionErrors::kCodeExpired);
    // An address is recorded once a code has proved it; asking for codes and failing to enter them
    // leaves no row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM maker_emails"), 0);
}

TEST_F(Accounts, ACodeAskedForAgainKeepsTheTriesLeftAndIsStoredKeyed) {
    auto client = backend.Connect();
    const std::string email = R"({"email": "again@example.com")";
    ASSERT_EQ(Function(*client, "register", email + "}").errorCode, 0);
    int32_t first = MailedCode("again@example.com");
    std::string bad = std::to_string(first == 999999 ? 100000 : first + 1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Function(*client, "verify", email + R"(, "code": )" + bad + "}").errorCode,
                  Protocol::FunctionErrors::kWrongCode);
    backend.clock.Advance(kCodeResendSeconds * 1000);
    ASSERT_EQ(Function(*client, "register", email + "}").errorCode, 0);
    int32_t second = MailedCode("again@example.com");
    // Two wrong guesses were made on the first code, and the new code starts with what was left
    // instead of the full kCodeTries.
    EXPECT_EQ(Count("SELECT tries_left FROM maker_codes"), kCodeTries - 2);

    // The stored digest is not the plain digest of the address and the code: a copy of the database alone
    // cannot try the million codes against it. The key is the owner's alone.
    std::string stored;
    backend.store->Run([&](Transaction& tx) { stored = tx.Query("SELECT code_hash FROM maker_codes").at(0).Text(0); });
    std::string text = "again@example.com\n" + std::to_string(second);
    unsigned char digest[32];
    // The null key and zero length make this libsodium's unkeyed hash, which anyone could compute
    // from the address and the code. The text must join them just as the server does for the
    // comparison to mean anything.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                       0);
    // Two hex digits a byte and one place for the closing zero that sodium_bin2hex writes: 32 * 2
    // + 1 = 65.
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    EXPECT_NE(stored, hex);
    auto key = backend.folder / kCodeKeyFile;
    ASSERT_TRUE(std::filesystem::exists(key));
    // Masking with perms::all drops the set-id and sticky bits, so the comparison is about the
    // nine ordinary permission bits: read and write for the owner and nothing for group or others.
    EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::string wrong = std::to_string(second == 999999 ? 100000 : second + 1);
    // With the 2 guesses on the first code these make kCodeTries in all, so the right code is then
    // refused though the second code itself saw fewer wrong guesses.
    for (int i = 0; i < kCodeTries - 2; ++i)
        EXPECT_EQ(Function(*client, "verify", email + R"(, "code": )" + wrong + "}").errorCode,
                  Protocol::FunctionErrors::kWrongCode);
    EXPECT_EQ(Function(*client, "verify", email + R"(, "code": )" + std::to_string(second) + "}").errorCode,
              Protocol::FunctionErrors::kTooManyTries);
}

TEST_F(Accounts, AnAddressVerifiedByAnotherSessionIsNotLinked) {
    auto mine = backend.Connect();
    auto player = ByDevice(*mine, "phone-1");
    ASSERT_EQ(Function(*mine, "register", R"({"email": "a@example.com"})").errorCode, 0);
    ASSERT_EQ(Function(*mine, "verify",
                       R"({"email": "a@example.com", "code": )" + std::to_string(MailedCode("a@example.com")) + "}")
                  .errorCode,
              0);
    // The same player logs in again: the new session has proved nothing.
    ByDevice(*mine, "phone-1");
    EXPECT_EQ(ErrorName(Event(*mine, "AccountTavendor", R"({"type": 0, "email": "a@example.com"})")),
              "errorNotVerified");
    // The address stays on record as proved, but it is tied to no player: the refused link wrote
    // nothing.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM maker_emails WHERE player_id IS NOT NULL"), 0);

    // Verified and never linked, the address holds no account: it cannot log in, and registering it again
    // starts over with a new code that this session can link.
    EXPECT_EQ(Function(*mine, "login", R"({"email": "a@example.com"})").errorCode,
              Protocol::FunctionErrors::kNotRegistered);
    // The wait between two mails counts here too, even though the earlier code was already used.
    backend.clock.Advance(kCodeResendSeconds * 1000);
    ASSERT_EQ(Function(*mine, "register", R"({"email": "a@example.com"})").errorCode, 0);
    ASSERT_EQ(Function(*mine, "verify",
                       R"({"email": "a@example.com", "code": )" + std::to_string(MailedCode("a@example.com")) + "}")
                  .errorCode,
              0);
    auto linked = Protocol::ReadRecord<Protocol::AccountTavendorReply>(
        ScriptData(Event(*mine, "AccountTavendor", R"({"type": 0, "email": "a@example.com"})")));
    EXPECT_EQ(linked.account.email, "a@example.com");
    EXPECT_EQ(Function(*mine, "register", R"({"email": "a@example.com"})").errorCode,
              Protocol::FunctionErrors::kAlreadyRegistered)
        << "a linked address is registered";
    (void)player;
}

TEST_F(Accounts, AnUnservedFunctionIsNamedWhateverItsAddress) {
    auto client = backend.Connect();
    ByDevice(*client, "phone-1");
    // No address, a good one and a malformed one: all must give the same answer naming the
    // function, so an unknown function is recognised before the address is looked at.
    for (const char* attributes : {"{}", R"({"email": "a@example.com"})", R"({"email": "not an address"})"}) {
        auto reply = Function(*client, "SubmitAVideoLink", attributes);
        EXPECT_EQ(reply.errorCode, Protocol::FunctionErrors::kBadArguments) << attributes;
        EXPECT_NE(reply.msg.find("SubmitAVideoLink"), std::string::npos) << reply.msg;
    }
    EXPECT_EQ(Function(*client, "register", R"({"email": "not an address"})").errorCode,
              Protocol::FunctionErrors::kBadEmail)
        << "a served function still checks the address";
}

TEST_F(Accounts, CommunityLinksAndRecommendedVideosAreTheLanguagesOwnElseEveryLanguages) {
    // The empty language is the fallback list. English has none of its own and gets it, while
    // Vietnamese has one and gets that instead of both joined.
    backend.store->Run([](Transaction& tx) {
        SetCommunityLinks(tx, "", {"https://fracas.game/community", "https://fracas.game/news"});
        SetCommunityLinks(tx, "Vietnamese", {"https://fracas.game/vi"});
        SetRecommendedVideos(tx, "", "BEGIN", {"aaaaaaaaaaa", "bbbbbbbbbbb"});
        SetRecommendedVideos(tx, "", "ADVANCE", {"ccccccccccc"});
    });
    auto client = backend.Connect();  // lists are read before any log-in
    using List = std::vector<std::string>;
    EXPECT_EQ(Function(*client, "getCommunityLink", R"({"countryCode": "English"})").listResult,
              (List{"https://fracas.game/community", "https://fracas.game/news"}));
    EXPECT_EQ(Function(*client, "getCommunityLink", R"({"countryCode": "Vietnamese"})").listResult,
              List{"https://fracas.game/vi"});
    EXPECT_EQ(Function(*client, "getReccomendVideos", R"({"lang": "English", "battlePhase": "BEGIN"})").listResult,
              (List{"aaaaaaaaaaa", "bbbbbbbbbbb"}));
    EXPECT_EQ(Function(*client, "getReccomendVideos", R"({"lang": "English", "battlePhase": "ADVANCE"})").listResult,
              List{"ccccccccccc"});
    // The first has a phase that is not known, the second a quote mark inside the language. Both
    // are refused instead of being answered with an empty list, which would look like a language
    // without videos.
    for (const char* attributes :
         {R"({"lang": "English", "battlePhase": "LATE"})", R"({"lang": "Eng'lish", "battlePhase": "BEGIN"})"})
        EXPECT_EQ(Function(*client, "getReccomendVideos", attributes).errorCode,
                  Protocol::FunctionErrors::kBadArguments)
            << attributes;

    // The operator's lists are checked whole: one bad entry stores nothing.
    backend.store->Run([](Transaction& tx) {
        // Each bad link follows a good one, so a setter that stored entries as it checked them
        // would have written the first. EXPECT_THROW catches the exception inside the
        // transaction's function, so Run sees it end normally and cannot be what undoes such a
        // write.
        for (const char* bad : {"javascript:alert(1)", "https://nodot/", "https://fracas.game/a b", "fracas.game"})
            EXPECT_THROW(SetCommunityLinks(tx, "", {"https://fracas.game/ok", bad}), std::invalid_argument) << bad;
        // All the entries are the same well-formed link, so the number of them is the one thing
        // wrong.
        EXPECT_THROW(SetCommunityLinks(tx, "", std::vector<std::string>(kMostCommunityLinks + 1, "https://a.b")),
                     std::invalid_argument);
        EXPECT_THROW(SetRecommendedVideos(tx, "", "BEGIN", {"ok", "../x"}), std::invalid_argument);
    });
    // Still the two links set at the start. A list stored up to its bad entry would give 1.
    EXPECT_EQ(Function(*client, "getCommunityLink", R"({"countryCode": ""})").listResult.size(), 2u);
}

TEST_F(Accounts, AVideoIsPutForwardOnceByALoggedInPlayerAndFewADay) {
    auto client = backend.Connect();
    EXPECT_EQ(Function(*client, "uploadVideoLink", R"({"vid": "dQw4w9WgXcQ"})").errorCode,
              Protocol::FunctionErrors::kNotVerified)
        << "a video needs a player";
    ByDevice(*client, "phone-1");
    // An empty id, characters that would change a web address, markup, and an id of 66 characters.
    // Each is refused before it can use up a place in the day's allowance, which is counted out
    // exactly below.
    for (const char* bad :
         {"", "a&b=c", "<script>", "dQw4w9WgXcQdQw4w9WgXcQdQw4w9WgXcQdQw4w9WgXcQdQw4w9WgXcQdQw4w9WgXcQ"})
        EXPECT_EQ(Function(*client, "uploadVideoLink", std::string(R"({"vid": ")") + bad + R"("})").errorCode,
                  Protocol::FunctionErrors::kBadArguments)
            << bad;
    ASSERT_EQ(Function(*client, "uploadVideoLink", R"({"vid": "dQw4w9WgXcQ"})").errorCode, 0);
    EXPECT_EQ(Function(*client, "uploadVideoLink", R"({"vid": "dQw4w9WgXcQ"})").errorCode, 0) << "sent again";
    // Starts at 1 because the first video already took one place. The repeat took none: had it
    // counted, the last pass of this loop would hit the limit.
    for (int64_t i = 1; i < kVideosPerDay; ++i)
        ASSERT_EQ(Function(*client, "uploadVideoLink", R"({"vid": "v)" + std::to_string(i) + R"("})").errorCode, 0);
    EXPECT_EQ(Function(*client, "uploadVideoLink", R"({"vid": "one-more"})").errorCode,
              Protocol::FunctionErrors::kTooMany);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM submitted_videos"), kVideosPerDay);
    // The id refused a moment ago is accepted after a day, so the refusal did not record it as
    // already sent.
    backend.clock.Advance(86400 * 1000);
    EXPECT_EQ(Function(*client, "uploadVideoLink", R"({"vid": "one-more"})").errorCode, 0) << "a day later";
    std::vector<SubmittedVideo> listed;
    backend.store->Run([&](Transaction& tx) { listed = SubmittedVideos(tx); });
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(kVideosPerDay + 1));
    // The video sent last stands first, so the list runs from the newest.
    EXPECT_EQ(listed.front().Vid, "one-more");
}

TEST_F(Accounts, AShortLinkKeepsOnlyAGameLinksParametersAndOpensForAnyone) {
    auto maker = backend.Connect();
    const std::string referral = R"({"param": "?type=referFriend?refererId=p-1"})";
    EXPECT_EQ(Function(*maker, "createShortLink", referral).errorCode, Protocol::FunctionErrors::kNotVerified);
    ByDevice(*maker, "phone-1");
    // In turn: nothing at all, no leading question mark, the type not first, an unknown type, an
    // empty value, dots and slashes in a value, a parameter that type does not take, and a space.
    for (const char* bad :
         {"", "type=ads?campaign=x", "?refererId=p-1?type=referFriend", "?type=web?campaign=x",
          "?type=ads?campaign=", "?type=ads?campaign=../../x", "?type=ads?host=evil.example", "?type=ads?campaign=a b"})
        EXPECT_EQ(Function(*maker, "createShortLink", std::string(R"({"param": ")") + bad + R"("})").errorCode,
                  Protocol::FunctionErrors::kBadArguments)
            << bad;
    auto made = Function(*maker, "createShortLink", referral);
    ASSERT_EQ(made.errorCode, 0);
    ASSERT_EQ(made.listResult.size(), 1u);
    const std::string code = made.listResult[0];
    EXPECT_EQ(code.size(), 12u);
    // The same parameters give back the same code instead of a new one, so pressing share
    // repeatedly uses up none of the daily links.
    EXPECT_EQ(Function(*maker, "createShortLink", referral).listResult, made.listResult) << "asked for again";
    auto other = Function(*maker, "createShortLink", R"({"param": "?type=streamerGift?streamerId=p-1"})");
    ASSERT_EQ(other.listResult.size(), 1u);
    EXPECT_NE(other.listResult[0], code);

    auto stranger = backend.Connect();  // opened on a phone that has not logged in yet
    auto opened = Function(*stranger, "openShortLink", R"({"link": ")" + code + R"("})");
    EXPECT_EQ(opened.errorCode, 0);
    EXPECT_EQ(opened.listResult, std::vector<std::string>{"?type=referFriend?refererId=p-1"});
    // Twelve letters have the form of a code, so the answer is "not found"; the path-like text on
    // the next call does not, and is refused as an argument.
    EXPECT_EQ(Function(*stranger, "openShortLink", R"({"link": "AAAAAAAAAAAA"})").errorCode,
              Protocol::FunctionErrors::kNotFound);
    EXPECT_EQ(Function(*stranger, "openShortLink", R"({"link": "../../etc"})").errorCode,
              Protocol::FunctionErrors::kBadArguments);

    // Begins at the number of rows already there, which is 2 at this point, so it makes
    // kShortLinksPerDay - 2 more. Each campaign name holds the counter, since a repeated link
    // would add no row.
    for (int64_t i = Count("SELECT COUNT(*) FROM short_links"); i < kShortLinksPerDay; ++i)
        ASSERT_EQ(
            Function(*maker, "createShortLink", R"({"param": "?type=ads?campaign=c)" + std::to_string(i) + R"("})")
                .errorCode,
            0);
    EXPECT_EQ(Function(*maker, "createShortLink", R"({"param": "?type=ads?campaign=over"})").errorCode,
              Protocol::FunctionErrors::kTooMany);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM short_links"), kShortLinksPerDay);
}

TEST_F(Accounts, WrongPasswordsAreRefusedAndChangeNothing) {
    auto client = backend.Connect();
    auto player = ByDevice(*client, "phone-1");
    Protocol::UserInfoAuthen account;
    // Issues the account straight from the store, so the test has a known password without going
    // through mail or a provider.
    backend.store->Run([&](Transaction& tx) {
        DirectHasher hasher;
        account = IssueAccount(tx, hasher, player.userId, {}, 0);
    });
    int64_t sessions = Count("SELECT session_number FROM players");
    // Near misses on both sides of the true password, one of 300 characters and an empty one. All
    // get the same answer as a plainly wrong password, so neither length nor closeness shows.
    for (const std::string& password : {std::string("nope"), account.password + "x",
                                        std::string("x") + account.password, std::string(300, 'p'), std::string()}) {
        auto refused = LogIn(*client, R"({"method": "account", "userName": ")" + account.userName +
                                          R"(", "password": ")" + password + R"("})");
        EXPECT_EQ(ErrorName(refused), "badCredentials") << password;
    }
    // An unknown user name with a real password gets the very same error, so the answer does not
    // tell which names exist.
    EXPECT_EQ(ErrorName(LogIn(*client, R"({"method": "account", "userName": "nobody", "password": ")" +
                                           account.password + R"("})")),
              "badCredentials");
    EXPECT_EQ(Count("SELECT session_number FROM players"), sessions);
    // The right password still works after six refusals in a row: failures here do not lock the
    // account.
    EXPECT_EQ(ByAccount(*client, account).userId, player.userId);
}

// The local identity provider's sign-in: the first makes the outside account, later ones need its password,
// and what they hand out logs in as a social token or a games-service code does.
TEST_F(Accounts, TheLocalIdentityProviderSignsInItsOwnAccountsOnly) {
    auto client = backend.Connect();
    auto signIn = [&](const std::string& attributes) {
        return Ask(*client,
                   R"({"id": 3, "kind": "function", "key": "identitySignIn", "attributes": )" + attributes + "}");
    };
    // Left without its closing brace, which the call adds. The address has capitals to show that
    // it is stored in lower case.
    const std::string wren =
        R"({"provider": "gameService", "subject": "wren-1", "password": "correct horse", "email": "Wren@Example.com", )"
        R"("name": "Wren")";
    auto first = Protocol::ReadRecord<Protocol::IdentitySignInReply>(ScriptData(signIn(wren + "}")));
    EXPECT_EQ(first.email, "wren@example.com");
    EXPECT_EQ(first.name, "Wren");
    // A games-service code lives 600 seconds; the social token further down lives 3600.
    EXPECT_EQ(first.expiresAt, backend.clock.NowSeconds() + 600);
    EXPECT_TRUE(first.achievements.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM identity_accounts WHERE secret_hash LIKE '$argon2id$%'"), 1);

    // A wrong password, also one that would unlock an achievement, is refused and changes nothing.
    EXPECT_EQ(ErrorName(signIn(R"({"provider": "gameService", "subject": "wren-1", "password": "wrong horse"})")),
              "badCredentials");
    EXPECT_EQ(ErrorName(Ask(*client, R"({"id": 3, "kind": "function", "key": "identityUnlockAchievement", )"
                                     R"("attributes": {"provider": "gameService", "subject": "wren-1", )"
                                     R"("password": "wrong horse", "achievement": "welcome"}})")),
              "badCredentials");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM identity_achievements"), 0);
    // One fault each: a provider that is not known, an empty subject, a password of 7 characters
    // where 8 are accepted, and an address with nothing before the @.
    for (const char* bad : {R"({"provider": "mail", "subject": "a", "password": "12345678"})",
                            R"({"provider": "social", "subject": "", "password": "12345678"})",
                            R"({"provider": "social", "subject": "a", "password": "1234567"})",
                            R"({"provider": "social", "subject": "a", "password": "12345678", "email": "@x.y"})"})
        EXPECT_EQ(ErrorName(signIn(bad)), "badAttributes") << bad;
    // The password is right this time, so the space in the achievement's name is what gets
    // refused.
    EXPECT_EQ(ErrorName(Ask(*client, R"({"id": 3, "kind": "function", "key": "identityUnlockAchievement", )"
                                     R"("attributes": {"provider": "gameService", "subject": "wren-1", )"
                                     R"("password": "correct horse", "achievement": "a b"}})")),
              "badAttributes");
    // Still the one account made at the start, so the refused sign-ins created none, although a
    // sign-in with an unused subject normally does.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM identity_accounts"), 1);

    // Unlocking proves the password again and returns the account's achievements, but hands out no
    // token: it is not a sign-in.
    auto unlocked = Protocol::ReadRecord<Protocol::IdentitySignInReply>(
        ScriptData(Ask(*client, R"({"id": 3, "kind": "function", "key": "identityUnlockAchievement", )"
                                R"("attributes": {"provider": "gameService", "subject": "wren-1", )"
                                R"("password": "correct horse", "achievement": "welcome"}})")));
    EXPECT_EQ(unlocked.achievements, std::vector<std::string>{"welcome"});
    EXPECT_TRUE(unlocked.token.empty());
    // Takes the second code now, before the first is spent. Each code serves one log-in, and the
    // test needs one to link and one to switch.
    auto again = Protocol::ReadRecord<Protocol::IdentitySignInReply>(
        ScriptData(signIn(R"({"provider": "gameService", "subject": "wren-1", "password": "correct horse", )"
                          R"("email": "other@example.com"})")));
    EXPECT_EQ(again.email, "wren@example.com") << "the account keeps the address it was made with";
    EXPECT_EQ(again.achievements, std::vector<std::string>{"welcome"});
    EXPECT_NE(again.token, first.token) << "a fresh code each time";

    // The codes log in as the service's: the first links the device's player, the second switches to it.
    const std::string player = ByDevice(*client, "phone-1").userId;
    auto linked = Authenticated(LogIn(*client, R"({"method": "gameService", "code": ")" + first.token + R"("})"));
    EXPECT_EQ(linked.userId, player);
    EXPECT_EQ(ByAccount(*client, linked.account).account.email, "wren@example.com")
        << "the account's next log-in carries the linked service's address";
    auto away = backend.Connect();
    // This connection is not logged in, so the code finds the player it was linked to above
    // instead of linking anyone.
    auto switched = Authenticated(LogIn(*away, R"({"method": "gameService", "code": ")" + again.token + R"("})"));
    EXPECT_EQ(switched.userId, player);

    // A social account of the same subject is another account, with a password of its own.
    auto social = Protocol::ReadRecord<Protocol::IdentitySignInReply>(
        ScriptData(Ask(*away, R"({"id": 3, "kind": "function", "key": "identitySignIn", "attributes": )"
                              R"({"provider": "social", "subject": "wren-1", "password": "another one"}})")));
    EXPECT_EQ(social.expiresAt, backend.clock.NowSeconds() + 3600);
    // The connection is logged in as the player since the switch, so a social identity that nobody
    // holds is linked to that player. On a connection without a player the same token would be
    // answered with errorNotLinked.
    auto byToken = Authenticated(LogIn(*away, R"({"method": "social", "accessToken": ")" + social.token + R"("})"));
    EXPECT_EQ(byToken.userId, player) << "linked by the logged-in player";
}

TEST_F(Accounts, ASocialTokenNeverMakesAPlayerAndTheForcedLinkMovesOnlyItsTrueHolder) {
    std::string token = Identity(::Services::IdentityKind::Social, "fb-7", "seven@example.com");
    auto fresh = backend.Connect();
    EXPECT_EQ(ErrorName(LogIn(*fresh, R"({"method": "social", "accessToken": ")" + token + R"("})")), "errorNotLinked");
    // The token was genuine but belonged to no player. Refusing it without making one keeps a
    // social sign-in from starting a second, empty account for someone who already plays on
    // another device.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM players"), 0);
    EXPECT_EQ(ErrorName(LogIn(*fresh, R"({"method": "social", "accessToken": "sid1.forged.token"})")), "errorToken");

    auto holderClient = backend.Connect();
    auto holder = ByDevice(*holderClient, "phone-holder");
    // The same token that was refused above now links, because this client is logged in. That the
    // refused attempt did not spend it shows a social token can be used again, unlike a
    // games-service code.
    auto linked = Authenticated(LogIn(*holderClient, R"({"method": "social", "accessToken": ")" + token + R"("})"));
    EXPECT_EQ(linked.userId, holder.userId);
    EXPECT_EQ(linked.userData.linkedAccounts, std::vector<std::string>{"FB"});

    // On a new device the token logs in to its holder.
    EXPECT_EQ(Authenticated(LogIn(*fresh, R"({"method": "social", "accessToken": ")" + token + R"("})")).userId,
              holder.userId);

    // Another player presenting it is answered with the holder's id and stays who it is.
    auto otherClient = backend.Connect();
    auto other = ByDevice(*otherClient, "phone-other");
    auto answer = Authenticated(LogIn(*otherClient, R"({"method": "social", "accessToken": ")" + token + R"("})"));
    EXPECT_EQ(answer.userId, holder.userId);
    // The holder's id comes without a session token, so the client can ask whether to force the
    // link, but it has not been logged in as the holder.
    EXPECT_TRUE(answer.token.empty());
    // ForceLinkFacebook naming the wrong player still unlinks only the token's holder.
    auto third = backend.Connect();
    auto bystander = ByDevice(*third, "phone-3");
    // The id sent names a bystander while the token belongs to the holder's identity. The server
    // must go by the token, so the holder loses the link, the asking player gains it and the
    // bystander is untouched.
    ScriptData(Event(*otherClient, "ForceLinkFacebook",
                     R"({"otherId": ")" + bystander.userId + R"(", "accessToken": ")" + token + R"("})"));
    auto holderNow = ByDevice(*backend.Connect(), "phone-holder");
    EXPECT_TRUE(holderNow.userData.linkedAccounts.empty());
    EXPECT_EQ(ByDevice(*otherClient, "phone-other").userData.linkedAccounts, std::vector<std::string>{"FB"});
    // One row for the identity: the link was moved from one player to the other, not added a
    // second time.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM provider_links"), 1);
    EXPECT_EQ(ErrorName(Event(*third, "ForceLinkFacebook",
                              R"({"otherId": ")" + other.userId + R"(", "accessToken": "sid1.x.y"})")),
              "errorToken");
    // A forged token with the right player's id unlinks nobody: the link that the other player
    // just gained is still there.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM provider_links WHERE player_id = '" + other.userId + "'"), 1);
}

TEST_F(Accounts, AGamesServiceCodeLinksOnceThenSwitchesToItsPlayer) {
    auto device = backend.Connect();
    auto player = ByDevice(*device, "phone-1");
    std::string code = Identity(::Services::IdentityKind::GameService, "gp-1", "gamer@example.com");
    // Asks who holds the service account before logging in with it. No one does yet, so the id is
    // empty. The check does not spend the code, which the log-in below still uses.
    auto check = Protocol::ReadRecord<Protocol::CheckServiceByEmailReply>(ScriptData(
        Event(*device, "CheckServiceByEmail", R"({"email": "liar@example.com", "code": ")" + code + R"("})")));
    EXPECT_TRUE(check.playerId.empty());
    auto linked =
        Authenticated(LogIn(*device, R"({"method": "gameService", "code": ")" + code + R"(", "displayName": "G"})"));
    EXPECT_EQ(linked.userId, player.userId);
    EXPECT_EQ(linked.userData.linkedAccounts, std::vector<std::string>{"GY"});
    EXPECT_EQ(ErrorName(LogIn(*device, R"({"method": "gameService", "code": ")" + code + R"("})")), "errorToken")
        << "a code is good once";

    // Another device's player, with a fresh code of the same account, switches to the linked player.
    auto second = backend.Connect();
    auto stranger = ByDevice(*second, "phone-2");
    // The first code was spent by linking, so the same service account needs a new one. Its
    // subject, gp-1, is what ties the two codes together.
    std::string fresh = Identity(::Services::IdentityKind::GameService, "gp-1", "gamer@example.com");
    check = Protocol::ReadRecord<Protocol::CheckServiceByEmailReply>(ScriptData(
        Event(*second, "CheckServiceByEmail", R"({"email": "gamer@example.com", "code": ")" + fresh + R"("})")));
    EXPECT_EQ(check.playerId, player.userId);
    // Linking to this second player is refused because the first one holds the account. The
    // refusal leaves the code unspent, so the log-in that follows can use it to switch.
    EXPECT_EQ(ErrorName(Event(*second, "LinkService", R"({"email": "gamer@example.com", "code": ")" + fresh + R"("})")),
              "errorLinkedElsewhere");
    auto switched = Authenticated(LogIn(*second, R"({"method": "gameService", "code": ")" + fresh + R"("})"));
    EXPECT_EQ(switched.userId, player.userId);
    ASSERT_FALSE(switched.account.password.empty());
    // The switch also hands this device credentials of its own, and they must reach the linked
    // player from a fresh connection without any code.
    EXPECT_EQ(ByAccount(*backend.Connect(), switched.account).userId, player.userId);
    (void)stranger;
}

}  // namespace
}  // namespace Server
