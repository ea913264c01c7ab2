#include "client/match/hud/notices/noti_item.h"

#include <algorithm>

#include "platform/engine/scene/object.h"

namespace Game {

void ShowAvatar(Engine::UiImage& image, const std::string& sprite) {
    image.Owner().SetActive(!sprite.empty() && image.SetSprite(sprite));
}

void NotiItem::OnCreated() {
    txtKillerName->literal = txtDierName->literal = true;
    killerChipColour_ = imgAvatarKillBG->Color();
    victimChipColour_ = imgAvatarDierBG->Color();
    killerNameColour_ = txtKillerName->Color();
    victimNameColour_ = txtDierName->Color();
    group->SetAlpha(0.0f);
}

void NotiItem::OnShow(const NotifyInfo& notice, bool goodNews, bool kingMode, glm::vec4 kingOthersColour) {
    txtKillerName->SetText(notice.killer.name);
    ShowAvatar(*imgAvatarMine, notice.killer.avatar);
    txtContainKill->SetText(notice.strContent);
    // A hero that fell by its own hand is told of alone, never as its own killer.
    const bool kill = notice.type == NotiType::KILL && !notice.byOwnHand;
    victimPart->SetActive(kill);
    imgSuperStar->SetActive(notice.type == NotiType::SUPPERSTAR);
    if (kill) {
        txtDierName->SetText(notice.dier.name);
        ShowAvatar(*imgAvatarEnemy, notice.dier.avatar);
        imgAvatarDierBG->SetColor(goodNews ? victimChipColour_ : notice.dier.teamColour);
        txtDierName->SetColor(goodNews ? victimNameColour_ : notice.dier.teamColour);
    }
    // The good-news column colours only the acting hero's chip and name, in the king mode everyone but oneself
    // alike (nobody is a teammate there), and leaves the victim as laid out; the bad-news column colours only
    // the victim's chip and name and leaves the actor as laid out, unless the victim is the actor.
    if (goodNews || notice.byOwnHand) {
        const glm::vec4 colour =
            goodNews && kingMode && !notice.killer.isMain ? kingOthersColour : notice.killer.teamColour;
        imgAvatarKillBG->SetColor(colour);
        txtKillerName->SetColor(colour);
    } else {
        imgAvatarKillBG->SetColor(killerChipColour_);
        txtKillerName->SetColor(killerNameColour_);
    }
    Draw();
}

void NotiItem::Draw() {
    if (auto* node = Owner().Get<Engine::UiNode>()) node->position = motion.anchoredPosition;
    group->SetAlpha(std::clamp(motion.scale, 0.0f, 1.0f));
}

}  // namespace Game
