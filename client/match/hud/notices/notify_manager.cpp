/*
 * Builds two columns of notice items and runs them each frame. AddNoti puts a notice in its
 * column's NotifySystem, which picks an item and calls back to fill and announce it; OnUpdate
 * steps both systems, then draws the items from the motions they changed. Until Build has made the
 * items, notices just wait in their queues.
 */
#include "client/match/hud/notices/notify_manager.h"

#include <stdexcept>

#include "client/match/hud/notices/noti_item.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"

namespace Game {

void NotifyManafer::OnCreated() {
    superStarCDContain->SetActive(false);
    for (const auto* words : {&pingAtk, &pingDef, &pingRegroup}) (*words)->Owner().SetActive(false);
}

void NotifyManafer::Build(const Engine::Object& itemTemplate, bool kingMode) {
    if (itemsPerColumn < 2) throw std::invalid_argument("a notice column needs at least two items");
    kingMode_ = kingMode;
    auto fill = [&](Engine::UiNode& column, std::vector<NotiItem*>& items, NotifySystem& system, bool goodNews) {
        std::vector<NotiItemMotion*> motions;
        for (int i = 0; i < itemsPerColumn; ++i) {
            Engine::Object& made = GetScene().Instantiate(itemTemplate, &column.Owner());
            made.SetActive(true);
            NotiItem* item = made.Get<NotiItem>();
            if (!item) throw std::logic_error("the notice item layout has no NotiItem");
            // With a spacing of 84 and three items the slots lie at 0, 84 and 168; Setup reads the
            // step between slots back from these positions, so they must be set before it runs.
            item->motion.anchoredPosition = {0.0f, slotSpacing * static_cast<float>(i)};
            item->Draw();
            items.push_back(item);
            motions.push_back(&item->motion);
        }
        // The callback outlives this call: `items` refers to the member list, and index i matches
        // the motion pushed beside it.
        system.Setup(motions, [this, &items, goodNews](size_t i, const NotifyInfo& notice) {
            items[i]->OnShow(notice, goodNews, kingMode_, kingOthersColour);
            // Bad news is never announced.
            if (goodNews && notice.announType != AnnouncerType::NONE && announce) announce(notice.announType);
        });
    };
    fill(*notiAlly, allyItems_, ally_, true);
    fill(*notiEnemy, enemyItems_, enemy_, false);
}

void NotifyManafer::AddNoti(NotifyInfo notice, bool goodNews, bool priority) {
    (goodNews ? ally_ : enemy_).AddNotiItem(std::move(notice), priority);
}

// Ids 201 to 203 have words; NONE and unknown ids give nothing.
std::optional<std::string> NotifyManafer::GetTextCommunicate(int pingType) const {
    switch (static_cast<PingType>(pingType)) {
        case PingType::ATK:
            return pingAtk->text;
        case PingType::DEF:
            return pingDef->text;
        case PingType::RE_GROUP:
            return pingRegroup->text;
        default:
            return std::nullopt;
    }
}

void NotifyManafer::UpdateTimerSuperStar(int seconds) { textSuperStar->SetText(seconds); }

void NotifyManafer::OnUpdate() {
    if (isPlayingTutorial || allyItems_.empty()) return;
    const float dt = static_cast<float>(GetTime().Delta());
    ally_.DoUpdate(dt);
    enemy_.DoUpdate(dt);
    for (NotiItem* item : allyItems_) item->Draw();
    for (NotiItem* item : enemyItems_) item->Draw();
}

}  // namespace Game
