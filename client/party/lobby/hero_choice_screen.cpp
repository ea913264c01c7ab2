/*
 * Shows the heroes as a grid of icons, keeps one of them selected, and stands that hero up with
 * its name and skills. Every selection, whether by a press or by SetRefHud, ends in OnChoiseHero,
 * which refreshes the picture, the model and the skill icons. The screen is also the SkillSlots
 * behind the skill chooser, so a skill changed there is saved for the selected hero through the
 * links. The links must be set before SetRefHud, or no icon is made.
 */
#include "client/party/lobby/hero_choice_screen.h"

#include <cmath>
#include <stdexcept>

#include "client/ui_kit/ui_util.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {

constexpr float kPerRow = 5.0f;
constexpr float kCellStep = 228.0f;  // an icon and the gap after it

void SetSprite(Engine::Object& parent, const char* path, const std::string& sprite) {
    // An empty name leaves the image as it is.
    if (sprite.empty()) return;
    if (Engine::Object* o = parent.Find(path))
        if (auto* image = o->Get<Engine::UiImage>()) image->SetSprite(sprite);
}

void Show(Engine::Object& parent, const char* path, bool shown) {
    if (Engine::Object* o = parent.Find(path)) o->SetActive(shown);
}

}  // namespace

// ---- HeroChoiseItem

void HeroChoiseItem::OnStart() {
    if (auto* button = Owner().Get<Engine::UiButton>())
        pressed_ = button->clicked.Connect(*this, [this] { OnPointerDown(); });
}

void HeroChoiseItem::SetData(int32_t heroType, const LobbyHero& hero, bool usable) {
    heroType_ = heroType;
    usable_ = usable;
    SetSprite(Owner(), "frame", hero.frame);
    SetSprite(Owner(), "avatar", hero.portrait);
    Show(Owner(), "lock", !usable);
    // Comes after usable_ is set, because SetSeleceted works out from it whether the icon takes a
    // press.
    SetSeleceted(false);
}

void HeroChoiseItem::SetSeleceted(bool selected) {
    Show(Owner(), "selected", selected);
    canPointer_ = !selected && usable_;
}

void HeroChoiseItem::OnPointerDown() {
    if (!canPointer_) return;
    // The icon does not mark itself: the screen does so in OnChoiseHero, where it also unmarks the
    // one before.
    if (onSelected) onSelected(*this);
}

// ---- HeroButtonView

void HeroButtonView::OnStart() {
    if (auto* button = Owner().Get<Engine::UiButton>())
        pressed_ = button->clicked.Connect(*this, [this] { OnPointerDown(); });
}

void HeroButtonView::SetData(const HeroDataModel& model) {
    // Only the address is kept, so the model must live as long as DataModel() is used.
    dataModel_ = &model;
    const LobbyHero hero = look ? look(model.HeroType()) : LobbyHero{};
    SetSprite(Owner(), "avatar", hero.portrait);
    if (services)
        if (Engine::Object* background = Owner().Find("bgAvatar"))
            UIUtil::FormatCardBGByRare(services->Sprites(), background->Get<Engine::UiImage>(),
                                       static_cast<int32_t>(model.HeroConfig().heroRare));
    SetSeleceted(false);
}

void HeroButtonView::SetSeleceted(bool selected) {
    Show(Owner(), "selected", selected);
    canPointer_ = !selected;
}

void HeroButtonView::OnPointerDown() {
    if (!canPointer_) return;
    // Unlike a HeroChoiseItem, this button marks itself, and before the callback, so a second
    // press is already ignored. Whoever listens has to unmark the button selected before.
    SetSeleceted(true);
    if (onSelected) onSelected(*this);
}

// ---- HeroChoiseScreen

void HeroChoiseScreen::OnCreated() {
    PopupBase::OnCreated();
    // LoadDataFromConfig uses both without a check, so a layout lacking either fails here at once.
    if (!pool || !itemTemplate) throw std::logic_error("the hero choice has no icon to copy");
    itemTemplate->SetActive(false);
}

void HeroChoiseScreen::SetRefHud(int32_t heroType, int32_t skinId) {
    slotHero_ = heroType;
    slotSkin_ = skinId;
    LoadDataFromConfig();
}

void HeroChoiseScreen::LoadDataFromConfig() {
    if (!links || !links->activeHeroes) return;
    const std::vector<int32_t> heroes = links->activeHeroes();
    // One icon a hero, made once: the table does not change while the game runs.
    while (items_.size() < heroes.size()) {
        Engine::Object& copy = GetScene().Instantiate(*itemTemplate, &*pool);
        // Five to a row, in the table's order.
        const auto at = static_cast<float>(items_.size());
        auto& node = copy.Require<Engine::UiNode>();
        // Icon 7, counted from zero, lands in column 2 of row 1, at x = 456 and y = 228.
        node.position = {std::fmod(at, kPerRow) * kCellStep, std::floor(at / kPerRow) * kCellStep};
        copy.SetName("hero" + std::to_string(items_.size()));
        copy.SetActive(true);
        HeroChoiseItem& item = copy.Add<HeroChoiseItem>();
        item.controller = this;
        items_.push_back(&item);
    }
    // SetData below unmarks the icons, so the old selection is dropped with them and made again
    // from slotHero_.
    heroItemViewSelected = nullptr;
    HeroChoiseItem* chosen = nullptr;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        HeroChoiseItem& item = *items_[i];
        item.Owner().SetActive(i < heroes.size());
        if (i >= heroes.size()) continue;
        const int32_t hero = heroes[i];
        // Without a canUse link every hero counts as usable.
        item.SetData(hero, links->hero ? links->hero(hero) : LobbyHero{}, !links->canUse || links->canUse(hero));
        item.onSelected = [this](HeroChoiseItem& picked) { OnChoiseHero(picked); };
        if (hero == slotHero_) chosen = &item;
    }
    // Calls the selection directly and not through a press, so the place's present hero is
    // selected even when it is locked. If it is not in the list, nothing is selected.
    if (chosen) OnChoiseHero(*chosen);
}

