// Listening to the log (log.h): a LogListener receives every line of its level and above while it lives, on the
// thread that logs it; a LogCapture keeps them, for tests and for a --strict run's first error.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"

namespace Base {

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    // Set for the lines of ReportCaught.
    bool caught = false;
};

// Receives every line of at least `least` while alive. The callback runs on the logging thread, one line at a time;
// a line that the callback logs itself goes to the console only. A callback must not create or destroy listeners.
class LogListener {
public:
    explicit LogListener(std::function<void(const LogLine&)> onLine, LogLevel least = LogLevel::Debug);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

    // Called by the log for every line.
    void Deliver(const LogLine& line) const;
    LogLevel Least() const { return least_; }

private:
    std::function<void(const LogLine&)> onLine_;
    LogLevel least_;
};

// Keeps the lines of at least `least` logged while it lives.
class LogCapture {
public:
    explicit LogCapture(LogLevel least = LogLevel::Debug);

    std::vector<LogLine> Lines() const;
    std::size_t Count(LogLevel level) const;
    // Whether any line contains the fragment.
    bool Contains(std::string_view fragment) const;

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    LogListener listener_;
};

}  // namespace Base
