// A request's attributes into its record, and a record into a reply's script data or a push's data. Reading
// follows the JSON mapping: exact field names, missing fields keep their defaults, unknown ones are ignored; a
// value of the wrong type is a RecordError naming the field.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/base/json_mapping.h"

namespace Protocol {

class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
T ReadRecord(const Base::JsonValue& value) {
    try {
        return Base::FromJson<T>(value);
    } catch (const Base::JsonError& e) {
        throw RecordError(e.what());
    }
}

template <class T>
Base::JsonValue WriteRecord(const T& record) {
    return Base::ToJson(record);
}

}  // namespace Protocol
