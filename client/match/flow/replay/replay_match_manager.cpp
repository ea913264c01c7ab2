/*
 * Turns the chosen history entry into a match that the replay scene can play. TestLoadSceneReplay
 * runs LoadAssetInGame first and starts the loading sequence only if that succeeds. The load goes
 * from match id to file path, JSON text, replay, runtime config, mode and match assembly, each
 * step needing the one before. A failing step throws to one catch, which keeps the reason for
 * LoadError. The result waits in match_ and replay_.
 */
#include "client/match/flow/replay/replay_match_manager.h"

#include <exception>

#include "client/match/match_scene.h"
#include "platform/base/enum_names.h"
#include "platform/base/file_io.h"
#include "platform/base/log.h"
#include "platform/engine/device/bundles.h"
#include "sim/core/frame/config/runtime_config.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/match/match_assembly.h"
#include "sim/match/match_tables.h"

namespace Game {
namespace {

// The mode whose data the configuration names; none for data no mode has.
std::optional<Lockstep::InGameMode> ModeOfConfig(const Lockstep::RuntimeConfig& config) {
    // Searches the presets of the modes for the config's guid; if two shared one, the first listed
    // would win.
    for (const auto& entry : Base::EnumEntries<Lockstep::InGameMode>())
        if (Lockstep::MakeModePreset(entry.value).modeGuid == config.gameConfig.Guid) return entry.value;
    return std::nullopt;
}

}  // namespace

ReplayMatchManager::ReplayMatchManager(const UserReplaysDataManager& history, const Engine::Bundles& bundles,
                                       Hooks hooks)
    : history_(history), bundles_(bundles), hooks_(std::move(hooks)) {}

// Defined here because the header only forward-declares MatchAssembly, and deleting match_ needs
// the complete type.
ReplayMatchManager::~ReplayMatchManager() = default;

bool ReplayMatchManager::TestLoadSceneReplay() {
    if (hooks_.despawnGameOverWorld) hooks_.despawnGameOverWorld();
    if (!matchToReplay_) {
        Base::Log::Error("no match is chosen to replay");
        WatchReplayError();
        return false;
    }
    // LoadAssetInGame has already run WatchReplayError when it returns false, so calling it again
    // here would restart the loading twice.
    if (!LoadAssetInGame()) return false;
    if (hooks_.loadingMenuToReplay) hooks_.loadingMenuToReplay();
    return true;
}

bool ReplayMatchManager::LoadAssetInGame() {
    // Cleared first, so that a load refused before the match is built leaves no earlier match for
    // TakeMatch.
    match_.reset();
    replay_.reset();
    try {
        if (!matchToReplay_) throw std::runtime_error("no match is chosen to replay");
        const std::optional<std::filesystem::path> path = history_.ReplayPath(matchToReplay_->MatchID);
        if (!path) throw std::runtime_error("the match id '" + matchToReplay_->MatchID + "' names no replay file");
        Base::FileResult<std::string> text = Base::ReadFile(*path);
        if (!text) throw std::runtime_error(text.Error().message);
        Lockstep::Replay replay = Lockstep::ReplayFromJson(*text);
        Lockstep::RuntimeConfig config = Lockstep::RuntimeConfig::FromByteArray(replay.RuntimeConfig);
        const std::optional<Lockstep::InGameMode> mode = ModeOfConfig(config);
        if (!mode)
            throw std::runtime_error("the replay names the game data \"" + config.gameConfig.Guid + "\" of no mode");
        // The built content's rows (version 0) are always there; the server's rows of a later version only
        // while the game still holds that version.
        const Lockstep::MatchTables* tables = hooks_.tables ? hooks_.tables() : nullptr;
        const uint32_t played = config.tablesVersion;
        const uint32_t held = tables ? tables->version : 0;
        // Played 0 passes whatever is held; played 7 passes only with 7 held, and is refused with
        // 8 or with no tables (held 0).
        if (played != 0 && played != held)
            throw std::runtime_error("the replay was played by the tables of version " + std::to_string(played) +
                                     " and this game holds those of version " + std::to_string(held));
        match_ = ReadMatchAssembly(bundles_, *mode, std::move(config));
        // A nonzero version got past the check only by equalling the held one, so tables is not
        // null here.
        if (played != 0) match_->PlayTables(*tables);
        replay_ = std::move(replay);
        loadError_.clear();
        return true;
    } catch (const std::exception& e) {
        loadError_ = e.what();
        Base::Log::Error("the replay cannot be watched: {}", e.what());
        WatchReplayError();
        return false;
    }
}

std::unique_ptr<Lockstep::MatchAssembly> ReplayMatchManager::TakeMatch() { return std::move(match_); }

void ReplayMatchManager::WatchReplayError() {
    // Calling an empty std::function throws, and from LoadAssetInGame's catch block that would
    // escape to the caller.
    if (hooks_.shutDownRunner) hooks_.shutDownRunner();
    if (hooks_.loadingStart) hooks_.loadingStart();
}

}  // namespace Game
