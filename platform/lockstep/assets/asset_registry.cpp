/*
 * Keeps one factory per class name and makes assets through it, turning a factory's standard
 * exceptions and null results into AssetErrors that name the class.
 */
#include "platform/lockstep/assets/asset_registry.h"

#include <exception>

namespace Lockstep {

void AssetRegistry::Register(std::string className, Factory factory) {
    if (className.empty()) throw AssetError("asset registry: a class needs a name");
    if (!factory) throw AssetError("asset registry: class \"" + className + "\" has no factory");
    // Without this check emplace would silently keep the first factory and drop the new one.
    if (Has(className)) throw AssetError("asset registry: class \"" + className + "\" registered twice");
    factories_.emplace(std::move(className), std::move(factory));
}

std::unique_ptr<Asset> AssetRegistry::Create(std::string_view className, std::string_view data) const {
    // The map's std::less<> compares the view directly, so no temporary string is built.
    auto it = factories_.find(className);
    if (it == factories_.end()) throw AssetError("unknown asset class \"" + std::string(className) + "\"");
    std::unique_ptr<Asset> asset;
    try {
        asset = it->second(data);
    } catch (const std::exception& e) {
        throw AssetError("asset class \"" + std::string(className) + "\": " + e.what());
    }
    if (!asset) throw AssetError("asset class \"" + std::string(className) + "\" made nothing");
    return asset;
}

}  // namespace Lockstep
