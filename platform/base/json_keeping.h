// Reading a record that must not be lost for one bad value, as save files are.
#pragma once

#include <string>
#include <vector>

#include "platform/base/json_mapping.h"

namespace Base {

// Reads what fits and keeps the rest: a field whose value does not fit keeps what `out` held (a record's own
// fields are tried one by one), and its path goes into `dropped` ("mainDataFake.coin: expected ..."). For a save
// file one bad value must not cost the whole record. Throws JsonError only when `j` is no object at all.
template <class T>
void FromJsonKeeping(const JsonValue& j, T& out, std::vector<std::string>& dropped, const std::string& path = {}) {
    using namespace Detail;
    static_assert(Described<T>, "FromJsonKeeping reads described records");
    if (!j.IsObject()) throw JsonError(std::string("expected an object, got ") + JsonKindName(j.GetKind()));
    ForEachField(out, [&](std::string_view name, auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        const JsonValue* item = j.Find(name);
        if (!item) item = FindFormer<T>(j, name);
        if (!item) return;
        const std::string where = path.empty() ? std::string(name) : path + "." + std::string(name);
        F attempt = field;
        try {
            FromJson(*item, attempt);
            field = std::move(attempt);
        } catch (const JsonError& e) {
            if constexpr (Described<F> && !HasJsonTraits<F>) {
                if (item->IsObject()) {
                    FromJsonKeeping(*item, field, dropped, where);
                    return;
                }
            } else if constexpr (IsOptional<F>::value) {
                using V = typename F::value_type;
                if constexpr (Described<V> && !HasJsonTraits<V>) {
                    if (item->IsObject()) {
                        if (!field) field.emplace();
                        FromJsonKeeping(*item, *field, dropped, where);
                        return;
                    }
                }
            }
            dropped.push_back(where + ": " + e.what());
        }
    });
}

}  // namespace Base
