// The settings' preferences: the graphics level, the music and sound levels, the target priority and the
// language, each under its key. The settings write only the target priority here, saved at once when set; the
// language is written by its chooser, and the live sound and music switches and the graphics level live in the
// status file.
#pragma once

#include <cstdint>

namespace Engine {
class Preferences;
}

namespace Game {

struct SettingParam {
    static constexpr const char* GRAPHICS = "graphics";
    static constexpr const char* MUSIC = "music";
    static constexpr const char* AUDIO = "audio";
    static constexpr const char* AUTO_TARGET_FIRST = "first_target";
    static constexpr const char* LANGUAGE = "language";
};

class SettingModel {
public:
    explicit SettingModel(Engine::Preferences& prefs) : prefs_(prefs) {}

    // Reads all five, with their defaults when absent (graphics 0, music and sound 0.5, target 0, the language
    // `systemLanguage`).
    void Load(int32_t systemLanguage);

    int32_t Graphics() const { return graphics_; }
    float Music() const { return music_; }
    float Audio() const { return audio_; }
    int32_t AutoTargetFirst() const { return autoTargetFirst_; }
    int32_t Language() const { return language_; }
    void SetAutoTargetFirst(int32_t value);

private:
    Engine::Preferences& prefs_;
    int32_t graphics_ = 0;
    float music_ = 0.0f;
    float audio_ = 0.0f;
    int32_t autoTargetFirst_ = 0;
    int32_t language_ = 0;
};

}  // namespace Game
