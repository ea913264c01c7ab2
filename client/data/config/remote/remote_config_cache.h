// The last remote configuration the backend answered, kept in "remoteConfig.dat" of the data folder: its version,
// its values, the tables it replaced and the version of those a match plays by. A start-up without the backend (offline
// play, no network) goes on with it, and the next fetch names its version so that an unchanged configuration costs no
// more than a short reply. The file is a save file like the others: a damaged one is kept aside and the last good copy,
// else nothing (the game's own defaults and shipped tables), takes its place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "client/data/save/save_file.h"
#include "protocol/remote_config_records.h"

namespace Game {

struct RemoteConfigCacheRecord {
    int64_t version = 0;
    int64_t tablesVersion = 0;  // of the tables a match plays by (RemoteConfigReply::tablesVersion)
    std::vector<Protocol::RemoteValue> values;
    std::vector<Protocol::RemoteTable> tables;

    void OnInit() { *this = {}; }
};
BOOST_DESCRIBE_STRUCT(RemoteConfigCacheRecord, (), (version, tablesVersion, values, tables))

class RemoteConfigCache : public SaveFile<RemoteConfigCacheRecord> {
public:
    static constexpr const char* kFileName = "remoteConfig.dat";

    explicit RemoteConfigCache(std::filesystem::path folder);
    // Reads the file: a missing one holds no answer yet.
    void Start() { Load(); }

    // Whether an answer of the backend was ever kept.
    bool HasAnswer() const { return DataModel().version > 0; }
    int64_t Version() const { return DataModel().version; }
    std::map<std::string, std::string> Values() const;
    // A table the backend replaced, as its JSON text; nothing for one it did not.
    std::optional<std::string> Table(const std::string& file) const;
    // Keeps a changed answer (an "unchanged" one changes nothing) and saves it.
    void Keep(const Protocol::RemoteConfigReply& reply);
};

}  // namespace Game
