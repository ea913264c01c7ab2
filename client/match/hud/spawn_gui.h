// The respawn countdown of the star mode (layout spawn_gui): shown when the local hero falls, it counts the
// simulation's respawn delay down in whole seconds, calls its callback once when 2 s are left and hides at 0.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/scene/component.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class SpawnGUI : public Engine::Component {
public:
    static constexpr float kCallbackSecondsLeft = 2.0f;

    // `onComplete`, when given, replaces an earlier one.
    void ShowSpawnScreen(float seconds, std::function<void()> onComplete = {});
    void SetTimeRespawn(float seconds);
    float TimeRespawn() const { return timeRespawn_; }
    // One frame of counting; the component calls it itself each update.
    void Step(float deltaTime);
    bool IsShown() const { return canvasGroup->Alpha() > 0.0f; }
    const std::string& Shown() const { return txtTimer->text; }

private:
    void OnCreated() override;
    void OnUpdate() override;

    Engine::Ref<Engine::UiGroup> canvasGroup;
    Engine::Ref<Engine::UiText> txtTimer;
    Engine::Ref<Engine::UiText> txtTitle;
    ENGINE_FIELDS(SpawnGUI, canvasGroup, txtTimer, txtTitle)

    float timeRespawn_ = 0.0f;
    float maxTimeSpawn_ = 0.0f;
    bool isAvailable_ = true;
    bool completeAction_ = false;
    std::function<void()> onCompleteRunTime_;
    std::string titleWords_;  // the title as the texts have it, "{0}" standing for the seconds
};

}  // namespace Game
