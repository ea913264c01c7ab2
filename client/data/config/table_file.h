// Reading one content table: a JSON file mapped onto its record by field names. Include it only where tables
// are read.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"

namespace Game {

// The record of a table file; std::runtime_error naming the file and the place of a fault.
template <class T>
T ReadTable(const std::filesystem::path& file) {
    Base::FileResult<std::string> bytes = Base::ReadFile(file);
    if (!bytes) throw std::runtime_error(bytes.Error().message);
    try {
        return Base::ReadJson<T>(*bytes);
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace Game
