// libFuzzer target over the router and a session: the input is frames, one a line, from a client that has
// logged in. Whatever they hold, every request gets exactly one answer and nothing crashes.
#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "protocol/envelope.h"
#include "server/backend/core/router.h"
#include "server/backend/core/sessions/session.h"
#include "server/backend/handlers.h"
#include "server/backend/store/sqlite_store.h"

namespace {

using namespace Server;

class Counting final : public SessionTransport {
public:
    void Send(std::string frame) override {
        auto message = Protocol::DecodeServerMessage(frame);
        if (std::holds_alternative<Protocol::Reply>(message)) ++replies;
    }
    void Close(uint16_t, std::string_view) override { closed = true; }
    int replies = 0;
    bool closed = false;
};

struct Backend {
    // In memory where the system offers it: every input commits, and a disk's flushes would starve the fuzzer.
    std::filesystem::path folder =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("fracas-router-fuzz-" + std::to_string(getpid()));
    TicketKeys keys = TicketKeys::LoadOrCreate(folder);
    TestClock clock;
    InProcessBus bus;
    SqliteStore store{SqliteOptions{(folder / "backend.db").string()}};
    Router router{Services{store, bus, clock, keys}};
    std::deque<std::function<void()>> posted;

    Backend() { RegisterBackendHandlers(router); }
    ~Backend() {
        store.Stop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Work comes back from the store's thread and from the router's worker pool (a password's hash).
    void Post(std::function<void()> fn) {
        std::lock_guard lock(mutex);
        posted.push_back(std::move(fn));
    }
    void Settle() {
        for (int round = 0; round < 10000; ++round) {
            const bool slow = router.SlowWorkInFlight() > 0;
            store.Run([](Transaction&) {});
            std::deque<std::function<void()>> ready;
            {
                std::lock_guard lock(mutex);
                ready.swap(posted);
            }
            if (ready.empty() && !slow && router.SlowWorkInFlight() == 0) return;
            if (ready.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (auto& fn : ready) fn();
        }
        std::abort();
    }
    std::mutex mutex;
};

Backend& Shared() {
    static Backend backend;
    return backend;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Backend& backend = Shared();
    Counting transport;
    auto session = std::make_shared<Session>(backend.router, transport,
                                             [&backend](std::function<void()> fn) { backend.Post(std::move(fn)); });
    session->OnFrame(R"({"id": 1, "kind": "login", "attributes": {"method": "device", "deviceId": "fuzz"}})");
    backend.Settle();
    int frames = 1;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty() && frames < 90) {
        auto end = text.find('\n');
        session->OnFrame(text.substr(0, end));
        ++frames;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    backend.Settle();
    // Each frame is answered once: a reply to a request, an error to a fault. A later log-in of the same device
    // may end the session, and then no more.
    if (!transport.closed && transport.replies != frames) std::abort();
    if (transport.replies > frames) std::abort();
    session->OnClosed();
    backend.clock.Advance(10'000);  // a fresh bucket for the next input
    return 0;
}
