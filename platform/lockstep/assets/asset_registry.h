// Asset classes by name. Content names each asset's class; the factory
// registered under that name makes the asset from its data (the JSON text of
// the asset's fields). One registry per program or per test; nothing global.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lockstep/assets/asset.h"

namespace Lockstep {

class AssetRegistry {
public:
    // Makes the asset from its data; throws on data it cannot use.
    using Factory = std::function<std::unique_ptr<Asset>(std::string_view data)>;

    // Throws AssetError for an empty name, a missing factory or a name taken twice.
    void Register(std::string className, Factory factory);
    bool Has(std::string_view className) const { return factories_.find(className) != factories_.end(); }

    // Throws AssetError naming the class for an unknown class, a factory that
    // fails or one that makes nothing.
    std::unique_ptr<Asset> Create(std::string_view className, std::string_view data) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace Lockstep
