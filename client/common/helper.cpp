/*
 * Builds base-36 texts digit by digit, random ones by scaling a number and converting it, reads
 * the Unix time, and times actions on a shared running total.
 */
#include "client/common/helper.h"

#include <chrono>
#include <cmath>

#include "platform/engine/render/animator.h"

namespace Game {

std::string Helper::GetCharBase36ByIndex(int32_t index) {
    static constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (index < 0 || index >= 36) return {};
    return std::string(1, kDigits[static_cast<std::size_t>(index)]);
}

std::string Helper::ConvertDecimalToBase36(int64_t n) {
    std::string out;
    // 72 gives 0 and then 2, so the text is "02".
    while (n > 0) {
        out += GetCharBase36ByIndex(static_cast<int32_t>(n % 36));
        n /= 36;
    }
    return out;
}

std::string Helper::RandomeStringBase36(int32_t count, std::mt19937& rng) {
    // For count 3 this is 46656 - 1296 = 45360; r = 1 then gives 453, the text "LC", and a larger
    // r at most three digits.
    const double m = std::pow(36.0, count) - 1296.0;
    const float r = std::uniform_real_distribution<float>(1.0f, 100.0f)(rng);
    const double value = m / 100.0 * r;
    if (value <= 0.0) return {};
    return ConvertDecimalToBase36(static_cast<int64_t>(value));
}

bool Helper::HasParameter(std::string_view name, const Engine::Animator& animator) {
    return animator.HasParameter(name);
}

int32_t Helper::GetTimestampSecond() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

double ExcuteCodeUtils::Excute(const std::function<void()>& action, std::string_view name) {
    const auto start = std::chrono::steady_clock::now();
    struct Stop {
        std::chrono::steady_clock::time_point start;
        ~Stop() { sw += std::chrono::steady_clock::now() - start; }
    };
    {
        // The block ends before sw is read, so the destructor has already added this run: calls of
        // 5 ms and 3 ms return 5 and then 8.
        const Stop stop{start};
        if (action) action();
    }
    const double ms = std::chrono::duration<double, std::milli>(sw).count();
    CommonLog::LogFormat("SW[{0}]-{1} ms", name, ms);
    return ms;
}

}  // namespace Game
