// The mailbox and the leaderboard's page fetcher against the real server on loopback.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/backend/gs_event.h"
#include "client/backend/mail_box.h"
#include "client/backend/requests/leaderboard_fetch.h"
#include "client/backend/requests/rewards/daily_key_request.h"
#include "client/data/player/account/application_user.h"
#include "protocol/records.h"
#include "tests/client/backend/server_on_loopback.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

// The battle claim carries the client's amount as an attribute, while the pig claim carries none.
GSEventConfig DailyKeyEvents() {
    GSEventConfig events;
    events.allEventConfigs = {{GsEventKey::ClaimDailyBattleKey, {"amount"}}, {GsEventKey::ClaimDailyPigKey, {}}};
    events.ParseToDictionary();
    return events;
}

// Counts the requests it passes on.
class CountingService final : public Backend::ServiceClient {
public:
    // Keeps a reference only, so the wrapped service has to outlive this one. In the fixture below
    // it does: the link belongs to a base class, built before the member and destroyed after it.
    explicit CountingService(Backend::ServiceClient& inner) : inner_(inner) {}
    void SetEnabled(bool enabled) override { inner_.SetEnabled(enabled); }
    bool Enabled() const override { return inner_.Enabled(); }
    bool Available() const override { return inner_.Available(); }
    void Reconnect() override { inner_.Reconnect(); }
    void Send(Backend::EventRequest request, ReplyCallback callback) override {
        // Counted before passing on, so a request made from inside a reply that comes at once is
        // counted in order.
        ++sent;
        inner_.Send(std::move(request), std::move(callback));
    }
    void Poll() override { inner_.Poll(); }
    int sent = 0;

private:
    Backend::ServiceClient& inner_;
};

#ifdef FRACAS_SERVER_PROGRAM

// Built only where FRACAS_SERVER_PROGRAM is defined, since these tests need the server itself.
// They poll the link until a condition holds, because replies arrive in their own time.
class HomeLists : public ::testing::Test, protected GameTest::ServerOnLoopback {
protected:
    HomeLists() : ServerOnLoopback("home_lists_test"), service_(link) {
        link.SetEnabled(true);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor. The same holds for LogIn, which returns a value.
        EXPECT_TRUE(PollUntil([&] { return link.Available(); }));
    }

    std::string LogIn(const std::string& device) {
        std::optional<Backend::Reply> answer;
        // Goes through the link directly, so logins do not show in service_.sent. The lambda may
        // refer to the local answer because the call polls until the reply has come.
        link.Send(Backend::EventRequest::Login("device").SetString("deviceId", device),
                  [&](const Backend::Reply& reply) { answer = reply; });
        EXPECT_TRUE(PollUntil([&] { return answer.has_value(); }));
        EXPECT_FALSE(answer->HasErrors()) << answer->Errors().ToText();
        return answer->ScriptData().Find("userId")->AsString();
    }
    CountingService service_;
};

