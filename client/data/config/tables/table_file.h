// Reading one content table: a JSON file mapped onto its record by field names. Include it only where tables
// are read.
#pragma once

#include <stdexcept>
#include <string>

#include "client/data/config/tables/table_source.h"
#include "platform/base/json_mapping.h"

namespace Game {

// The record of a table file; std::runtime_error naming the file and the place of a fault.
template <class T>
T ReadTable(const TableSource& tables, const std::string& file) {
    std::string bytes = tables.Read(file);
    try {
        return Base::ReadJson<T>(bytes);
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(tables.NameOf(file) + ": " + e.what());
    }
}

}  // namespace Game
