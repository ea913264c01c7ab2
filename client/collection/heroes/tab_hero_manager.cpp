/*
 * Runs the heroes tab: a grid of hero cards and a panel that shows the chosen hero and lets it be
 * upgraded. The first LoadData that finds a user makes the cards; later calls re-sort and refresh
 * them. A tap reaches OnSelectedHeroHandle through the card's onSelected, and ShowHero then fills
 * the panel, sets the upgrade button and dresses the model. OnClickUpgrade acts on the button's
 * state, and DoUpgrade's reply comes back through LoadData or ShowHero. Sorting and placing share
 * arrayItemView, which holds owned heroes first, then locked ones, then empty places.
 */
#include "client/collection/heroes/tab_hero_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "client/audio/audio_manager.h"
#include "client/collection/heroes/hero_level_up.h"
#include "client/collection/upgrade_button.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/localization_utils.h"
#include "client/data/player/account/application_user.h"
#include "client/match/match_feature.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {

Engine::UiText* TextAt(Engine::Object& parent, const char* path) {
    Engine::Object* o = parent.Find(path);
    return o ? o->Get<Engine::UiText>() : nullptr;
}

void SetSprite(Engine::Object& parent, const char* path, const std::string& sprite) {
    // An empty sprite name leaves the image as it is.
    if (sprite.empty()) return;
    if (Engine::Object* o = parent.Find(path))
        if (auto* image = o->Get<Engine::UiImage>()) image->SetSprite(sprite);
}

void Show(Engine::Object& parent, const char* path, bool shown) {
    if (Engine::Object* o = parent.Find(path)) o->SetActive(shown);
}

// The level text of a card and the panel: "Locked" for a hero not owned, the level below the cap, the max-level
// text at it.
void SetLevel(const UiServices* services, Engine::UiText* text, const HeroDataModel& hero) {
    // A hero not owned is passed as level 0, whatever its record says, which selects the locked
    // text.
    const DTPlayerHeroModel& record = hero.DtPlayerHero();
    UIUtil::SetLevel(ServicesOr(services).Texts(), ServicesOr(services).Sprites(), text,
                     hero.IsUnlock() ? record.level : 0, record.maxLevel, hero.HeroConfig().heroRare);
}

}  // namespace

// ---- HeroItemView

void HeroItemView::OnStart() {
    if (auto* button = Owner().Get<Engine::UiButton>())
        pressed_ = button->clicked.Connect(*this, [this] {
            // A tap on the card already chosen is dropped, and so is one on an empty place, which
            // has no hero.
            if (!selected_ && hero_ && onSelected) onSelected(*this);
        });
}

// Sets what stays the same for a hero (frame, portrait, name) and leaves the level and lock marks
// to UpdateUI, which can then be run alone. The hero must not be null. The card keeps a share of
// the model, so later refreshes read it again without being handed new data.
void HeroItemView::SetData(std::shared_ptr<const HeroDataModel> hero, const UiServices* services,
                           const HomeLinks* links) {
    hero_ = std::move(hero);
    SetEmpty(false);
    const int32_t type = hero_->HeroConfig().heroType;
    SetSprite(Owner(), "content/frame", RarityFrameSprite(hero_->HeroConfig().heroRare));
    if (links && links->data.heroPortrait) SetSprite(Owner(), "content/portrait", links->data.heroPortrait(type));
    if (Engine::UiText* name = TextAt(Owner(), "content/name"))
        name->SetText(hero_->StrHeroName(ServicesOr(services).Texts()));
    UpdateUI(services);
}

void HeroItemView::UpdateUI(const UiServices* services) {
    // LoadData refreshes the whole array, empty places included, and those have nothing to update.
    if (!hero_) return;
    SetLevel(services, TextAt(Owner(), "content/level"), *hero_);
    Show(Owner(), "content/lock", !hero_->IsUnlock());
    Show(Owner(), "content/dim", !hero_->IsUnlock());
}

void HeroItemView::SetEmpty(bool empty) {
    if (empty) hero_.reset();
    Show(Owner(), "content", !empty);
    Show(Owner(), "empty", empty);
}

void HeroItemView::SetSelected(bool selected) {
    selected_ = selected;
    Show(Owner(), "selected", selected);
}

// ---- TabHeroManager

TabHeroManager::TabHeroManager() = default;
TabHeroManager::~TabHeroManager() = default;

