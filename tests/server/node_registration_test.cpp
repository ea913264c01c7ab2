#include "server/realtime/node_registration.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <thread>

#include "server/backend/store/sqlite_store.h"

namespace Server {
namespace {

// A real store whose queued work the test may hold back, as a slow disk would, counting what is queued.
class HeldStore final : public Store {
public:
    explicit HeldStore(const std::filesystem::path& file) : real_(SqliteOptions{file.string()}) {}
    void Submit(Work work, Done done) override {
        ++submitted;
        if (hold) {
            held_.emplace_back(std::move(work), std::move(done));
            return;
        }
        real_.Submit(std::move(work), std::move(done));
    }
    void Release() {
        hold = false;
        for (auto& [work, done] : held_) real_.Submit(std::move(work), std::move(done));
        held_.clear();
    }
    void Stop() override { real_.Stop(); }
    std::string Describe() const override { return real_.Describe(); }
    uint64_t Commits() const override { return real_.Commits(); }

    std::vector<RealtimeNode> Live(int64_t nowMs) {
        std::vector<RealtimeNode> nodes;
        real_.Run([&](Transaction& tx) { nodes = LiveNodes(tx, nowMs); });
        return nodes;
    }

    bool hold = false;
    int submitted = 0;

private:
    SqliteStore real_;
    std::vector<std::pair<Work, Done>> held_;
};

struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fracas-node-registration-" + std::to_string(getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Waits (a second at most) until the node's row says it holds `rooms`.
bool Beaten(HeldStore& store, int32_t rooms, int64_t nowMs) {
    for (int i = 0; i < 200; ++i) {
        const auto nodes = store.Live(nowMs);
        if (nodes.size() == 1 && nodes[0].Rooms == rooms) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(NodeRegistration, RegistersBeatsOnceAtATimeAndLeavesOnStop) {
    Folder folder;
    HeldStore store(folder.path / "backend.db");
    const RealtimeNode self{.Address = "127.0.0.1:5056", .Region = 2, .Rooms = 0, .Capacity = 100, .SeenMs = 0};
    auto registration = std::make_unique<NodeRegistration>(store, self, 1000);
    auto nodes = store.Live(1000);
    ASSERT_EQ(nodes.size(), 1u) << "registered at once";
    EXPECT_EQ(nodes[0].Address, self.Address);
    EXPECT_EQ(nodes[0].Region, 2);

    const int registered = store.submitted;
    registration->Serve(3, 1000 + kNodeBeatMs - 1);
    EXPECT_EQ(store.submitted, registered) << "no beat before one is due";

    // A beat the disk holds back is not doubled by the next one due.
    store.hold = true;
    registration->Serve(3, 1000 + kNodeBeatMs);
    registration->Serve(4, 1000 + 2 * kNodeBeatMs);
    EXPECT_EQ(store.submitted, registered + 1);
    store.Release();
    ASSERT_TRUE(Beaten(store, 3, 1000 + kNodeBeatMs));

    // Once it is in, the next beat goes, with the room count and the time of the beat.
    registration->Serve(5, 1000 + 3 * kNodeBeatMs);
    ASSERT_TRUE(Beaten(store, 5, 1000 + 3 * kNodeBeatMs));
    EXPECT_EQ(store.Live(1000 + 3 * kNodeBeatMs)[0].SeenMs, 1000 + 3 * kNodeBeatMs);
    EXPECT_TRUE(store.Live(1000 + 3 * kNodeBeatMs + kNodeSilenceMs + 1).empty()) << "a silent node is not offered";

    registration->Leave();
    EXPECT_TRUE(store.Live(1000 + 3 * kNodeBeatMs).empty()) << "a node that stops leaves the list";
    const int left = store.submitted;
    registration->Serve(6, 1000 + 10 * kNodeBeatMs);
    registration.reset();
    EXPECT_EQ(store.submitted, left) << "a node gone neither beats nor leaves twice";
    store.Stop();
}

}  // namespace
}  // namespace Server
