/*
 * Checks how the game gets its remote configuration at start-up: it asks the backend with the
 * version it has kept, reads the answer into the manager and stores it in a cache folder for the
 * next start. Each start is modelled by a Run object, and several of them on one folder stand for
 * successive launches. The start-up is held until an answer, an error or the end of the wait, and
 * in the last two cases goes on with the kept values, or the defaults if there are none. The held
 * service lets a test choose when the answer comes, even after the wait is over.
 */
#include "client/backend/requests/remote_config_fetch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "client/data/config/remote/remote_config.h"
#include "client/data/config/remote/remote_config_cache.h"
#include "protocol/records.h"
#include "tests/platform/backend/held_service.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

Backend::Reply Answer(const Protocol::RemoteConfigReply& reply) {
    return Backend::Reply::Success(Protocol::WriteRecord(reply));
}

// Builds an answer that brings new values; with unchanged set to false, they are read and replace
// what was kept.
Protocol::RemoteConfigReply Version(int64_t version, std::vector<Protocol::RemoteValue> values) {
    return {.version = version, .unchanged = false, .values = std::move(values), .tables = {}};
}

class RemoteFetch : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folder. Removing it first clears what an earlier run with the same id may have left.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fracas-remote-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A run of the game: its cache read from the folder, its manager with the defaults.
    struct Run {
        // A null backend stands for being offline, as connect then returns no client. The fetch is
        // an optional so that it can be built after the cache has started, and it is declared last
        // so that it is destroyed before the config and cache it was given.
        explicit Run(const fs::path& dataFolder, GameTest::HeldService* backend) : cache(dataFolder) {
            cache.Start();
            fetch.emplace(RemoteConfigFetchNeeds{
                .config = config, .cache = cache, .connect = [backend]() -> Backend::ServiceClient* {
                    return backend;
                }});
        }
        RemoteConfigManager config;
        RemoteConfigCache cache;
        std::optional<RemoteConfigFetch> fetch;
    };

    fs::path folder;
    GameTest::HeldService service;
};

TEST_F(RemoteFetch, AChangedAnswerIsReadAndKeptForTheNextStart) {
    {
        Run run(folder, &service);
        run.fetch->Begin(true);
        ASSERT_EQ(service.sent.size(), 1u);
        EXPECT_EQ(service.sent[0].Kind(), Backend::RequestKind::Config);
        EXPECT_FALSE(run.config.IsDoneFetch()) << "the start-up waits for the answer";
        service.AnswerNext(Answer(Version(4, {{"pingAccept", "150"}, {"randomHeroesPool", "1,2"}})));
        EXPECT_TRUE(run.config.IsDoneFetch());
        // Values travel as text and are converted on reading: "150" becomes the number 150 and
        // "1,2" a list of two.
        EXPECT_EQ(run.config.PingAccept(), 150);
        EXPECT_EQ(run.config.RandomHeroesPool(), (std::vector<int32_t>{1, 2}));
    }
    // Offline, the next start reads what was kept.
    Run offline(folder, nullptr);
    // Online play is asked for but there is no client to ask, so the fetch finishes within Begin
    // and reads version 4 from the folder.
    offline.fetch->Begin(true);
    EXPECT_TRUE(offline.config.IsDoneFetch());
    EXPECT_EQ(offline.config.PingAccept(), 150);
    EXPECT_EQ(offline.cache.Version(), 4);
}

TEST_F(RemoteFetch, AsksWithTheKeptVersionAndAnUnchangedAnswerReadsTheCache) {
    {
        Run first(folder, &service);
        first.fetch->Begin(true);
        service.AnswerNext(Answer(Version(7, {{"countBattleByTier", "5"}})));
    }
    Run second(folder, &service);
    second.fetch->Begin(true);
    ASSERT_EQ(service.sent.size(), 2u);
    const Backend::AttributeValue* held = service.sent[1].Find("version");
    ASSERT_TRUE(held);
    EXPECT_EQ(std::get<int64_t>(*held), 7);
    // This answer carries no values, so the 5 checked below can only come from the cache that the
    // first run wrote.
    service.AnswerNext(Answer({.version = 7, .unchanged = true, .values = {}, .tables = {}}));
    EXPECT_EQ(second.config.CountBattleDataLocal(), 5);
    EXPECT_EQ(second.cache.Version(), 7) << "an unchanged answer keeps the cache as it is";
}

TEST_F(RemoteFetch, AnErrorOrNoAnswerInTimeGoesOnWithWhatWasKept) {
    {
        Run first(folder, &service);
        first.fetch->Begin(true);
        service.AnswerNext(Answer(Version(2, {{"pingAccept", "120"}})));
    }
    {
        Run failed(folder, &service);
        failed.fetch->Begin(true);
        // An error ends the wait just as an answer does; the 120 kept by the run before is used.
        service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"unavailable": "no link"})")));
        EXPECT_TRUE(failed.config.IsDoneFetch());
        EXPECT_EQ(failed.config.PingAccept(), 120);
    }
    Run slow(folder, &service);
    slow.fetch->Begin(true);
    EXPECT_TRUE(slow.fetch->Waiting());
    // WaitOver releases the start-up without an answer but does not withdraw the request, which is
    // still answered below.
    slow.fetch->WaitOver();
    EXPECT_TRUE(slow.config.IsDoneFetch());
    EXPECT_EQ(slow.config.PingAccept(), 120);
    // The late answer is kept for the next start, but this run keeps what it went on with.
    service.AnswerNext(Answer(Version(3, {{"pingAccept", "90"}})));
    // The late 90 goes to the cache alone, so settings do not change in the middle of a run; the
    // next start would read version 3.
    EXPECT_EQ(slow.config.PingAccept(), 120);
    EXPECT_EQ(slow.cache.Version(), 3);
}

TEST_F(RemoteFetch, WithNothingKeptOfflineEveryValueKeepsItsDefault) {
    Run run(folder, &service);
    run.fetch->Begin(false);
    EXPECT_TRUE(service.sent.empty()) << "offline play asks no backend";
    EXPECT_TRUE(run.config.IsDoneFetch());
    EXPECT_EQ(run.config.PingAccept(), 170);
    EXPECT_EQ(run.config.CountBattleDataLocal(), 3);
    // A later online start of the same run still asks, once.
    run.fetch->Begin(true);
    // The second online Begin comes while the first request is unanswered and sends nothing more.
    run.fetch->Begin(true);
    ASSERT_EQ(service.sent.size(), 1u);
    service.AnswerNext(Answer(Version(1, {{"pingAccept", "99"}})));
    // The run had already gone on with the default of 170, yet this answer is read at once, unlike
    // one that follows WaitOver.
    EXPECT_EQ(run.config.PingAccept(), 99);
}

}  // namespace
