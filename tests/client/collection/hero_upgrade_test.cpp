// A hero's upgrade online, over the shipped tables: the backend's answer is what the player data ends with.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "client/backend/gs_event.h"
#include "client/backend/requests/player/player_data_requests.h"
#include "client/data/config/tables/game_data_config.h"
#include "client/data/player/account/application_user.h"
#include "protocol/player_requests.h"
#include "protocol/records.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// A player online who owns one hero, type 0 at level 1 with 12 cards, and has 60 coins. A request
// made through Ask stays in the held service until a test answers it, so a test can pick the
// figures of each reply and then compare them with the player data. Each outcome is appended to
// results in the order the callbacks run.
struct HeroUpgradeOnline : ::testing::Test {
    HeroUpgradeOnline() {
        events.allEventConfigs = {{GsEventKey::UpgradeHero, {"heroType"}}};
        events.ParseToDictionary();
        user.SetConfig(&config);
        DTPlayerHeroModel starter;
        starter.typeID = 0;
        starter.level = 1;
        starter.state = 1;
        starter.cards = 12;
        user.AddHeroesData({starter});
        user.SetPlayMode(PlayMode::ONLINE, nullptr);
        user.links.upgradeHeroOnServer = HeroUpgrade(events, service, replies);
        user.GetMainPlayer().coin = 60;
    }
    void Ask(int32_t heroType) {
        user.RequestUpgradeHero(heroType, [this](HeroUpgradeResult r) { results.push_back(r); });
    }
    // A refusal also travels as a successful reply: only the success field inside the record tells
    // yes from no. A failed call is a different thing, made with Reply::Error.
    static Backend::Reply Answer(int32_t success, int32_t level, int32_t cards, int32_t coin) {
        Protocol::UpgradeHeroReply reply;
        reply.success = success;
        reply.heroType = 0;
        reply.level = level;
        reply.cards = cards;
        reply.coin = coin;
        return Backend::Reply::Success(Protocol::WriteRecord(reply));
    }

    // Declared before user, which is handed the address of config. Members are destroyed in
    // reverse order, so user goes first and its pointer stays valid to the end.
    GameDataConfig config = GameDataConfig::Load(fs::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "tables");
    GSEventConfig events;
    GameTest::HeldService service;
    Backend::ReplyScope replies;
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    std::vector<HeroUpgradeResult> results;
};

TEST_F(HeroUpgradeOnline, TheServersRecordAndCoinsStandAfterItsYes) {
    // The reference is held across all the answers, so the checks below rely on the hero's model
    // being updated in place and not replaced.
    const HeroDataModel& hero = *user.GetHeroDataModel(0);
    Ask(0);
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].EventKey(), "UpgradeHero");
    // The code -2 reaches the callback as NOT_ENOUGH_COIN, the first entry of results.
    service.AnswerNext(Answer(-2, 1, 12, 60));
    EXPECT_EQ(hero.DtPlayerHero().level, 1) << "a refusal changes nothing";
    EXPECT_EQ(user.GetMainPlayer().coin, 60);

    // The server counted other cards and coins than the device: its figures stand.
    Ask(0);
    // The hero goes from 12 cards to 4 and the player from 60 coins to 7 because the reply says
    // so, not by subtracting a price on the device.
    service.AnswerNext(Answer(1, 2, 4, 7));
    EXPECT_EQ(hero.DtPlayerHero().level, 2);
    EXPECT_EQ(hero.DtPlayerHero().cards, 4);
    EXPECT_EQ(user.GetMainPlayer().coin, 7);
    EXPECT_GT(user.tempExp, 0) << "the level's experience waits for the popup to close";
    // At level 2 the price to show is that of the row for level 3, so the model has to move on
    // with the answered level.
    EXPECT_EQ(hero.CardNeedUpgrade(), config.heroUpgradeConfig.GetUpgradeConfig(0, 3).cardNeed)
        << "the next level's price";

    Ask(0);
    // A call that fails outright ends as FAILED and leaves the hero at the level 2 of the answer
    // before.
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"unavailable": "later"})")));
    EXPECT_EQ(hero.DtPlayerHero().level, 2);
    Ask(5);
    // The three sent are the three calls of Ask(0), answered ones included. Ask(5) gets NOT_OWNED
    // through its callback without reaching the service.
    EXPECT_EQ(service.sent.size(), 3u) << "a hero not owned is not asked for";
    EXPECT_EQ(results, (std::vector<HeroUpgradeResult>{HeroUpgradeResult::NOT_ENOUGH_COIN, HeroUpgradeResult::DONE,
                                                       HeroUpgradeResult::FAILED, HeroUpgradeResult::NOT_OWNED}));
}

}  // namespace
}  // namespace Game
