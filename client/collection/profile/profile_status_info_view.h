// The statistics rows of a profile: victories, heroes, best streak, skins, MVPs, skills and triple kills, each
// its caption and the count in the profile's accent colour.
#pragma once

#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_text.h"
#include "protocol/player_records.h"

namespace Game {

class ProfileStatusInfoView : public Engine::Component {
public:
    static constexpr const char* kLayout = "profile_stats";

    void SetData(const Protocol::PlayerMatchInfo& info);

    const UiServices* services = nullptr;

private:
    Engine::Ref<Engine::UiText> txtVictory;
    Engine::Ref<Engine::UiText> txtHero;
    Engine::Ref<Engine::UiText> txtStreak;
    Engine::Ref<Engine::UiText> txtHeroSkin;
    Engine::Ref<Engine::UiText> txtMVP;
    Engine::Ref<Engine::UiText> txtSkill;
    Engine::Ref<Engine::UiText> txtTrippleKill;
    ENGINE_FIELDS(ProfileStatusInfoView, txtVictory, txtHero, txtStreak, txtHeroSkin, txtMVP, txtSkill, txtTrippleKill)
};

}  // namespace Game