void TabHeroManager::OnCreated() {
    if (!transContent || !itemTemplate) throw std::logic_error("the heroes tab has no card to copy");
    // The template stays hidden and serves only for copying; MakeCard switches each copy on.
    itemTemplate->SetActive(false);
    // The button's own tap is the tab's handler of the layout; the component shows its states.
    // Greyed while no upgrade can be had.
    if (!btnUpgrade->Get<Engine::UiGrey>()) btnUpgrade->Add<Engine::UiGrey>();
    upgradeButton_ = &btnUpgrade->Add<UpgradeButton>();
    upgradeButton_->services = services;
    upgradeButton_->txtCoinNeedUpgrade = txtUpgradeCost;
    upgradeButton_->objContent = objUpgradeContent;
    upgradeButton_->txtDisableContent = txtUpgradeDisabled;
    upgradeButton_->costColour = txtUpgradeCost->Color();
}

void TabHeroManager::LoadData() {
    if (isLoadData) {
        SortHeroCards();
        for (HeroItemView* card : arrayItemView) card->UpdateUI(services);
        if (currentHeroItemView && currentHeroItemView->Hero()) ShowHero(*currentHeroItemView->Hero());
        return;
    }
    // Without a user nothing is built and isLoadData stays false, so a later call tries again.
    const ApplicationUser* user = LinksOr(links).data.User();
    if (!user) return;
    isLoadData = true;
    // Every hero of the tables, owned or not, by rarity; heroes of one rarity keep the table's order.
    std::vector<std::shared_ptr<const HeroDataModel>> heroes;
    for (const auto& [type, hero] : user->DicHeroDataModel()) heroes.push_back(hero);
    std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
        return static_cast<int32_t>(a->HeroConfig().heroRare) < static_cast<int32_t>(b->HeroConfig().heroRare);
    });
    for (std::size_t i = 0; i < heroes.size(); ++i) arrayItemView.push_back(&MakeCard(heroes[i], i));
    SortHeroCards();
    // After the sort the front card is the first owned hero, or the first locked one when none is
    // owned.
    if (!heroes.empty()) OnSelectedHeroHandle(*arrayItemView.front());
}

HeroItemView& TabHeroManager::MakeCard(const std::shared_ptr<const HeroDataModel>& hero, std::size_t place) {
    Engine::Object& copy = GetScene().Instantiate(*itemTemplate, &*transContent);
    copy.SetActive(true);
    HeroItemView& card = copy.Add<HeroItemView>();
    card.onSelected = [this](HeroItemView& chosen) { OnSelectedHeroHandle(chosen); };
    if (hero) {
        card.SetData(hero, services, links);
        copy.SetName(fmt::format("hero{}", hero->HeroConfig().heroType));
    } else {
        // PlaceCards counts the place from the end of the heroes, so the fillers are named empty0,
        // empty1 and so on.
        card.SetEmpty(true);
        copy.SetName(fmt::format("empty{}", place));
    }
    return card;
}

void TabHeroManager::SortHeroCards() {
    // Owned heroes move to the front and both groups keep their order. Empty places fail the test
    // as locked heroes do, but being stable the partition leaves them behind the locked ones, and
    // PlaceCards relies on that. A hero unlocked since the last sort lands after those owned
    // before.
    std::stable_partition(arrayItemView.begin(), arrayItemView.end(),
                          [](const HeroItemView* card) { return card->Hero() && card->Hero()->IsUnlock(); });
    PlaceCards();
}

int32_t TabHeroManager::ColumnsThatFit() {
    auto& content = transContent->Require<Engine::UiNode>();
    // The width is read right after a relayout, so that it is the present one and not that of an
    // earlier layout.
    content.RelayoutNow();
    const float width = content.CanvasRect().width;
    // The last column needs no gap after it, so one gap (cellWidth - cardWidth) is added to the
    // width before dividing. With cells of 200 and cards of 180, a width of 780 holds 800 / 200 =
    // 4 columns. A narrower grid still gets COLUMN columns.
    const auto fit = static_cast<int32_t>(std::floor((width + cellWidth - cardWidth) / cellWidth));
    return std::max(COLUMN, fit);
}

