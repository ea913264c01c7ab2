// The home screen's rows on every store: a daily claim raced by many sessions pays once, the mailbox keeps
// unread mail and its order, and a leaderboard page reads the stored values in one order.
#include <thread>
#include <vector>

#include "server/backend/home/home_store.h"
#include "server/backend/store/idempotency.h"
#include "tests/server/backend/store/store_contract.h"

namespace Server {
namespace {

void AddPlayer(Transaction& tx, const std::string& id) {
    tx.Execute("INSERT INTO players (player_id, created_at) VALUES (?, ?)", {id, int64_t{0}});
}

Protocol::LogActionItem Entry(int32_t type, int64_t stamp) {
    Protocol::LogActionItem entry;
    entry.type = type;
    entry.timeStamp = static_cast<double>(stamp);
    return entry;
}

}  // namespace

TEST_P(StoreContract, ADailyClaimRacedBySessionsPaysOnce) {
    auto store = Open();
    store->Run([](Transaction& tx) { AddPlayer(tx, "p"); });
    const std::string key = DailyClaimKey("battle-key", 20000);
    std::vector<std::thread> sessions;
    for (int t = 0; t < 4; ++t) {
        sessions.emplace_back([&] {
            for (int i = 0; i < 5; ++i)
                store->Run([&](Transaction& tx) {
                    RunOnce(tx, "p", key, 1, [&] { return std::to_string(AddKeys(tx, "p", 20, 0).battleKey); });
                });
        });
    }
    for (auto& session : sessions) session.join();
    store->Run([](Transaction& tx) {
        EXPECT_EQ(AddKeys(tx, "p", 0, 0).battleKey, 20);
        EXPECT_TRUE(ClaimedOn(tx, "p", "battle-key", 20000));
        EXPECT_FALSE(ClaimedOn(tx, "p", "battle-key", 20001));
        EXPECT_FALSE(ClaimedOn(tx, "p", "pig-key", 20000));
    });
}

TEST_P(StoreContract, TheMailboxKeepsUnreadMailAndItsOrder) {
    auto store = Open();
    HomeLimits limits;
    limits.MaxMail = 3;
    store->Run([&](Transaction& tx) {
        AddPlayer(tx, "a");
        AddPlayer(tx, "b");
        for (int64_t i = 1; i <= 4; ++i) EXPECT_TRUE(StoreMail(tx, "a", Entry(4, 1000 * i), limits));
        EXPECT_FALSE(StoreMail(tx, "a", Entry(4, 1000), limits));
        EXPECT_TRUE(StoreMail(tx, "b", Entry(4, 1000), limits));  // the same entry for another player
    });
    store->Run([&](Transaction& tx) {
        // Unread mail stays past the limit; the box gives the newest.
        EXPECT_EQ(tx.Query("SELECT COUNT(*) FROM mail WHERE player_id = 'a'").at(0).Int(0), 4);
        auto box = ReadMailBox(tx, "a", limits);
        ASSERT_EQ(box.size(), 3u);
        EXPECT_EQ(box[0].timeStamp, 4000);
        // An acted-on entry goes after the waiting ones.
        auto newest = *FindMail(tx, "a", 4, 4000);
        newest.isRead = true;
        newest.doneAction = 1;
        WriteMailFlags(tx, "a", newest, 4000);
        box = ReadMailBox(tx, "a", limits);
        EXPECT_EQ(box[0].timeStamp, 3000);
        EXPECT_FALSE(FindMail(tx, "a", 0, 4000));
    });
    store->Run([&](Transaction& tx) {
        // Once the oldest is read, the next mail drops it.
        auto oldest = *FindMail(tx, "a", 4, 1000);
        oldest.isRead = true;
        WriteMailFlags(tx, "a", oldest, 1000);
        EXPECT_TRUE(StoreMail(tx, "a", Entry(4, 5000), limits));
        EXPECT_FALSE(FindMail(tx, "a", 4, 1000));
        EXPECT_TRUE(FindMail(tx, "a", 4, 4000));  // read, but among the newest
        EXPECT_TRUE(FindMail(tx, "b", 4, 1000));
    });
}

// A full box gives unread mail before mail read already, so that an old unread mail is never held out of the box by
// read ones: it is left out only while the limit's count of newer unread mails wait, and reading one brings it in.
TEST_P(StoreContract, TheMailboxNeverHidesUnreadMailBehindReadMail) {
    auto store = Open();
    HomeLimits limits;
    limits.MaxMail = 3;
    store->Run([&](Transaction& tx) {
        AddPlayer(tx, "a");
        for (int64_t i = 1; i <= 4; ++i) EXPECT_TRUE(StoreMail(tx, "a", Entry(4, 1000 * i), limits));
        const auto stamps = [&] {
            std::vector<double> out;
            for (const Protocol::LogActionItem& item : ReadMailBox(tx, "a", limits)) out.push_back(item.timeStamp);
            return out;
        };
        EXPECT_EQ(stamps(), (std::vector<double>{4000, 3000, 2000}));
        // The newest is read and asks for no action: the oldest unread takes its place in the box.
        auto plain = *FindMail(tx, "a", 4, 4000);
        plain.isRead = true;
        WriteMailFlags(tx, "a", plain, 4000);
        EXPECT_EQ(stamps(), (std::vector<double>{3000, 2000, 1000}));
        // Every mail read: the newest again, and none is lost.
        for (int64_t stamp : {1000, 2000, 3000}) {
            auto read = *FindMail(tx, "a", 4, stamp);
            read.isRead = true;
            WriteMailFlags(tx, "a", read, stamp);
        }
        EXPECT_EQ(stamps(), (std::vector<double>{4000, 3000, 2000}));
        EXPECT_EQ(tx.Query("SELECT COUNT(*) FROM mail WHERE player_id = 'a'").at(0).Int(0), 4);
    });
}

TEST_P(StoreContract, TwoMailsOfOneMillisecondAreBothKept) {
    auto store = Open();
    store->Run([&](Transaction& tx) {
        AddPlayer(tx, "a");
        Protocol::LogActionItem first = Entry(15, 7000), second = Entry(15, 7000), third = Entry(15, 7000);
        first.country = "first";
        second.country = "second";
        third.country = "third";
        EXPECT_EQ(StoreMail(tx, "a", first)->timeStamp, 7000);
        ASSERT_TRUE(StoreMail(tx, "a", Entry(15, 7001)));
        // The later mails of that millisecond move on past every stamp taken, and keep what they say.
        EXPECT_EQ(StoreMail(tx, "a", second)->timeStamp, 7002);
        EXPECT_EQ(StoreMail(tx, "a", third)->timeStamp, 7003);
        EXPECT_EQ(FindMail(tx, "a", 15, 7000)->country, "first");
        EXPECT_EQ(FindMail(tx, "a", 15, 7002)->country, "second");
        EXPECT_EQ(FindMail(tx, "a", 15, 7003)->country, "third");
        // The very same mail again, even once read, is still held once.
        auto read = *FindMail(tx, "a", 15, 7000);
        read.isRead = true;
        WriteMailFlags(tx, "a", read, 7000);
        EXPECT_FALSE(StoreMail(tx, "a", first));
        EXPECT_EQ(ReadMailBox(tx, "a").size(), 4u);
    });
}

TEST_P(StoreContract, ALeaderboardPageReadsTheStoredValuesInOneOrder) {
    auto store = Open();
    store->Run([](Transaction& tx) {
        const int64_t trophies[] = {50, 300, 50, 120};
        for (int i = 0; i < 4; ++i) {
            const std::string id = "p" + std::to_string(i);
            AddPlayer(tx, id);
            tx.Execute("INSERT INTO player_profiles (player_id, total_trophie, wins) VALUES (?, ?, ?)",
                       {id, trophies[i], int64_t{i}});
        }
    });
    store->Run([](Transaction& tx) {
        EXPECT_EQ(BoardSize(tx, BoardValue::Trophies, 100), 4);
        EXPECT_EQ(BoardSize(tx, BoardValue::Trophies, 2), 2) << "counted no further than a page reaches";
        auto first = ReadBoard(tx, BoardValue::Trophies, {0, 3});
        ASSERT_EQ(first.data.size(), 3u);
        EXPECT_EQ(first.data[0].userId, "p1");
        EXPECT_EQ(first.data[1].userId, "p3");
        EXPECT_EQ(first.data[2].userId, "p2");  // ties by id, the later first: the board's index read backwards
        EXPECT_EQ(first.data[2].rank, 3);
        auto rest = ReadBoard(tx, BoardValue::Trophies, {3, 1});
        ASSERT_EQ(rest.data.size(), 1u);
        EXPECT_EQ(rest.data[0].userId, "p0");
        EXPECT_EQ(rest.data[0].rank, 4);
        EXPECT_EQ(ReadBoard(tx, BoardValue::Wins, {0, 1}).data.at(0).userId, "p3");
        EXPECT_TRUE(ReadBoard(tx, BoardValue::Trophies, {4, 0}).data.empty());
    });
}

}  // namespace Server
