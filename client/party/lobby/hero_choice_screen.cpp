#include "client/party/lobby/hero_choice_screen.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {

constexpr float kPerRow = 5.0f;
constexpr float kCellStep = 228.0f;  // an icon and the gap after it

void SetSprite(Engine::Object& parent, const char* path, const std::string& sprite) {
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
    SetSeleceted(false);
}

void HeroChoiseItem::SetSeleceted(bool selected) {
    Show(Owner(), "selected", selected);
    canPointer_ = !selected && usable_;
}

void HeroChoiseItem::OnPointerDown() {
    if (!canPointer_) return;
    if (onSelected) onSelected(*this);
}

// ---- HeroChoiseScreen

void HeroChoiseScreen::OnCreated() {
    PopupBase::OnCreated();
    if (!pool || !itemTemplate) throw std::logic_error("the hero choice has no icon to copy");
    itemTemplate->SetActive(false);
}

void HeroChoiseScreen::SetRefHud(int32_t heroType) {
    slotHero_ = heroType;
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
        node.position = {std::fmod(at, kPerRow) * kCellStep, std::floor(at / kPerRow) * kCellStep};
        copy.SetName("hero" + std::to_string(items_.size()));
        copy.SetActive(true);
        HeroChoiseItem& item = copy.Add<HeroChoiseItem>();
        item.controller = this;
        items_.push_back(&item);
    }
    heroItemViewSelected = nullptr;
    HeroChoiseItem* chosen = nullptr;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        HeroChoiseItem& item = *items_[i];
        item.Owner().SetActive(i < heroes.size());
        if (i >= heroes.size()) continue;
        const int32_t hero = heroes[i];
        item.SetData(hero, links->hero ? links->hero(hero) : LobbyHero{}, !links->canUse || links->canUse(hero));
        item.onSelected = [this](HeroChoiseItem& picked) { OnChoiseHero(picked); };
        if (hero == slotHero_) chosen = &item;
    }
    if (chosen) OnChoiseHero(*chosen);
}

void HeroChoiseScreen::OnChoiseHero(HeroChoiseItem& item) {
    if (heroItemViewSelected) heroItemViewSelected->SetSeleceted(false);
    heroItemViewSelected = &item;
    item.SetSeleceted(true);
    if (!links) return;
    const LobbyHero hero = links->hero ? links->hero(item.HeroType()) : LobbyHero{};
    if (txtHeroName) txtHeroName->SetText(hero.name);
    if (imgHero && !hero.portrait.empty()) imgHero->SetSprite(hero.portrait);
    if (imgFrame && !hero.frame.empty()) imgFrame->SetSprite(hero.frame);
    // Fury first, then the two skills chosen for the hero.
    if (imgSkill && links->skillIcons) {
        const std::array<std::string, 3> icons = links->skillIcons(item.HeroType());
        for (std::size_t i = 0; i < icons.size(); ++i)
            if (Engine::Object* o = imgSkill->Find("skill" + std::to_string(i)))
                if (auto* image = o->Get<Engine::UiImage>(); image && !icons[i].empty()) image->SetSprite(icons[i]);
    }
}

void HeroChoiseScreen::OnConfirmData() {
    if (heroItemViewSelected && links && links->choose) links->choose(heroItemViewSelected->HeroType());
    ClosePopup();
}

}  // namespace Game