// The columns the width holds, cards in display order from the top left, the rows centred across the grid and
// the last one filled with empty places; the scroll's content as tall as the rows.
void TabHeroManager::PlaceCards() {
    columns_ = ColumnsThatFit();
    const auto columns = static_cast<std::size_t>(columns_);
    // Counts up to the first empty place, which is the number of heroes only because the empty
    // places stand last.
    std::size_t heroes = 0;
    while (heroes < arrayItemView.size() && arrayItemView[heroes]->Hero()) ++heroes;
    // Rounds up to whole rows: 10 heroes in 4 columns give 13 / 4 * 4 = 12 places, two of them
    // empty. No heroes give no places.
    const std::size_t places = (heroes + columns - 1) / columns * columns;
    // Fewer places can be needed when the column count changes: 10 heroes take 12 places in 4
    // columns but 10 in 5. Since places is never below heroes, only empty ones are destroyed here,
    // and currentHeroItemView, which has a hero, stays valid.
    while (arrayItemView.size() > places) {
        GetScene().Destroy(arrayItemView.back()->Owner());
        arrayItemView.pop_back();
    }
    while (arrayItemView.size() < places) arrayItemView.push_back(&MakeCard(nullptr, arrayItemView.size() - heroes));
    auto& content = transContent->Require<Engine::UiNode>();
    const float rowWidth = static_cast<float>(columns) * cellWidth - (cellWidth - cardWidth);
    // Half of the spare width goes to the left: four columns of 200 with cards of 180 make a row
    // of 780, so a width of 900 gives 60. When the row is wider than the content, it starts at 0
    // instead of left of the edge.
    const float left = std::max(0.0f, std::floor((content.CanvasRect().width - rowWidth) / 2.0f));
    for (std::size_t i = 0; i < arrayItemView.size(); ++i) {
        auto& node = arrayItemView[i]->Owner().Require<Engine::UiNode>();
        // In 4 columns the card at index 5 stands in column 1 of row 1, both counted from 0.
        node.position = {left + static_cast<float>(i % columns) * cellWidth,
                         static_cast<float>(i / columns) * cellHeight};
    }
    // The array now holds whole rows, so the division leaves no remainder: 12 places in 4 columns
    // are 3 rows.
    content.size.y = static_cast<float>(arrayItemView.size() / columns) * cellHeight;
}

void TabHeroManager::OnSelectedHeroHandle(HeroItemView& card) {
    if (!card.Hero()) return;
    // The old mark goes before the new one is set, so choosing the same card again still ends with
    // it marked.
    if (currentHeroItemView) currentHeroItemView->SetSelected(false);
    currentHeroItemView = &card;
    card.SetSelected(true);
    // A hero that fails to show is logged and its card stays chosen, so the error does not travel
    // up into the tap or the first load.
    try {
        ShowHero(*card.Hero());
    } catch (const std::exception& e) {
        Base::Log::Error("heroes tab: hero {} does not show: {}", card.Hero()->HeroConfig().heroType, e.what());
    }
}

void TabHeroManager::SetStat(const char* row, int32_t type, const std::string& value) {
    // A row the layout lacks is skipped, so the panel may show fewer stats than ShowHero sends.
    Engine::Object* line = stats ? stats->Find(row) : nullptr;
    if (!line) return;
    const auto stat = static_cast<HeroStatsType>(type);
    if (Engine::UiText* name = TextAt(*line, "name"))
        name->SetText(LocalizeUtils::GetHeroStatsName(ServicesOr(services).Texts(), stat));
    if (Engine::UiText* shown = TextAt(*line, "value")) shown->SetText(value);
    // A stat without an icon keeps its row, words and number.
    try {
        SetSprite(*line, "icon", ServicesOr(services).Sprites().GetSprHeroStats(stat));
    } catch (const std::invalid_argument& e) {
        Base::Log::Warn("heroes tab: {}", e.what());
    }
}

