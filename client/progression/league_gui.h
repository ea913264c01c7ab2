// The league widget: the division's name and the trophies toward the next division on a bar, or, in the
// champion arena, which has no divisions, the trophy total. It is a part of a screen's layout; the parts go by
// their names there (name, progress with its bar and count, champion).
#pragma once

#include <cstdint>
#include <string>

#include "client/data/player/arena_medal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class LeagueGUI : public Engine::Component {
public:
    void Initiate(const ArenaMedalData& dataModel);
    // The bar at `current` of `maximum` trophies; without a maximum, the bare number.
    void SetTrophyProgress(int32_t current, int32_t maximum);

private:
    void BindParts();

    Engine::Ref<Engine::UiText> txtMetalName, txtChampionTrophie, txtTrophie;
    Engine::Ref<Engine::Object> objTrophieProgress;
    Engine::Ref<Engine::UiImage> imgTrophieProgress;
};

}  // namespace Game
