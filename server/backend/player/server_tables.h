// The tables the server prices and pays by, read from the built tables folder the client's bundles are made
// from (cosmetics.json, shop.json, game_modes.json), so that a price shown is the price charged. The shop table
// goes to the client as the server's record of its packs, with its version: a server whose table is newer than
// the client's makes the client take its packs' contents.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/base/json_value.h"
#include "rules/profile_items.h"

namespace Server {

struct ServerTables {
    Rules::ProfileAvatarDataDriven catalogue;
    Base::JsonValue shop;  // the server's record of the shop's packs, with the table's "version"
    // The battle-key caps of a new player in king and survival modes.
    int32_t kingKeyCap = 0;
    int32_t survivalKeyCap = 0;

    // Reads the folder; throws std::runtime_error naming the file and the fault.
    static ServerTables Load(const std::filesystem::path& folder);
};

}  // namespace Server
