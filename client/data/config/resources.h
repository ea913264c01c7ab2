// The app's resources: small records every build ships and code reads by a resource path such as
// "DataConfig/Param", whenever it first needs them. A path names the built file "resources/<path>.json" of the
// resources bundle, which opens with the start-up bundles, before anything reads a resource. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/base/json_mapping.h"

namespace Game {

class Resources {
public:
    // A file of the mounted bundles by its name, or none when they hold no such file.
    using Reader = std::function<std::optional<std::string>(const std::string& file)>;

    // Where resources are read from from now on: the game gives its bundles once they are mounted, and none as
    // it ends.
    static void Use(Reader read);
    // "resources/DataConfig/Param.json" for "DataConfig/Param".
    static std::string FileOf(std::string_view path);

    // The record at a resource path; none (logged) when there is no such resource. A file that does not read as
    // the record is a std::runtime_error naming it.
    template <class T>
    static std::optional<T> Load(std::string_view path) {
        const std::optional<std::string> bytes = Read(path);
        if (!bytes) return std::nullopt;
        try {
            return Base::ReadJson<T>(*bytes);
        } catch (const Base::JsonError& e) {
            throw std::runtime_error(FileOf(path) + ": " + e.what());
        }
    }

private:
    static std::optional<std::string> Read(std::string_view path);
};

}  // namespace Game
