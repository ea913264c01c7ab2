// The league widget: the arena's medal, the division's name and the trophies toward the next division on a
// bar, or, in the champion arena, which has no divisions, the trophy total. It is a part of a screen's layout;
// the parts go by their names there (name, progress with its bar and count, champion, and a screen that shows
// the medal on the widget itself has a node "medal" for it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/data/player/arena_medal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class LeagueGUI : public Engine::Component {
public:
    // Makes the model widget the medal of an arena; false when there is none. Set by the screen that shows the
    // medal on the widget.
    std::function<bool(Engine::UiModel& model, int32_t arena)> dressMedal;

    void Initiate(const ArenaMedalData& dataModel);
    // The arena whose medal shows; 0 when none does.
    int32_t MedalShown() const { return medalShown_; }
    // The bar at `current` of `maximum` trophies; without a maximum, the bare number.
    void SetTrophyProgress(int32_t current, int32_t maximum);

private:
    void BindParts();

    Engine::Ref<Engine::UiText> txtMetalName, txtChampionTrophie, txtTrophie;
    Engine::Ref<Engine::Object> objTrophieProgress;
    Engine::Ref<Engine::UiImage> imgTrophieProgress;
    Engine::Ref<Engine::UiModel> medal;
    int32_t medalShown_ = 0;
};

}  // namespace Game
