#include "platform/base/log_listener.h"

#include <algorithm>
#include <atomic>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Base {
namespace {

// Listeners and console level are shared by every thread; lines are handed out under one lock so a listener sees
// them one at a time and is never destroyed while it runs.
struct LogState {
    std::mutex mutex;
    std::vector<LogListener*> listeners;
    std::shared_ptr<spdlog::logger> console;
    LogLevel consoleLevel = LogLevel::Info;
    // The least level anyone takes, read without the lock on every call.
    std::atomic<int> least{static_cast<int>(LogLevel::Info)};

    LogState() {
        console = spdlog::stderr_color_mt("fracas");
        console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        console->set_level(spdlog::level::info);
    }

    // Called with the lock held.
    void UpdateLeast() {
        LogLevel level = consoleLevel;
        for (LogListener* listener : listeners) level = std::min(level, listener->Least());
        least.store(static_cast<int>(level), std::memory_order_relaxed);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

thread_local bool inListener = false;

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

void Dispatch(LogLine line) {
    LogState& state = State();
    state.console->log(ToSpd(line.level), "{}", line.text);
    if (inListener) return;
    std::lock_guard lock(state.mutex);
    inListener = true;
    for (LogListener* listener : state.listeners) {
        try {
            listener->Deliver(line);
        } catch (...) {
            // A listener that throws must not take the logging thread with it.
            state.console->error("a log listener threw");
        }
    }
    inListener = false;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) { Dispatch(LogLine{level, std::string(text), false}); }

bool Wanted(LogLevel level) { return static_cast<int>(level) >= State().least.load(std::memory_order_relaxed); }

void SetConsoleLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleLevel = level;
    state.console->set_level(ToSpd(level));
    state.UpdateLeast();
}

}  // namespace Log

void ReportCaught(const std::exception& e, std::string_view where) {
    Dispatch(LogLine{LogLevel::Error, fmt::format("{}: {}", where, e.what()), true});
}

void ReportCaughtUnknown(std::string_view where) {
    Dispatch(LogLine{LogLevel::Error, fmt::format("{}: an exception of unknown type", where), true});
}

LogListener::LogListener(std::function<void(const LogLine&)> onLine, LogLevel least)
    : onLine_(std::move(onLine)), least_(least) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.push_back(this);
    state.UpdateLeast();
}

LogListener::~LogListener() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.erase(std::remove(state.listeners.begin(), state.listeners.end(), this), state.listeners.end());
    state.UpdateLeast();
}

void LogListener::Deliver(const LogLine& line) const {
    if (line.level >= least_) onLine_(line);
}

LogCapture::LogCapture(LogLevel least)
    : listener_(
          [this](const LogLine& line) {
              std::lock_guard lock(mutex_);
              lines_.push_back(line);
          },
          least) {}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace Base
