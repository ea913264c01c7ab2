// The remote configuration the backend serves to every client before log-in: the operator's remote values and
// replaced tables (`fracas-server config ...`), kept in the store's settings with one version that every change
// raises. A key or table the operator never set is not sent: the game keeps its own default or shipped table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/remote_config_records.h"
#include "server/backend/store/store.h"

namespace Server {

struct RemoteConfig {
    int64_t version = 0;
    int64_t tablesVersion = 0;                  // the version at which the match tables last changed
    std::map<std::string, std::string> values;  // by key
    std::map<std::string, std::string> tables;  // by file name
};

RemoteConfig ReadRemoteConfig(Transaction& tx);
// The built table of a file name (the server's tables folder); throws std::runtime_error when it cannot be read.
using ShippedTable = std::function<std::string(std::string_view file)>;

// Each change checks what it is given (Protocol::CheckRemoteValue, CheckRemoteTable, and a match table's rows as
// the match reads them: std::invalid_argument) and raises the version; removing what is not set changes nothing.
// A skill table is read with the other skill table, the replaced one or else the built one `shipped` reads, as a
// match reads the two. A change of a match table makes the raised version the match tables' too, and keeps what
// they hold at it.
void SetRemoteValue(Transaction& tx, const std::string& key, const std::string& value);
void SetRemoteTable(Transaction& tx, const std::string& file, const std::string& content,
                    const ShippedTable& shipped = nullptr);
// Gives the key or table back to the game's own; false when it was not set.
bool UnsetRemote(Transaction& tx, const std::string& keyOrFile);
// The match tables (Lockstep::kMatchTableFiles) replaced at that tables version, by file name: none replaced for the
// built content's own rows; nothing for a version the server never gave out.
std::optional<std::map<std::string, std::string>> ReadMatchTables(Transaction& tx, int64_t version);

// What a client holding `heldVersion` is sent: "unchanged" alone while that is the server's version, else all.
Protocol::RemoteConfigReply AnswerRemoteConfig(const RemoteConfig& config, int64_t heldVersion);

}  // namespace Server