TEST_F(HomeLists, TheLeaderboardAdvancesByWhatCameAndStopsAtAShortPage) {
    // Each new device adds a player to the board. Seven rows split into a full page of 3 and a
    // short one of 4.
    for (int i = 0; i < 7; ++i) LogIn("board-" + std::to_string(i));
    // Rows are to be fetched ahead while fewer than five loaded ones lie below the visible one,
    // and -1 sets no limit of the list's own.
    LeaderboardItemFetch list(service_, [](LBType) { return std::string("NEW_LB_TROPHIE.season.1"); },
                              {.preFetchedItemsCount = 5, .totalCapacity = -1});
    int added = 0;
    list.onRowsAdded = [&](int32_t n) { added += n; };
    list.LoadData(3, LBType::NEW_LB_TROPHIE);
    ASSERT_TRUE(PollUntil([&] { return !list.Fetching(); }));
    EXPECT_EQ(list.DataCount(), 3);
    // Three rows were asked for and three came, so the board may have more.
    EXPECT_FALSE(list.Ended());
    // Scrolled to the third row: fewer than five loaded rows below it, so the next five are asked for, and
    // four come.
    list.Step(2);
    EXPECT_TRUE(list.Fetching());
    list.Step(2);  // one page at a time
    ASSERT_TRUE(PollUntil([&] { return !list.Fetching(); }));
    EXPECT_EQ(list.DataCount(), 7);
    // Five were asked for and four came; a page shorter than asked marks the end.
    EXPECT_TRUE(list.Ended());
    EXPECT_EQ(added, 7);
    ASSERT_EQ(list.Data().size(), 7u);
    for (std::size_t i = 0; i < list.Data().size(); ++i) {
        // Ranks must run from 1 without a gap or repeat across the two pages, and each row must
        // carry the profile of its own user.
        EXPECT_EQ(list.Data()[i].baseData.rank, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(list.Data()[i].dtProfile.id, list.Data()[i].baseData.userId);
    }
    // The end is known: scrolling on asks for nothing.
    const int sent = service_.sent;
    // Row 6 is the last one, with nothing loaded below it, so only the known end keeps these calls
    // from asking.
    for (int i = 0; i < 5; ++i) list.Step(6);
    EXPECT_EQ(service_.sent, sent);
    EXPECT_FALSE(list.Fetching());

    // A board the server does not keep fails once and asks no more until loaded again.
    LeaderboardItemFetch unknown(service_, [](LBType) { return std::string("LB_LIKE.season.1"); }, {});
    unknown.LoadData(5, LBType::LB_LIKE);
    ASSERT_TRUE(PollUntil([&] { return !unknown.Fetching(); }));
    EXPECT_NE(unknown.LastError().find("unknownBoard"), std::string::npos);
    EXPECT_EQ(unknown.DataCount(), 0);
}

TEST_F(HomeLists, MailFromTheServersCommandIsReadAndStaysRead) {
    const std::string player = LogIn("mail-player");
    // Plays the part of the stored preference. It lives outside both mailboxes, so the second one
    // finds what the first one saved.
    std::optional<std::string> pref;
    auto services = [&] {
        return MailBox::Services{service_, [&] { return pref; }, [&](const std::string& text) { pref = text; }};
    };
    EXPECT_NE(Command("mail " + player + " --text \"Welcome back\"").find("stored for"), std::string::npos);
    EXPECT_NE(Command("mail " + player + " --type 4").find("stored for"), std::string::npos);
    EXPECT_NE(Command("mail nobody", 1).find("no player"), std::string::npos);
    {
        MailBox box(services());
        int changes = 0;
        box.onReceiveMail = [&] { ++changes; };
        box.GetMailBox();
        ASSERT_TRUE(PollUntil([&] { return changes > 0; }));
        ASSERT_EQ(box.MailItems().size(), 2u);
        EXPECT_EQ(box.GetMailNotRead(), 2);
        EXPECT_EQ(SetupNotify(box.GetMailNotRead()).text, "2");
        // Picked by its type so that the test does not depend on the order of the two mails.
        const LogActionItem news = box.MailItems()[0].type == 20 ? box.MailItems()[0] : box.MailItems()[1];
        EXPECT_EQ(news.country, "Welcome back");
        // The outer optional tells whether an answer came, the inner one holds the error text. An
        // answer with an empty inner value means the save succeeded.
        std::optional<std::optional<std::string>> saved;
        box.SaveMail(
            [&] {
                LogActionItem read = news;
                read.isRead = true;
                // A change the server must not take over: the second mailbox below has to show the
                // original text, with the read mark alone carried over.
                read.country = "changed by the client";
                return read;
            }(),
            [&](std::optional<std::string> error) { saved = error; });
        ASSERT_TRUE(PollUntil([&] { return saved.has_value(); }));
        // The message is evaluated only when the check fails, which is when there is an error text
        // to follow.
        EXPECT_FALSE(saved->has_value()) << **saved;
        EXPECT_EQ(box.SavedCopy().mails.size(), 2u);
    }
    // A restart: the saved copy is read back, and the server has the entry read with its own text.
    MailBox again(services());
    // The saved copy is there before GetMailBox is called, so it comes with the construction.
    EXPECT_EQ(again.SavedCopy().mails.size(), 2u);
    bool fetched = false;
    again.onReceiveMail = [&] { fetched = true; };
    again.GetMailBox();
    ASSERT_TRUE(PollUntil([&] { return fetched; }));
    // One of the two mails was marked read in the first session, and the mark came back from the
    // server.
    EXPECT_EQ(again.GetMailNotRead(), 1);
    for (const LogActionItem& entry : again.MailItems())
        if (entry.type == 20) {
            EXPECT_TRUE(entry.isRead);
            EXPECT_EQ(entry.country, "Welcome back");
        }
    EXPECT_EQ(again.SavedCopy().mails.size(), 2u) << "a fetched entry matches its saved copy";
}

TEST_F(HomeLists, DailyKeysArePaidOnceWithTheServersAmountAndBalance) {
    LogIn("keys-player");
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    // Deliberately different from the 20 the server pays, so the result shows whose number is
    // used.
    user.BKRewardDaily = 5;  // what the client believes the day gives
    user.PKRewardDaily = 2;
    const GSEventConfig events = DailyKeyEvents();
    Backend::ReplyScope owner;
    std::optional<DailyKeyOutcome> battle, pig;
    ASSERT_TRUE(ClaimDailyKeys(events, service_, owner, user, DailyKeyKind::Battle,
                               [&](const DailyKeyOutcome& outcome) { battle = outcome; }));
    // The amount comes off when the claim is sent, before the reply. That is what makes a second
    // press find nothing to claim.
    EXPECT_EQ(user.BKRewardDaily, 0);
    EXPECT_FALSE(ClaimDailyKeys(events, service_, owner, user, DailyKeyKind::Battle, {})) << "one press pays";
    ASSERT_TRUE(ClaimDailyKeys(events, service_, owner, user, DailyKeyKind::Pig,
                               [&](const DailyKeyOutcome& outcome) { pig = outcome; }));
    // Both claims are under way together; each callback sets its own outcome and the test waits
    // for the pair.
    ASSERT_TRUE(PollUntil([&] { return battle && pig; }));
    ASSERT_TRUE(battle->paid) << battle->error;
    EXPECT_EQ(battle->paid->amount, 20);
    EXPECT_EQ(user.GetMainPlayer().battleKey, 20);
    EXPECT_EQ(user.GetMainPlayer().pigGKey, 2);
    // A second client that still shows the day's keys claims again: the server pays nothing more.
    ApplicationUser other{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    // Gives this client an amount to claim, so that the request really reaches the server.
    other.BKRewardDaily = 20;
    std::optional<DailyKeyOutcome> again;
    ClaimDailyKeys(events, service_, owner, other, DailyKeyKind::Battle,
                   [&](const DailyKeyOutcome& outcome) { again = outcome; });
    ASSERT_TRUE(PollUntil([&] { return again.has_value(); }));
    // The balance stays at 20 instead of rising to 40: the reply carries the server's balance,
    // which replaces the client's own.
    EXPECT_EQ(other.GetMainPlayer().battleKey, 20);
}

#endif

// A failed claim gives the day's keys back, and a reply after the owner has gone changes nothing.
TEST(DailyKeys, AFailedClaimGivesTheAmountBack) {
    GameTest::HeldService service;
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    user.BKRewardDaily = 20;
    const GSEventConfig events = DailyKeyEvents();
    Backend::ReplyScope owner;
    std::optional<DailyKeyOutcome> outcome;
    ASSERT_TRUE(ClaimDailyKeys(events, service, owner, user, DailyKeyKind::Battle,
                               [&](const DailyKeyOutcome& got) { outcome = got; }));
    EXPECT_EQ(user.BKRewardDaily, 0);
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"unavailable": "link lost"})")));
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->paid);
    // Taking the amount off was provisional; the error puts all 20 back and a new claim is
    // possible.
    EXPECT_EQ(user.BKRewardDaily, 20);
    EXPECT_EQ(user.GetMainPlayer().battleKey, 0);
    {
        // This scope ends while its request is still open, as when a screen closes before the
        // reply.
        Backend::ReplyScope gone;
        ASSERT_TRUE(ClaimDailyKeys(events, service, gone, user, DailyKeyKind::Battle, {}));
    }
    // A reply that would pay in full. With its scope gone it is dropped, so neither the balance
    // nor the amount changes.
    service.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"amount": 20, "battleKey": 20, "pigKey": 0})")));
    EXPECT_EQ(user.GetMainPlayer().battleKey, 0);
    EXPECT_EQ(user.BKRewardDaily, 0) << "taken off while asked, and not given back for a reply nobody heard";
}

