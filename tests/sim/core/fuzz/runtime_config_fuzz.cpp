// The runtime configuration bytes every device starts a match from: any
// bytes are refused with an error or read whole, and what is read writes
// out and reads back unchanged.
#include <cstddef>
#include <cstdint>

#include "sim/core/frame/config/runtime_config.h"

using namespace Lockstep;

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
    return 0;
}
