// The lobby's skill chooser (layout fb_skill_change), opened from one of the two skill slots of the picked hero (in
// the lobby's pick panel or on the hero choice):
// a card for every battle skill of the player's table, the ones the player owns or has on trial first, each with
// its icon, name and level. The two skills the hero goes into battle with are marked and cannot be taken again;
// a skill not owned is locked. A tap on another skill puts it into the slot the popup was opened from, says so
// and closes the popup. While the player is ready the tap is refused, as every pick of the lobby is.
//
// The popup finds its parts by name below "grid": the card template "card" (icon, name, level, equipped, lock).
// The grid is the content of the scroll view `scroll`: it grows to hold every card, and each opening starts at
// the top.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class PFBSkillChange;

// One skill the chooser offers.
struct PickSkill {
    int32_t skillType = 0;
    std::string name;
    std::string icon;
    // Owned or on trial: it may go into a slot.
    bool usable = false;
    // What the card says under the name: the level, "Max level", "Trial" or "Locked".
    std::string level;
};

// The cards' order: usable skills first, the table's order kept within each group.
std::vector<PickSkill> OrderSkillCards(std::vector<PickSkill> skills);

// A hero's two battle skills as the chooser changes them: the lobby's pick panel, or the hero choice.
class SkillSlots {
public:
    virtual ~SkillSlots() = default;
    // Every battle skill of the player's table, owned or not.
    virtual std::vector<PickSkill> SkillChoices() const = 0;
    virtual std::array<int32_t, 2> PickedSkills() const = 0;
    // Puts the skill in slot 0 or 1; false when nothing changed.
    virtual bool ChangeSkill(int slot, int32_t skillType) = 0;
};

// One card of the chooser; a tap goes to the popup.
class FBSkillCard : public Engine::Component {
public:
    PFBSkillChange* popup = nullptr;
    int32_t skillType = 0;
    bool usable = false;
    bool equipped = false;

protected:
    void OnStart() override;

private:
    Engine::Connection pressed_;
};

class PFBSkillChange : public PopupBase {
public:
    static constexpr const char* kPopupName = "PFBSkillChange";
    PFBSkillChange() { isFullScreen = false; }

    // The cards for slot `slot` (0 or 1) of the hero whose skills `slots` are.
    void SetReferenceSkillChange(SkillSlots& slots, int slot);
    // A tap on a card: a usable skill in neither slot goes into the popup's slot, and the popup closes.
    void OnCardClick(const FBSkillCard& card);
    void OnClickClose() { ClosePopup(); }

    int Slot() const { return slot_; }
    const std::vector<FBSkillCard*>& Cards() const { return cards_; }

private:
    FBSkillCard& Card(std::size_t index);

    Engine::Ref<Engine::Object> grid;
    Engine::Ref<Engine::UiScrollView> scroll;
    Engine::Ref<Engine::UiText> txtTitle;
    int perRow = 6;
    ENGINE_FIELDS(PFBSkillChange, grid, scroll, txtTitle, perRow)
    ENGINE_HANDLERS(PFBSkillChange, OnClickClose)

    SkillSlots* slots_ = nullptr;
    int slot_ = 0;
    std::vector<FBSkillCard*> cards_;
};

}  // namespace Game