// Pushed mail counts only in the menu; the badge shows 9+ above nine.
TEST(MailBox, PushedMailCountsInTheMenuAndTheBadgeCapsAtNine) {
    Backend::WebSocketServiceClient offline;
    std::string scene = "MenuGame";
    std::optional<std::string> pref;
    // The scene name is read through a function each time it is needed, so changing the variable
    // below changes how the next push is treated.
    MailBox box({offline, [&] { return pref; }, [&](const std::string& text) { pref = text; },
                 [] { return std::vector<LogActionItem>{}; }, [&] { return scene; }});
    for (int i = 0; i < 12; ++i) {
        LogActionItem entry;
        entry.type = 20;
        entry.timeStamp = 1000.0 + i;
        // The two oldest entries count as dealt with, which leaves 10 of the 12 waiting.
        entry.doneAction = i < 2 ? 1 : 0;
        box.OnReceiveMail({"Mail", Protocol::WriteRecord(entry)});
    }
    box.OnReceiveMail({"Other", Base::JsonValue::MakeObject()});
    // Right code but an unreadable body: the entry is dropped and the list stays as it was.
    box.OnReceiveMail({"Mail", Base::ParseJson(R"({"type": "bad"})")});
    scene = "Battle";
    // This entry is readable and is ignored only because the scene is no longer the menu.
    box.OnReceiveMail({"Mail", Base::ParseJson(R"({"type": 20, "timeStamp": 5})")});
    EXPECT_EQ(box.MailItems().size(), 12u);
    EXPECT_EQ(box.GetMailNotRead(), 10);
    EXPECT_EQ(box.MailItems().front().timeStamp, 1011.0);  // waiting ones first, newest first
    EXPECT_EQ(box.MailItems().back().doneAction, 1);
    struct Case {
        int amount;
        bool shown;
        const char* text;
    };
    // 9 and 10 are the two sides of the cap: nine is still written out, ten becomes "9+".
    for (const Case& c : {Case{0, false, ""}, Case{1, true, "1"}, Case{9, true, "9"}, Case{10, true, "9+"}}) {
        EXPECT_EQ(SetupNotify(c.amount).shown, c.shown) << c.amount;
        EXPECT_EQ(SetupNotify(c.amount).text, c.text) << c.amount;
    }
    // The saved copy was written and holds each entry once.
    ASSERT_TRUE(pref);
    // Shares nothing with the first mailbox but the saved text, so the count below shows what was
    // really written. Its own save function drops the text.
    MailBox reread({offline, [&] { return pref; }, [](const std::string&) {}});
    EXPECT_EQ(reread.SavedCopy().mails.size(), 12u);
}

