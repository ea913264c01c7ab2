/*
 * Converts commands to bytes and back, and applies those the frame holds for its players. Encode
 * and Decode run the type index and then the fields through the same Serialize routines, so both
 * directions share one layout. HandleCommandSystem decodes the bytes found for a hero's player and
 * gives a bot-played hero back on request. MakeCommand, TypeIndex and CreateCommands must number
 * the command types alike.
 */
#include "sim/core/systems/player_commands.h"

#include <fmt/format.h>

#include "sim/core/systems/hero_control.h"

namespace Lockstep {
namespace {

std::unique_ptr<DeterministicCommand> MakeCommand(uint8_t type) {
    if (type == 0) return std::make_unique<PlayerConnectCommand>();
    return nullptr;
}

uint8_t TypeIndex(const DeterministicCommand& command) {
    if (dynamic_cast<const PlayerConnectCommand*>(&command)) return 0;
    throw std::invalid_argument("the command is not one of the match's commands");
}

}  // namespace

std::vector<std::unique_ptr<DeterministicCommand>> CommandSetup::CreateCommands() {
    std::vector<std::unique_ptr<DeterministicCommand>> commands;
    commands.push_back(std::make_unique<PlayerConnectCommand>());
    return commands;
}

std::vector<uint8_t> CommandSetup::Encode(const DeterministicCommand& command) {
    BitStream s;
    uint8_t type = TypeIndex(command);
    s.Serialize(type);
    // Serialize reads and writes through one routine, so it takes a mutable command.
    std::unique_ptr<DeterministicCommand> copy = MakeCommand(type);
    // The fresh copy holds default fields, so each one must be carried over by hand; a command
    // type without a branch here would be sent with its defaults.
    if (auto* connect = dynamic_cast<PlayerConnectCommand*>(copy.get())) {
        connect->connectState = static_cast<const PlayerConnectCommand&>(command).connectState;
    }
    copy->Serialize(s);
    return s.TakeBytes();
}

std::unique_ptr<DeterministicCommand> CommandSetup::Decode(std::span<const uint8_t> bytes) {
    BitStream s(bytes);
    uint8_t type = 0;
    s.Serialize(type);
    std::unique_ptr<DeterministicCommand> command = MakeCommand(type);
    if (!command) throw StreamError(fmt::format("unknown command type {}", type));
    command->Serialize(s);
    if (!s.AtEnd()) throw StreamError("a command with trailing bytes");
    return command;
}

void HandleCommandSystem::Update(Frame& f) {
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        if (IsLockstepBot(hero) || hero.Fields.Player.IsNone()) continue;
        const std::span<const uint8_t> bytes = f.GetPlayerCommand(hero.Fields.Player.Slot());
        if (bytes.empty()) continue;
        std::unique_ptr<DeterministicCommand> command;
        try {
            command = CommandSetup::Decode(bytes);
        } catch (const StreamError& e) {
            // Bad bytes cost only this hero's command: the loop goes on with the next hero.
            f.LogError(fmt::format("player {} sent a command that does not decode ({}); ignored",
                                   hero.Fields.Player.Slot(), e.what()));
            continue;
        }
        const auto* connect = dynamic_cast<const PlayerConnectCommand*>(command.get());
        // A connectState of false or a hero not flagged IsBot changes nothing, so the hero rules
        // are looked up only when a hero is really handed back.
        if (connect && connect->connectState && hero.Fields.IsBot) HeroRulesOf(f).ResetControlByBot(f, hero);
    }
}

}  // namespace Lockstep
