/*
 * Drives the popup layer, the purchase confirmation with its toast, and the stack of panels that
 * decides who gets the back key. A shown popup or overlay stands on that stack, a back press is
 * recorded with its frame number, and the top panel takes it when a following frame runs. The
 * popup manager and the confirmation share one stack, so a press reaches whichever opened last.
 * The final test works on the stack alone, with frame numbers passed in by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/framework/back_key_panels.h"
#include "client/ui/framework/confirm_mgr.h"
#include "client/ui/framework/ui_screen_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/ui/built_layouts.h"

namespace Game {
namespace {

// A panel for the stack that is no popup: a dialog, say.
class Panel : public Engine::Component {};

// The popup layer of the built layouts, with two windowed popups and a full-screen one to open.
class Popups : public ::testing::Test, protected GameTest::BuiltLayouts {
protected:
    Popups() {
        manager = &Load("popups", nullptr).Require<UIScreenManager>();
        for (const char* name : {"shop", "mail"}) manager->RegisterPopup(name, Maker(name, false));
        manager->RegisterPopup("settings", Maker("settings", true));
        Frame();
    }
    // The outer lambda copies the name and the flag, because it runs after Maker has returned and
    // its parameters are gone. The inner one may capture by reference, since Create uses it during
    // the call.
    UIScreenManager::PopupMaker Maker(std::string name, bool fullScreen) {
        return [this, name, fullScreen](Engine::Object& parent) -> Engine::Object& {
            return scene.Create(name, &parent, [&](Engine::Object& o) {
                o.Add<Engine::UiNode>();
                o.Add<Engine::UiGroup>();
                o.Add<PopupBase>().isFullScreen = fullScreen;
            });
        };
    }
    // Only notes the press; the tests run a Frame afterwards, in which the front popup closes.
    void Back() { manager->OnKeyDown("Escape"); }
    // The names of the open popups, back to front, and whether the dimmer sits right behind the front one.
    std::vector<std::string> Open() const {
        // The dimmer is a sibling of the popups, so children without a PopupBase are passed over,
        // and inactive ones do not count as open.
        std::vector<std::string> names;
        for (Engine::Object* child : manager->Owner().Children()) {
            if (child->ActiveSelf() && child->Get<PopupBase>()) names.push_back(child->Name());
        }
        return names;
    }
    // False when no popup is open. Sibling order is back to front, so with the shop at 0 and the
    // dimmer at 1 the mail has to be at 2.
    bool DimmerRightBehindTheFront() const {
        const PopupBase* top = manager->GetTopPopup();
        return top && manager->Dimmer().Owner().SiblingIndex() + 1 == top->Owner().SiblingIndex();
    }

    UIScreenManager* manager = nullptr;
};

// The shop's handler counts closings, which shows that closing the mail above it does not run it
// and that a press with nothing open does not run it again.
TEST_F(Popups, StackedPopupsDimBehindTheFrontOneAndCloseOnePerBackKey) {
    int shopClosed = 0;
    manager->ShowPopup("shop", [&] { ++shopClosed; });
    EXPECT_TRUE(manager->IsDimmed());
    manager->ShowPopup("mail");
    EXPECT_EQ(Open(), (std::vector<std::string>{"shop", "mail"}));
    EXPECT_TRUE(manager->IsDimmed());
    EXPECT_TRUE(DimmerRightBehindTheFront());

    Back();
    Frame();
    EXPECT_EQ(Open(), (std::vector<std::string>{"shop"})) << "one press closes the front popup only";
    EXPECT_TRUE(manager->IsDimmed());
    EXPECT_TRUE(DimmerRightBehindTheFront());
    // A frame without a new press, in which the shop would close too if the first press were still
    // pending.
    Frame();
    EXPECT_EQ(Open(), (std::vector<std::string>{"shop"})) << "a press is taken once";
    EXPECT_EQ(shopClosed, 0);

    Back();
    Frame();
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(manager->IsDimmed());
    EXPECT_EQ(shopClosed, 1);
    EXPECT_EQ(manager->Panels().Count(), 0u);
    Back();
    Frame();
    EXPECT_EQ(shopClosed, 1) << "the close handler runs once";
}

// The dimmer follows the front popup alone: off for the settings, on for the shop above them, off
// again once the shop is hidden.
TEST_F(Popups, AFullScreenPopupHidesTheDimmerAndAWindowedOneOverItShowsIt) {
    manager->ShowPopup("settings");
    EXPECT_FALSE(manager->IsDimmed());
    manager->ShowPopup("shop");
    EXPECT_TRUE(manager->IsDimmed());
    manager->HideAheadPopup();
    EXPECT_FALSE(manager->IsDimmed()) << "the front one is full-screen again";
    // An unregistered name throws and leaves the count at the one popup already open.
    EXPECT_THROW(manager->ShowPopup("nowhere"), std::invalid_argument);
    EXPECT_EQ(manager->PopupCount(), 1u);
}

// No frame runs between the closing and the checks, so ClosePopup has to take effect at once, on
// the stack as well as in the scene.
TEST_F(Popups, APopupClosedBeneathTheFrontLeavesTheFrontAlone) {
    PopupBase& shop = manager->ShowPopup("shop");
    manager->ShowPopup("mail");
    shop.ClosePopup();
    EXPECT_EQ(Open(), (std::vector<std::string>{"mail"}));
    EXPECT_TRUE(manager->Panels().IsTopPanel(manager->GetTopPopup()));
    EXPECT_EQ(manager->Panels().Count(), 1u);
}

// The overlay must drop its stored purchase when the back key closes it. If it kept the box, the
// click after the next SetData would buy that instead of nothing.
TEST_F(Popups, TheBackKeyClosesTheOverlayAndDropsThePurchaseSoALaterConfirmBuysNothingOld) {
    ConfirmMgr& confirm = Load("confirm", nullptr).Require<ConfirmMgr>();
    // The overlay joins the popup manager's stack, which is how the press below finds it.
    confirm.SetPanels(&manager->Panels());
    Engine::Object& item = scene.Create("item", nullptr, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });
    std::vector<std::string> bought;
    confirm.SetData(&item).SetEvent("#120", [&] { bought.push_back("box"); });
    // The first character of the price text is not part of the caption: "#120" shows as 120.
    EXPECT_EQ(confirm.ButtonCaption(), "120");
    EXPECT_TRUE(manager->Panels().IsTopPanel(&confirm));
    manager->Panels().BackKeyDown(scene.GetTime().Frame());
    Frame();
    EXPECT_FALSE(confirm.IsOpen());
    EXPECT_EQ(manager->Panels().Count(), 0u);

    confirm.SetData(&item);  // a new item, its price not yet set
    // With an item but no event, a click neither buys nor closes.
    confirm.OnClick();
    EXPECT_TRUE(bought.empty()) << "the box was not confirmed";
    EXPECT_TRUE(confirm.IsOpen());
    confirm.SetEvent("&500", [&] { bought.push_back("hero"); });
    confirm.OnClick();
    // The first click closes the overlay and runs the purchase, so this second one finds nothing
    // left to run.
    confirm.OnClick();
    EXPECT_EQ(bought, (std::vector<std::string>{"hero"})) << "once, after the overlay closed";
    EXPECT_FALSE(confirm.IsOpen());
}

// The second message replaces the first at once and starts at full alpha. It is still at 1 after
// 60 frames and at 0 after 120, so the fade falls within the second 60.
TEST_F(Popups, TheToastRisesFadesAndASecondOneCutsTheFirstOff) {
    ConfirmMgr& confirm = Load("confirm", nullptr).Require<ConfirmMgr>();
    confirm.PushNoti("Saved");
    confirm.PushNoti("Hero unlocked!");
    EXPECT_EQ(confirm.NotiText(), "Hero unlocked!");
    EXPECT_EQ(confirm.NotiAlpha(), 1.0f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(confirm.NotiAlpha(), 1.0f) << "still rising after a second";
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(confirm.NotiAlpha(), 0.0f) << "faded out after the rise";
}

// The stack refers to panels that it does not own. A panel can stand on it once, be taken out from
// any depth, and be popped again without effect when it is no longer there.
TEST(BackKeyPanels, APanelStandsOnceTakesOnlyItselfOffAndDropsOutWhenGone) {
    BackKeyPanels panels;
    EXPECT_TRUE(panels.IsTopPanel(nullptr)) << "nothing open: the home screen's own back key";
    Panel dialog;
    Panel toast;
    panels.PushUIPanel(dialog);
    panels.PushUIPanel(dialog);
    EXPECT_EQ(panels.Count(), 1u) << "a second show pushes nothing";
    panels.PushUIPanel(toast);
    panels.PopUIPanel(dialog);
    EXPECT_TRUE(panels.IsTopPanel(&toast)) << "hiding the dialog leaves the toast on top";
    panels.PopUIPanel(dialog);
    EXPECT_EQ(panels.Count(), 1u);
    {
        // The inner scope destroys this panel while it is still pushed, with no PopUIPanel call.
        Panel gone;
        panels.PushUIPanel(gone);
        EXPECT_TRUE(panels.IsTopPanel(&gone));
    }
    EXPECT_TRUE(panels.IsTopPanel(&toast)) << "a destroyed panel drops out";

    // One press, two pollers in one frame: only the top one, and only once.
    panels.PushUIPanel(dialog);
    // A press from frame 10 is still good in frame 11. The toast asks first and is refused without
    // using the press up, so the dialog can take it. After the dialog is popped the toast is on
    // top, but the press is spent.
    panels.BackKeyDown(10);
    EXPECT_FALSE(panels.IsPressedBackButton(&toast, 11));
    EXPECT_TRUE(panels.IsPressedBackButton(&dialog, 11));
    panels.PopUIPanel(dialog);
    EXPECT_FALSE(panels.IsPressedBackButton(&toast, 11)) << "the press was taken in this frame";
    // The toast is on top this time and nobody has taken the press, so its age of ten frames is
    // what makes it fail.
    panels.BackKeyDown(20);
    EXPECT_FALSE(panels.IsPressedBackButton(&toast, 30)) << "a press does not wait for a later popup";
}

}  // namespace
}  // namespace Game