// A mail is read once the server has stored it so: a refused save leaves it unread, to be read again.
TEST(MailBox, AMailIsReadOnlyOnceTheServerStoredIt) {
    GameTest::HeldService service;
    std::optional<std::string> pref;
    MailBox box({service, [&] { return pref; }, [&](const std::string& text) { pref = text; },
                 [] { return std::vector<LogActionItem>{}; }, [] { return std::string("MenuGame"); }});
    LogActionItem entry;
    entry.type = 20;
    entry.timeStamp = 1000.0;
    box.OnReceiveMail({"Mail", Protocol::WriteRecord(entry)});
    ASSERT_EQ(box.GetMailNotRead(), 1);
    std::vector<bool> answers;
    const auto done = [&](bool read) { answers.push_back(read); };

    // Sends the read mark to the server and changes nothing locally until the answer comes.
    box.MarkRead(entry, done);
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].EventKey(), "SaveMailAction");
    EXPECT_EQ(box.GetMailNotRead(), 1) << "not read before the server says so";
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"unavailable": "link lost"})")));
    EXPECT_EQ(box.GetMailNotRead(), 1) << "a refused save leaves it unread";

    // The same mail can be sent again after a refusal, and this time the success sets the mark in
    // the list.
    box.MarkRead(entry, done);
    service.AnswerNext(Backend::Reply::Success(Base::JsonValue::MakeObject()));
    EXPECT_EQ(box.GetMailNotRead(), 0);
    EXPECT_TRUE(box.MailItems().front().isRead);
    // The callback runs for the refusal as well as for the success, once per attempt.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

