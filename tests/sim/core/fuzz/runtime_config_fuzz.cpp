// The runtime configuration bytes every device starts a match from: any
// bytes are refused with an error or read whole, and what is read writes
// out and reads back unchanged. A configuration that is read is then played:
// its participants (places, teams, heroes, skills, levels) set up a duo match
// of the real rules and roster, which either refuses them with a clear error
// or starts and runs into play.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "sim/core/frame/config/runtime_config.h"
#include "sim/core/frame/frame.h"
#include "sim/match/match_assembly.h"
#include "tests/sim/core/fuzz/fuzz_match.h"

using namespace Lockstep;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Play(const RuntimeConfig& decoded) {
    static const std::string bundle = ReadFile(FRACAS_SOURCE_DIR "/tests/tools/sim/small_roster.json");
    static const std::string map = ReadFile(FRACAS_SOURCE_DIR "/content/maps/survival.txt");
    static fuzz::DiscardLog log;
    MatchAssembly match(InGameMode::DUAL_SURVIVAL, bundle, map, "small_roster.json");
    // The match's own mode, map and hero links; everything else as the bytes say.
    RuntimeConfig& config = match.Config();
    const RuntimeConfig links = config;
    config = decoded;
    config.gameConfig = links.gameConfig;
    config.Map = links.Map;
    config.heroConfigs = links.heroConfigs;
    try {
        match.Start(log);
    } catch (const std::exception&) {
        return;  // refused with a clear error
    }
    FrameContext context;
    context.PlayerCount = static_cast<int32_t>(config.players.size());
    context.Assets = &match.Assets();
    std::unique_ptr<Frame> frame = match.NewFrame(context);
    for (int32_t t = 1; t <= 90; ++t) {
        TickInput input;
        input.Tick = t;
        input.Players.resize(config.players.size());
        frame->Reset();
        frame->Simulate(input, true);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RuntimeConfig config;
    try {
        config = RuntimeConfig::FromByteArray(std::span<const uint8_t>(data, size));
    } catch (const StreamError&) {
        return 0;
    } catch (const ConfigError&) {
        return 0;
    }
    if (config.players.size() + config.bots.size() > static_cast<size_t>(RuntimePlayer::kMaxParticipants))
        __builtin_trap();
    const std::vector<uint8_t> written = RuntimeConfig::ToByteArray(config);
    if (RuntimeConfig::ToByteArray(RuntimeConfig::FromByteArray(written)) != written) __builtin_trap();
    Play(config);
    return 0;
}
