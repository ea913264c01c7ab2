// The two notice columns of the HUD (layout notify_manafer): good news for the local side on one, bad news
// on the other, each a ring of notice items made from the item layout; and the super star's spawn countdown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/match/hud/notices/notify_system.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class NotiItem;

enum class PingType : int { NONE = 0, ATK = 201, DEF = 202, RE_GROUP = 203 };

class NotifyManafer : public Engine::Component {
public:
    // Makes each column's items from the item template, stacked from the column's top down.
    void Build(const Engine::Object& itemTemplate, bool kingMode);
    void AddNoti(NotifyInfo notice, bool goodNews, bool priority);
    void UpdateTimerSuperStar(int seconds);
    // The words of a team ping, or nothing for an id that is no ping.
    std::optional<std::string> GetTextCommunicate(int pingType) const;
    void ShowNotiSpawnSuperStar() { superStarCDContain->SetActive(true); }
    void HideNotiSpawnSuperStar() { superStarCDContain->SetActive(false); }
    bool SuperStarCountdownShown() const { return superStarCDContain && superStarCDContain->ActiveInHierarchy(); }
    // In the tutorial the columns stand still.
    bool isPlayingTutorial = false;
    // Speaks a notice's announcer line as its good-news item shows it (the match's announcer, when it has sound).
    std::function<void(AnnouncerType)> announce;

    const std::vector<NotiItem*>& Items(bool goodNews) const { return goodNews ? allyItems_ : enemyItems_; }
    // The height a column takes with all its items up: from its top to the bottom of its last slot.
    float ColumnHeight(float itemHeight) const {
        return slotSpacing * static_cast<float>(itemsPerColumn - 1) + itemHeight;
    }

private:
    void OnCreated() override;
    void OnUpdate() override;

    Engine::Ref<Engine::UiNode> notiAlly;
    Engine::Ref<Engine::UiNode> notiEnemy;
    Engine::Ref<Engine::UiText> textSuperStar;
    Engine::Ref<Engine::Object> superStarCDContain;
    // The pings' words, as the layout's hidden labels hold them: attack, defend, regroup.
    Engine::Ref<Engine::UiText> pingAtk;
    Engine::Ref<Engine::UiText> pingDef;
    Engine::Ref<Engine::UiText> pingRegroup;
    int itemsPerColumn = 3;
    float slotSpacing = 84.0f;
    glm::vec4 kingOthersColour{0.22f, 0.71f, 1.0f, 1.0f};
    ENGINE_FIELDS(NotifyManafer, notiAlly, notiEnemy, textSuperStar, superStarCDContain, pingAtk, pingDef, pingRegroup,
                  itemsPerColumn, slotSpacing, kingOthersColour)

    std::vector<NotiItem*> allyItems_, enemyItems_;
    NotifySystem ally_, enemy_;
    bool kingMode_ = false;
};

}  // namespace Game