void HeroChoiseScreen::OnChoiseHero(HeroChoiseItem& item) {
    // The old icon is unmarked before the new one is marked; the other way round, choosing the
    // same icon again would leave it unmarked.
    if (heroItemViewSelected) heroItemViewSelected->SetSeleceted(false);
    heroItemViewSelected = &item;
    item.SetSeleceted(true);
    if (!links) return;
    const LobbyHero hero = links->hero ? links->hero(item.HeroType()) : LobbyHero{};
    if (txtHeroName) txtHeroName->SetText(hero.name);
    if (imgHero && !hero.portrait.empty()) imgHero->SetSprite(hero.portrait);
    if (imgFrame && !hero.frame.empty()) imgFrame->SetSprite(hero.frame);
    ShowModel(item.HeroType());
    ShowSkills(item.HeroType());
}

// The hero in the place's skin, dressed anew only for another hero; its picture stands in while it has no model.
void HeroChoiseScreen::ShowModel(int32_t heroType) {
    if (transPositionCharacter && links && links->dressHero) {
        if (!transModel_) transModel_ = &transPositionCharacter->Add<Engine::UiModel>();
        if (heroType != modelHero_) {
            // The model holds a bare pointer to the animator that animator_ owns. It is cleared
            // before the assignment below destroys the old animator.
            transModel_->animator = nullptr;
            transModel_->mesh = nullptr;
            animator_ = links->dressHero(*transModel_, heroType, slotSkin_);
            transModel_->animator = animator_.get();
            modelHero_ = heroType;
        }
        // Gives 3.6 / 1.2 = 3.0; a larger scale means a smaller view height.
        transModel_->viewHeight = kModelViewHeight / kModelScale;
    }
    const bool modelled = transModel_ && transModel_->mesh;
    if (imgHero) imgHero->Owner().SetActive(!modelled);
    if (imgFrame) imgFrame->Owner().SetActive(!modelled);
}

// Fury first, then the two skills chosen for the hero; a skill's image is its slot's own or its button's icon.
void HeroChoiseScreen::ShowSkills(int32_t heroType) {
    if (!imgSkill || !links || !links->skillIcons) return;
    const std::array<std::string, 3> icons = links->skillIcons(heroType);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        Engine::Object* o = imgSkill->Find("skill" + std::to_string(i));
        if (o && !o->Get<Engine::UiImage>()) o = o->Find("icon");
        if (!o || icons[i].empty()) continue;
        if (auto* image = o->Get<Engine::UiImage>()) image->SetSprite(icons[i]);
    }
}

void HeroChoiseScreen::DespawnModel() {
    if (!transModel_) return;
    transModel_->animator = nullptr;
    transModel_->mesh = nullptr;
    animator_.reset();
    // With no hero remembered, the next ShowModel dresses even the same hero again, and so takes
    // up a new skin.
    modelHero_ = -1;
}

void HeroChoiseScreen::OnClickChangeSkill(int slot) {
    if (!heroItemViewSelected || !links || !links->openSkills) return;
    // The hero is stood down only after the checks above, since it is the chooser's closing that
    // brings it back.
    if (transPositionCharacter) transPositionCharacter->SetActive(false);
    links->openSkills(*this, slot == 1 ? 1 : 0, [this] { ReBackFromChoiseSkill(); });
}

void HeroChoiseScreen::ReBackFromChoiseSkill() {
    if (transPositionCharacter) transPositionCharacter->SetActive(true);
    if (heroItemViewSelected) ShowSkills(heroItemViewSelected->HeroType());
}

std::vector<PickSkill> HeroChoiseScreen::SkillChoices() const {
    return links && links->skillChoices ? links->skillChoices() : std::vector<PickSkill>{};
}

std::array<int32_t, 2> HeroChoiseScreen::PickedSkills() const {
    if (!heroItemViewSelected || !links || !links->battleSkills) return {0, 0};
    return links->battleSkills(heroItemViewSelected->HeroType());
}

bool HeroChoiseScreen::ChangeSkill(int slot, int32_t skillType) {
    if (!heroItemViewSelected || !links || !links->saveSkill) return false;
    const std::array<int32_t, 2> skills = PickedSkills();
    // Keeps one skill from filling both slots; the false also tells the chooser to stay open.
    if (skills[0] == skillType || skills[1] == skillType) return false;
    // The old skill tells which slot changes: with skills 4 and 9, putting 7 into slot 1 saves 7
    // in place of 9.
    links->saveSkill(heroItemViewSelected->HeroType(), skills[slot == 1 ? 1 : 0], skillType);
    ShowSkills(heroItemViewSelected->HeroType());
    return true;
}

void HeroChoiseScreen::OnHidePopup() {
    DespawnModel();
    // A chooser closed along with the screen leaves no hero stood down for the next showing.
    if (transPositionCharacter) transPositionCharacter->SetActive(true);
    PopupBase::OnHidePopup();
}

void HeroChoiseScreen::OnDestroyed() {
    DespawnModel();
    PopupBase::OnDestroyed();
}

void HeroChoiseScreen::OnConfirmData() {
    // With no hero selected, confirming merely closes the screen.
    if (heroItemViewSelected && links && links->choose) links->choose(heroItemViewSelected->HeroType());
    ClosePopup();
}

}  // namespace Game
