// Helpers every part of the client shares: base-36 texts (bot names are made of them), Unix time and day
// numbers (days change at 00:00 UTC), local date texts, and the log facades. The common facade and the per-developer
// facades keep their messages at the call sites and write nothing; the admin log writes tagged lines.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/engine/core/signal.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Game {

struct Helper {
    static std::string GetCharBase36ByIndex(int32_t index);
    // The base-36 digits of n, least significant first; empty for n <= 0.
    static std::string ConvertDecimalToBase36(int64_t n);
    // A random base-36 text of count - 1 or count characters for count >= 3; empty below.
    static std::string RandomeStringBase36(int32_t count, std::mt19937& rng);
    static int32_t GetTimestampSecond();
    static int32_t GetDayCurrent() { return GetTimestampSecond() / 86400; }
    // The local date and time of a Unix time in seconds ("2026-12-31 23:59"), its date alone, and today's.
    // Written here, as the loading's dialogs show them and the loading stands below the interface.
    static std::string GetDayByTimestamp(int64_t seconds) { return LocalTime(seconds, "%Y-%m-%d %H:%M"); }
    static std::string GetDayByTimestampToAnalytic(int64_t seconds) { return LocalTime(seconds, "%Y-%m-%d"); }
    static std::string GetDaySystem() { return GetDayByTimestampToAnalytic(GetTimestampSecond()); }
    static bool HasParameter(std::string_view name, const Engine::Animator& animator);

private:
    static std::string LocalTime(int64_t seconds, const char* format) {
        const std::time_t time = static_cast<std::time_t>(seconds);
        std::tm local{};
        localtime_r(&time, &local);
        char text[64];
        const std::size_t n = std::strftime(text, sizeof text, format, &local);
        return std::string(text, n);
    }
};

struct ExternalIdString {
    static constexpr std::string_view FB = "FB";
    static constexpr std::string_view GY = "GY";
    static constexpr std::string_view GC = "GC";
};

// Equality and hashing of an enumeration key by its number, for the maps keyed by heroes, rarities and skills:
//   std::unordered_map<Lockstep::HeroType, int, HeroEnumConverter, HeroEnumConverter>
template <class E>
struct EnumKeyConverter {
    static bool Equals(E x, E y) { return static_cast<int64_t>(x) == static_cast<int64_t>(y); }
    static int32_t GetHashCode(E x) { return static_cast<int32_t>(x); }
    bool operator()(E x, E y) const { return Equals(x, y); }
    std::size_t operator()(E x) const { return static_cast<std::size_t>(static_cast<uint32_t>(GetHashCode(x))); }
};
// The named converters of the game's own keys are in client/data/key_converters.h.

// A completion callback without arguments, and an event without arguments that components expose.
using CallBack = std::function<void()>;
using MyEventCustom = Engine::Signal<>;

// The facades that write nothing.
struct CommonLog {
    static void Log(std::string_view) {}
    static void LogError(std::string_view) {}
    template <class... Args>
    static void LogFormat(fmt::format_string<Args...>, Args&&...) {}
    template <class... Args>
    static void LogErrorFormat(fmt::format_string<Args...>, Args&&...) {}
};
struct ZelLog : CommonLog {};
struct OruLog : CommonLog {};
struct FelkLog : CommonLog {};
struct SorlLog : CommonLog {};
struct RudLog : CommonLog {};
struct TraskLog : CommonLog {};
struct GiskLog : CommonLog {};
struct Felk2Log : CommonLog {};

// Lines of the admin log: "AD: message", or a formatted line without the tag.
struct AdminLog {
    static constexpr std::string_view tab = "AD";
    static void Log(std::string_view message) { Base::Log::Info("{}: {}", tab, message); }
    static void LogError(std::string_view message) { Base::Log::Error("{}: {}", tab, message); }
    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
        Base::Log::Info(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
        Base::Log::Error(format, std::forward<Args>(args)...);
    }
};

struct Gisklogger {
    static void Log(std::string_view text) { Base::Log::Info("[GISK_LOG]{}", text); }
    static void LogWarning(std::string_view text) { Base::Log::Warn("[GISK_LOG]{}", text); }
    static void LogError(std::string_view text) { Base::Log::Error("[GISK_LOG]{}", text); }
};

// Times pieces of code on one stopwatch for the whole run. The watch is never reset, so each line gives the
// total of every timed call so far: "SW[name]-12.5 ms" (through the common facade).
struct ExcuteCodeUtils {
    // Runs the action (when given) on the watch and returns the watch's total in milliseconds. A failing action
    // still stops the watch before its failure goes on to the caller.
    static double Excute(const std::function<void()>& action, std::string_view name);
    static std::chrono::steady_clock::duration Elapsed() { return sw; }

private:
    static inline std::chrono::steady_clock::duration sw{};
};

}  // namespace Game
