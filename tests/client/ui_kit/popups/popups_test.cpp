/*
 * Drives the client's popup layer from outside: the manager that stacks popups and swaps screens,
 * the back-key stack, the confirm overlay with its toast, the coming-soon notices, the simple and
 * tab popups, and the menu's start after a play-again. Most tests load built layouts into one
 * scene, act on the manager or a component, then run frames, because back-key presses and
 * animations take effect as frames pass. The manager and the confirm overlay share one
 * BackKeyPanels stack once SetPanels has joined them. Small recording classes take the place of
 * real screens, cards and pages, so calls can be counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/app/screen_types.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/localization/dialog_data.h"
#include "client/data/localization/localization_mgr.h"
#include "client/party/play_again_start.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/popups/coming_soon_manager.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/popups/popup_kinds.h"
#include "client/ui_kit/screens/back_key_panels.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/utils.h"
#include "platform/backend/websocket_service_client.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/common/placed_manager.h"
#include "tests/client/ui_kit/built_layouts.h"
#include "tests/client/ui_kit/english_texts.h"
#include "tests/client/ui_kit/scoped_param.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

// A panel for the stack that is no popup: a dialog, say.
class Panel : public Engine::Component {};

// A screen that counts what the manager does to it.
class CountingScreen : public UIScreenBase {
public:
    int loads = 0;
    int shows = 0;
    int hides = 0;
    // The base version runs first in each of the three hooks, so the screen behaves as an ordinary
    // one and Seen can read what the base did to it.
    void LoadData() override {
        UIScreenBase::LoadData();
        ++loads;
    }
    void OnScreenShow() override {
        UIScreenBase::OnScreenShow();
        ++shows;
    }
    void OnScreenHide() override {
        UIScreenBase::OnScreenHide();
        ++hides;
    }
    // Shown means both visible and taking touches: a screen faded to nothing, or one that lets
    // touches through, counts as hidden.
    bool Seen() { return GetScreenNeed().Alpha() > 0.0f && GetScreenNeed().blocksTouches; }
};

// The settings popup, as the game's own says it is.
class SettingsPopup : public PopupBase {
public:
    // HideAllTVIDPopups goes by this answer and not by the registered name: the fixture's popup
    // called settings is a plain PopupBase, so it is closed like the others.
    bool IsSettingsPopup() const override { return true; }
};

// A home screen with a shop tab, which tells where the shortcuts took it.
class HomeWithShop : public CountingScreen, public ShopTabHolder {
public:
    std::vector<int> shopPositions;
    void MoveToShop(int position) override { shopPositions.push_back(position); }
};

// The popup layer of the built layouts, with two windowed popups and a full-screen one to open.
class Popups : public ::testing::Test, protected GameTest::BuiltLayouts {
protected:
    // The manager comes out of the built layout with its dimmer and background; the popups and
    // screens are registered on it here. The closing frame lets the loaded scene run once before a
    // test acts.
    Popups() {
        manager = &Load("popups", nullptr).Require<UIScreenManager>();
        for (const char* name : {"shop", "mail"}) manager->RegisterPopup(name, Maker(name, false));
        manager->RegisterPopup("settings", Maker("settings", true));
        // The maker is stored and runs when its type is first shown, after this loop has moved on,
        // so type is captured by value.
        for (UIScreenType type : {UIScreenType::HOME_SCREEN, UIScreenType::FIND_BATTLE})
            manager->RegisterScreen(type, [this, type](Engine::Object& parent) -> Engine::Object& {
                return scene.Create(Base::EnumToString(type), &parent, [](Engine::Object& o) {
                    o.Add<Engine::UiNode>();
                    o.Add<CountingScreen>();
                });
            });
        Frame();
    }
    // The name and the flag are captured by value because the manager keeps the maker and runs it
    // after these arguments are gone. The inner lambda may capture by reference, since Create runs
    // it before returning.
    UIScreenManager::PopupMaker Maker(const std::string& name, bool fullScreen) {
        return [this, name, fullScreen](Engine::Object& parent) -> Engine::Object& {
            return scene.Create(name, &parent, [&](Engine::Object& o) {
                o.Add<Engine::UiNode>();
                o.Add<Engine::UiGroup>();
                o.Add<PopupBase>().isFullScreen = fullScreen;
            });
        };
    }
    // The press is only noted here; the popup that takes it closes in the next Frame, so a test
    // must run one before it looks.
    void Back() { manager->OnKeyDown("Escape"); }
    // The cast holds because the screen makers registered in these tests all add a CountingScreen
    // or a class derived from it. A type with no maker throws before the result is dereferenced.
    CountingScreen& Show(UIScreenType type) { return *static_cast<CountingScreen*>(manager->ShowScreenByType(type)); }
    // The names of the open popups, back to front, and whether the dimmer sits right behind the front one.
    std::vector<std::string> Open() const {
        std::vector<std::string> names;
        for (Engine::Object* child : manager->Owner().Children()) {
            if (child->ActiveSelf() && child->Get<PopupBase>()) names.push_back(child->Name());
        }
        return names;
    }
    // False when no popup is open, whatever the dimmer does. With the dimmer at child index 4 the
    // front popup must be at 5; a screen or another popup between them fails the check.
    bool DimmerRightBehindTheFront() const {
        const PopupBase* top = manager->GetTopPopup();
        return top && manager->Dimmer().Owner().SiblingIndex() + 1 == top->Owner().SiblingIndex();
    }

    UIScreenManager* manager = nullptr;
};

TEST_F(Popups, StackedPopupsDimBehindTheFrontOneAndCloseOnePerBackKey) {
    int shopClosed = 0;
    // The handler belongs to the shop, which is closed second: shopClosed must stay 0 while mail
    // closes, then reach 1 and stay there through a further press on an empty stack.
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
    // A frame with no new press: the one before must not carry over to the shop, which is now in
    // front.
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

TEST_F(Popups, AFullScreenPopupHidesTheDimmerAndAWindowedOneOverItShowsIt) {
    manager->ShowPopup("settings");
    EXPECT_FALSE(manager->IsDimmed());
    manager->ShowPopup("shop");
    EXPECT_TRUE(manager->IsDimmed());
    manager->HideAheadPopup();
    EXPECT_FALSE(manager->IsDimmed()) << "the front one is full-screen again";
    // Caught by hand rather than with EXPECT_THROW, because the message must name the popup asked
    // for. The throw must also leave the stack as it was: settings alone, a count of 1.
    try {
        manager->ShowPopup("nowhere");
        ADD_FAILURE() << "a popup of no name shows";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Dictionary popup is null! 'nowhere'");
    }
    EXPECT_EQ(manager->PopupCount(), 1u);
}

TEST_F(Popups, APopupClosedBeneathTheFrontLeavesTheFrontAlone) {
    PopupBase& shop = manager->ShowPopup("shop");
    manager->ShowPopup("mail");
    // The shop closes itself from the bottom, so it has to leave both the popups and the back-key
    // stack from beneath mail.
    shop.ClosePopup();
    EXPECT_EQ(Open(), (std::vector<std::string>{"mail"}));
    EXPECT_TRUE(manager->Panels().IsTopPanel(manager->GetTopPopup()));
    EXPECT_EQ(manager->Panels().Count(), 1u);
}

TEST_F(Popups, TheBackKeyClosesTheOverlayAndDropsThePurchaseSoALaterConfirmBuysNothingOld) {
    ConfirmMgr& confirm = Load("confirm", nullptr).Require<ConfirmMgr>();
    confirm.SetPanels(&manager->Panels());
    Engine::Object& item = scene.Create("item", nullptr, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });
    std::vector<std::string> bought;
    // The first character of the price is a mark and not part of the caption: #120 shows as 120.
    confirm.SetData(&item).SetEvent("#120", [&] { bought.push_back("box"); });
    EXPECT_EQ(confirm.ButtonCaption(), "120");
    EXPECT_TRUE(manager->Panels().IsTopPanel(&confirm));
    EXPECT_LT(confirm.OverlayAlpha(), 0.1f) << "the darkening fades in";
    // Ten frames at sixty a second are about 0.167 s, just past the 0.15 s fade.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(confirm.OverlayAlpha(), 0.85f) << "dark after 0.15 s";
    EXPECT_TRUE(confirm.IsButtonBreathing());
    // Hands the press straight to the stack, stamped with the current frame. The overlay takes it
    // when the next frame runs, which is why nothing is checked before Frame.
    manager->Panels().BackKeyDown(scene.GetTime().Frame());
    Frame();
    EXPECT_FALSE(confirm.IsOpen());
    EXPECT_EQ(manager->Panels().Count(), 0u);
    EXPECT_EQ(confirm.OverlayAlpha(), 0.0f) << "clear at once";
    EXPECT_FALSE(confirm.IsButtonBreathing());

    confirm.SetData(&item);  // a new item, its price not yet set
    // The back key dropped the box, and SetData alone stores no purchase, so this click finds
    // nothing to run and leaves the overlay open, waiting for its price.
    confirm.OnClick();
    EXPECT_TRUE(bought.empty()) << "the box was not confirmed";
    EXPECT_TRUE(confirm.IsOpen());
    confirm.SetEvent("&500", [&] { bought.push_back("hero"); });
    // Two clicks in a row act as a double tap: the first closes the overlay and runs the purchase,
    // the second must find neither, so hero is bought once.
    confirm.OnClick();
    confirm.OnClick();
    EXPECT_EQ(bought, (std::vector<std::string>{"hero"})) << "once, after the overlay closed";
    EXPECT_FALSE(confirm.IsOpen());
}

// A card to confirm, of a kind of confirm view.
class Card final : public IConfirmItem {
public:
    explicit Card(ConfirmType type) : type_(type) {}
    ConfirmType GetConfirmType() const override { return type_; }
    void SetConfirmType(ConfirmType type) override { type_ = type; }
    int32_t GetItemType() const override { return 1; }

private:
    ConfirmType type_;
};

// The view of one kind, counting what it was given.
class CountingConfirm : public BaseItemConfirm {
public:
    int filled = 0;

protected:
    void Fill(const IConfirmItem&) override { ++filled; }
};

TEST_F(Popups, EachKindsConfirmViewIsMadeOnceSwellsInAndIsClearedOnClose) {
    ConfirmMgr& confirm = Load("confirm", nullptr).Require<ConfirmMgr>();
    confirm.SetPanels(&manager->Panels());
    int made = 0;
    // The count goes up inside the maker, so made == 1 at the end shows that three SetData calls,
    // two of them for this kind, built one view.
    confirm.RegisterView(ConfirmType::HERO_SKILL_CARD, [&](Engine::Object& parent) -> Engine::Object& {
        ++made;
        return scene.Create("card", &parent, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiGroup>();
            o.Add<CountingConfirm>();
        });
    });
    // Registering a kind twice keeps the first maker. If this one replaced it, made would stay 0
    // and LastViewer would not be a CountingConfirm.
    confirm.RegisterView(ConfirmType::HERO_SKILL_CARD, [](Engine::Object& parent) -> Engine::Object& {
        return parent;  // a second view of a kind is never used
    });
    EXPECT_EQ(confirm.GetPrefabs(ConfirmType::ITEM), nullptr);
    std::vector<std::string> bought;
    // The card is a temporary that dies with this statement, so a view has to take what it needs
    // from it during Fill.
    confirm.SetData(Card(ConfirmType::HERO_SKILL_CARD)).SetEvent("&500", [&] { bought.push_back("card"); });
    auto* view = static_cast<CountingConfirm*>(confirm.LastViewer());
    ASSERT_NE(view, nullptr);
    // Fifteen frames are 0.25 s: past the 0.15 s fade and into the swelling, so the view is at
    // full alpha and more than 1.1 times its size.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_EQ(view->Owner().Require<Engine::UiGroup>().Alpha(), 1.0f) << "faded up in 0.15 s";
    EXPECT_GT(view->Owner().Require<Engine::UiNode>().scale.x, 1.1f);
    confirm.OnClick();
    EXPECT_EQ(bought, (std::vector<std::string>{"card"}));
    // Closing resets the view at once, alpha to 0 and scale to 1, with no frame run in between, so
    // the next show of this kept view starts from its resting state.
    EXPECT_EQ(view->Owner().Require<Engine::UiGroup>().Alpha(), 0.0f);
    EXPECT_EQ(view->Owner().Require<Engine::UiNode>().scale, glm::vec2(1.0f));

    // The same kind again reuses its view; a kind without one darkens the screen alone.
    confirm.SetData(Card(ConfirmType::HERO_SKILL_CARD));
    EXPECT_EQ(confirm.LastViewer(), view);
    EXPECT_EQ(view->filled, 2);
    // The overlay is still open from the card, so this shows it a second time without a close: the
    // stack must hold it once, and a single click must empty the stack.
    confirm.SetData(Card(ConfirmType::BOX_PYGG)).SetEvent("#5", [&] { bought.push_back("box"); });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(manager->Panels().Count(), 1u) << "open twice, it stands on the stack once";
    confirm.OnClick();
    EXPECT_EQ(bought.back(), "box") << "the button works without a view";
    EXPECT_EQ(manager->Panels().Count(), 0u);
}

TEST_F(Popups, TheComingSoonNoticeFadesOutOnItsOwnAndIsReadyToShowAgain) {
    const TextFile texts = Base::ReadJson<TextFile>(bundles.Read("texts/en.json"));
    env.text = [&texts](std::string_view key) { return FindText(texts, key); };
    CommingSoon& notice = Load("coming_soon", nullptr).Require<CommingSoon>();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) Frame();
    };
    // At sixty frames a second the checks fall at 0.25 s, 0.45 s, 0.78 s and 2.1 s. The fade runs
    // from 0.3 s for a third of a second, so at 0.45 s alpha is near 1 - 0.15 / 0.33 = 0.55, under
    // the 0.6 allowed, and at 0.78 s it is 0. The object itself stays active until its two seconds
    // are up.
    frames(15);
    EXPECT_EQ(notice.Alpha(), 1.0f) << "whole for its first 0.3 s";
    frames(12);
    EXPECT_LT(notice.Alpha(), 0.6f);
    frames(20);
    EXPECT_EQ(notice.Alpha(), 0.0f) << "gone a third of a second into the fade";
    EXPECT_TRUE(notice.Owner().ActiveSelf());
    frames(80);
    EXPECT_FALSE(notice.Owner().ActiveSelf()) << "off after its two seconds";
    // The time is wound back as the notice switches itself off, so SetActive alone can show it
    // again at full alpha.
    EXPECT_EQ(notice.timeLeft, notice.timer);
    notice.Owner().SetActive(true);
    EXPECT_EQ(notice.Alpha(), 1.0f);
    notice.CloseToast();
    EXPECT_FALSE(notice.Owner().ActiveSelf()) << "a tap ends it at once";
}

// The sliding notice fades in below the middle, holds, then slides up as it fades, taking taps only while it
// shows; hidden fast, it goes at once and switches itself off.
TEST_F(Popups, TheSlidingComingSoonNoticeHoldsThenSlidesUpAndFadesAndHidesFastOnDemand) {
    CommingSoonManager& notice = Load("coming_soon_manager", nullptr).Require<CommingSoonManager>();
    notice.ShowCommingSoon("Guild wars: soon");
    EXPECT_EQ(notice.Text(), "Guild wars: soon");
    EXPECT_TRUE(notice.CatchesTaps());
    Play(CommingSoonManager::kFadeSeconds + 0.05);
    EXPECT_EQ(notice.Alpha(), 1.0f);
    EXPECT_EQ(notice.TextPosition(), notice.anchorTo);
    // The clock now stands at kHoldSeconds + 0.05. The hold is counted from the show, fade-in
    // included, so this is 0.05 s into the way out. Smaller y is higher up. The next Play ends at
    // kHoldSeconds + kFadeSeconds + 0.05, past the end.
    Play(CommingSoonManager::kHoldSeconds - CommingSoonManager::kFadeSeconds);
    EXPECT_GT(notice.Alpha(), 0.0f) << "fading";
    EXPECT_LT(notice.TextPosition().y, notice.anchorTo.y) << "sliding up";
    Play(CommingSoonManager::kFadeSeconds);
    EXPECT_EQ(notice.Alpha(), 0.0f);
    EXPECT_EQ(notice.TextPosition(), notice.anchorRoot);
    EXPECT_FALSE(notice.CatchesTaps());

    notice.ShowCommingSoon("Again");
    Play(0.5);
    // Cuts the running show short: taps pass through at once, while the object stays active until
    // the fade is over, hence the Play before the next check.
    notice.HideFastCommingSoon();
    EXPECT_FALSE(notice.CatchesTaps()) << "at once";
    Play(CommingSoonManager::kFadeSeconds + 0.05);
    EXPECT_FALSE(notice.Owner().ActiveSelf());
    EXPECT_EQ(notice.TextPosition(), notice.anchorRoot);
}

TEST_F(Popups, TheToastRisesFadesAndASecondOneCutsTheFirstOff) {
    ConfirmMgr& confirm = Load("confirm", nullptr).Require<ConfirmMgr>();
    confirm.PushNoti("Saved");
    // Pushed with no frame between, so the second toast has to replace the first one's text
    // instead of queueing behind it.
    confirm.PushNoti("Hero unlocked!");
    EXPECT_EQ(confirm.NotiText(), "Hero unlocked!");
    EXPECT_EQ(confirm.NotiAlpha(), 1.0f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(confirm.NotiAlpha(), 1.0f) << "still rising after a second";
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(confirm.NotiAlpha(), 0.0f) << "faded out after the rise";
}

TEST_F(Popups, TheToastRisesAsHighAndAsLongAsTheAnimationConstantsSay) {
    ConfirmMgr& confirm = Load("confirm", nullptr).Require<ConfirmMgr>();
    // Pushes a toast under the given constants and returns how far it has risen after that many
    // frames. The ScopedParam lives until the lambda returns, so the constants hold for the frames
    // as well as for the push.
    auto riseAfter = [&](const ConstParam& param, int frames) {
        GameTest::ScopedParam use(param);
        confirm.PushNoti("Saved");
        for (int i = 0; i < frames; ++i) Frame();
        return confirm.NotiRisen();
    };
    const ConstParam shipped;
    ConstParam quick;
    quick.TM_DURATION = 0.5f;
    quick.TM_MOVE_TO = shipped.TM_MOVE_TO * 2.0f;
    // 120 frames are 2 s, enough for the whole shipped rise. The quick toast doubles TM_MOVE_TO
    // and gets 45 frames, 0.75 s, past its 0.5 s rise, so it must come to twice this figure, give
    // or take 0.5.
    const float full = riseAfter(shipped, 120);
    EXPECT_GT(full, 0.0f);
    EXPECT_NEAR(riseAfter(quick, 45), 2.0f * full, 0.5f) << "twice as high, and there in half a second";
    GameTest::ScopedParam useQuick(quick);
    confirm.PushNoti("Saved");
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(confirm.NotiAlpha(), 0.0f) << "faded a quarter second after its half-second rise";
}

TEST_F(Popups, TheConfirmButtonShowsThePriceByThePriceRulesAndAnUnreadablePriceBuysNothing) {
    ConfirmMgr& confirm = Load("confirm", nullptr).Require<ConfirmMgr>();
    std::vector<std::string> bought;
    confirm.SetData(nullptr).SetEvent("&1500", [&] { bought.push_back("coins"); });
    EXPECT_EQ(confirm.ButtonCaption(), Utils::FormatUnitInteger(nullptr, 1500));
    // The word after the mark is no number, so SetEvent must keep both the caption and the
    // purchase of the call before; the click then buys coins.
    confirm.SetEvent("#lots", [&] { bought.push_back("unreadable"); });
    EXPECT_EQ(confirm.ButtonCaption(), Utils::FormatUnitInteger(nullptr, 1500)) << "the caption is left as it was";
    confirm.OnClick();
    EXPECT_EQ(bought, (std::vector<std::string>{"coins"})) << "the purchase stored before is the one confirmed";
    confirm.SetData(nullptr).SetEvent("FREE", [&] { bought.push_back("free"); });
    EXPECT_EQ(confirm.ButtonCaption(), "FREE");
}

TEST_F(Popups, ScreensAreMadeOnceAndShownOneAtATimeBehindThePopups) {
    CountingScreen& home = Show(UIScreenType::HOME_SCREEN);
    EXPECT_EQ(home.GetScreenType(), UIScreenType::HOME_SCREEN);
    EXPECT_TRUE(home.Seen());
    CountingScreen& find = Show(UIScreenType::FIND_BATTLE);
    EXPECT_FALSE(home.Seen());
    EXPECT_TRUE(find.Seen());
    // Counted after both screens exist, so an equal count later proves that showing home again
    // added no object.
    const std::size_t objects = manager->Owner().ChildCount();
    EXPECT_EQ(&Show(UIScreenType::HOME_SCREEN), &home);
    EXPECT_EQ(manager->Owner().ChildCount(), objects) << "a screen shown again is the one made before";
    EXPECT_EQ(home.loads, 1);
    // Trace of home: shown, hidden by find, shown, then hidden and shown by this call, which makes
    // 2 hides and 3 shows against a single load.
    Show(UIScreenType::HOME_SCREEN);
    EXPECT_EQ(home.hides, 2) << "the current screen is hidden and shown again";
    EXPECT_EQ(home.shows, 3);
    EXPECT_TRUE(home.Seen());

    // The type is checked before the current screen is touched, which is why home is still current
    // and seen after the throw. ShowScreen differs: it hides the current screen first.
    EXPECT_THROW(manager->ShowScreenByType(UIScreenType::HERO_LIST), std::invalid_argument);
    EXPECT_EQ(manager->CurrentScreen(), &home) << "an unknown type changes nothing";
    EXPECT_TRUE(home.Seen());

    // Behind the dimmer; a full-screen popup hides the screen until it closes.
    manager->ShowPopup("shop");
    EXPECT_LT(home.Owner().SiblingIndex(), manager->Dimmer().Owner().SiblingIndex());
    manager->ShowPopup("settings");
    EXPECT_FALSE(home.Seen());
    manager->HideAllPopups();
    EXPECT_TRUE(home.Seen());
    // NextScreen goes to the type in nextScreen. BackScreen has a target of its own, which is NONE
    // here and has no maker, so it throws and find stays.
    home.nextScreen = UIScreenType::FIND_BATTLE;
    home.NextScreen();
    EXPECT_TRUE(find.Seen());
    EXPECT_THROW(find.BackScreen(), std::invalid_argument) << "no way back set: NONE is no screen";
    EXPECT_EQ(manager->CurrentScreen(), &find);
}

TEST_F(Popups, APopupPopsInFadingUpAndGrowingWithAnOvershoot) {
    PopupBase& popup = manager->ShowPopup("shop");
    const Engine::UiNode& panel = popup.Owner().Require<Engine::UiNode>();
    EXPECT_EQ(panel.scale, glm::vec2(0.95f));
    EXPECT_EQ(popup.AddCanvasGroup().Alpha(), 0.0f);
    // The overshoot lies between the start and the end, so the peak has to be gathered frame by
    // frame; the last value alone would show 1.0. Eighteen frames are 0.3 s, beyond the fifth of a
    // second it settles in.
    float largest = 0.0f;
    for (int frame = 0; frame < 18; ++frame) {
        Frame();
        largest = std::max(largest, panel.scale.x);
    }
    EXPECT_GT(largest, 1.0f) << "the pop overshoots its size";
    EXPECT_FLOAT_EQ(panel.scale.x, 1.0f) << "and settles on it within a fifth of a second";
    EXPECT_FLOAT_EQ(popup.AddCanvasGroup().Alpha(), 1.0f);
    EXPECT_TRUE(popup.AddCanvasGroup().blocksTouches);
}

TEST_F(Popups, ShowScreenMakesAFreshScreenEachTimeInTheCurrentOnesPlace) {
    CountingScreen& home = Show(UIScreenType::HOME_SCREEN);
    CountingScreen* first = manager->ShowScreen<CountingScreen>(UIScreenType::FIND_BATTLE);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(home.Seen());
    EXPECT_TRUE(first->Seen());
    EXPECT_EQ(first->loads, 0) << "a screen shown this way loads nothing";
    // A fresh screen has to replace an earlier fresh one too: first is hidden and second becomes
    // the current screen, although both are of the same type.
    CountingScreen* second = manager->ShowScreen<CountingScreen>(UIScreenType::FIND_BATTLE);
    EXPECT_NE(second, first) << "never kept";
    EXPECT_FALSE(first->Seen());
    EXPECT_EQ(manager->CurrentScreen(), second);
    EXPECT_EQ(&Show(UIScreenType::FIND_BATTLE), &Show(UIScreenType::FIND_BATTLE)) << "the kept one is apart";

    // A type with no maker gives a null return, not a throw, and the current screen is already
    // hidden by then. A maker whose object lacks the wanted class does throw, as the call for
    // HomeWithShop below shows.
    EXPECT_EQ(manager->ShowScreen<CountingScreen>(UIScreenType::HERO_LIST), nullptr);
    EXPECT_FALSE(second->Seen()) << "the current screen is hidden even for a type unknown";
    EXPECT_THROW(manager->ShowScreen<HomeWithShop>(UIScreenType::FIND_BATTLE), std::invalid_argument);
}

TEST_F(Popups, TheShopShortcutClosesThePopupsAndOpensTheHomesShopOnlyFromTheHome) {
    UIScreenManager& screens = *manager;
    // What matters here is that the screen holds a shop tab under a type that is not HOME_SCREEN;
    // SPECIAL_EVENT is one the fixture leaves free.
    screens.RegisterScreen(UIScreenType::SPECIAL_EVENT, [this](Engine::Object& parent) -> Engine::Object& {
        return scene.Create("home with shop", &parent, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<HomeWithShop>();
        });
    });
    // A screen with a shop that is not the home screen does not count as one.
    auto& shopScreen = *static_cast<HomeWithShop*>(screens.ShowScreenByType(UIScreenType::SPECIAL_EVENT));
    screens.GoToShop(1);
    EXPECT_TRUE(shopScreen.shopPositions.empty());
    // The home screen without a shop tab has nowhere to go.
    Show(UIScreenType::HOME_SCREEN);
    screens.ShowPopup("mail");
    // The fixture's home is a plain CountingScreen with no ShopTabHolder, so the shortcut gives up
    // before it closes anything and mail stays open.
    screens.GoToShop(0);
    EXPECT_EQ(screens.PopupCount(), 1u);
}

TEST(ScreenManager, TheShopShortcutFromTheHomeClosesEveryPopupAndNotOnTheTutorialsData) {
    Engine::Scene scene;
    // A manager on a bare scene, since the fixture has already registered a home without a shop.
    UIScreenManager& manager = scene.Create("screens", nullptr, [](Engine::Object& o) { o.Add<UIScreenManager>(); })
                                   .Require<UIScreenManager>();
    manager.RegisterScreen(UIScreenType::HOME_SCREEN, [&](Engine::Object& parent) -> Engine::Object& {
        return scene.Create("home", &parent, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<HomeWithShop>();
        });
    });
    manager.RegisterPopup("mail", [&](Engine::Object& parent) -> Engine::Object& {
        return scene.Create("mail", &parent, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<PopupBase>();
        });
    });
    auto& home = *static_cast<HomeWithShop*>(manager.ShowScreenByType(UIScreenType::HOME_SCREEN));
    manager.ShowPopup("mail");
    manager.ShowPopup("mail");
    manager.GoToShop(1);
    EXPECT_EQ(home.shopPositions, (std::vector<int>{1}));
    EXPECT_EQ(manager.PopupCount(), 0u);

    bool fakeData = false;
    // Held as a function, so the flag turned on afterwards still counts. GoToShop then does
    // nothing: the mail popup stays and the list keeps its single entry.
    manager.isPlayWithFakeData = [&fakeData] { return fakeData; };
    fakeData = true;
    manager.ShowPopup("mail");
    manager.GoToShop(0);
    EXPECT_EQ(home.shopPositions, (std::vector<int>{1})) << "the tutorial's fake data has no shop";
    EXPECT_EQ(manager.PopupCount(), 1u);
}

TEST_F(Popups, TheBackKeyWithNothingOpenAsksWhetherToLeaveAndOnlyYesLeaves) {
    EXPECT_FALSE(manager->OnKeyDown("Escape")) << "no dialog box to ask with: the game's own back key leaves";
    DialogSystem& dialog = Load("dialog", nullptr).Require<DialogSystem>();
    dialog.SetDataAsset(Base::ReadJson<DialogEntity>(bundles.Read("texts/dialogs/en.json")));
    dialog.InitializeOnce();
    int quits = 0;
    manager->quitGame = [&] { ++quits; };

    manager->ShowPopup("shop");
    // OnKeyDown returns whether the press was taken. Enter is refused even with a popup open.
    EXPECT_FALSE(manager->OnKeyDown("Enter"));
    EXPECT_TRUE(manager->OnKeyDown("Escape")) << "the popup takes it";
    Frame();
    EXPECT_EQ(manager->PopupCount(), 0u);
    EXPECT_FALSE(dialog.IsShown()) << "closing the popup asks nothing";

    // With the stack empty the press goes to the quit dialog. From here three ways out are tried,
    // the back key, No and Yes, and quitGame may run for the last alone.
    EXPECT_TRUE(manager->OnKeyDown("Escape"));
    Frame();
    ASSERT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.ShownTexts()[0]->text, "Quit Game");
    EXPECT_EQ(dialog.ShownTexts()[2]->text, "Quit") << "Yes leaves";
    Back();
    Frame();
    EXPECT_FALSE(dialog.IsShown()) << "the back key again stays in the game";
    EXPECT_EQ(quits, 0);

    Back();
    Frame();
    dialog.OnClickNo();
    EXPECT_EQ(quits, 0);
    Back();
    Frame();
    dialog.OnClickYes();
    EXPECT_EQ(quits, 1);
}

// Done with an account sign-in begun in the settings: the popups over the settings close and the settings stay
// in front; with no settings open every popup closes.
TEST_F(Popups, ClosingDownToTheSettingsStopsAtThemOrEmptiesTheStack) {
    manager->RegisterPopup("account settings", [this](Engine::Object& parent) -> Engine::Object& {
        return scene.Create("account settings", &parent, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiGroup>();
            o.Add<SettingsPopup>().isFullScreen = false;
        });
    });
    CountingScreen& home = Show(UIScreenType::HOME_SCREEN);
    manager->ShowPopup("shop");
    manager->ShowPopup("settings");
    manager->ShowPopup("mail");
    // None of the three open popups is the settings popup by its own answer, so the call finds
    // nowhere to stop and closes them all.
    manager->HideAllTVIDPopups();
    EXPECT_TRUE(manager->IsNonPopUpOnCreen());
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(manager->Panels().Count(), 0u) << "the back-key stack empties with the popups";
    EXPECT_FALSE(manager->IsDimmed());
    EXPECT_TRUE(home.Seen()) << "the full-screen popup's close shows the screen again";
    manager->HideAllTVIDPopups();
    EXPECT_TRUE(manager->IsNonPopUpOnCreen()) << "with none open, nothing to do";

    manager->ShowPopup("mail");
    PopupBase& settings = manager->ShowPopup("account settings");
    manager->ShowPopup("settings");
    manager->ShowPopup("shop");
    // From the front, shop and the full-screen popup go, then account settings stops the closing.
    // The mail popup lies beneath the settings and is left alone, so two of four remain.
    manager->HideAllTVIDPopups();
    EXPECT_EQ(Open(), (std::vector<std::string>{"mail", "account settings"}));
    EXPECT_EQ(manager->GetTopPopup(), &settings);
    EXPECT_TRUE(manager->Panels().IsTopPanel(&settings)) << "the back key now closes the settings";
    EXPECT_TRUE(manager->IsDimmed()) << "the settings are windowed: the dimmer stays behind them";
    EXPECT_TRUE(DimmerRightBehindTheFront());
    EXPECT_FALSE(home.Seen()) << "the screen stays under the popups left open";
    manager->HideAllTVIDPopups();
    EXPECT_EQ(manager->PopupCount(), 2u) << "the settings in front: nothing closes";
}

// The background of the screens other than the home: hidden at first, under every screen and every popup.
TEST_F(Popups, TheScreensBackgroundShowsAndHidesUnderTheScreensAndPopups) {
    Engine::Object* background = manager->Owner().Find("imgBgOtherScreenTap");
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(manager->IsScreenBackGroundShown());
    manager->SetScreenBackGround(true);
    EXPECT_TRUE(manager->IsScreenBackGroundShown());
    EXPECT_TRUE(background->ActiveInHierarchy());
    CountingScreen& find = Show(UIScreenType::FIND_BATTLE);
    CountingScreen& home = Show(UIScreenType::HOME_SCREEN);
    manager->ShowPopup("shop");
    // Compared after two screens and a popup have been inserted, since an insertion at the back
    // would have pushed the background up.
    for (const CountingScreen* screen : {&find, &home})
        EXPECT_LT(background->SiblingIndex(), screen->Owner().SiblingIndex()) << "drawn first, behind the screens";
    EXPECT_LT(background->SiblingIndex(), manager->Dimmer().Owner().SiblingIndex());
    manager->SetScreenBackGround(false);
    EXPECT_FALSE(manager->IsScreenBackGroundShown());
    EXPECT_FALSE(background->ActiveSelf());
    manager->SetScreenBackGround(false);
    EXPECT_FALSE(manager->IsScreenBackGroundShown());
}

// A windowed popup stands on a blurred picture of what is under it, right behind the dimmer; a full-screen one
// covers everything and needs none, and with the last popup gone the picture goes too.
TEST_F(Popups, AWindowedPopupStandsOnABlurredPictureThatGoesWithTheLastPopup) {
    EXPECT_FALSE(manager->IsBackdropShown());
    manager->ShowPopup("shop");
    EXPECT_TRUE(manager->IsBackdropShown());
    // The picture follows the front popup, not the number open: settings covers the screen, so the
    // picture goes, and it must come back when shop is in front again.
    manager->ShowPopup("settings");
    EXPECT_FALSE(manager->IsBackdropShown());
    manager->HideAheadPopup();
    EXPECT_TRUE(manager->IsBackdropShown()) << "the windowed popup is in front again";
    EXPECT_TRUE(DimmerRightBehindTheFront());
    manager->HideAheadPopup();
    EXPECT_FALSE(manager->IsBackdropShown());
}

// The picture behind a popup is darkened, blurred and greyed as the interface constants say.
TEST_F(Popups, TheBackdropTakesTheConstantsFactors) {
    Game::ConstParam param;
    param.BG_COLOR_FACTOR_ = 0.5f;
    param.BG_BLUR_FACTOR_ = 2.0f;
    param.BG_EFFECT_FACTOR_ = 0.25f;
    const GameTest::ScopedParam scoped(param);
    manager->ShowPopup("shop");
    const Engine::UiBackdrop* backdrop = manager->Backdrop();
    ASSERT_NE(backdrop, nullptr);
    const Engine::BackdropLook look = backdrop->Look();
    EXPECT_FLOAT_EQ(look.tint, 0.5f);
    EXPECT_FLOAT_EQ(look.blur, 2.0f);
    EXPECT_FLOAT_EQ(look.grey, 0.25f);
    manager->HideAheadPopup();
}

// The menu scene's home in local-data play: with no home screen, its place is the menu's own start.
TEST(ScreenManager, TheHomeScreensPlaceWithoutAHomeScreenIsTheMenusStart) {
    Engine::Scene scene;
    UIScreenManager& manager = scene.Create("screens", nullptr, [](Engine::Object& o) { o.Add<UIScreenManager>(); })
                                   .Require<UIScreenManager>();
    EXPECT_THROW(ShowStartScreen(manager), std::invalid_argument) << "nothing in the home screen's place";
    int started = 0;
    manager.homeInMenuScene = [&] { ++started; };
    // The callback fills in for HOME_SCREEN alone and makes no screen, so CurrentScreen stays null
    // and FIND_BATTLE still throws.
    ShowStartScreen(manager);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(manager.CurrentScreen(), nullptr);
    EXPECT_THROW(manager.ShowScreenByType(UIScreenType::FIND_BATTLE), std::invalid_argument);
}

// The first row naming a feature wins, and the fixed features are added only when the table has not named them:
// a table naming king at level 2 keeps it there instead of failing the set-up.
TEST(ScreenManager, FeatureLevelsComeFromTheTableAndTheFixedOnesOnlyWhenAbsent) {
    using Rules::FeatureID;
    // GIFT stands in two rows, at levels 3 and 4, and is kept at 3. NONE in the first row must
    // make no entry. SURVIVAL_MODE and GAME_MODE are in no row, so their levels come from the
    // fixed features.
    const Rules::ProfileLevels table = Rules::ProfileLevels::FromRows({{1, 100, FeatureID::NONE},
                                                                       {2, 150, FeatureID::KING_MODE},
                                                                       {3, 200, FeatureID::GIFT},
                                                                       {4, 250, FeatureID::GIFT},
                                                                       {5, 300, FeatureID::CREATE_GUILD}});
    Engine::Scene scene;
    // The table is handed over in the callback because the levels are already read when
    // PlaceManager returns; the later InitializeOnce must add nothing.
    UIScreenManager& manager =
        GameTest::PlaceManager<UIScreenManager>(scene, [&](UIScreenManager& m) { m.profileConfig = &table; });
    EXPECT_EQ(manager.featureUnlockLevelDict, (std::map<FeatureID, int32_t>{{FeatureID::SURVIVAL_MODE, 2},
                                                                            {FeatureID::KING_MODE, 2},
                                                                            {FeatureID::GIFT, 3},
                                                                            {FeatureID::GAME_MODE, 3},
                                                                            {FeatureID::CREATE_GUILD, 4}}));
    manager.InitializeOnce();
    EXPECT_EQ(manager.featureUnlockLevelDict.size(), 5u) << "set up once";
}

TEST(BackKeyPanels, APanelStandsOnceComesToTheTopWhenShownAgainAndTakesOnlyItselfOff) {
    BackKeyPanels panels;
    EXPECT_TRUE(panels.IsTopPanel(nullptr)) << "nothing open: the home screen's own back key";
    Panel dialog;
    Panel toast;
    // Back to front the stack goes: dialog; dialog, toast; toast, dialog. Pushing a panel already
    // on it moves it to the top.
    panels.PushUIPanel(dialog);
    panels.PushUIPanel(toast);
    panels.PushUIPanel(dialog);
    EXPECT_EQ(panels.Count(), 2u) << "a second show stands once";
    EXPECT_TRUE(panels.IsTopPanel(&dialog)) << "shown again, in front, it takes the next press";
    // Taking toast off and putting it back leaves dialog, toast. Removing dialog from beneath must
    // then not disturb toast, and removing it a second time changes nothing.
    panels.PopUIPanel(toast);
    panels.PushUIPanel(toast);
    panels.PopUIPanel(dialog);
    EXPECT_TRUE(panels.IsTopPanel(&toast)) << "hiding the dialog leaves the toast on top";
    panels.PopUIPanel(dialog);
    EXPECT_EQ(panels.Count(), 1u);
    {
        // Goes out of scope while still on the stack, without a PopUIPanel: the stack does not own
        // its panels and has to forget one that is destroyed.
        Panel gone;
        panels.PushUIPanel(gone);
        EXPECT_TRUE(panels.IsTopPanel(&gone));
    }
    EXPECT_TRUE(panels.IsTopPanel(&toast)) << "a destroyed panel drops out";

    // One press, two pollers in one frame: only the top one, and only once.
    panels.PushUIPanel(dialog);
    // Frame numbers are passed by hand. The press of frame 10 is polled in frame 11: toast is not
    // on top, dialog is and takes it. With dialog gone toast is on top, yet it must not take the
    // press in that same frame, or one press would close two panels.
    panels.BackKeyDown(10);
    EXPECT_FALSE(panels.IsPressedBackButton(&toast, 11));
    EXPECT_TRUE(panels.IsPressedBackButton(&dialog, 11));
    panels.PopUIPanel(dialog);
    EXPECT_FALSE(panels.IsPressedBackButton(&toast, 11)) << "the press was taken in this frame";
    // A press of frame 20 has lapsed by frame 30, even though toast is on top now.
    panels.BackKeyDown(20);
    EXPECT_FALSE(panels.IsPressedBackButton(&toast, 30)) << "a press does not wait for a later popup";
}

TEST_F(Popups, TheUnlockToastSaysTheLevelOnTheOneOverlay) {
    GameTest::EnglishTexts texts;
    // ShowToastUnlock takes its sentence from these texts and puts the level in it, so they have
    // to be set first.
    services.texts = texts.Get();
    ConfirmMgr& confirm = Load("confirm", nullptr).Require<ConfirmMgr>();
    manager->ShowToastUnlock(5);
    EXPECT_EQ(confirm.NotiText(), "Unlocks at level 5");
    EXPECT_EQ(confirm.NotiAlpha(), 1.0f);
    manager->ShowToastSetSuccess("Saved");
    EXPECT_EQ(confirm.NotiText(), "Saved");
    // The services outlive the local texts, so the pointer is cleared before they go.
    services.texts = nullptr;
}

// The menu's start after a play-again on local data, where the backend answers every request with an error:
// each mode's party ends home, and says why where there is something to say.
TEST_F(Popups, APlayAgainOnLocalDataEndsHomeWithTheNoticeOfWhyWhereThereIsOne) {
    LocalizationMgr texts(
        std::map<Language, std::filesystem::path>{
            {Language::English,
             std::filesystem::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "texts" / "en.json"}},
        LanguagePreference{}, Language::English);
    texts.LoadData();
    services.texts = &texts;
    ConfirmMgr& confirm = Load("confirm", nullptr).Require<ConfirmMgr>();
    struct Case {
        GameMode mode;
        // The loop reads only whether this is null, to know if a request should be waiting; the
        // keys themselves are compared in the HeldService blocks below.
        const char* request;  // none: nothing is asked
        const char* notice;
        std::vector<EDialogType> dialogs;
    };
    for (const Case& c : {Case{GameMode::RANKED, "PlayFindMatchAgain", "Something went wrong. Please try again.", {}},
                          Case{GameMode::SPECIAL_EVENT, nullptr, "Your challenge run is over. Great effort!", {}},
                          Case{GameMode::CUSTOM_MODE, "GetTeam", "", {EDialogType::DIALOG_821}},
                          Case{GameMode::SURVIVAL, nullptr, "", {}}, Case{GameMode::KING, nullptr, "", {}}}) {
        SCOPED_TRACE(Base::EnumToString(c.mode));
        Show(UIScreenType::FIND_BATTLE);
        // Overwrites the notice of the round before; without it a mode that says nothing would
        // still show the last mode's text.
        confirm.PushNoti("");
        PartyController party(c.mode, 3);
        PartyMember me;
        me.id = "u1";
        party.CreateParty(me);
        party.IsPlayAgain = true;
        party.playAgainPartyId = "m7-BLUE";
        Backend::WebSocketServiceClient backend;
        std::vector<EDialogType> dialogs;
        int regroups = 0;
        ShowStartScreen(*manager, {.party = &party,
                                   .backend = &backend,
                                   .events = {},
                                   .showDialog = [&](EDialogType t) { dialogs.push_back(t); },
                                   .regrouped = [&] { ++regroups; }});
        // The request is sent in ShowStartScreen and answered, with an error, in Poll, so Waiting
        // is read between the two.
        EXPECT_EQ(backend.Waiting(), c.request ? 1u : 0u);
        backend.Poll();
        EXPECT_EQ(manager->CurrentScreen()->GetScreenType(), UIScreenType::HOME_SCREEN);
        EXPECT_EQ(confirm.NotiText(), c.notice);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_FALSE(party.IsPlayAgain || party.IsLoading) << "the play-again is over";
        EXPECT_EQ(regroups, 0);
    }
    // The backend regroups the party: home, with the party's lobby over it, and the play-again is over.
    {
        Show(UIScreenType::FIND_BATTLE);
        RankedBattlePartyController party;
        PartyMember me;
        me.id = "u1";
        // The id expected at the end, m7-BLUE, differs from the m7 joined here and the reply names
        // none, so it must come from playAgainPartyId.
        party.JoinParty(me, "m7", "u1", {});
        party.ResetData();
        party.IsPlayAgain = true;
        party.playAgainPartyId = "m7-BLUE";
        // Unlike the service in the loop above, this one keeps the request until AnswerNext, so
        // the test can choose the reply.
        GameTest::HeldService backend;
        int regroups = 0;
        ShowStartScreen(*manager,
                        {.party = &party, .backend = &backend, .events = {}, .showDialog = nullptr, .regrouped = [&] {
                             ++regroups;
                         }});
        ASSERT_EQ(backend.sent.size(), 1u);
        EXPECT_EQ(backend.sent[0].EventKey(), "PlayFindMatchAgain");
        backend.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"isCreator": true})")));
        EXPECT_EQ(regroups, 1);
        EXPECT_EQ(party.PartyId(), "m7-BLUE");
        EXPECT_EQ(manager->CurrentScreen()->GetScreenType(), UIScreenType::HOME_SCREEN);
        EXPECT_FALSE(party.IsPlayAgain);
    }
    // A custom battle's party is kept through its match: found again, it comes back whole, each member to ready
    // again, with its lobby over the home screen.
    {
        Show(UIScreenType::FIND_BATTLE);
        CustomModePartyController party;
        PartyMember me, mate;
        me.id = "u1";
        mate.id = "u2";
        party.JoinParty(me, "c9", "u1", {mate});
        // Readied so that the empty list at the end proves a reset. There is no ResetData and no
        // playAgainPartyId here: the party keeps its id c9, which the reply's teamId matches.
        party.SetReady("u2", true);
        party.IsPlayAgain = true;
        GameTest::HeldService backend;
        int regroups = 0;
        ShowStartScreen(*manager,
                        {.party = &party, .backend = &backend, .events = {}, .showDialog = nullptr, .regrouped = [&] {
                             ++regroups;
                         }});
        ASSERT_EQ(backend.sent.size(), 1u);
        EXPECT_EQ(backend.sent[0].EventKey(), "GetTeam");
        backend.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"teamId": "c9", "owner": "u1"})")));
        EXPECT_EQ(regroups, 1);
        EXPECT_EQ(party.PartyId(), "c9");
        EXPECT_EQ(party.GetPlayersCount(), 2);
        EXPECT_TRUE(party.GetReadyPlayers().empty()) << "the mate readies again";
        EXPECT_EQ(manager->CurrentScreen()->GetScreenType(), UIScreenType::HOME_SCREEN);
        EXPECT_FALSE(party.IsPlayAgain);
    }
    // The team's answer after its party has gone touches nothing.
    {
        Show(UIScreenType::FIND_BATTLE);
        // Backend and counter are declared outside the inner block so that they outlive the party:
        // the answer arrives when the party it was asked for is already destroyed.
        GameTest::HeldService backend;
        int regroups = 0;
        {
            CustomModePartyController party;
            PartyMember me;
            me.id = "u1";
            party.JoinParty(me, "c9", "u1", {});
            party.IsPlayAgain = true;
            ShowStartScreen(
                *manager, {.party = &party, .backend = &backend, .events = {}, .showDialog = nullptr, .regrouped = [&] {
                               ++regroups;
                           }});
        }
        ASSERT_EQ(backend.sent.size(), 1u);
        // The same reply that regrouped the party above. Now it must be ignored: no regrouping,
        // and the screen stays on FIND_BATTLE instead of going home.
        backend.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"teamId": "c9", "owner": "u1"})")));
        EXPECT_EQ(regroups, 0);
        EXPECT_EQ(manager->CurrentScreen()->GetScreenType(), UIScreenType::FIND_BATTLE);
    }
    // Nothing to play again: home at once, nothing asked.
    Show(UIScreenType::FIND_BATTLE);
    ShowStartScreen(*manager);
    EXPECT_EQ(manager->CurrentScreen()->GetScreenType(), UIScreenType::HOME_SCREEN);
    services.texts = nullptr;
}

// A simple popup built as its layout would be: a panel with a title, a text and its three buttons.
class SimplePopups : public Popups {
protected:
    SimplePopups() {
        manager->RegisterPopup("simple", [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& popup = scene.Create("simple", &parent, [](Engine::Object& o) {
                o.Add<Engine::UiNode>();
                o.Add<Engine::UiGroup>();
            });
            // The references filled in below point at children made by Child, in place of what a
            // layout would bind.
            BasePopupSimple& simple = popup.Add<BasePopupSimple>();
            simple.isFullScreen = false;
            simple.txtTitle = Child<Engine::UiText>(popup, "title");
            simple.txtContent = Child<Engine::UiText>(popup, "content");
            simple.btnOk = Child<Engine::UiButton>(popup, "ok");
            simple.btnYes = Child<Engine::UiButton>(popup, "yes");
            simple.btnNo = Child<Engine::UiButton>(popup, "no");
            return popup;
        });
    }
    template <class T>
    Engine::Ref<T> Child(Engine::Object& popup, const char* name) {
        Engine::Object& child = scene.Create(name, &popup, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });
        return Engine::Ref<T>(&child.Add<T>());
    }
    // Hides the Open of Popups, which lists names: in these tests Open() shows the popup. The cast
    // holds because the maker adds a BasePopupSimple.
    BasePopupSimple& Open() { return static_cast<BasePopupSimple&>(manager->ShowPopup("simple")); }
};

TEST_F(SimplePopups, OkClosesThenRunsItsHandlerWhileYesAndNoLeaveThePopupOpen) {
    std::vector<std::string> heard;
    BasePopupSimple& one = Open();
    one.SetAction([&] { heard.push_back("first"); }, "Lost connection", "Oops");
    // The count is read when the handler runs, so 0 shows that the popup was closed first. This
    // call replaces the handler and the texts of the one before.
    one.SetAction([&] { heard.push_back("ok, popup open: " + std::to_string(manager->PopupCount())); }, "Retry?",
                  "Oops");
    EXPECT_TRUE(one.IsOkAlone());
    EXPECT_EQ(one.txtContent->text, "Retry?");
    EXPECT_EQ(one.txtTitle->text, "Oops");
    one.btnOk->clicked.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"ok, popup open: 0"})) << "the handler set last, after the close";

    heard.clear();
    BasePopupSimple& two = Open();
    // With two handlers IsOkAlone turns false. Both buttons can be pressed in turn because neither
    // closes the popup, and the stack still holds it at the end.
    two.SetAction([&] { heard.push_back("yes"); }, [&] { heard.push_back("no"); }, "Leave the party?", "Party");
    EXPECT_FALSE(two.IsOkAlone());
    two.btnYes->clicked.Emit();
    two.btnNo->clicked.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(manager->GetStackPopup(), (std::vector<PopupBase*>{&two}));
}

// A page that remembers whether it shows.
class Page : public BaseTabContent {
public:
    bool shown = false;
    // Records the call instead of switching the object, so shown tells what the tab popup last
    // asked for.
    void SetActive(bool active) override { shown = active; }
};

TEST_F(Popups, ATabPopupOpensOnItsFirstPageAndShowsThePageOfEachTab) {
    manager->RegisterPopup("tabs", [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& popup = scene.Create("tabs", &parent, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiGroup>();
        });
        Engine::Object& bar = scene.Create("bar", &popup, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });
        for (const char* name : {"heroes", "skins"}) {
            scene.Create(name, &bar, [](Engine::Object& o) {
                o.Add<Engine::UiNode>();
                o.Add<Engine::UiButton>();
                o.Add<BaseTabButton>();
            });
        }
        // Called once both buttons hang under the bar, since it gathers them into allTabButton,
        // which the test later clicks by index.
        bar.Add<BaseTabManager>().GetAllTab();
        // The comparison gives false or true, stored as 0 for the heroes page and 1 for the skins
        // page, matching the order of the tab buttons.
        for (const char* name : {"heroes page", "skins page"})
            scene.Create(name, &popup, [](Engine::Object& o) { o.Add<Page>().tabIndex = o.Name() == "skins page"; });
        popup.Add<TabPopupBase>();
        return popup;
    });
    TabPopupBase& tabs = static_cast<TabPopupBase&>(manager->ShowPopup("tabs"));
    Frame();
    std::vector<Page*> pages = tabs.Owner().GetAllInChildren<Page>(true);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(tabs.CurrentTabContent(), pages[0]);
    EXPECT_TRUE(pages[0]->shown);
    // The click has to travel from the second tab's button through the tab bar to the popup, which
    // swaps page 0 for page 1.
    tabs.tabManager->allTabButton[1]->Owner().Get<Engine::UiButton>()->clicked.Emit();
    EXPECT_EQ(tabs.CurrentTabContent(), pages[1]);
    EXPECT_FALSE(pages[0]->shown);
    EXPECT_TRUE(pages[1]->shown);
    tabs.OnTabButton(7);
    EXPECT_FALSE(pages[1]->shown) << "a tab without a page hides the page shown";
}

TEST(TabPopup, CollectsEveryPageInOrderAndNumbersThemFromZero) {
    Engine::Scene scene;
    Engine::Object& popup = scene.Create("tabs", nullptr, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });
    Engine::Object& bar = scene.Create("bar", &popup, [](Engine::Object& o) { o.Add<BaseTabManager>(); });
    Engine::Object& pages = scene.Create("pages", &popup);
    // The pages start with index 7, so the 0, 1 and 2 found later must have been written by
    // GetAndSetTabContent.
    for (const char* name : {"heroes", "skills", "skins"})
        scene.Create(name, &pages, [](Engine::Object& o) { o.Add<Page>().tabIndex = 7; });
    pages.Child(1).SetActive(false);
    TabPopupBase& tabs = popup.Add<TabPopupBase>();
    // Cleared so that the calls below must find the tab bar themselves.
    tabs.tabManager = {};

    // Two passes, because a collection that only added pages would hold six the second time.
    for (int pass = 0; pass < 2; ++pass) {
        tabs.GetAndSetTabContent();
        ASSERT_EQ(tabs.allTabContents.size(), 3u) << "a hidden page counts, and a second call collects them anew";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(&tabs.allTabContents[static_cast<size_t>(i)]->Owner(), &pages.Child(static_cast<size_t>(i)));
            EXPECT_EQ(tabs.allTabContents[static_cast<size_t>(i)]->tabIndex, i);
        }
    }
    EXPECT_EQ(tabs.tabManager.Get(), bar.Get<BaseTabManager>()) << "the tab bar is found among the children";
}

}  // namespace
}  // namespace Game
