/*
 * Gathers error lines from two sources, a sink on spdlog's default logger and a Base::LogListener,
 * into one vector that Take hands out and empties.
 */
#include "tools/sim/error_capture.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

#include "platform/base/log_listener.h"

namespace Lockstep {
namespace {

class CollectingSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit CollectingSink(std::vector<std::string>* lines) : lines_(lines) {}

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        if (message.level >= spdlog::level::err) lines_->emplace_back(message.payload.data(), message.payload.size());
    }
    void flush_() override {}

private:
    std::vector<std::string>* lines_;
};

}  // namespace

// Members are destroyed in reverse order, so the listener, whose callback uses mutex and lines,
// goes first.
struct ErrorCapture::State {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::shared_ptr<CollectingSink> sink;
    std::unique_ptr<Base::LogListener> listener;
};

ErrorCapture::ErrorCapture() : state_(std::make_unique<State>()) {
    State* s = state_.get();
    s->sink = std::make_shared<CollectingSink>(&s->lines);
    spdlog::default_logger()->sinks().push_back(s->sink);
    s->listener = std::make_unique<Base::LogListener>(
        [s](const Base::LogLine& line) {
            std::lock_guard lock(s->mutex);
            s->lines.push_back(line.text);
        },
        Base::LogLevel::Error);
}

ErrorCapture::~ErrorCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    // The logger shares ownership of the sink and would keep it alive, so it is taken out here,
    // while the lines it points to still exist.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), state_->sink), sinks.end());
}

std::vector<std::string> ErrorCapture::Take() {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> out;
    out.swap(state_->lines);
    return out;
}

}  // namespace Lockstep
