/*
 * Builds the configuration a match starts from and answers questions about the default game data.
 * FromFile turns a loaded table into the object; ConvertRuntimeConfig then picks game data and map
 * by mode, copies the hero and skill links set earlier and draws a seed from the clock. Hero and
 * game data lookups resolve their links in content_, so until SetContent is called they answer
 * null or 0. Where a list names a mode twice, the first usable entry wins.
 */
#include "client/data/config/lockstep_runtime_config.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "platform/base/log.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"

namespace Game {

namespace {
// Ticks of 100 ns from the year 1 to 1970.
constexpr int64_t kTicksTo1970 = 621'355'968'000'000'000;
}  // namespace

// The local offset is added to the UTC count: at the Unix epoch in a zone one hour ahead, the
// result is 621355968000000000 + 3600 * 10000000 = 621356004000000000.
int64_t LocalClockTicks() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    return kTicksTo1970 + sinceEpoch / 100 + static_cast<int64_t>(local.tm_gmtoff) * 10'000'000;
}

// Going through uint32_t drops the high half: 4294967301 gives 5, and 4294967295 gives -1. The low
// half runs through all its values in about 429 seconds, then seeds repeat.
int32_t SeedFromTicks(int64_t ticks) { return static_cast<int32_t>(static_cast<uint32_t>(ticks)); }

// With entries 10, 20, 30, level 2 and percent 0.5 the loop adds 10 and the fraction adds 10,
// giving 20. Level 4 gives 60, and level 0 or below gives 0.
int32_t GetTotalExp(const std::vector<Lockstep::FP>& expLevel, int32_t level, float percent) {
    const auto size = static_cast<int32_t>(expLevel.size());
    int32_t sum = 0;
    for (int32_t i = 0; i < level - 1 && i < size; ++i) sum += expLevel[static_cast<size_t>(i)].AsInt32();
    // This guard keeps level - 1 inside the table. The cast cuts toward zero, so half of 15 adds
    // 7.
    if (level >= 1 && level <= size)
        sum += static_cast<int32_t>(static_cast<float>(expLevel[static_cast<size_t>(level - 1)].AsInt32()) * percent);
    return sum;
}

LockstepRuntimeConfig LockstepRuntimeConfig::FromFile(RuntimeConfigFile file) {
    for (const MapArenaConfigByInGameMode& entry : file.listMapByInGameMode)
        if (entry.listMaps.empty())
            throw std::runtime_error(fmt::format("runtime config: the mode {} is listed without a map",
                                                 Base::EnumToString(entry.IngameMode)));
    return LockstepRuntimeConfig(std::move(file));
}

// A missing table falls back silently, while a table that lacks the mode also logs a warning.
std::string LockstepRuntimeConfig::GetGameDataByGameMode(Lockstep::InGameMode mode) const {
    if (!file_.gameDataConfigs) return file_.defaultGameData;
    for (const GameDataByGameMode& entry : *file_.gameDataConfigs)
        if (entry.InGameMode == mode) return entry.gameDataLink;
    Base::Log::Warn("Forgot config gamedata for mode {}", Base::EnumToString(mode));
    return file_.defaultGameData;
}

Lockstep::RuntimeConfig LockstepRuntimeConfig::ConvertRuntimeConfig(Lockstep::InGameMode ingameMode) const {
    Lockstep::RuntimeConfig config;
    config.gameConfig.Guid = GetGameDataByGameMode(ingameMode);
    config.heroConfigs = heroLinks_;
    config.skillConfigs = skillLinks_;
    config.Map.Guid = GetMapByArena(ingameMode);
    // An unset clock_ tests false, which selects the local clock. Equal ticks give equal seeds.
    config.Seed = SeedFromTicks(clock_ ? clock_() : LocalClockTicks());
    config.SimulationConfig.Guid = file_.simulationConfig;
    Base::Log::Debug("Runtime map = {}", config.Map.Guid);
    return config;
}

// Skipping entries without maps lets both callers take front() unchecked, even on an object built
// without FromFile. The pointer reaches into file_ and must not outlive it.
const MapArenaConfigByInGameMode* LockstepRuntimeConfig::MapsOf(Lockstep::InGameMode mode) const {
    for (const MapArenaConfigByInGameMode& entry : file_.listMapByInGameMode)
        if (entry.IngameMode == mode && !entry.listMaps.empty()) return &entry;
    return nullptr;
}

// Falls back without a warning, unlike GetMapConfigByArena.
std::string LockstepRuntimeConfig::GetMapByArena(Lockstep::InGameMode ingameMode) const {
    const MapArenaConfigByInGameMode* maps = MapsOf(ingameMode);
    return maps ? maps->listMaps.front().mapLink : file_.fallBackMap.mapLink;
}

MapByArenaConfigInfo LockstepRuntimeConfig::GetMapConfigByArena(Lockstep::InGameMode ingameMode) const {
    if (const MapArenaConfigByInGameMode* maps = MapsOf(ingameMode)) return maps->listMaps.front();
    Base::Log::Warn("Missing arenaType ingameMode {}", Base::EnumToString(ingameMode));
    return file_.fallBackMap;
}

const Lockstep::HeroConfig* LockstepRuntimeConfig::GetHeroConfig(Lockstep::HeroType type) const {
    if (!content_) return nullptr;
    // A link that resolves to nothing is passed over, so one bad link does not hide the heroes
    // after it.
    for (const Lockstep::HeroConfigLink& link : heroLinks_)
        if (const Lockstep::HeroConfig* hero = link.Instance(*content_); hero && hero->heroType == type) return hero;
    return nullptr;
}

const Lockstep::BaseGameData* LockstepRuntimeConfig::DefaultGameData() const {
    if (!content_) return nullptr;
    return Lockstep::BaseGameDataLink{file_.defaultGameData}.Instance(*content_);
}

int32_t LockstepRuntimeConfig::GetTotalExp(int32_t level, float percent) const {
    const Lockstep::BaseGameData* data = DefaultGameData();
    // The Game:: prefix is needed because the member of the same name hides the free function.
    return data ? Game::GetTotalExp(data->ExpLevel, level, percent) : 0;
}

float LockstepRuntimeConfig::GetTimePlay() const {
    const Lockstep::BaseGameData* data = DefaultGameData();
    return data ? data->PlayingTime.AsFloat() : 0.0f;
}

float LockstepRuntimeConfig::GetAngleTitled() const {
    const Lockstep::BaseGameData* data = DefaultGameData();
    return data ? data->AngleTiltedHero.AsFloat() : 0.0f;
}

float LockstepRuntimeConfig::GetPercentDamageLevelUp() const {
    const Lockstep::BaseGameData* data = DefaultGameData();
    return data ? data->percentBonusDmg.AsFloat() : 0.0f;
}

float LockstepRuntimeConfig::PercentBonusSuperStar() const {
    const Lockstep::BaseGameData* data = DefaultGameData();
    return data ? data->GetBonusScore().AsFloat() : 0.0f;
}

}  // namespace Game
