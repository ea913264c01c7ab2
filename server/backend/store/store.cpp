/*
 * Gives handlers type-checked access to row values and turns the store's callback interface into a
 * blocking call. A column past the row's end counts as null for IsNull, while Int and Text refuse
 * it with a Statement fault.
 */
#include "server/backend/store/store.h"

#include <future>

namespace Server {

bool SqlRow::IsNull(std::size_t column) const {
    return column >= values_.size() || std::holds_alternative<std::monostate>(values_[column]);
}

int64_t SqlRow::Int(std::size_t column) const {
    if (column >= values_.size() || !std::holds_alternative<int64_t>(values_[column]))
        throw StoreError(StoreFault::Statement, "column " + std::to_string(column) + " holds no integer");
    return std::get<int64_t>(values_[column]);
}

// The reference points into the row, so it must not be used after the row is gone.
const std::string& SqlRow::Text(std::size_t column) const {
    if (column >= values_.size() || !std::holds_alternative<std::string>(values_[column]))
        throw StoreError(StoreFault::Statement, "column " + std::to_string(column) + " holds no text");
    return std::get<std::string>(values_[column]);
}

const char* StoreFaultName(StoreFault fault) {
    switch (fault) {
        case StoreFault::Unavailable:
            return "unavailable";
        case StoreFault::Locked:
            return "locked";
        case StoreFault::Full:
            return "full";
        case StoreFault::Schema:
            return "schema";
        case StoreFault::Constraint:
            return "constraint";
        case StoreFault::Statement:
            return "statement";
        case StoreFault::Stopped:
            return "stopped";
    }
    return "?";
}

void Store::Run(Work work) {
    std::promise<void> committed;
    auto result = committed.get_future();
    // Capturing the promise by reference holds because get() below waits for this callback. Run
    // must not be called on the store's own thread, which would then wait for itself.
    Submit(std::move(work), [&committed](std::exception_ptr fault) {
        if (fault) {
            committed.set_exception(fault);
        } else {
            committed.set_value();
        }
    });
    result.get();
}

}  // namespace Server
