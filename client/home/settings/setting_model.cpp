/*
 * Holds copies of the stored preferences in memory; until Load has run, the getters return zeros
 * rather than the defaults.
 */
#include "client/home/settings/setting_model.h"

#include "platform/engine/device/preferences.h"

namespace Game {

void SettingModel::Load(int32_t systemLanguage) {
    graphics_ = prefs_.GetInt(SettingParam::GRAPHICS, 0);
    music_ = prefs_.GetFloat(SettingParam::MUSIC, 0.5f);
    audio_ = prefs_.GetFloat(SettingParam::AUDIO, 0.5f);
    autoTargetFirst_ = prefs_.GetInt(SettingParam::AUTO_TARGET_FIRST, 0);
    language_ = prefs_.GetInt(SettingParam::LANGUAGE, systemLanguage);
}

void SettingModel::SetAutoTargetFirst(int32_t value) {
    // The copy changes with the store, so the getter is right without another Load.
    autoTargetFirst_ = value;
    prefs_.SetInt(SettingParam::AUTO_TARGET_FIRST, value);
    prefs_.Save();
}

}  // namespace Game
