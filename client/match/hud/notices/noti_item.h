// One notice of the kill feed (layout noti_item): the acting player's avatar and name on a chip (of its team
// colour in the good-news column), the words, and for a kill by another hero the victim's avatar and name on a
// chip of its team colour. Names are shown as written. Its motion (pop-in, shrink, slide) comes from the column; this
// component draws it.
#pragma once

#include <glm/vec4.hpp>

#include "client/match/hud/notices/notify_system.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

// A player's avatar picture on `image`, or no picture for a player without one (a reused item keeps none
// of the notice before).
void ShowAvatar(Engine::UiImage& image, const std::string& sprite);

class NotiItem : public Engine::Component {
public:
    // Fills the item; the good-news column colours the acting hero, the bad-news one the victim.
    void OnShow(const NotifyInfo& notice, bool goodNews, bool kingMode, glm::vec4 kingOthersColour);
    // Places and fades the item as its motion stands.
    void Draw();

    NotiItemMotion motion;
    const std::string& ShownText() const { return txtContainKill->text; }
    const std::string& ShownKiller() const { return txtKillerName->text; }
    const std::string& ShownVictim() const { return txtDierName->text; }
    glm::vec4 KillerChipColour() const { return imgAvatarKillBG->Color(); }
    glm::vec4 KillerNameColour() const { return txtKillerName->Color(); }
    glm::vec4 VictimNameColour() const { return txtDierName->Color(); }
    glm::vec4 VictimChipColour() const { return imgAvatarDierBG->Color(); }
    bool VictimShown() const { return victimPart->ActiveSelf(); }
    bool SuperStarShown() const { return imgSuperStar->ActiveSelf(); }
    // On screen now, if only part grown or shrunk.
    bool IsSeen() const { return group->Alpha() > 0.0f; }
    bool KillerAvatarShown() const { return imgAvatarMine->Owner().ActiveSelf(); }
    bool VictimAvatarShown() const { return imgAvatarEnemy->Owner().ActiveSelf(); }

private:
    void OnCreated() override;

    Engine::Ref<Engine::UiGroup> group;
    Engine::Ref<Engine::UiText> txtKillerName;
    Engine::Ref<Engine::UiText> txtDierName;
    Engine::Ref<Engine::UiText> txtContainKill;
    Engine::Ref<Engine::UiImage> imgAvatarKillBG;
    Engine::Ref<Engine::UiImage> imgAvatarDierBG;
    Engine::Ref<Engine::UiImage> imgAvatarMine, imgAvatarEnemy;
    Engine::Ref<Engine::Object> victimPart;
    Engine::Ref<Engine::Object> imgSuperStar;
    ENGINE_FIELDS(NotiItem, group, txtKillerName, txtDierName, txtContainKill, imgAvatarKillBG, imgAvatarDierBG,
                  imgAvatarMine, imgAvatarEnemy, victimPart, imgSuperStar)

    glm::vec4 killerChipColour_{1.0f}, victimChipColour_{1.0f};  // as laid out
    glm::vec4 killerNameColour_{1.0f}, victimNameColour_{1.0f};
};

}  // namespace Game
