#include "client/match/gameover/like_exchange.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/sim/netplay/server_process.h"

namespace Game {
namespace {

using Server::PumpUntil;
using Server::TestClient;

// Three players in one room of a real server: ayla and brann trade likes through their exchanges; corin
// raises raw events, as a tampered client could.
class LikeExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* user : {"ayla", "brann", "corin"}) {
            auto c = std::make_unique<TestClient>(server, user);
            c->client->SetNickname(user);
            c->client->ConnectUsingSettings();
            clients.push_back(std::move(c));
        }
        ASSERT_TRUE(Pump([&] {
            for (auto& c : clients)
                if (!c->client->IsConnectedAndReady()) return false;
            return true;
        }));
        for (auto& c : clients) c->client->JoinOrCreateRoom("likes", {.MaxPlayers = 3});
        ASSERT_TRUE(Pump([&] {
            for (auto& c : clients)
                if (!c->client->InRoom() || c->client->CurrentRoom()->PlayerCount() != 3) return false;
            return true;
        }));
    }

    bool Pump(const std::function<bool()>& done) {
        std::vector<TestClient*> all;
        for (auto& c : clients) all.push_back(c.get());
        return PumpUntil(all, done);
    }
    // Services everybody until the marker event from corin reaches brann: all sent before it has arrived.
    void Settle() {
        ++markers;
        for (auto& c : clients) c->client->SendOutgoingCommands();
        clients[2]->client->RaiseEvent(kMarker, Realtime::Value(markers), {.Target = Realtime::EventTarget::Others});
        ASSERT_TRUE(Pump([&] { return markersSeen == markers; }));
    }
    // One exchange per result screen, with a card per player that counts what it hears.
    std::unique_ptr<LikeExchange> ScreenOf(size_t who, std::map<std::string, std::vector<std::string>>& heard) {
        auto likes = std::make_unique<LikeExchange>(*clients[who]->client, clients[who]->client->Nickname());
        for (const char* card : {"ayla", "brann", "corin"})
            likes->RegisterCallbackLike(card, [&heard, card](const std::string& liker, bool like) {
                heard[card].push_back((like ? "+" : "-") + liker);
            });
        return likes;
    }

    static constexpr uint8_t kMarker = 40;
    Server::ServerProcess server;
    std::vector<std::unique_ptr<TestClient>> clients;
    int32_t markers = 0;
    int32_t markersSeen = 0;
};

TEST_F(LikeExchangeTest, EachSenderCountsOncePerCardAsWhoItIs) {
    std::map<std::string, std::vector<std::string>> atBrann, atAyla;
    auto brann = ScreenOf(1, atBrann);
    auto ayla = ScreenOf(0, atAyla);
    const int marker = clients[1]->client->AddEventHandler([&](uint8_t code, const Realtime::Value&, int32_t) {
        if (code == kMarker) ++markersSeen;
    });

    // A like sent twice counts once, on the liking device too (its own copy).
    ayla->LikePlayer("brann", true);
    ayla->LikePlayer("brann", true);
    Settle();
    EXPECT_EQ(atBrann["brann"], std::vector<std::string>{"+ayla"});
    EXPECT_EQ(atAyla["brann"], std::vector<std::string>{"+ayla"});
    EXPECT_EQ(brann->TotalLike(), 1);

    // corin's text names ayla as the liker: the like is corin's, and it is corin's first.
    const Realtime::EventOptions others{.Target = Realtime::EventTarget::Others, .Reliable = true};
    clients[2]->client->RaiseEvent(LikeExchange::LIKE, Realtime::Value("ayla_brann"), others);
    // Not text, no liked name, an unknown card: dropped.
    clients[2]->client->RaiseEvent(LikeExchange::LIKE, Realtime::Value(Realtime::Bytes{'a', '_', 'b'}), others);
    clients[2]->client->RaiseEvent(LikeExchange::LIKE, Realtime::Value(int32_t{7}), others);
    clients[2]->client->RaiseEvent(LikeExchange::LIKE, Realtime::Value("corin_"), others);
    clients[2]->client->RaiseEvent(LikeExchange::LIKE, Realtime::Value("corin_nobody"), others);
    Settle();
    EXPECT_EQ(atBrann["brann"], (std::vector<std::string>{"+ayla", "+corin"}));
    EXPECT_EQ(brann->TotalLike(), 2);
    EXPECT_EQ(brann->Dropped(), 4);

    // An un-like takes the sender's like back, once; a later like counts again.
    ayla->LikePlayer("brann", false);
    ayla->LikePlayer("brann", false);
    ayla->LikePlayer("brann", true);
    Settle();
    EXPECT_EQ(atBrann["brann"], (std::vector<std::string>{"+ayla", "+corin", "-ayla", "+ayla"}));
    EXPECT_EQ(brann->TotalLike(), 2);
    EXPECT_TRUE(atBrann["ayla"].empty());
    clients[1]->client->RemoveEventHandler(marker);
}

TEST_F(LikeExchangeTest, AGoneScreenHearsNothing) {
    std::map<std::string, std::vector<std::string>> atBrann;
    auto brann = ScreenOf(1, atBrann);
    brann.reset();
    const int marker = clients[1]->client->AddEventHandler([&](uint8_t code, const Realtime::Value&, int32_t) {
        if (code == kMarker) ++markersSeen;
    });
    clients[0]->client->RaiseEvent(LikeExchange::LIKE, Realtime::Value("ayla_brann"), {});
    Settle();
    EXPECT_TRUE(atBrann.empty());
    clients[1]->client->RemoveEventHandler(marker);
}

}  // namespace
}  // namespace Game
