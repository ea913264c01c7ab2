// The rare messages a client sends into a running match, beside its input:
// here only PlayerConnectCommand, by which a returning player takes its hero
// back from the bot that played it. A command travels as its type's index in
// the command list (8 bits) followed by its fields.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/lockstep/serial/bit_stream.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

class DeterministicCommand {
public:
    virtual ~DeterministicCommand() = default;
    virtual void Serialize(BitStream& s) = 0;
};

class PlayerConnectCommand final : public DeterministicCommand {
public:
    bool connectState = false;
    void Serialize(BitStream& s) override { s.Serialize(connectState); }
};

struct CommandSetup {
    // The command prototypes the engine may carry; a position is a type index.
    static std::vector<std::unique_ptr<DeterministicCommand>> CreateCommands();
    static std::vector<uint8_t> Encode(const DeterministicCommand& command);
    // StreamError for an unknown type index, a truncated command or trailing bytes.
    static std::unique_ptr<DeterministicCommand> Decode(std::span<const uint8_t> bytes);
};

// Hands heroes back to returning players; last in every list, so the player
// moves its hero again from the next tick.
class HandleCommandSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "HandleCommandSystem"; }
    void Update(Frame& f) override;
};

}  // namespace Lockstep
