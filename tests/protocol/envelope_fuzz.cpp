// libFuzzer target over the frame decoder: any text is a request or a fault with a reason, never a crash; a
// request written again reads back as the same request; a server frame reads or is refused with JsonError.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "protocol/envelope.h"

namespace {

// Equal, but for doubles within a few units of their last place: the JSON library's number parser rounds some
// long numbers (92222222222222224222) to a neighbour of the nearest double, so one written and read again may
// move by that much.
bool Alike(const Base::JsonValue& a, const Base::JsonValue& b) {
    using Kind = Base::JsonValue::Kind;
    if (a.GetKind() == Kind::Double && b.GetKind() == Kind::Double)
        return std::fabs(a.AsDouble() - b.AsDouble()) <= 1e-15 * std::fabs(a.AsDouble());
    if (a.GetKind() != b.GetKind()) return false;
    if (a.GetKind() == Kind::Array) {
        const auto &x = a.AsArray(), &y = b.AsArray();
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!Alike(x[i], y[i])) return false;
        return true;
    }
    if (a.GetKind() == Kind::Object) {
        const auto &x = a.AsObject(), &y = b.AsObject();
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].first != y[i].first || !Alike(x[i].second, y[i].second)) return false;
        return true;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto decoded = Protocol::DecodeRequest(text);
    if (auto* request = std::get_if<Protocol::Request>(&decoded)) {
        auto again = Protocol::DecodeRequest(Protocol::EncodeRequest(*request));
        auto* same = std::get_if<Protocol::Request>(&again);
        if (!same || same->Id != request->Id || same->Kind != request->Kind || same->Key != request->Key ||
            !Alike(same->Attributes, request->Attributes))
            std::abort();
    } else {
        const auto& fault = std::get<Protocol::FrameFault>(decoded);
        if (fault.Message.empty() || fault.Name.empty()) std::abort();
        if (fault.Id && *fault.Id <= 0) std::abort();
    }
    try {
        Protocol::DecodeServerMessage(text);
    } catch (const Base::JsonError&) {
    }
    return 0;
}
