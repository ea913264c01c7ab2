// The emoji popup of the settings: tabs of pages, one of them the list of the player's emoji that are left
// and not yet in use, each drawn with its emote's picture. A tapped emoji gets the highlight and holds the
// list still; tapped again the highlight leaves. Using it glides the highlight to the middle, fades the list
// out and sets the six slots of the chosen emoji swaying until the highlight is taken off.
#pragma once

#include <cstdint>
#include <vector>

#include "client/data/config/avatar_configs.h"
#include "client/data/player/records/reply_records.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

class EmojiItem;
class EmojiItemHighight;

class CommunicationManager : public PopupBase {
public:
    static constexpr const char* kPopupName = "communication";
    static constexpr int kSwayingSlots = 6;

    CommunicationManager() { isFullScreen = false; }

    // The emote table and the player's emoji list, both of which must outlive the popup; before it starts.
    void Setup(const AvatarConfigs& table, const std::vector<EmojiValue>& emoji);

    void OnShowPopup() override;
    void OnItemClicked(EmojiItem& item);
    void OnItemClickedAgain();
    void OnItemUse();
    void OnRemoveHighlight();

    const std::vector<EmojiItem*>& Items() const { return items_; }
    EmojiItemHighight& Highlight() const { return *hightLight_; }
    int CurrentIndex() const { return currentIndex; }
    bool ItemIsUsing() const { return itemIsUsing; }
    float TempShake() const { return tempShake; }
    bool Scrolls() const { return scrollRect->horizontal; }
    float ListAlpha() const { return scrollRectCanvasGroup->Alpha(); }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void SelectTab(int index);
    void SetSlotRotations(float degrees);
    Engine::Routine FadeList(float to);
    void OnUseButton() { OnItemUse(); }
    void OnRemoveButton() { OnRemoveHighlight(); }
    void OnHighlightButton();
    // Shows an emoji's picture on an image, or nothing when the table has none.
    void ShowEmoji(Engine::UiImage& image, int32_t id) const;

    std::vector<Engine::Ref<Engine::Object>> arrayContentManager;  // one page a tab
    std::vector<Engine::Ref<Engine::UiToggle>> toggleSwap;         // the tabs
    Engine::Ref<Engine::UiScrollView> scrollRect;
    Engine::Ref<Engine::UiGroup> scrollRectCanvasGroup;
    Engine::Ref<Engine::Object> listContent;
    Engine::Ref<Engine::Object> itemTemplate;  // a button with an image child "icon"
    // The highlight and its parts: the picture and backdrop it hides while gliding, and where it glides to.
    Engine::Ref<Engine::Object> hightLight;
    Engine::Ref<Engine::Object> highlightPicture;
    Engine::Ref<Engine::Object> highlightBack;
    Engine::Ref<Engine::UiImage> highlightEmoji;
    Engine::Ref<Engine::UiNode> middlePos;
    float timeMoveToMid = 0.3f;
    std::vector<Engine::Ref<Engine::UiNode>> arrSelectedItem;
    float fadeTime = 0.25f;
    float speedShake = 60.0f;  // degrees a second
    float ShakePower = 8.0f;   // degrees
    ENGINE_FIELDS(CommunicationManager, arrayContentManager, toggleSwap, scrollRect, scrollRectCanvasGroup, listContent,
                  itemTemplate, hightLight, highlightPicture, highlightBack, highlightEmoji, middlePos, timeMoveToMid,
                  arrSelectedItem, fadeTime, speedShake, ShakePower)
    ENGINE_HANDLERS(CommunicationManager, OnUseButton, OnRemoveButton, OnHighlightButton)

    const AvatarConfigs* table_ = nullptr;
    const std::vector<EmojiValue>* emoji_ = nullptr;
    std::vector<EmojiItem*> items_;
    EmojiItemHighight* hightLight_ = nullptr;
    int currentIndex = -1;
    bool itemIsUsing = false;
    bool negative = false;
    float tempShake = 0.0f;
    Engine::RoutineHandle fade_;
};

}  // namespace Game
