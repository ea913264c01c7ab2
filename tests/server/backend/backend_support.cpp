#include "tests/server/backend/backend_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "server/backend/handlers.h"

namespace Server {

BackendHarness::BackendHarness(const std::function<void(Router&)>& registerHandlers) {
    folder = std::filesystem::temp_directory_path() / ("fracas-backend-" + std::to_string(std::random_device{}()));
    keys = TicketKeys::LoadOrCreate(folder);
    store = std::make_unique<SqliteStore>(SqliteOptions{(folder / "backend.db").string()});
    // The tables the content build made, when this test program was given them.
#ifdef FRACAS_CONTENT_FILES
    const std::filesystem::path tables = std::filesystem::path(FRACAS_CONTENT_FILES) / "tables";
#else
    const std::filesystem::path tables;
#endif
    router = std::make_unique<Router>(Services{*store, bus, clock, keys, folder, tables, {}, kNode});
    RegisterBackendHandlers(*router);
    if (registerHandlers) registerHandlers(*router);
}

BackendHarness::~BackendHarness() {
    store->Stop();
    posted_.clear();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

std::unique_ptr<BackendHarness::Client> BackendHarness::Connect() {
    auto client = std::make_unique<Client>();
    client->session = std::make_shared<Session>(*router, client->transport, [this](std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(fn));
    });
    return client;
}

void BackendHarness::Settle(bool slowWork) {
    // Bounded: each round either runs posted work, waits a moment for the worker pool (30 s in all), or finds
    // the store idle behind a barrier.
    for (int round = 0; round < 31000; ++round) {
        // Slow work under way at the start may hand a run back to the store after the barrier.
        const bool slowBefore = slowWork && router->SlowWorkInFlight() > 0;
        try {
            store->Run([](Transaction&) {});
        } catch (const StoreError&) {
            // A stopped store answers at once; there is nothing of it to wait for.
        }
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard lock(mutex_);
            ready.swap(posted_);
        }
        if (ready.empty()) {
            if (!slowBefore && (!slowWork || router->SlowWorkInFlight() == 0)) return;
            if (router->SlowWorkInFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        for (auto& fn : ready) fn();
    }
    ADD_FAILURE() << "the backend never settled";
}

void BackendHarness::Send(Client& client, const std::string& frame) {
    client.session->OnFrame(frame);
    Settle();
}

std::vector<std::variant<Protocol::Reply, Protocol::Push>> BackendHarness::Take(Client& client) {
    std::vector<std::variant<Protocol::Reply, Protocol::Push>> out;
    for (const std::string& frame : client.transport.sent) out.push_back(Protocol::DecodeServerMessage(frame));
    client.transport.sent.clear();
    return out;
}

Base::JsonValue BackendHarness::LogIn(Client& client, const std::string& deviceId, int64_t id) {
    Send(client, R"({"id": )" + std::to_string(id) + R"(, "kind": "login", "attributes": {"method": "device", )" +
                     R"("deviceId": ")" + deviceId + R"("}})");
    auto got = Take(client);
    EXPECT_EQ(got.size(), 1u);
    return got.empty() ? Base::JsonValue() : ScriptData(got.back());
}

Base::JsonValue ScriptData(const std::variant<Protocol::Reply, Protocol::Push>& message) {
    const auto* reply = std::get_if<Protocol::Reply>(&message);
    if (!reply) {
        ADD_FAILURE() << "a push, not a reply";
        return {};
    }
    EXPECT_TRUE(reply->Error.IsNull()) << reply->Error.ToText();
    return reply->ScriptData;
}

std::string ErrorName(const std::variant<Protocol::Reply, Protocol::Push>& message) {
    const auto* reply = std::get_if<Protocol::Reply>(&message);
    if (!reply || !reply->Error.IsObject() || reply->Error.AsObject().empty()) return {};
    return reply->Error.AsObject().front().first;
}

}  // namespace Server
