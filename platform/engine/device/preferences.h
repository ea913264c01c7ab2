#pragma once
// Key-value settings of integers, floats and strings, kept as one JSON object in a file of the data folder.
// Save writes the whole file atomically, so a crash leaves the old settings or the new, never half.
// A file that cannot be read as settings is moved aside (".unreadable", or ".unreadable-N" beside an earlier one) and
// reported, and the settings start empty; one that cannot be moved aside is never saved over.
// A value read as another type than it was stored with gives the default.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/json_value.h"

namespace Engine {

class Preferences {
public:
    // Reads the file now; a missing file is an empty set of settings.
    explicit Preferences(std::filesystem::path file);
    // preferences.json in the data folder.
    static std::filesystem::path DefaultFile();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    // Throws std::invalid_argument for NaN or infinity, which the file cannot hold.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool Has(std::string_view key) const;
    void Remove(std::string_view key);
    void Clear();

    // Writes the file when something changed since the last save; false (and a logged error) when writing failed,
    // in which case the settings stay unsaved and the next Save tries again.
    bool Save();
    bool Unsaved() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

private:
    void Load();

    std::filesystem::path file_;
    Base::JsonValue values_ = Base::JsonValue::MakeObject();
    bool dirty_ = false;
    bool keepDamaged_ = false;  // an unreadable file that could not be moved aside is never replaced
};

// The game's settings in the data folder, read on first use (so set the data folder before), and saved
// when the game is paused or quits.
Preferences& Prefs();

}  // namespace Engine
