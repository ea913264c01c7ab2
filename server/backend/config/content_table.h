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

#include "server/backend/config/remote_config.h"

namespace Server {

inline constexpr const char* kArenasFile = "arenas.json";
inline constexpr const char* kModeRewardsFile = "mode_rewards.json";
inline constexpr const char* kProfileLevelsFile = "profile_levels.json";
inline constexpr const char* kHeroUpgradeCostsFile = "hero_upgrade_costs.json";
inline constexpr const char* kHeroesFile = "heroes.json";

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

// A table the remote configuration may replace (profile_levels.json, hero_upgrade_costs.json...): the replaced
// one when the operator replaced it, read at each use so that a change holds at once, else the folder's.
template <class T>
class ReplaceableTable {
public:
    ReplaceableTable(std::filesystem::path folder, std::string file) : file_(file), shipped_(std::move(folder), file) {}

    T Get(Transaction& tx) {
        const RemoteConfig config = ReadRemoteConfig(tx);
        if (auto replaced = config.tables.find(file_); replaced != config.tables.end())
            return T::FromJson(replaced->second);
        return shipped_.Get();
    }

private:
    std::string file_;
    ContentTable<T> shipped_;
};

}  // namespace Server
