// The heroes tab of the home screen (layout tab_heroes): every configured hero as a card in a grid of as many
// columns as its width holds (three at the least), owned heroes first, and the selected hero in the panel beside
// the grid: its model in the skin it wears, its name, rarity, role and level, its card progress, the upgrade
// button with the coins of the next level, and its four stats (damage, health, speed and attack speed) as the
// hero's stats model gives them at its level, from the tables the menu holds. The grid is built the first time
// the tab is shown; later showings only move heroes that became owned into the owned block and redraw the cards
// and the panel.
//
// The upgrade: with the cards and coins at hand, a tap asks the player data for the level (the backend charges
// and grants it online, the offline file in local play) and, once granted, the level-up popup shows the new
// stats; with the cards but too few coins, the tap offers the missing coins for gems first. A refusal the
// button should have prevented means the device's data is not the server's: the error dialog reconnects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/common/callback_scope.h"
#include "client/data/player/hero_data_model.h"
#include "client/home/home.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Engine {
class Animator;
class UiModel;
}  // namespace Engine

namespace Game {

class UpgradeButton;

// One card of the grid: the hero's portrait in its rarity frame, its name and level, the lock of a hero not
// owned; or an empty place past the last hero. A press on a card that is not selected selects it.
class HeroItemView : public Engine::Component {
public:
    std::function<void(HeroItemView&)> onSelected;

    void SetData(std::shared_ptr<const HeroDataModel> hero, const UiServices* services, const HomeLinks* links);
    // Redraws what changes with the player's data: the lock, the level.
    void UpdateUI(const UiServices* services);
    void SetEmpty(bool empty);
    void SetSelected(bool selected);
    const HeroDataModel* Hero() const { return hero_.get(); }
    bool IsSelected() const { return selected_; }

protected:
    void OnStart() override;

private:
    std::shared_ptr<const HeroDataModel> hero_;
    bool selected_ = false;
    Engine::Connection pressed_;
};

class TabHeroManager : public HomeContentBase {
public:
    static constexpr const char* kLayout = NewHomeScreen::kHeroTabLayout;
    // The fewest columns the grid shows; a wider grid takes as many more as fit.
    static constexpr int COLUMN = 3;

    TabHeroManager();
    ~TabHeroManager() override;

    void LoadData() override;
    void OnShowTab() override;
    void OnHideTab() override;
    void OnSelectedHeroHandle(HeroItemView& card);
    // Owned heroes first, each block in its order before.
    void SortHeroCards();

    // The cards in display order, empty places last.
    const std::vector<HeroItemView*>& Cards() const { return arrayItemView; }
    const HeroItemView* Current() const { return currentHeroItemView; }
    int32_t Columns() const { return columns_; }
    const UpgradeButton* Upgrade() const { return upgradeButton_; }
    void OnClickUpgrade();

protected:
    void OnCreated() override;

private:
    void PlaceCards();
    // The columns the grid's width holds, COLUMN at the least.
    int32_t ColumnsThatFit();
    HeroItemView& MakeCard(const std::shared_ptr<const HeroDataModel>& hero, std::size_t place);
    void UpdateUpgradeButton(const HeroDataModel& hero);
    void DoUpgrade(int32_t heroType);
    // The panel: the selected hero's words, progress, stats and model.
    void ShowHero(const HeroDataModel& hero);
    void SetStat(const char* row, int32_t type, const std::string& value);
    void SpawnCharacterModel(const HeroDataModel& hero);

    Engine::Ref<Engine::UiScrollView> scrRectItem;
    Engine::Ref<Engine::Object> transContent;
    Engine::Ref<Engine::Object> itemTemplate;
    Engine::Ref<Engine::Object> stats;
    Engine::Ref<Engine::UiText> txtHeroName;
    // The rarity, in its colour, and the role on one line.
    Engine::Ref<Engine::UiText> txtHeroInfo;
    Engine::Ref<Engine::UiText> txtLevel;
    Engine::Ref<Engine::UiText> txtProgress;
    Engine::Ref<Engine::UiText> txtHint;
    Engine::Ref<Engine::UiImage> imgProgressFill;
    Engine::Ref<Engine::Object> transPositionCharacter;
    // The upgrade button's parts: the coins and their icon, and the max-level or locked text in their place.
    Engine::Ref<Engine::Object> btnUpgrade;
    Engine::Ref<Engine::Object> objUpgradeContent;
    Engine::Ref<Engine::UiText> txtUpgradeCost;
    Engine::Ref<Engine::UiText> txtUpgradeDisabled;
    float cellWidth = 324.0f;
    float cellHeight = 348.0f;
    // The card's own width; the rest of a cell is the gap to the next.
    float cardWidth = 300.0f;
    ENGINE_FIELDS(TabHeroManager, scrRectItem, transContent, itemTemplate, stats, txtHeroName, txtHeroInfo, txtLevel,
                  txtProgress, txtHint, imgProgressFill, transPositionCharacter, btnUpgrade, objUpgradeContent,
                  txtUpgradeCost, txtUpgradeDisabled, cellWidth, cellHeight, cardWidth)
    ENGINE_HANDLERS(TabHeroManager, OnClickUpgrade)

    std::vector<HeroItemView*> arrayItemView;
    HeroItemView* currentHeroItemView = nullptr;
    Engine::UiModel* model_ = nullptr;
    // The hero's menu model, made with the model widget.
    CharacterMenu* hero_ = nullptr;
    std::unique_ptr<Engine::Animator> animator_;
    int32_t shownHero_ = -1, shownSkin_ = -1;
    int32_t columns_ = COLUMN;
    UpgradeButton* upgradeButton_ = nullptr;
    CallbackScope bound_;
};

}  // namespace Game