void TabHeroManager::ShowHero(const HeroDataModel& hero) {
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    const SpriteConfigs& sprites = ServicesOr(services).Sprites();
    const DTPlayerHeroModel& record = hero.DtPlayerHero();
    if (txtHeroName) txtHeroName->SetText(hero.StrHeroName(texts));
    if (txtHeroInfo) {
        const glm::vec4 rare = sprites.GetColorRare(static_cast<int32_t>(hero.HeroConfig().heroRare));
        // Turns a colour part of 0 to 1 into a byte: 0.5 gives 127.5, rounded to 128 and written
        // as 80. The clamp keeps each part within two hex digits, which the colour tag needs.
        const auto channel = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
        txtHeroInfo->SetText(fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color> \u00B7 {}", channel(rare.r),
                                         channel(rare.g), channel(rare.b), hero.GetHeroRareName(texts),
                                         hero.GetFilterName(texts)));
    }
    if (txtLevel) SetLevel(services, &*txtLevel, hero);
    // The cards toward the next level, full at the cap.
    const bool max = hero.IsMaxLevel();
    // At least 1, because the bar's fill divides by it.
    const int32_t need = std::max(1, hero.CardNeedUpgrade());
    if (txtProgress)
        txtProgress->SetText(max ? LocalizeRudMgr::GetWork(texts, ELRud::UH_MAX_LEVEL)
                                 : fmt::format("{}/{}", record.cards, need));
    // 30 cards of 40 fill the bar to 0.75. With 60 of 40 it stops at full, while the text still
    // reads 60/40.
    if (imgProgressFill)
        imgProgressFill->fill =
            max ? 1.0f : std::clamp(static_cast<float>(record.cards) / static_cast<float>(need), 0.0f, 1.0f);
    if (txtHint)
        txtHint->SetText(LocalizeSorlMgr::GetWork(
            texts, hero.IsUnlock() ? ELSorl::PROCESS_UPGRADE_AVAILABLE : ELSorl::PROCESS_NEW_HERO_UNLOCKED));
    // The hint tells that the cards are there: to unlock the hero, or to upgrade it.
    if (txtHint) txtHint->Owner().SetActive(!max && record.cards >= need);
    // The four stats of the panel: damage and health whole, speed and attack speed with two decimals.
    const HeroStatsModel& s = hero.Stats();
    SetStat("damage", static_cast<int32_t>(HeroStatsType::Damage),
            Utils::FormatUnitInteger(texts, static_cast<int64_t>(s.damage)));
    SetStat("health", static_cast<int32_t>(HeroStatsType::Health),
            Utils::FormatUnitInteger(texts, static_cast<int64_t>(s.health)));
    SetStat("speed", static_cast<int32_t>(HeroStatsType::Speed), Utils::FormatUnit(s.speed));
    SetStat("attackSpeed", static_cast<int32_t>(HeroStatsType::Attack_Speed), Utils::FormatUnit(s.attackSpeed));
    UpdateUpgradeButton(hero);
    SpawnCharacterModel(hero);
    // The log groups numbers the same way in every language.
    std::printf("heroes: hero %d shown, %s health and %s damage\n", hero.HeroConfig().heroType,
                Utils::FormatUnitInteger(nullptr, static_cast<int64_t>(s.health)).c_str(),
                Utils::FormatUnitInteger(nullptr, static_cast<int64_t>(s.damage)).c_str());
    // Flushed so that the line is out at once even when the output is buffered, as it is into a
    // file or pipe.
    std::fflush(stdout);
}

// The hero in the skin it wears, idle on the panel's stage as a menu model that a sideways drag turns; dressed
// anew, springing up, only when either changed.
void TabHeroManager::SpawnCharacterModel(const HeroDataModel& hero) {
    if (!transPositionCharacter || !links || !links->actions.dressHero) return;
    const int32_t type = hero.HeroConfig().heroType;
    const int32_t skin = hero.DtPlayerHero().skinSellected.skinId;
    // Refreshes call ShowHero again for the same hero; leaving here keeps its model as it stands
    // instead of dressing it and playing the entrance once more.
    if (type == shownHero_ && skin == shownSkin_ && model_) return;
    // The model and its menu control are added once and reused for each later hero.
    if (!model_) {
        model_ = &transPositionCharacter->Add<Engine::UiModel>();
        hero_ = &transPositionCharacter->Add<CharacterMenu>();
        hero_->Initiate({0.0f, 0.0f, 0.0f}).SetRotation(true).EnableRotate();
    }
    // Both hold a plain pointer to the animator that animator_ keeps, so they are cleared before
    // animator_ is replaced and the old one can go.
    hero_->anim = nullptr;
    model_->animator = nullptr;
    animator_ = links->actions.dressHero(*model_, type, skin);
    model_->animator = animator_.get();
    hero_->anim = animator_.get();
    hero_->PlayEffectAffear();
    shownHero_ = type;
    shownSkin_ = skin;
}

void TabHeroManager::UpdateUpgradeButton(const HeroDataModel& hero) {
    if (!upgradeButton_) return;
    const ApplicationUser* user = LinksOr(links).data.User();
    if (!hero.IsUnlock()) {
        upgradeButton_->Lock();
    } else if (hero.IsMaxLevel()) {
        upgradeButton_->Max();
    } else {
        upgradeButton_->SetCoinNeed(hero.CoinNeedUpgrade());
        // Without a user the hero is judged against 0 coins. The state set here is the one
        // OnClickUpgrade acts on.
        upgradeButton_->SetState(hero.GetUpgradeState(user ? user->GetMainPlayer().coin : 0), {});
    }
}

