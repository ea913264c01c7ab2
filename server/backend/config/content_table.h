// A table of the content build the server pays and answers by (arenas.json, mode_rewards.json...), read on first
// use and kept for the run. `T::FromJson(text)` reads it and throws std::runtime_error naming the fault.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Server {

inline constexpr const char* kArenasFile = "arenas.json";
inline constexpr const char* kModeRewardsFile = "mode_rewards.json";
inline constexpr const char* kProfileLevelsFile = "profile_levels.json";

template <class T>
class ContentTable {
public:
    ContentTable(std::filesystem::path folder, std::string file) : folder_(std::move(folder)), file_(std::move(file)) {}

    const T& Get() {
        std::lock_guard lock(mutex_);
        if (!table_) {
            if (folder_.empty()) throw std::runtime_error("the server was given no tables folder");
            const std::filesystem::path path = folder_ / file_;
            std::ifstream in(path, std::ios::binary);
            if (!in) throw std::runtime_error("cannot read " + path.string());
            std::ostringstream text;
            text << in.rdbuf();
            try {
                table_ = std::make_unique<T>(T::FromJson(text.str()));
            } catch (const std::runtime_error& e) {
                throw std::runtime_error(path.string() + ": " + e.what());
            }
        }
        return *table_;
    }

private:
    std::filesystem::path folder_;
    std::string file_;
    std::mutex mutex_;
    std::unique_ptr<T> table_;
};

}  // namespace Server
