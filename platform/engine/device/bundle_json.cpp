/*
 * Rewords a parse failure as a BundleError; one thrown by Read itself passes through unchanged.
 */
#include "platform/engine/device/bundle_json.h"

namespace Engine {

Base::JsonValue ReadBundleJson(const Bundles& bundles, const std::string& path) {
    try {
        return Base::ParseJson(bundles.Read(path));
    } catch (const Base::JsonError& e) {
        throw BundleError(DamagedBundleMessage(path, e.what()));
    }
}

}  // namespace Engine
