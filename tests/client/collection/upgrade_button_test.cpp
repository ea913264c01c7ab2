/*
 * Checks the upgrade button alone, on a small object tree built by hand in an empty scene.
 * SetCoinNeed and SetState decide the cost, its colour, whether a tap counts and which handler
 * gets it; a tap hands that handler the current state and cost. Max and Lock put a text in place
 * of the cost and stop taps, and EnableContent undoes this. The tests send taps through the UI
 * button's own clicked signal and read the outcome from the recorded taps and from which objects
 * are active.
 */
#include "client/collection/upgrade_button.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "client/data/localization/localization_mgr.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/ui_kit/english_texts.h"

namespace Game {
namespace {

// The button with its cost inside its content and the text shown in the content's place, in English.
class UpgradeButtonTest : public ::testing::Test {
protected:
    UpgradeButtonTest() {
        Engine::Object& object = scene.Create("upgrade", nullptr, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiButton>();
            o.Add<UpgradeButton>();
        });
        button = &object.Require<UpgradeButton>();
        ui.texts = [this] { return texts.Get(); };
        button->services = &ui;
        // The cost sits under content while the disabled text sits beside it, under the button
        // itself. Hiding content thus hides the cost without taking the text along.
        Engine::Object& content = scene.Create("content", &object, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });
        button->objContent = Engine::Ref<Engine::Object>(&content);
        button->txtCoinNeedUpgrade = Engine::Ref<Engine::UiText>(&Text("cost", content));
        button->txtDisableContent = Engine::Ref<Engine::UiText>(&Text("disabled", object));
    }
    Engine::UiText& Text(const char* name, Engine::Object& parent) {
        return scene
            .Create(name, &parent,
                    [](Engine::Object& o) {
                        o.Add<Engine::UiNode>();
                        o.Add<Engine::UiText>();
                    })
            .Require<Engine::UiText>();
    }
    void Tap() { button->Owner().Require<Engine::UiButton>().clicked.Emit(); }
    // Both halves are needed: the cost and the text that replaces it must not show together.
    bool CostShown() const {
        return button->objContent->ActiveSelf() && !button->txtDisableContent->Owner().ActiveSelf();
    }

    GameTest::EnglishTexts texts;
    UiServices ui;
    Engine::Scene scene;
    UpgradeButton* button = nullptr;
    std::vector<std::pair<UpgradeState, int32_t>> taps;
    // The handler captures the fixture and appends each tap, so taps holds states and costs in the
    // order of tapping.
    UpgradeButton::UpgradeHandler Record() {
        return [this](UpgradeState state, int32_t coins) { taps.emplace_back(state, coins); };
    }
};

TEST_F(UpgradeButtonTest, TheCostShowsInPlainDigitsAndATapHandsOnTheStateAndCost) {
    button->SetCoinNeed(12500).SetState(UpgradeState::CAN_UPGRADE, Record());
    EXPECT_EQ(button->txtCoinNeedUpgrade->text, "12500") << "no grouping";
    EXPECT_EQ(button->txtCoinNeedUpgrade->colour, button->costColour);
    EXPECT_TRUE(CostShown());
    Tap();
    // A null handler means no change, so the second tap still arrives in Record, now with 20000.
    // Lacking coins alters the colour but leaves the button tappable, which lets the handler
    // respond to the shortage.
    button->SetCoinNeed(20000).SetState(UpgradeState::NEED_COIN, nullptr);
    EXPECT_EQ(button->txtCoinNeedUpgrade->colour, button->lackingColour) << "red while the coins are lacking";
    Tap();
    EXPECT_EQ(taps, (std::vector<std::pair<UpgradeState, int32_t>>{{UpgradeState::CAN_UPGRADE, 12500},
                                                                   {UpgradeState::NEED_COIN, 20000}}))
        << "no handler given keeps the one before";
}

TEST_F(UpgradeButtonTest, ADisabledButtonKeepsItsHandlerButCannotBeTapped) {
    button->SetCoinNeed(100).SetState(UpgradeState::CAN_UPGRADE, Record());
    int other = 0;
    // With DISABLE the handler passed in is dropped and Record stays stored. The cost remains
    // visible, unlike after Max or Lock.
    button->SetState(UpgradeState::DISABLE, [&other](UpgradeState, int32_t) { ++other; });
    EXPECT_FALSE(button->IsClickable());
    EXPECT_TRUE(CostShown());
    Tap();
    EXPECT_TRUE(taps.empty());
    // Passing null brings back whichever handler was stored: the one tap that counts goes to
    // Record and none to the lambda given with DISABLE.
    button->SetState(UpgradeState::CAN_UPGRADE, nullptr);
    Tap();
    EXPECT_EQ(other, 0) << "the disabled state stored no handler";
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(UpgradeButtonTest, MaxAndLockSayWhyInPlaceOfTheCostAndLeaveTheStateAlone) {
    button->SetCoinNeed(300).SetState(UpgradeState::NEED_COIN, Record());
    button->Max();
    EXPECT_FALSE(CostShown());
    EXPECT_EQ(button->txtDisableContent->text, "Max level");
    EXPECT_FALSE(button->IsClickable());
    Tap();
    EXPECT_TRUE(taps.empty());
    // Max changes only what is shown and whether taps count. The state and the cost of 300
    // survive, so the button can return to them without being set up again.
    EXPECT_EQ(button->CurrentState(), UpgradeState::NEED_COIN);
    EXPECT_EQ(button->CurrentCoinNeed(), 300);
    // Lock may follow Max directly: it replaces the text with no EnableContent between them.
    button->Lock();
    EXPECT_EQ(button->txtDisableContent->text, "Locked");
    // One call restores the cost and the taps together, with no new SetState.
    button->EnableContent();
    EXPECT_TRUE(CostShown());
    EXPECT_TRUE(button->IsClickable());
}

}  // namespace
}  // namespace Game
