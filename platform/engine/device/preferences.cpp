/*
 * Reads a JSON object into memory once, at construction, answers every lookup from there and
 * writes it back whole on Save. The setters, Remove and Clear touch memory alone and mark it
 * dirty; a successful Save clears the mark. Load also decides whether saving is possible at all: a
 * damaged file that could not be moved aside blocks Save for the object's whole life. Prefs ties
 * one shared instance to the app's pause and quit signals.
 */
#include "platform/engine/device/preferences.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/base/file_io.h"
#include "platform/base/log.h"
#include "platform/engine/device/app_notices.h"
#include "platform/engine/device/data_folder.h"

namespace Engine {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

std::filesystem::path Preferences::DefaultFile() { return DataFolder() / "preferences.json"; }

// values_ is replaced only by a parsed object, so every other way out leaves the empty object it
// began with, ready for use.
void Preferences::Load() {
    auto text = Base::ReadFile(file_);
    if (text.NotFound()) return;
    std::string problem;
    if (!text) {
        // A path that names no file (its folder is a file, say) holds nothing to keep.
        std::error_code ec;
        // The error_code form does not throw; a check that fails counts as no file, and saving
        // stays allowed.
        if (!std::filesystem::exists(file_, ec)) {
            Base::Log::Error("preferences: {}", text.Error().message);
            return;
        }
        problem = text.Error().message;
    } else {
        try {
            Base::JsonValue parsed = Base::ParseJson(*text);
            if (parsed.IsObject()) {
                values_ = std::move(parsed);
                return;
            }
            problem = "it holds no JSON object";
        } catch (const Base::JsonError& e) {
            problem = e.what();
        }
    }
    // Keep the unreadable file for a person to look at instead of overwriting it with the next save; one set
    // aside earlier stays as it is.
    auto aside = Base::MoveAside(file_, ".unreadable");
    keepDamaged_ = !aside;
    Base::Log::Error("preferences: {} is unreadable ({}); starting from defaults{}", file_.string(), problem,
                     aside ? ", the file is kept as " + aside->string()
                           : ", and it could not be moved aside: " + aside.Error().message + "; it is not saved over");
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const Base::JsonValue* v = values_.Find(key);
    if (!v || v->GetKind() != Base::JsonValue::Kind::Int) return fallback;
    const int64_t n = v->AsInt();
    // The stored integer has 64 bits: 3000000000 does not fit a 32-bit int and gives the fallback,
    // not a wrapped number.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(n);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Base::JsonValue* v = values_.Find(key);
    return v && v->IsNumber() ? static_cast<float>(v->AsDouble()) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Base::JsonValue* v = values_.Find(key);
    return v && v->IsString() ? v->AsString() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    // Setting the value a key already has still marks the settings dirty; Remove and Clear do so
    // only when something goes away.
    values_.Set(key, Base::JsonValue(value));
    dirty_ = true;
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("preference '" + std::string(key) + "' must be a finite number");
    values_.Set(key, Base::JsonValue(value));
    dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_.Set(key, Base::JsonValue(value));
    dirty_ = true;
}

bool Preferences::Has(std::string_view key) const { return values_.Find(key) != nullptr; }

void Preferences::Remove(std::string_view key) {
    auto& members = values_.AsObject();
    const auto before = members.size();
    std::erase_if(members, [&](const Base::JsonMember& m) { return m.first == key; });
    // The old flag is kept in the sum, so removing an absent key does not hide an earlier unsaved
    // change.
    dirty_ = dirty_ || members.size() != before;
}

void Preferences::Clear() {
    dirty_ = dirty_ || !values_.AsObject().empty();
    values_ = Base::JsonValue::MakeObject();
}

bool Preferences::Save() {
    // Comes before the keepDamaged_ test, so a blocked file reports failure only once there is
    // something to save.
    if (!dirty_) return true;
    if (keepDamaged_) {
        Base::Log::Error("preferences: {} could not be set aside and is not saved over", file_.string());
        return false;
    }
    auto written = Base::WriteFileAtomic(file_, values_.ToText(true));
    if (!written) {
        Base::Log::Error("preferences: {}", written.Error().message);
        return false;
    }
    dirty_ = false;
    return true;
}

Preferences& Prefs() {
    static Preferences prefs(Preferences::DefaultFile());
    // A static initialiser runs once, so the two handlers are connected on the first call and not
    // again on later ones. `prefs` is static too, which lets the lambdas use it without a capture.
    static const bool savedOnNotices = [] {
        App().paused.Connect([](bool paused) {
            if (paused) prefs.Save();
        });
        App().quitting.Connect([] { prefs.Save(); });
        return true;
    }();
    static_cast<void>(savedOnNotices);
    return prefs;
}

}  // namespace Engine
