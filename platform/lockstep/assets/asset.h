// A data asset: immutable game data (hero tuning, skills, maps) found by GUID,
// by path or by its 32-bit id. Frames store only the id, which is derived from
// the GUID alone, so every device gives an asset the same id whatever order it
// loaded its assets in.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Lockstep {

class AssetDatabase;

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Asset {
public:
    virtual ~Asset() = default;

    const std::string& Guid() const { return guid_; }
    const std::string& Path() const { return path_; }
    uint32_t Id() const { return id_; }

    // Called once for every asset of a load after all of them are in the
    // database, so that an asset may look up the others it refers to. Throwing
    // refuses the whole load.
    virtual void OnLoaded(const AssetDatabase&) {}

private:
    friend class AssetDatabase;
    std::string guid_;
    std::string path_;
    uint32_t id_ = 0;
};

}  // namespace Lockstep
