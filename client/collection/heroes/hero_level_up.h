// The popup of a hero that has just gone up a level: its portrait in its rarity frame, its name and new level, and
// its five stats (damage, health, attack speed, speed and range) as they are now, each with what the level added
// beside it in green. Its OK closes it; the close action runs then.
#pragma once

#include <functional>
#include <string>

#include "client/data/localization/localization_utils.h"
#include "client/data/player/hero_data_model.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class PHeroLevelUp : public PopupBase {
public:
    static constexpr const char* kPopupName = "hero_level_up";
    PHeroLevelUp() { isFullScreen = false; }

    // `before`: the stats the hero had before the level; a hero without a portrait shows its frame alone.
    void SetData(const HeroDataModel& hero, const HeroStatsModel& before, const std::string& portrait,
                 std::function<void()> onClose);

    // "315 (+15)": the value now, and in green what the level added; the value alone without a gain.
    static std::string WithGain(const std::string& value, const std::string& gain);

private:
    void OnClickOk() { ClosePopup(); }
    void SetRow(const char* row, HeroStatsType type, const std::string& value, const std::string& gain);

    Engine::Ref<Engine::UiImage> imgFrame;
    Engine::Ref<Engine::UiImage> imgHero;
    Engine::Ref<Engine::UiText> txtName;
    Engine::Ref<Engine::UiText> txtLevel;
    Engine::Ref<Engine::Object> stats;
    ENGINE_FIELDS(PHeroLevelUp, imgFrame, imgHero, txtName, txtLevel, stats)
    ENGINE_HANDLERS(PHeroLevelUp, OnClickOk)
};

}  // namespace Game
