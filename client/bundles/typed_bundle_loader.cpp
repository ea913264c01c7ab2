#include "client/bundles/typed_bundle_loader.h"

#include <algorithm>

#include "client/bundles/asset_bundle_manager.h"
#include "platform/base/log.h"

namespace Game {

BundleSource::BundleSource(AssetBundleManager& manager) : manager_(&manager), files_(&manager.Bundles()) {}

BundleSource::BundleSource(const Engine::Bundles& mounted) : files_(&mounted) {}

bool BundleSource::Hold(const std::string& name) const {
    if (!manager_) {
        const auto& mounted = files_->Mounted();
        return std::any_of(mounted.begin(), mounted.end(),
                           [&](const std::filesystem::path& zip) { return zip.stem() == name; });
    }
    // Only a bundle never asked for is asked for: the rule refuses a second request and leaves nothing behind.
    if (!manager_->IsHeld(name) && !manager_->IsRequested(name)) {
        try {
            manager_->LoadAssetBundle(name);
        } catch (const std::exception& e) {
            Base::ReportCaught(e, "typed bundle header");
        }
    }
    return manager_->IsHeld(name);
}

}  // namespace Game
