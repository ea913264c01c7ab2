// The game's log: Log::Info("loaded {} heroes", n), Log::Warn, Log::Error, Log::Debug, with fmt formatting.
// Lines go to the console (through spdlog) and to every LogListener alive at the time, on any thread; a line
// nobody wants is not even formatted. A --strict run listens for errors: every Log::Error and every exception
// handed to ReportCaught arrives there, so the program can end with the message and a non-zero exit:
//
//   Base::LogListener strict([](const Base::LogLine& line) { QuitWithError(line.text); }, Base::LogLevel::Error);
//
// LogListener and LogCapture are in log_listener.h.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace Base {

enum class LogLevel { Debug, Info, Warn, Error };

namespace Log {

void Write(LogLevel level, std::string_view text);
// Whether the console or any listener takes lines of this level.
bool Wanted(LogLevel level);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    if (Wanted(LogLevel::Debug)) Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    if (Wanted(LogLevel::Info)) Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    if (Wanted(LogLevel::Warn)) Write(LogLevel::Warn, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// The least level the console shows (Info at start); listeners get their own levels regardless.
void SetConsoleLevel(LogLevel level);

}  // namespace Log

// The one place a caught exception is reported, where the flow goes on after it: an error line
// "<where>: <what>" marked as caught.
void ReportCaught(const std::exception& e, std::string_view where);
// For catch (...), where nothing more is known.
void ReportCaughtUnknown(std::string_view where);

}  // namespace Base