// A leader's stepping down clears the requests only leaders answer (to join, for an item, to buy a member's place)
// and keeps the rest; leaving the guild clears what came from its log.
TEST(MailBox, ClearingForALeaderTakesItsRequestsAndLeavingTheGuildItsLog) {
    Backend::WebSocketServiceClient offline;
    LogActionItem logged;
    logged.type = static_cast<int32_t>(TypeActionLog::GUILD_NEWS);
    logged.timeStamp = 1.0;
    MailBox box({offline, [] { return std::optional<std::string>(); }, [](const std::string&) {},
                 [&] { return std::vector<LogActionItem>{logged}; }, [] { return std::string("MenuGame"); }});
    // Brings the guild log's one entry into the list; the client is offline, so no mail comes from
    // a server.
    box.GetMailBox();
    double time = 10.0;
    for (TypeActionLog kind : {TypeActionLog::REQUEST_JOIN, TypeActionLog::REQUEST_ITEM, TypeActionLog::BUY_NEW_MEMBER,
                               TypeActionLog::RECOMEND_PLAYER, TypeActionLog::REWARD_ITEM}) {
        LogActionItem entry;
        entry.type = static_cast<int32_t>(kind);
        // Times run from 10 to 14, all after the logged entry's 1. With distinct times the
        // newest-first order checked below is fixed.
        entry.timeStamp = time++;
        box.OnReceiveMail({"Mail", Protocol::WriteRecord(entry)});
    }
    // Five pushed entries and the one from the log.
    ASSERT_EQ(box.MailItems().size(), 6u);
    box.ClearMailLeader();
    std::vector<TypeActionLog> kept;
    for (const LogActionItem& entry : box.MailItems()) kept.push_back(entry.Kind());
    // The three requests are gone. The rest stay newest first: the reward at 14, the
    // recommendation at 13 and the log entry at 1.
    EXPECT_EQ(kept, (std::vector<TypeActionLog>{TypeActionLog::REWARD_ITEM, TypeActionLog::RECOMEND_PLAYER,
                                                TypeActionLog::GUILD_NEWS}));
    // Drops the entry that came from the guild log and keeps the two that were pushed.
    box.ResetMailBox();
    ASSERT_EQ(box.MailItems().size(), 2u);
    EXPECT_FALSE(box.MailItems().back().isGuildMail);
}

// A row left out for want of its profile still counts toward the next offset, so no row comes twice; a page
// with errors leaves the list where it was until it is loaded again.
TEST(LeaderboardItemFetch, TheNextOffsetCountsEveryEntryReceived) {
    GameTest::HeldService service;
    LeaderboardItemFetch list(service, [](LBType) { return std::string("NEW_LB_TROPHIE.season.1"); },
                              {.preFetchedItemsCount = 3, .totalCapacity = 5});
    list.LoadData(3, LBType::NEW_LB_TROPHIE);
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(std::get<int64_t>(*service.sent[0].Find("offset")), 0);
    EXPECT_EQ(std::get<int64_t>(*service.sent[0].Find("entryCount")), 3);
    // Three entries arrive but only two profiles: "ghost" has none and gets no row.
    service.AnswerNext(Backend::Reply::Success(Base::ParseJson(
        R"({"data": [{"rank": 1, "userId": "a"}, {"rank": 2, "userId": "ghost"}, {"rank": 3, "userId": "c"}],
            "array": [{"id": "a"}, {"id": "c"}]})")));
    EXPECT_EQ(list.Data().size(), 2u);
    // Counts what the server sent, not what is shown. An offset of 2 would fetch rank 3 a second
    // time.
    EXPECT_EQ(list.DataCount(), 3);
    // Fewer than three rows lie below row 0, so the next page is asked for.
    list.Step(0);
    ASSERT_EQ(service.sent.size(), 2u);
    EXPECT_EQ(std::get<int64_t>(*service.sent[1].Find("offset")), 3);
    // Three rows would be wanted, but 5 - 3 leaves room for two.
    EXPECT_EQ(std::get<int64_t>(*service.sent[1].Find("entryCount")), 2) << "the capacity of 5 bounds the page";
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"unavailable": "link lost"})")));
    list.Step(0);
    EXPECT_EQ(service.sent.size(), 2u) << "a failed page is not asked for again by scrolling";
    // Loading again clears the failure and repeats the page from the same offset, 3.
    list.LoadData(2, LBType::NEW_LB_TROPHIE);
    ASSERT_EQ(service.sent.size(), 3u);
    EXPECT_EQ(std::get<int64_t>(*service.sent[2].Find("offset")), 3);
    service.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"data": [{"rank": 4, "userId": "d"}],
                                                                   "array": [{"id": "d"}]})")));
    // One row came for the two asked, so the end is reached at 4 although the capacity is 5.
    EXPECT_TRUE(list.Ended());
    EXPECT_EQ(list.DataCount(), 4);
    list.LoadData(5, LBType::NEW_LB_TROPHIE);
    list.Step(3);
    EXPECT_EQ(service.sent.size(), 3u) << "a short page ends the board";
}

