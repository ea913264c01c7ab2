/*
 * Sends PostgreSQL notifications and receives them on a background thread. The constructor
 * connects and issues the LISTEN commands itself before it starts the thread, which from then on
 * is the one user of the connection. The thread waits in short slices so that it notices the stop
 * flag raised by the destructor, and after a database error it drops the connection and builds
 * another.
 */
#include "server/backend/store/postgres/pg_listener.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

namespace Server {

namespace {
constexpr auto kPollStep = std::chrono::milliseconds(100);  // how soon a stop is seen
constexpr auto kMaxBackoff = std::chrono::milliseconds(2000);
}  // namespace

void PgNotify(PgConnection& connection, std::string_view channel, std::string_view payload) {
    if (payload.size() > kMaxNotifyPayload)
        throw std::length_error("a notification carries at most " + std::to_string(kMaxNotifyPayload) + " bytes, not " +
                                std::to_string(payload.size()));
    // The function form is used because a NOTIFY command takes no bind parameters.
    connection.Exec("SELECT pg_notify($1, $2)", {std::string(channel), std::string(payload)});
}

PgListener::PgListener(std::string uri, std::vector<std::string> channels, Handler handler)
    : uri_(std::move(uri)), channels_(std::move(channels)), handler_(std::move(handler)) {
    connection_ = std::make_unique<PgConnection>(uri_);
    Listen(*connection_);
    thread_ = std::thread([this] { Run(); });
}

PgListener::~PgListener() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void PgListener::Listen(PgConnection& connection) {
    // Quoting keeps the case of the channel name, which LISTEN would otherwise fold to lower case
    // and so miss what pg_notify sends.
    for (const auto& channel : channels_) connection.Exec("LISTEN " + connection.QuoteIdentifier(channel));
}

void PgListener::Run() {
    auto backoff = std::chrono::milliseconds(50);
    while (!stop_) {
        if (!connection_) {
            try {
                auto fresh = std::make_unique<PgConnection>(uri_);
                Listen(*fresh);
                // Taken over only after every LISTEN has succeeded; a connection that fails
                // halfway is discarded and not counted.
                connection_ = std::move(fresh);
                ++reconnects_;
                backoff = std::chrono::milliseconds(50);
                spdlog::info("node messages: connected again to the database");
            } catch (const PgError& e) {
                spdlog::warn("node messages: cannot connect to the database ({}); retrying", e.what());
                // Sleeps in whole poll steps: a backoff of 50 or 100 ms takes one step, 200 takes
                // two and the cap of 2000 takes twenty.
                for (auto waited = std::chrono::milliseconds(0); waited < backoff && !stop_; waited += kPollStep)
                    std::this_thread::sleep_for(kPollStep);
                backoff = std::min(kMaxBackoff, backoff * 2);
                continue;
            }
        }
        try {
            for (const auto& n : connection_->WaitForNotifications(kPollStep)) {
                try {
                    handler_(n);
                } catch (const std::exception& e) {
                    spdlog::error("node messages: a handler of channel {} failed: {}", n.Channel, e.what());
                }
            }
        } catch (const PgError& e) {
            spdlog::warn("node messages: lost the database connection ({})", e.what());
            connection_.reset();
        }
    }
}

}  // namespace Server
