// The app's resources: small records every build ships and code reads by a resource path such as
// "DataConfig/Param", whenever it first needs them. A path names the built file "resources/<path>.json" of the
// resources bundle, which opens with the start-up bundles, before anything reads a resource. The app makes one
// over its bundles and hands it to what reads resources. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/json_mapping.h"

namespace Game {

class Resources {
public:
    // A file of the mounted bundles by its name, or none when they hold no such file.
    using Reader = std::function<std::optional<std::string>(const std::string& file)>;

    // Resources read through `read`; an empty reader holds none.
    explicit Resources(Reader read) : read_(std::move(read)) {}
    // "resources/DataConfig/Param.json" for "DataConfig/Param".
    static std::string FileOf(std::string_view path);

    // The record at a resource path; none (logged) when there is no such resource. A file that does not read as
    // the record is a std::runtime_error naming it.
    template <class T>
    std::optional<T> Load(std::string_view path) const {
        const std::optional<std::string> bytes = Read(path);
        if (!bytes) return std::nullopt;
        try {
            return Base::ReadJson<T>(*bytes);
        } catch (const Base::JsonError& e) {
            throw std::runtime_error(FileOf(path) + ": " + e.what());
        }
    }

private:
    std::optional<std::string> Read(std::string_view path) const;

    Reader read_;
};

}  // namespace Game