// A page never asks for more than the server gives at once, so a full page is not taken for the end, and the
// list stops at the last place a board shows however long the board is.
TEST(LeaderboardItemFetch, PagesStayWithinTheServersBoundsAndEndAtTheLastPlaceShown) {
    GameTest::HeldService service;
    LeaderboardItemFetch list(service, [](LBType) { return std::string("NEW_LB_TROPHIE.season.1"); },
                              {.preFetchedItemsCount = 150, .totalCapacity = -1});
    // Answers with exactly the number of rows asked for, each with its profile, so no page is ever
    // short and the end has to come from the board's last place. Ranks start at 1 while offsets
    // start at 0, hence the i + 1.
    auto fullPage = [](int32_t from, int32_t count) {
        Base::JsonValue data = Base::JsonValue::MakeArray(), profiles = Base::JsonValue::MakeArray();
        for (int32_t i = from; i < from + count; ++i) {
            data.Push(Base::ParseJson(R"({"rank": )" + std::to_string(i + 1) + R"(, "userId": "p)" + std::to_string(i) +
                                      R"("})"));
            profiles.Push(Base::ParseJson(R"({"id": "p)" + std::to_string(i) + R"("})"));
        }
        Base::JsonValue page = Base::JsonValue::MakeObject();
        page.Set("data", data);
        page.Set("array", profiles);
        return Backend::Reply::Success(page);
    };
    list.LoadData(250, LBType::NEW_LB_TROPHIE);
    // The limit of 20 rounds keeps a list that never ends from looping forever; ten pages are
    // expected.
    for (int round = 0; round < 20 && list.Fetching(); ++round) {
        // Refers into the sent list, which may move when another request is added. Both numbers
        // are read from it before the answer is delivered.
        const auto& asked = service.sent.back();
        const auto count = static_cast<int32_t>(std::get<int64_t>(*asked.Find("entryCount")));
        EXPECT_LE(count, Protocol::kLeaderboardPageEntries);
        service.AnswerNext(fullPage(static_cast<int32_t>(std::get<int64_t>(*asked.Find("offset"))), count));
        // Checked after every page: the list must end exactly at the last place, neither earlier
        // nor later.
        EXPECT_EQ(list.Ended(), list.DataCount() == Protocol::kLeaderboardPlaces) << list.DataCount();
        // Scrolls to the last loaded row, so the next page is wanted whenever the list has not
        // ended.
        list.Step(list.DataCount() - 1);
    }
    EXPECT_EQ(list.DataCount(), Protocol::kLeaderboardPlaces);
    EXPECT_EQ(service.sent.size(), 10u);
    EXPECT_TRUE(list.Ended());
    list.LoadData(5, LBType::NEW_LB_TROPHIE);
    EXPECT_EQ(service.sent.size(), 10u) << "nothing is asked past the last place";
}

}  // namespace
}  // namespace Game
