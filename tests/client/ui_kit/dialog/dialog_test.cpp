/*
 * Tests the game's dialog box from the table of its texts to the actions its buttons lead to. The
 * fixture loads the built layout onto a canvas and hands the box an English table and a stack of
 * panels for the back key. A test then shows a dialog, presses a button by calling its click
 * method and reads the shown texts, where index 0 is the title and index 1 the content. Effects
 * outside the box go through callbacks, mostly in its links, which the tests replace with
 * counters, recorders or real managers. Fades and the delayed banned dialog need frames to be
 * played before they can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client/ads/analytic_manager.h"
#include "client/backend/backend_manager.h"
#include "client/data/localization/dialog_data.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/back_key_panels.h"
#include "platform/backend/websocket_service_client.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/base/log_listener.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/ui_kit/built_layouts.h"

namespace Game {
namespace {

// Texts are measured with this face and no display, so the fit checks need the font file to be
// installed at this path.
constexpr const char* kBlackFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";

// Stands for some other panel on the back key stack; it has no behaviour, and the tests use it for
// its address.
class Panel : public Engine::Component {};

// The dialog layout of the built content on a 1920 x 1080 canvas, with the shipped English dialog table.
class Dialogs : public ::testing::Test, protected GameTest::BuiltLayouts {
protected:
    Dialogs() {
        canvasObject.Add<Engine::UiNode>();
        // The theme was read by the BuiltLayouts constructor, which has already run as a base.
        // Theme and font are set before Layout and Load, so the dialog is built on a finished
        // canvas.
        canvas.theme = env.theme;
        canvas.textStyle.font = &typesetter.LoadFont(kBlackFont);
        canvas.Layout({1920, 1080});
        dialog = &Load("dialog", &canvasObject).Require<DialogSystem>();
        table = Base::ReadJson<DialogEntity>(bundles.Read("texts/dialogs/en.json"));
        table.InitDic();
        dialog->SetDataAsset(table);
        dialog->SetPanels(&panels);
        // One frame runs so that the tests meet the box after its first update.
        Frame();
    }
    // The press carries the current frame number, and the frame run after it moves that number on,
    // so two calls in a row are told apart as two presses.
    void Back() {
        panels.BackKeyDown(scene.GetTime().Frame());
        Frame();
    }

    Engine::Typesetter typesetter;
    Engine::Object& canvasObject = scene.Create("canvas");
    // Added to canvasObject, so it must stay declared after it; the scene both depend on belongs
    // to the base and exists by then.
    Engine::UiCanvas& canvas = canvasObject.Add<Engine::UiCanvas>();
    BackKeyPanels panels;
    DialogEntity table;
    DialogSystem* dialog = nullptr;
};

TEST_F(Dialogs, EveryDialogShowsItsTextAndButtonsInsideTheirBoxes) {
    // Values as long as the game fills in: a long name, a date, a ping.
    const std::vector<std::string> params = {"Wanderer of the Dunes", "31/12/2026 23:59", "999", "99"};
    // In every shipped language: French words run longer than English ones.
    for (const char* language : {"en", "fr"}) {
        // Adds the language to a failure message, as the dialog names are the same in both tables.
        SCOPED_TRACE(language);
        table = Base::ReadJson<DialogEntity>(bundles.Read(std::string("texts/dialogs/") + language + ".json"));
        // A freshly read table has its rows indexed by InitDic before the box or the test looks a
        // dialog up in it.
        table.InitDic();
        dialog->SetDataAsset(table);
        int checked = 0;
        for (const auto& entry : Base::EnumEntries<EDialogType>()) {
            dialog->ShowDialog(entry.value, params);
            ASSERT_TRUE(dialog->IsShown()) << entry.name;
            EXPECT_EQ(dialog->IsTwoButtons(), table.GetData(entry.name).GetButtons().size() == 2) << entry.name;
            // No frame runs inside this loop, so the boxes are laid out by hand after the new
            // texts went in; otherwise the measures below would be held against the boxes of the
            // dialog before.
            canvas.Relayout();
            for (const Engine::UiText* text : dialog->ShownTexts()) {
                ASSERT_FALSE(text->text.empty()) << entry.name;
                if (text->autoSize) continue;  // a button's words shrink to its face
                const Engine::Rect box = text->Owner().Require<Engine::UiNode>().CanvasRect();
                const glm::vec2 size = text->Measure(typesetter, canvas.textStyle, box.width);
                EXPECT_LE(size.x, box.width + 0.5f) << entry.name << ": '" << text->text << "'";
                EXPECT_LE(size.y, box.height + 0.5f) << entry.name << ": '" << text->text << "' is cut off";
            }
            dialog->ForceHideDialog();
            ++checked;
        }
        // Guards against a loop that passes because it visited too few dialogs. Adding or removing
        // a dialog type changes this number.
        EXPECT_EQ(checked, 67);
    }
}

TEST_F(Dialogs, ButtonsRunTheirHandlersAndTheBackKeyClosesOnlyTheDialog) {
    int yes = 0;
    int closed = 0;
    // The first handler belongs to yes and the empty one to the other button. A yes runs its own
    // handler and the close handler as well, so one click raises both counters.
    dialog->ShowDialog(EDialogType::DIALOG_816, {"Mira"}).SetEvent([&] { ++yes; }, {}).SetCloseEvent([&] { ++closed; });
    EXPECT_NE(dialog->ShownTexts()[1]->text.find("Mira"), std::string::npos);
    dialog->OnClickYes();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dialog->IsShown());

    Panel popup;
    // The order matters: the dialog goes on the stack, the popup over it, then the dialog again.
    // The second show must move the entry already there to the top instead of adding a third.
    dialog->ShowDialog(EDialogType::DIALOG_832);
    panels.PushUIPanel(popup);
    dialog->ShowDialog(EDialogType::DIALOG_832);
    EXPECT_EQ(panels.Count(), 2u) << "a dialog shown twice stands on the stack once";
    EXPECT_TRUE(panels.IsTopPanel(dialog)) << "shown again over a popup, the dialog in front takes the back key";
    dialog->SetCloseEvent([&] { ++closed; });
    Back();
    EXPECT_FALSE(dialog->IsShown());
    // The count stood at 1 from the yes above, and the back key adds the second close.
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(panels.IsTopPanel(&popup)) << "the popup below stays";
    Back();
    EXPECT_EQ(closed, 2) << "a hidden dialog takes no press";

    // A dialog hidden while a toast stands over it takes only itself off.
    dialog->ShowDialog(EDialogType::DIALOG_819);
    Panel toast;
    panels.PushUIPanel(toast);
    dialog->ForceHideDialog();
    EXPECT_TRUE(panels.IsTopPanel(&toast));
    // The two left are the popup, which nothing has taken off the stack, and the toast.
    EXPECT_EQ(panels.Count(), 2u);
}

TEST_F(Dialogs, AShownDialogStaysInFrontOfWhatOpensAfterIt) {
    dialog->ShowDialog(EDialogType::DIALOG_825);
    Engine::Object& results = scene.Create("results", &canvasObject);
    Frame();
    // Being the last child means being drawn in front. The results object was created after the
    // dialog and so came last, until the frame let the shown dialog move itself behind it in the
    // list.
    EXPECT_EQ(dialog->Owner().SiblingIndex() + 1, canvasObject.ChildCount()) << "the results opened under it";
    dialog->ForceHideDialog();
    // The greatest index stands for the last place whatever the number of children; with the
    // dialog hidden, the next frame must leave the results there.
    results.SetSiblingIndex(std::numeric_limits<std::size_t>::max());
    Frame();
    EXPECT_EQ(results.SiblingIndex() + 1, canvasObject.ChildCount()) << "a hidden dialog keeps no place";
}

// The box fades and pops in over a fresh blurred picture of the screen, and fades away; a box hidden and shown
// again in one go (OK opening the next dialog) ends up shown.
TEST_F(Dialogs, TheBoxFadesInPoppingAndFadesOutLettingTapsThrough) {
    dialog->ShowDialog(EDialogType::DIALOG_001);
    // Nothing has been played yet: the show itself leaves the box clear, and the frames bring it
    // in.
    EXPECT_EQ(dialog->Alpha(), 0.0f);
    // The extra 0.05 seconds, about three frames, make sure the fade has ended although time moves
    // in steps of a sixtieth.
    Play(DialogSystem::kFadeSeconds + 0.05);
    EXPECT_EQ(dialog->Alpha(), 1.0f);
    dialog->SetEvent([this] { dialog->ShowDialog(EDialogType::DIALOG_002, {"1"}); });
    dialog->OnClickOk();
    Play(DialogSystem::kFadeSeconds + 0.05);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->Alpha(), 1.0f) << "the second dialog is not faded away by the first one's close";
    dialog->ForceHideDialog();
    // Half the fade and then a whole one: the first stop falls inside the fade, the second well
    // past its end.
    Play(DialogSystem::kFadeSeconds / 2);
    EXPECT_GT(dialog->Alpha(), 0.0f) << "still fading";
    Play(DialogSystem::kFadeSeconds);
    EXPECT_EQ(dialog->Alpha(), 0.0f);
}

// The weak-connection icon stands apart from the box: it shows with no dialog up, and the lost link takes it down.
TEST_F(Dialogs, TheWeakConnectionIconShowsWithoutADialogAndGoesWithTheLostLink) {
    EXPECT_FALSE(dialog->IsConnectionWarningShown());
    dialog->ShowConnectionWarningIcon(true);
    EXPECT_TRUE(dialog->IsConnectionWarningShown());
    EXPECT_FALSE(dialog->IsShown());
    dialog->DisconnectDialog("PingLow");
    EXPECT_FALSE(dialog->IsConnectionWarningShown());
}

// The game's one box takes the dialogs of the language in use from the texts, and again after a change of
// language; a language with no dialogs of its own speaks them in English.
TEST_F(Dialogs, TheOneBoxSpeaksTheDialogsOfTheLanguageInUse) {
    // Plays the part of the player's saved language, read and written through the two functions of
    // the preference below. Empty means that no choice has been saved.
    std::optional<int32_t> stored;
    std::map<Language, TextSource> texts = {{Language::English, [] { return TextTables{}; }},
                                            {Language::Vietnamese, [] { return TextTables{}; }},
                                            {Language::French, [] { return TextTables{}; }}};
    LocalizationMgr manager(std::move(texts),
                            LanguagePreference{[&] { return stored; }, [&](int32_t l) { stored = l; }},
                            Language::English);
    int reads = 0;
    // Makes a source that counts its reads and hands out the table with another title in its first
    // row, which is DIALOG_001. The title is captured by value because the source is called after
    // this function has returned.
    const auto titled = [&](const std::string& title) -> DialogSource {
        return [&, title] {
            ++reads;
            DialogEntity words = table;
            words.dialogs[0].title = title;
            return words;
        };
    };
    // French is left out on purpose, so that its turn below has to fall back on English.
    manager.SetDialogSources({{Language::English, titled("Notice")}, {Language::Vietnamese, titled("Thông báo")}});
    manager.LoadData();
    // Set after the layout was loaded, so InitializeOnce is called below to let the box find the
    // texts.
    services.texts = &manager;

    DialogSystem& box = *dialog;
    box.InitializeOnce();
    box.ShowDialog(EDialogType::DIALOG_001);
    EXPECT_EQ(box.ShownTexts()[0]->text, "Notice");
    box.InitializeOnce();
    box.ShowDialog(EDialogType::DIALOG_001);
    EXPECT_EQ(reads, 1) << "the table is read once, not at every dialog";

    // The language popup stores the choice, then changes to it.
    stored = static_cast<int32_t>(Language::Vietnamese);
    manager.ChangeLanguage(Language::Vietnamese);
    // No InitializeOnce this time: the change of language alone must bring the new table to the
    // box.
    box.ShowDialog(EDialogType::DIALOG_001);
    EXPECT_EQ(box.ShownTexts()[0]->text, "Thông báo");
    stored = static_cast<int32_t>(Language::French);
    manager.ChangeLanguage(Language::French);
    box.ShowDialog(EDialogType::DIALOG_001);
    EXPECT_EQ(box.ShownTexts()[0]->text, "Notice");
    // The manager is a local and goes before the fixture does, so the services must not keep
    // pointing at it.
    services.texts = nullptr;
}

// A row is found by its dialog id, the first of an id winning; an id without a row gives an empty row, logged.
TEST(DialogTable, RowsByIdAndTheirButtons) {
    DialogEntity table;
    // The captions share one field, parted by underscores: "Change_Cancel" gives two buttons, "OK"
    // one, and an empty field none rather than a single blank one.
    table.dialogs = {{.dialogId = "DIALOG_002", .title = "first", .content = "c", .button = "Change_Cancel"},
                     {.dialogId = "DIALOG_002", .title = "second", .content = "c", .button = "OK"},
                     {.dialogId = "DIALOG_003", .title = "none", .content = "c", .button = ""}};
    table.InitDic();
    EXPECT_EQ(table.GetData("DIALOG_002").title, "first");
    EXPECT_EQ(table.GetData("DIALOG_002").GetButtons(), (std::vector<std::string>{"Change", "Cancel"}));
    EXPECT_TRUE(table.GetData("DIALOG_003").GetButtons().empty()) << "an empty field gives no caption";
    // Capturing starts after the lookups that succeed, so the one line expected below belongs to
    // the missing id.
    Base::LogCapture errors(Base::LogLevel::Error);
    const DialogDataModel missing = table.GetData("DIALOG_999");
    EXPECT_TRUE(missing.title.empty() && missing.content.empty() && missing.GetButtons().empty());
    EXPECT_EQ(missing.isLocalize, 0);
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_EQ(errors.Lines()[0].text, "No This dialog data with id DIALOG_999");
}

TEST_F(Dialogs, TheTableCheckNamesWhatIsMissingOrMalformed) {
    EXPECT_TRUE(CheckDialogTable(table).empty());
    DialogEntity broken = table;
    // Removing the first row moves the others up by one, so index 0 is now DIALOG_002, index 1 is
    // DIALOG_003 and index 2 is DIALOG_004, as the expected faults name them.
    broken.dialogs.erase(broken.dialogs.begin());
    broken.dialogs[0].button = "Yes_No_Maybe";
    broken.dialogs[1].content = "You have {x} gems";
    broken.dialogs[2].title.clear();
    broken.dialogs.push_back({.dialogId = "DIALOG_999", .title = "t", .content = "c", .button = "OK"});
    const std::vector<std::string> faults = CheckDialogTable(broken);
    // Faults of the rows come first, in table order, and dialogs without a row follow, which is
    // why DIALOG_001 stands last.
    const std::vector<std::string> expected = {
        "DIALOG_002: needs one or two button captions, has 3", "DIALOG_003: bad placeholder in 'You have {x} gems'",
        "DIALOG_004: no title", "DIALOG_999: no such dialog", "DIALOG_001: no row"};
    EXPECT_EQ(faults, expected);

    // A dialog without a row shows nothing.
    dialog->SetDataAsset(broken);
    Base::LogCapture errors(Base::LogLevel::Error);
    dialog->ShowDialog(EDialogType::DIALOG_001);
    EXPECT_FALSE(dialog->IsShown());
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_EQ(errors.Lines()[0].text, "No This dialog data with id DIALOG_001");
    // A placeholder is filled wherever it occurs, and one with no value to match stays as written.
    EXPECT_EQ(FillParameters("{0} and {0}, not {1}", {"a"}), "a and a, not {1}");
}

TEST_F(Dialogs, TheLostLinkDialogShowsOnceDropsTheLoginAndStaysSilentDuringAReset) {
    Backend::WebSocketServiceClient service;
    BackendManager& backend =
        scene.Create("BackendManager", nullptr, [](Engine::Object& o) { o.Add<BackendManager>(); })
            .Require<BackendManager>();
    backend.SetService(service);
    // The box is tied to a real backend manager for these two links, so dropping the login and the
    // state of a running reset are the manager's own and not imitated.
    dialog->links.isForcingDisconnect = [&backend] { return backend.IsForcingDisconnect(); };
    dialog->links.disconnect = [&backend] { backend.DisConnect(true); };
    // Sets by hand the two fields that make up a login here, so that no server is needed.
    auto logIn = [&backend] {
        backend.isAuthenSuccess = true;
        backend.dataAuthenticate = Base::JsonValue::MakeObject();
    };
    int resets = 0;
    // The reset that OK asks for is merely counted; the backend's own reset runs later, when the
    // test calls it.
    dialog->links.forceDisconnect = [&resets] { ++resets; };

    logIn();
    EXPECT_TRUE(dialog->DisconnectDialog("match link"));
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsShowDisconnectDialog());
    EXPECT_EQ(dialog->ShownTexts()[1]->text, table.GetData("DIALOG_831").content);
    EXPECT_FALSE(backend.isAuthenSuccess) << "the login is dropped";
    Back();
    EXPECT_TRUE(dialog->IsShown()) << "no close button: only OK leaves it";
    dialog->OnClickOk();
    EXPECT_EQ(resets, 1);

    // Marked as shown: the login still goes, and nothing new shows.
    logIn();
    // The answer is true although no box appears, so callers cannot take it to mean that a dialog
    // is on screen.
    EXPECT_TRUE(dialog->DisconnectDialog("match link"));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(backend.isAuthenSuccess);

    // While the reset runs, the dialog stays silent even once the mark is cleared.
    dialog->SetShowDisconnectDialog(false);
    // Starts as true so that the false expected below also proves that the step was run.
    bool answered = true;
    // This step is called from within ForceDisconnect, so the box is asked while the backend
    // reports a reset in progress.
    backend.resetSteps.checkToLogin = [&] { answered = dialog->DisconnectDialog("match link"); };
    backend.ForceDisconnect();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(dialog->DisconnectDialog("match link")) << "after the reset it speaks again";
}

// Every lost link is reported at once as a pop-up connection loss, with the player's status and where the link
// was lost, also when its dialog is up already.
TEST_F(Dialogs, TheLostLinkIsReportedWithThePlayersStatusAndItsSource) {
    struct Sink : Services::AnalyticsSink {
        void LogEvent(const std::string& name, const Services::AnalyticsParameters& params) override {
            // Other events may pass through the same sink; keeping one name makes the count below
            // a count of lost links.
            if (name == "Connection_lost") events.push_back(params);
        }
        std::vector<Services::AnalyticsParameters> events;
    } sink;
    AnalyticsContext context;
    context.playerStatus = [] { return PlayerStatus::IN_BATTLE; };
    // Takes the sink and the context declared above, which therefore have to outlive it.
    AnalyticManager analytics(sink, context);
    analytics.Initialization();
    dialog->links.logConnectionLost = [&analytics](const std::string& source) {
        analytics.LogConnectionLost(analytics.GetPlayerStatus(), false, source, 1);
    };
    dialog->links.forceDisconnect = [] {};

    EXPECT_TRUE(dialog->DisconnectDialog("RealtimeInGame"));
    EXPECT_TRUE(dialog->DisconnectDialog("NetworkManager"));
    ASSERT_EQ(sink.events.size(), 2u) << "a loss in battle is not held back like a warning";
    // Looks a key up in the list of pairs. A missing key gives a text that matches no expected
    // value, so the failure message shows what went wrong.
    auto value = [](const Services::AnalyticsParameters& params, const std::string& key) {
        for (const auto& [k, v] : params)
            if (k == key) return v;
        return std::string("<absent>");
    };
    EXPECT_EQ(value(sink.events[0], "Type"), "pop-up");
    EXPECT_EQ(value(sink.events[0], "Source"), "RealtimeInGame");
    // The status travels as the number of its enum value, written as text.
    EXPECT_EQ(value(sink.events[0], "PlayerStatus"), std::to_string(static_cast<int>(PlayerStatus::IN_BATTLE)));
    EXPECT_EQ(value(sink.events[1], "Source"), "NetworkManager");
    // Both losses were sent as events of their own, and neither was added to the manager's running
    // count.
    EXPECT_EQ(analytics.CountConnectionLost(), 0);
    // The links hold references to the locals of this test, so they are emptied before those go.
    dialog->links = {};
}

TEST_F(Dialogs, TheBannedAndErrorDialogsEndInTheReset) {
    int resets = 0;
    dialog->links.forceDisconnect = [&resets] { ++resets; };
    // Seven seconds past the end of the window: the remaining time is held at zero, so the content
    // is filled with "0" and not "-7".
    dialog->timeRemainBattle = [] { return -7; };
    dialog->ShowBannedBattle();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsShowDisconnectDialog());
    EXPECT_EQ(dialog->ShownTexts()[1]->text, FillParameters(table.GetData("DIALOG_010").content, {"0"}))
        << "a window already over waits no seconds";
    // The back key must not get round the reset; the dialog stays until OK is pressed.
    Back();
    EXPECT_TRUE(dialog->IsShown());
    dialog->OnClickOk();
    EXPECT_EQ(resets, 1);

    // A second way to the same end: this shows DIALOG_819, and its OK raises the count from 1 to
    // 2.
    dialog->DialogErrorOccured();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->ShownTexts()[0]->text, table.GetData("DIALOG_819").title);
    dialog->OnClickOk();
    EXPECT_EQ(resets, 2);
}

// The banned dialog waits a second on the loading screen, after the match's loads went; when it cannot show,
// the reset runs at once and the failure is reported.
TEST_F(Dialogs, TheBannedDialogComesASecondAfterTheLoadingScreenOrResetsWhenItCannotShow) {
    std::vector<std::string> steps;
    int resets = 0;
    dialog->links.forceDisconnect = [&resets] { ++resets; };
    // Both hooks write to one list, so the comparison below checks their order as well as the fact
    // that they ran.
    dialog->unloadAllAssetBundle = [&] { steps.push_back("unload"); };
    dialog->showLoading = [&] { steps.push_back("loading"); };
    dialog->timeRemainBattle = [] { return 75; };
    // Put up first so that there is a dialog for the banned one to take down.
    dialog->ShowDialog(EDialogType::DIALOG_819);
    dialog->BannedBattleDialog();
    EXPECT_EQ(steps, (std::vector<std::string>{"unload", "loading"}));
    EXPECT_FALSE(dialog->IsShown()) << "the dialog shown before goes at once";
    // Stops just short of the second, and the 0.2 that follow carry it past, to 1.1 seconds in
    // all.
    Play(0.9);
    EXPECT_FALSE(dialog->IsShown());
    Play(0.2);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->ShownTexts()[1]->text, FillParameters(table.GetData("DIALOG_010").content, {"75"}));
    // Showing the dialog resets nothing by itself; the reset waits for OK.
    EXPECT_EQ(resets, 0);

    dialog->ForceHideDialog();
    struct Sink : Services::AnalyticsSink {
        void LogEvent(const std::string& name, const Services::AnalyticsParameters& params) override {
            if (name == "LogDebug") events.push_back(params);
        }
        std::vector<Services::AnalyticsParameters> events;
    } sink;
    AnalyticManager analytics(sink, AnalyticsContext{});
    analytics.Initialization();
    dialog->links.logDebug = [&analytics](LogDebugType type, const std::string& function, const std::string& className,
                                          const std::string& feature, const std::string& text) {
        analytics.LogDebugAnalytic(type, function, className, feature, text);
    };
    // Makes the dialog fail while its seconds are being worked out. The return type is spelled out
    // because the body has no return statement to take it from.
    dialog->timeRemainBattle = []() -> int32_t { throw std::runtime_error("no saved match"); };
    const Base::LogCapture log;
    // Called directly, without the loading screen and the wait, so the outcome can be checked at
    // once. The exception must end inside the call, leaving a log line, one report and one reset.
    dialog->ShowBannedBattle();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(log.Contains("Show banned battle error - no saved match"));
    ASSERT_EQ(sink.events.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"function", "ShowBannedBattle"}, {"className", "DialogSystem"}, {"feature", "BannedBattle"}};
    // The pairs are looked for one by one, so the order of the parameters and whatever else the
    // event carries do not matter.
    for (const auto& pair : expected)
        EXPECT_NE(std::find(sink.events[0].begin(), sink.events[0].end(), pair), sink.events[0].end()) << pair.first;
    dialog->links = {};
}

TEST_F(Dialogs, APriceShowsAboveOkUntilTheNextShowAndOkRunsTheSale) {
    int bought = 0;
    dialog->ShowDialog(EDialogType::DIALOG_002, {"1"});
    EXPECT_FALSE(dialog->IsPriceShown());
    // Set after the show, because a show clears the price and its handler; the other way round the
    // sale would be lost.
    dialog->SetCurrency([&bought] { ++bought; }, "#49");
    EXPECT_TRUE(dialog->IsPriceShown());
    dialog->OnClickOk();
    EXPECT_EQ(bought, 1);
    dialog->ShowDialog(EDialogType::DIALOG_002, {"1"});
    EXPECT_FALSE(dialog->IsPriceShown()) << "a show takes the price of the last sale away";
    dialog->OnClickOk();
    EXPECT_EQ(bought, 1) << "and its handler";
}

// Local-data play: the gems are taken on the device and the coins credited at once.
class Shortfall : public Dialogs {
protected:
    Shortfall() {
        user.SetPlayMode(PlayMode::DATA_LOCAL, nullptr);
        dialog->links.applicationUser = &user;
        // Turns a report into one readable line, such as "gem -2 Popup_Upgrade_Gem_To_Coin", so
        // that kind, amount, source and order can be compared together.
        user.reports.currencyChanged = [this](bool isGem, int32_t amount, const std::string& source) {
            currencies.push_back(std::string(isGem ? "gem " : "coin ") + std::to_string(amount) + " " + source);
        };
        user.reports.resourcesChanged = [this](const std::string& source,
                                               const std::vector<std::pair<std::string, int32_t>>& changes) {
            std::string line = source;
            for (const auto& [name, amount] : changes) line += " " + name + " " + std::to_string(amount);
            resources.push_back(line);
        };
    }
    // Writes the balances straight into the player, so the recorded lists hold what the dialog's
    // exchanges report and not the setting up.
    void Hold(int32_t coins, int32_t gems) {
        user.GetMainPlayer().coin = coins;
        user.GetMainPlayer().gem = gems;
    }
    const std::string& Title() const { return dialog->ShownTexts()[0]->text; }
    const std::string& Content() const { return dialog->ShownTexts()[1]->text; }

    // The clock stands at zero and there is a single profile level; the exchange needs no more
    // than that.
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    int exchanged = 0;
    std::vector<std::string> currencies, resources;
};

TEST_F(Shortfall, TheMissingCoinsCostTheGemsThatCoverThemAndYesExchangesThem) {
    struct Case {
        int32_t price, coins, gems, gemsAsked;
    };
    // 16 coins missing at 16 coins a gem take a second gem; a price the player can pay is paid whole in gems.
    for (auto [price, coins, gems, gemsAsked] : {Case{100, 84, 10, 2}, {100, 85, 10, 1}, {100, 200, 10, 7}}) {
        // Balances are set afresh for every case, so what one exchange leaves does not reach the
        // next.
        Hold(coins, gems);
        dialog->ShowNotEnoughCoinDialog(price, [this] { ++exchanged; });
        ASSERT_TRUE(dialog->IsTwoButtons()) << price << " " << coins;
        // The gems asked fit whole division by 16 plus one: 16 / 16 + 1 is 2, 15 / 16 + 1 is 1,
        // and for the whole price 100 / 16 + 1 is 7.
        EXPECT_EQ(Content(), FillParameters(table.GetData("DIALOG_011").content, {std::to_string(gemsAsked)}));
        dialog->OnClickYes();
        EXPECT_EQ(user.GetMainPlayer().gem, gems - gemsAsked);
        // The gems are credited at their full worth and not cut to the shortfall: 84 coins become
        // 84 + 32 = 116 for a price of 100. Paying the price is left to the handler passed in.
        EXPECT_EQ(user.GetMainPlayer().coin, coins + 16 * gemsAsked);
    }
    EXPECT_EQ(exchanged, 3);
    // Each exchange is told as the gems spent, the coins credited from the upgrade's view, and one
    // player-value report of both.
    EXPECT_EQ(currencies,
              (std::vector<std::string>{"gem -2 Popup_Upgrade_Gem_To_Coin", "coin 32 Change_Gem_Skill_Info_View",
                                        "gem -1 Popup_Upgrade_Gem_To_Coin", "coin 16 Change_Gem_Skill_Info_View",
                                        "gem -7 Popup_Upgrade_Gem_To_Coin", "coin 112 Change_Gem_Skill_Info_View"}));
    // One line per exchange here, against two in the currency list.
    ASSERT_EQ(resources.size(), 3u);
    EXPECT_EQ(resources[0], "Change_gem_to_coin_for_upgrade GEM -2 COIN 32");

    Hold(84, 10);
    dialog->ShowNotEnoughCoinDialog(100, [this] { ++exchanged; });
    dialog->OnClickNo();
    EXPECT_EQ(user.GetMainPlayer().gem, 10) << "no keeps the gems";
    EXPECT_EQ(exchanged, 3);
}

TEST_F(Shortfall, TooFewGemsLeadToTheGemShortfallAndAnExchangeRefusedSaysSo) {
    // With no coins the whole 100 is missing, which takes seven gems, and the player has one. The
    // exchange is not offered, and the gem dialog comes up in its place.
    Hold(0, 1);
    dialog->ShowNotEnoughCoinDialog(100, [this] { ++exchanged; });
    EXPECT_EQ(Title(), table.GetData("DIALOG_813").title);
    EXPECT_FALSE(dialog->IsTwoButtons());

    // The gems went elsewhere between the offer and the yes.
    Hold(84, 10);
    dialog->ShowNotEnoughCoinDialog(100, [this] { ++exchanged; });
    // The offer was made for two gems and one is left, so yes has to check the balance again
    // instead of relying on what held when the dialog opened.
    Hold(84, 1);
    dialog->OnClickYes();
    EXPECT_EQ(Title(), table.GetData("DIALOG_813").title);
    EXPECT_EQ(user.GetMainPlayer().coin, 84) << "no coins without the gems";

    // Online the exchange is the backend's: refused on a device without one.
    user.SetPlayMode(PlayMode::ONLINE, nullptr);
    Hold(84, 10);
    dialog->ShowNotEnoughCoinDialog(100, [this] { ++exchanged; });
    dialog->OnClickYes();
    EXPECT_EQ(Title(), table.GetData("DIALOG_818").title);
    // A refusal must leave the gems as they were, and the handler, counted below, must not have
    // run in any of the three attempts.
    EXPECT_EQ(user.GetMainPlayer().gem, 10);
    EXPECT_EQ(exchanged, 0);
}

TEST_F(Dialogs, TheCoinAndGemShortfallsOkGoesToTheirShopOffers) {
    // Called without a price, it offers no exchange and shows the plain coin shortfall,
    // DIALOG_812.
    dialog->ShowNotEnoughCoinDialog();
    EXPECT_EQ(dialog->ShownTexts()[0]->text, table.GetData("DIALOG_812").title);
    dialog->OnClickOk();
    // Shown after OK closed the coin dialog, so the one box now carries the gem texts of
    // DIALOG_813.
    dialog->ShowNotEnoughGemDialog();
    EXPECT_EQ(dialog->ShownTexts()[0]->text, table.GetData("DIALOG_813").title);
    dialog->OnClickOk();
    EXPECT_FALSE(dialog->IsShown()) << "with no home screen to go to, the shortcut does nothing";
}

}  // namespace
}  // namespace Game
