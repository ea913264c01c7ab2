// The bundles' JSON files read whole: a file that does not parse, or does not fit its record, is a damaged
// bundle, said in the words Bundles::Read uses for one (a BundleError naming the file and what is wrong).
#pragma once

#include <string>

#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"

namespace Engine {

Base::JsonValue ReadBundleJson(const Bundles& bundles, const std::string& path);

template <class T>
T ReadBundleRecord(const Bundles& bundles, const std::string& path) {
    try {
        return Base::ReadJson<T>(bundles.Read(path));
    } catch (const Base::JsonError& e) {
        throw BundleError(DamagedBundleMessage(path, e.what()));
    }
}

}  // namespace Engine
