/*
 * Fills a grid with one card for each skill a SkillSlots offers and turns a tap on a card into a
 * change of one of its two slots. Cards are copied from a template as they are needed and kept, so
 * a later filling reuses them and hides the surplus. A tap goes from the card's button through its
 * popup pointer to OnCardClick, which asks the SkillSlots for the change and closes the popup only
 * when that is accepted. SetReferenceSkillChange must come first, and the SkillSlots must outlive
 * the popup's use of it, because only its address is kept.
 */
#include "client/party/lobby/fb_skill_change.h"

#include <algorithm>
#include <stdexcept>

#include "client/data/config/sound_types.h"
#include "client/data/localization/localization_mgr.h"
#include "client/party/lobby/fb_hero_manager.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {

// Between two cards, across and down.
constexpr float kCardGap = 12.0f;

// Throws with the missing path in the message, so callers can use the part without a null check.
Engine::Object& Part(Engine::Object& root, const char* path) {
    Engine::Object* found = root.Find(path);
    if (!found) throw std::logic_error(std::string("the skill chooser has no ") + path);
    return *found;
}

}  // namespace

std::vector<PickSkill> OrderSkillCards(std::vector<PickSkill> skills) {
    // The partition has to be the stable one to keep the table's order: A locked, B usable, C
    // locked, D usable becomes B, D, A, C.
    std::stable_partition(skills.begin(), skills.end(), [](const PickSkill& s) { return s.usable; });
    return skills;
}

void FBSkillCard::OnStart() {
    if (auto* button = Owner().Get<Engine::UiButton>())
        pressed_ = button->clicked.Connect(*this, [this] {
            if (popup) popup->OnCardClick(*this);
        });
}

FBSkillCard& PFBSkillChange::Card(std::size_t index) {
    // Cards are made in order up to the index asked for, and each takes its place from the count
    // before it: with six to a row, card 7 stands in column 1 of row 1.
    while (cards_.size() <= index) {
        Engine::Object& source = Part(*grid, "card");
        source.SetActive(false);
        Engine::Object& copy = GetScene().Instantiate(source, grid.Get());
        auto& node = copy.Require<Engine::UiNode>();
        const glm::vec2 step = node.size + glm::vec2(kCardGap);
        const auto at = static_cast<int>(cards_.size());
        // perRow comes from the layout; a zero there would divide by zero below.
        const int row = std::max(perRow, 1);
        node.position = {static_cast<float>(at % row) * step.x, static_cast<float>(at / row) * step.y};
        // Apart from the lobby's hero cards beneath it.
        copy.SetName("skillCard" + std::to_string(cards_.size()));
        FBSkillCard& card = copy.Add<FBSkillCard>();
        card.popup = this;
        cards_.push_back(&card);
    }
    FBSkillCard& card = *cards_[index];
    card.Owner().SetActive(true);
    return card;
}

void PFBSkillChange::SetReferenceSkillChange(SkillSlots& slots, int slot) {
    slots_ = &slots;
    // Whatever is not 1 counts as slot 0, so slot_ stays a valid index.
    slot_ = slot == 1 ? 1 : 0;
    const std::vector<PickSkill> skills = OrderSkillCards(slots.SkillChoices());
    const std::array<int32_t, 2> equipped = slots.PickedSkills();
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const PickSkill& skill = skills[i];
        FBSkillCard& card = Card(i);
        card.skillType = skill.skillType;
        card.usable = skill.usable;
        card.equipped = skill.skillType == equipped[0] || skill.skillType == equipped[1];
        Engine::Object& o = card.Owner();
        if (auto* icon = Part(o, "icon").Get<Engine::UiImage>(); icon && !skill.icon.empty())
            icon->SetSprite(skill.icon);
        if (auto* name = Part(o, "name").Get<Engine::UiText>()) name->SetText(skill.name);
        // The skills in the hero's slots say so where the others give their level.
        Part(o, "level").SetActive(!card.equipped);
        if (auto* level = Part(o, "level").Get<Engine::UiText>()) level->SetText(skill.level);
        Part(o, "equipped").SetActive(card.equipped);
        Part(o, "lock").SetActive(!skill.usable);
        // A reused card already has its grey effect. The amount is written in both cases, since
        // the card may have shown a locked skill before.
        Engine::UiGrey* grey = o.Get<Engine::UiGrey>();
        (grey ? *grey : o.Add<Engine::UiGrey>()).amount = skill.usable ? 0.0f : 1.0f;
    }
    for (std::size_t i = skills.size(); i < cards_.size(); ++i) cards_[i]->Owner().SetActive(false);
    // The grid is as tall as its rows of cards, so that the view scrolls down to the last; it opens at the top
    // (the grid hangs from the view's top edge).
    auto& gridNode = grid->Require<Engine::UiNode>();
    if (!cards_.empty()) {
        const float cardHeight = cards_.front()->Owner().Require<Engine::UiNode>().size.y;
        const int row = std::max(perRow, 1);
        // Rounds up: 13 skills at six to a row give (13 + 5) / 6 = 3 rows.
        const int rows = (static_cast<int>(skills.size()) + row - 1) / row;
        // No gap follows the last row, so one is taken off; with no skills that would be -12,
        // hence the floor of zero.
        gridNode.size.y = std::max(0.0f, static_cast<float>(rows) * (cardHeight + kCardGap) - kCardGap);
    }
    gridNode.position.y = 0.0f;
    if (scroll) scroll->StopMovement();
}

void PFBSkillChange::OnCardClick(const FBSkillCard& card) {
    if (!slots_ || !card.usable || card.equipped) return;
    // A refused change leaves the popup open for another tap.
    if (!slots_->ChangeSkill(slot_, card.skillType)) return;
    const UiServices& ui = services ? *services : UiServices::None();
    ui.PlaySound(MenuSfxType::snd_gui_changeskill);
    if (ConfirmMgr* confirm = ui.Confirm())
        confirm->PushNoti(LocalizeZelMgr::GetWork(ui.Texts(), ELZel::FB_CHANGE_SKILL_SUCCESS));
    ClosePopup();
}

}  // namespace Game