void TabHeroManager::OnClickUpgrade() {
    if (!upgradeButton_ || !upgradeButton_->IsClickable() || !currentHeroItemView || !currentHeroItemView->Hero())
        return;
    // The type is taken now because the coin dialog's action runs later, when another card may be
    // chosen; the upgrade is then still for the hero that was tapped for.
    const int32_t type = currentHeroItemView->Hero()->HeroConfig().heroType;
    switch (upgradeButton_->CurrentState()) {
        case UpgradeState::CAN_UPGRADE:
            return DoUpgrade(type);
        case UpgradeState::NEED_COIN:
            if (DialogSystem* dialog = ServicesOr(services).Dialog())
                dialog->ShowNotEnoughCoinDialog(upgradeButton_->CurrentCoinNeed(),
                                                bound_.Bind([this, type] { DoUpgrade(type); }));
            return;
        case UpgradeState::DISABLE:
            return;
    }
}

void TabHeroManager::DoUpgrade(int32_t heroType) {
    ApplicationUser* user = LinksOr(links).data.User();
    const std::shared_ptr<HeroDataModel> hero = user ? user->GetHeroDataModel(heroType) : nullptr;
    if (!hero) return;
    // A copy, since the model may hold the new stats by the time the reply arrives, and the popup
    // needs the old ones to work out the gains.
    const HeroStatsModel before = hero->Stats();
    // UpdateUpgradeButton sets the state anew once the reply comes, reached through LoadData on
    // success and through ShowHero otherwise.
    upgradeButton_->SetState(UpgradeState::DISABLE, {});  // one request at a time
    user->RequestUpgradeHero(heroType, bound_.Bind([this, user, heroType, before](HeroUpgradeResult result) {
        std::printf("heroes: upgrade of hero %d answered %d\n", heroType, static_cast<int>(result));
        std::fflush(stdout);
        // The hero is looked up again by its type, so the popup gets the model the user holds
        // after the upgrade.
        const std::shared_ptr<HeroDataModel> upgraded = user->GetHeroDataModel(heroType);
        if (result == HeroUpgradeResult::DONE && upgraded) {
            // Brings the cards, their order and the panel up to date before the popup opens over
            // them.
            LoadData();
            UIScreenManager* screens = ServicesOr(services).Screens();
            // With no screens there is no popup whose closing could be waited for, so the currency
            // check runs at once.
            if (!screens) return user->CheckAllCurrencyTemp("Upgrade_Hero_Popup", true);
            // The level's experience lands once the popup closes, as every upgrade popup's does.
            auto& popup = screens->ShowPopup(PHeroLevelUp::kPopupName).Owner().Require<PHeroLevelUp>();
            const std::string portrait =
                links && links->data.heroPortrait ? links->data.heroPortrait(heroType) : std::string();
            popup.SetData(*upgraded, before, portrait,
                          bound_.Bind([user] { user->CheckAllCurrencyTemp("Upgrade_Hero_Popup", true); }));
            return;
        }
        // Reached by each result but DONE, and by DONE when the hero is not found. Showing the
        // chosen hero again, which may no longer be the one asked for, gives the button its proper
        // state back. FAILED raises no dialog here.
        if (currentHeroItemView && currentHeroItemView->Hero()) ShowHero(*currentHeroItemView->Hero());
        // The button allowed it: a refusal means the device's data is not the server's, which a reconnect mends.
        if (result != HeroUpgradeResult::FAILED)
            if (DialogSystem* dialog = ServicesOr(services).Dialog()) dialog->DialogErrorOccured();
    }));
}

void TabHeroManager::OnShowTab() {
    HomeContentBase::OnShowTab();
    if (transPositionCharacter) transPositionCharacter->SetActive(true);
}

void TabHeroManager::OnHideTab() {
    HomeContentBase::OnHideTab();
    if (AudioManager* audio = ServicesOr(services).Audio()) audio->StopAllHeroVoice();
    // The stage is only switched off and the model stays on it, so OnShowTab can bring the hero
    // back without dressing it again.
    if (transPositionCharacter) transPositionCharacter->SetActive(false);
}

}  // namespace Game
