#pragma once
// A backend for tests that keeps every request it is sent, in order, and answers one when the test says so.

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "platform/backend/service_client.h"

namespace GameTest {

class HeldService : public Backend::ServiceClient {
public:
    void SetEnabled(bool) override {}
    bool Enabled() const override { return true; }
    bool Available() const override { return true; }
    void Reconnect() override {}
    void Send(Backend::EventRequest request, ReplyCallback callback) override {
        sent.push_back(std::move(request));
        callbacks_.push_back(std::move(callback));
    }
    void Poll() override {}
    // Answers the request sent `i`-th.
    void Answer(std::size_t i, const Backend::Reply& reply) { callbacks_.at(i)(reply); }
    // Answers the oldest request not yet answered this way.
    void AnswerNext(const Backend::Reply& reply) { Answer(next_++, reply); }
    // Answers every request not answered yet, those the answers send included, alike.
    void AnswerRest(const Backend::Reply& reply) {
        while (next_ < callbacks_.size()) AnswerNext(reply);
    }

    std::vector<Backend::EventRequest> sent;

private:
    // A deque, so that an answer which sends again leaves the running callback where it is.
    std::deque<ReplyCallback> callbacks_;
    std::size_t next_ = 0;
};

}  // namespace GameTest
