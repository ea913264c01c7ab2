// The maker-account popups and the login screen of the built content on the game's canvas, over a backend
// service that keeps what it is sent and answers when the test says so.
#include "client/accounts/maker_account_screens.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "client/accounts/community_screens.h"
#include "client/app/screen_types.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/logins/database_manager.h"
#include "client/backend/logins/tavendor_id_manager.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_value.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "rules/profile_levels.h"
#include "tests/client/backend/login_fixture.h"
#include "tests/client/match/interface_world.h"

namespace Game {
namespace {

// One record of a dialog the screens asked for. Plain dialogs and yes-or-no questions land in the
// same list, in the order they came, so a test tells them apart by type.
struct ShownDialog {
    EDialogType type;
    std::vector<std::string> params;
};

// Wires real managers and screens to a service that only records requests. A request stays open
// until the test answers it, so the state between sending and answering can be checked. The
// interface world is a base class and is therefore built before the members below, which lets the
// constructor put managers into its scene.
class MakerAccountScreensTest : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    MakerAccountScreensTest() {
        const GameTest::LoginManagers managers = GameTest::AddLoginManagers(scene, service);
        backend = &managers.backend;
        accounts = &managers.accounts;
        tavendor.backend = backend;
        tavendor.accounts = accounts;
        // Reads the member at each call, so a test can set inLoginScene after the constructor has
        // wired everything.
        tavendor.isInLoginScene = [this] { return inLoginScene; };
        links.tavendor = &tavendor;
        links.accounts = accounts;
        links.backend = backend;
        links.isInLoginScene = tavendor.isInLoginScene;
        links.showDialog = [this](EDialogType type, std::vector<std::string> params) {
            dialogs.push_back({type, std::move(params)});
        };
        // Keeps the yes callback instead of running it, so the test decides when the player
        // agrees. A new question replaces the callback of the one before.
        links.askDialog = [this](EDialogType type, std::vector<std::string> params, std::function<void()> yes) {
            dialogs.push_back({type, std::move(params)});
            dialogYes = std::move(yes);
        };
        // One key gets real words with a place for the address, so tests can see that the address
        // is put in. Other keys come back unchanged, which lets a test name the text it expects by
        // its key.
        links.text = [](const std::string& key) {
            return key == "TVID_VERIFY_CODE_DESC" ? std::string("Enter the code we sent to {0}") : key;
        };
        links.load = [this](const std::string& name, Engine::Object& parent) -> Engine::Object& {
            return Load(name, parent);
        };
        links.doneLoading = [this] { ++loadingsDone; };
        // The services hold a pointer to links, so a test can still fill in openPopup, user or
        // cloud before the screen that uses them is opened.
        Game::ScreenServices withAccounts{.ui = &services.ui, .earlierTexts = {}, .accounts = &links};
        AddScreenTypes(types, withAccounts);
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        // Has to follow the load above, which gives the screen manager the popups are registered
        // with.
        RegisterAccountPopups(*screens, links.load);
    }

    template <class P>
    P& Open(const char* name) {
        // The cast to a reference throws std::bad_cast when the name opens a popup of another
        // class, so a wrong name fails the test here. The world then plays on a little before the
        // popup is used.
        auto& popup = dynamic_cast<P&>(screens->ShowPopup(name));
        Play(0.3);
        return popup;
    }
    template <class P>
    P& Top() {
        // Casting a null pointer gives null, so no popup at all and a popup of another class end
        // in the same exception.
        P* top = dynamic_cast<P*>(screens->GetTopPopup());
        if (!top) throw std::runtime_error("the popup on top is another");
        return *top;
    }
    // Emits the button's signal directly, with no pointer and no hit test. A click on a locked
    // button therefore reaches its handler, and the test sees whether the handler refuses it.
    // Whether a finger could reach a button is checked with HitTest in the login screen's test.
    static void Click(Engine::Component& screen, const std::string& path) {
        Engine::Object* found = screen.Owner().Find(path);
        if (!found) throw std::runtime_error("no " + path);
        found->Require<Engine::UiButton>().clicked.Emit();
    }
    static bool Locked(const Engine::UiButton& button) { return IsBtnLocked(button); }
    // Every label of the screen lies inside its panel, and its words fit their box.
    void ExpectFits(Engine::Component& screen, const std::string& panelPath) {
        // Texts and active panels may have changed since the last layout, so the rectangles are
        // brought up to date before they are read.
        canvas.Relayout();
        const Engine::Rect panel = screen.Owner().Find(panelPath)->Require<Engine::UiNode>().CanvasRect();
        // A std::function rather than auto, because the lambda calls itself by name to go down the
        // tree.
        std::function<void(Engine::Object&)> walk = [&](Engine::Object& o) {
            // Hidden parts are skipped together with what lies below them, so a popup with several
            // panels is judged by the one it shows.
            if (!o.ActiveSelf()) return;
            if (const Engine::UiText* text = o.Get<Engine::UiText>(); text && !text->Shown().empty()) {
                const Engine::Rect box = o.Require<Engine::UiNode>().CanvasRect();
                // Measured at the width of the box, so long text wraps and shows up as extra
                // height. Half a unit is allowed for rounding: in a box 40 high, text may measure
                // up to 40.5.
                const glm::vec2 size = text->Measure(display.Text(), canvas.textStyle, box.width);
                EXPECT_LE(size.y, box.height + 0.5f) << o.Name() << ": " << text->Shown();
                EXPECT_GE(box.x, panel.x - 0.5f) << o.Name();
                EXPECT_LE(box.x + box.width, panel.x + panel.width + 0.5f) << o.Name();
                EXPECT_LE(box.y + box.height, panel.y + panel.height + 0.5f) << o.Name();
                // A label that still shows its key has no translation, which a check of sizes
                // alone would not notice.
                EXPECT_EQ(text->Shown().find("TVID_"), std::string::npos) << "a raw key: " << o.Name();
            }
            for (Engine::Object* child : o.Children()) walk(*child);
        };
        // Starts at the panel itself, so labels elsewhere on the screen are not visited.
        walk(*screen.Owner().Find(panelPath));
    }

    GameTest::LoginService service;
    BackendManager* backend = nullptr;
    AccountManager* accounts = nullptr;
    TavendorIdManager tavendor;
    AccountScreenLinks links;
    UIScreenManager* screens = nullptr;
    std::vector<ShownDialog> dialogs;
    // The yes of the last question asked. Tests take it out with std::exchange, so one question
    // can be answered once.
    std::function<void()> dialogYes;
    bool inLoginScene = false;
    int loadingsDone = 0;
};

// Walks through seven popups with the same checks: the labels fit, the screen behind is dimmed,
// and a picture is taken.
TEST_F(MakerAccountScreensTest, EveryPopupFitsItsPanelAndIsPictured) {
    struct Case {
        const char* name;
        const char* shot;
    };
    for (const Case c :
         {Case{kPopupTvidHome, "tvid_home.png"}, Case{kPopupTvidPreRegister, "tvid_pre_register.png"},
          Case{kPopupTvidRegister, "tvid_register.png"}, Case{kPopupTvidLogin, "tvid_login.png"},
          Case{kPopupTvidInputCode, "tvid_input_code.png"}, Case{kPopupTvidConfirmUse, "tvid_confirm_use.png"},
          Case{kPopupTvidLogout, "tvid_logout.png"}}) {
        // The account is set before the popup opens, because the popup shows the current account's
        // address.
        if (std::string_view(c.name) == kPopupTvidLogout) {
            // Pictured as a logged-in player sees it: with the address.
            auto account =
                std::make_shared<AccountUser>(UserInfoAuthen{"m-1", "s-1", "", 0}, AccountType::ACCOUNT_TAVENDOR);
            account->email = "wren@example.com";
            accounts->SetCurrentAccount(std::move(account));
        }
        PopupBase& popup = Open<PopupBase>(c.name);
        if (std::string_view(c.name) == kPopupTvidLogout) {
            EXPECT_EQ(popup.Owner().Find("panel/txtEmail")->Require<Engine::UiText>().text, "wren@example.com");
        }
        // For the other popups this cast gives null and nothing is set. The address goes in before
        // the fit check, so the label is measured with its full text.
        if (auto* code = dynamic_cast<PUTVIDInputCode*>(&popup)) code->SetSenderMail("wren@example.com");
        ExpectFits(popup, "panel");
        EXPECT_TRUE(screens->IsDimmed()) << c.name;
        Screenshot(c.shot);
        // Closes this popup and lets it go before the next one opens, so no picture shows two.
        screens->HideAllPopups();
        Play(0.3);
    }
}

// Follows one player from the address to the game login: the address is sent, the code is checked,
// the account is confirmed, and only then does the real login go out. Each step starts from the
// answer to the one before.
TEST_F(MakerAccountScreensTest, TheLoginRoadMailsACodeChecksItAndLogsInToTheAccount) {
    auto& login = Open<PUTVIDLogin>(kPopupTvidLogin);
    EXPECT_TRUE(Locked(login.Button()));
    // The lock follows the text: it is still on for the unfinished address and goes off when the
    // rest is typed.
    login.Email().SetText("wren@example");
    EXPECT_TRUE(Locked(login.Button()));
    login.Email().SetText("wren@example.com");
    EXPECT_FALSE(Locked(login.Button()));

    // Locks the button again, so that the click below is made on a locked one.
    login.Email().SetText("wren@example");
    Click(login, "panel/btnLogin");
    EXPECT_TRUE(service.requests.empty()) << "a locked button sends nothing";
    login.Email().SetText("wren@example.com");
    Click(login, "panel/btnLogin");
    ASSERT_EQ(service.requests.size(), 1U);
    // This "login" is a function call that has a code mailed. The request of kind Login, which
    // enters the game, comes at the end of the test.
    EXPECT_EQ(service.requests.back().Kind(), Backend::RequestKind::Function);
    EXPECT_EQ(service.requests.back().EventKey(), "login");
    EXPECT_EQ(service.Attribute("email"), "wren@example.com");
    EXPECT_TRUE(Locked(login.Button())) << "locked while it waits";
    // A refusal unlocks the button and names the address in the dialog. The text stays in the
    // field, so the second click below sends it again without typing.
    service.Answer(R"({"errorCode": -3, "msg": "no account"})");
    EXPECT_FALSE(Locked(login.Button()));
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(dialogs[0].type, EDialogType::DIALOG_404);
    EXPECT_EQ(dialogs[0].params, std::vector<std::string>{"wren@example.com"});

    Click(login, "panel/btnLogin");
    // Success opens the code popup on top and hands it the address, which the player does not type
    // again.
    service.Answer(R"({"errorCode": 0})");
    Play(0.3);
    auto& code = Top<PUTVIDInputCode>();
    EXPECT_EQ(code.SenderMail(), "wren@example.com");
    // Searches for the coloured address alone, so the words around it may change without breaking
    // the test.
    EXPECT_NE(code.Owner()
                  .Find("panel/txtMailSender")
                  ->Require<Engine::UiText>()
                  .text.find("<color=#5BE37D>wren@example.com</color>"),
              std::string::npos);
    EXPECT_TRUE(Locked(code.Button()));
    const auto& digits = code.Field().Digits();
    // An ASSERT, because the loop below and the code it expects rest on there being six boxes.
    ASSERT_EQ(digits.size(), 6U);
    // Types 0, 1, 2, 3, 4 and 5 into the boxes. The lock is checked before each digit, so it is
    // seen to hold with none to five boxes filled and to open only after the sixth.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_TRUE(Locked(code.Button())) << "incomplete at " << i;
        digits[i]->SetText(std::to_string(i));
    }
    EXPECT_FALSE(Locked(code.Button()));
    Click(code, "panel/btnSubmit");
    EXPECT_EQ(service.requests.back().EventKey(), "verify");
    // The boxes hold 012345, but the code travels as a number, so 12345 arrives.
    EXPECT_EQ(service.Attribute("code"), "12345") << "the leading zero goes";
    EXPECT_EQ(service.Attribute("gameId"), "0");
    // The answer carries a game login for the address, which the confirm popup receives and shows
    // before anything is done with it.
    service.Answer(R"({"errorCode": 0, "dataGame": {"userName": "m-1", "password": "s-1"}})");
    Play(0.3);
    auto& confirm = Top<PUTVIDConfirmUse>();
    EXPECT_EQ(confirm.LoggingInfo.userName, "m-1");

    Click(confirm, "panel/btnSubmit");
    // The user name comes from the verify answer, not from anything typed.
    EXPECT_EQ(service.requests.back().Kind(), Backend::RequestKind::Login);
    EXPECT_EQ(service.Attribute("userName"), "m-1");
    // The service has not answered the login yet, so the kind of login is set when the request
    // goes out.
    EXPECT_EQ(backend->authenType, AuthenType::ACCOUNT_TAVENDOR);
    Play(0.3);
    // Login, code and confirm popups were opened one over another, so an empty top proves that the
    // two beneath closed as well.
    EXPECT_EQ(screens->GetTopPopup(), nullptr) << "the maker-account popups close";
}

// Two separate parts: first the sign-up form's lock and its refusal, then the code boxes in a
// popup opened on its own.
TEST_F(MakerAccountScreensTest, SignUpNeedsTheSameGoodAddressTwiceAndADigitReplacesTheOneInItsBox) {
    auto& form = Open<PUTVIDRegister>(kPopupTvidRegister);
    struct Case {
        const char *first, *second;
        bool locked;
    };
    // The third case differs only in a capital letter and stays locked, so the two fields are
    // compared exactly. The fourth and fifth have equal fields and stay locked too, so equality
    // alone is not enough. The one that unlocks comes last on purpose: it leaves the form filled
    // in for the click below.
    for (const Case c :
         {Case{"", "", true}, Case{"wren@example.com", "", true}, Case{"wren@example.com", "Wren@example.com", true},
          Case{"wren@x.com", "wren@x.com", true}, Case{"@example.com", "@example.com", true},
          Case{"wren@example.com", "wren@example.com", false}}) {
        form.Email().SetText(c.first);
        form.EmailAgain().SetText(c.second);
        EXPECT_EQ(Locked(form.Button()), c.locked) << c.first << " / " << c.second;
    }
    Click(form, "panel/btnRegister");
    EXPECT_EQ(service.requests.back().EventKey(), "register");
    // An address that cannot be registered has its own dialog, other than the one the login popup
    // shows for an unknown address.
    service.Answer(R"({"errorCode": -2})");
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(dialogs[0].type, EDialogType::DIALOG_405);

    auto& code = Open<PUTVIDInputCode>(kPopupTvidInputCode);
    const auto& digits = code.Field().Digits();
    // One digit is enough to move the focus on, so a player types the code without touching the
    // boxes.
    digits[0]->SetText("4");
    EXPECT_TRUE(digits[1]->Focused()) << "on to the next box";
    // This is what the box holds when 7 is typed after the 4 already in it. The last character is
    // kept, so a wrong digit is corrected by typing over it.
    digits[0]->SetText("47");
    EXPECT_EQ(digits[0]->Text(), "7") << "the new digit replaces the old";
    // One of six boxes is filled, and the field gives no code until it is complete.
    EXPECT_FALSE(code.Field().Code());
}

// A logged-in player's verified address without a game login links this account, and the link is told done only
// once the service has stored the login for the address.
TEST_F(MakerAccountScreensTest, ALinkIsDoneOnlyOnceTheServiceStoresTheLogin) {
    // Declares the one event this test sends, with the names of its arguments. ParseToDictionary
    // works from the list, so it has to follow the assignment.
    backend->gsEventConfig.allEventConfigs = {{GsEventKey::AccountTavendor, {"type", "email"}}};
    backend->gsEventConfig.ParseToDictionary();
    // Sends the failure notice into the same list as the dialogs, so the test can count failures
    // along with them.
    tavendor.showLinkFailed = [this] { dialogs.push_back({EDialogType::DIALOG_819, {}}); };
    int linked = 0;
    // Plays a link up to the point where the service has been asked to store the login and has not
    // answered. The test runs it twice, with a refusal and then with a success.
    auto verifiedThenConfirmed = [&] {
        // Registered anew on each run, so the second link has its own callback whatever became of
        // the first.
        tavendor.RegisterCallbackLink([&linked] { ++linked; });
        // This call is where the address in the link event comes from; the confirm popup is given
        // none. The verify request itself is not answered, as the popup is opened by hand on the
        // next line.
        tavendor.VerifyFunction("wren@example.com", 123456, nullptr);
        auto& confirm = Open<PUTVIDConfirmUse>(kPopupTvidConfirmUse);
        // Logged in by device, on server data.
        backend->isAuthenSuccess = true;
        // The player must count as logged in with data from the server, since a link adds the
        // address to an account that exists there.
        backend->dataAuthenticate = Base::JsonValue::MakeObject();
        accounts->IsPlayingDataLocal = false;
        // An empty login means that the address has no game account yet. Confirming then links the
        // address to the current account instead of logging in to another.
        confirm.LoggingInfo = {};
        Click(confirm, "panel/btnSubmit");
        EXPECT_EQ(service.requests.back().EventKey(), "AccountTavendor");
        EXPECT_EQ(service.Attribute("email"), "wren@example.com");
        // The link takes two requests. The answer to the first brings the login made for the
        // address, and storing that login goes out as the second without another click.
        service.Answer(R"({"account": {"userName": "m-7", "password": "s-7", "authenType": 2}})");
        EXPECT_EQ(service.requests.back().EventKey(), "updateAccount");
        EXPECT_EQ(service.Attribute("userName"), "m-7");
    };

    verifiedThenConfirmed();
    // The first request succeeded and only the store is refused. Had the callback run after the
    // first answer, linked would be 1 here.
    service.Answer(R"({"errorCode": -4, "msg": "not stored"})");
    EXPECT_EQ(linked, 0) << "a refused store is no link";
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(dialogs[0].type, EDialogType::DIALOG_819);
    EXPECT_FALSE(backend->IsLoginByTavendor());

    // The same steps work again on the same managers, so a refused store does not block another
    // try.
    verifiedThenConfirmed();
    EXPECT_EQ(linked, 0) << "nothing is told before the service answers";
    // Now the callback runs once, and the current account becomes the one with the stored login.
    service.Answer(R"({"errorCode": 0})");
    EXPECT_EQ(linked, 1);
    EXPECT_TRUE(backend->IsLoginByTavendor());
    ASSERT_NE(accounts->CurrentAccount(), nullptr);
    EXPECT_EQ(accounts->CurrentAccount()->userName, "m-7");
    EXPECT_EQ(accounts->CurrentAccount()->type, AccountType::ACCOUNT_TAVENDOR);
    // Still the single dialog of the refused run, so the successful one reported no failure.
    EXPECT_EQ(dialogs.size(), 1U);
}

// The one-popup form: each step's panel in turn, the service's errors under the field, and the code asked about
// before it goes.
TEST_F(MakerAccountScreensTest, TheOnePopupFormStepsThroughItsPanelsAndIsPictured) {
    backend->gsEventConfig.allEventConfigs = {{GsEventKey::AccountTavendor, {"type", "email"}}};
    backend->gsEventConfig.ParseToDictionary();
    // A closed popup goes at the frame's end: the form reopened is another object.
    LinkTavendorIdManager* form = &Open<LinkTavendorIdManager>(kPopupLinkTavendorId);
    const std::vector<std::string> panels = {"loggedInPanel", "unLoggedInPanel", "registerPanel", "logInPanel",
                                             "verifyCodePanel"};
    // Collects all the active panels, so comparing with a list of one name also proves that the
    // other four are hidden. The lambdas here capture the pointer by reference and so follow it to
    // the form that is opened later.
    auto shown = [&] {
        std::vector<std::string> active;
        for (const std::string& name : panels)
            if (form->Owner().Find("panel/" + name)->ActiveSelf()) active.push_back(name);
        return active;
    };
    auto text = [&](const std::string& path) { return form->Owner().Find(path)->Require<Engine::UiText>().text; };
    auto field = [&](const std::string& path) -> Engine::UiTextField& {
        return form->Owner().Find(path)->Require<Engine::UiTextField>();
    };
    EXPECT_EQ(shown(), std::vector<std::string>{"unLoggedInPanel"});
    ExpectFits(*form, "panel");
    Screenshot("link_tavendor_id.png");

    // Each panel has fields and buttons of its own, so the paths below change with the step the
    // form is at.
    Click(*form, "panel/unLoggedInPanel/btnOpenRegister");
    EXPECT_EQ(shown(), std::vector<std::string>{"registerPanel"});
    field("panel/registerPanel/registerEmail").SetText("wren@example.com");
    Click(*form, "panel/registerPanel/btnRegister");
    EXPECT_EQ(service.requests.back().EventKey(), "register");
    EXPECT_EQ(service.Attribute("email"), "wren@example.com");
    service.Answer(R"({"errorCode": -2, "msg": "the address is registered already: log in"})");
    // A refusal keeps the panel, so the player can correct the address where it was typed.
    EXPECT_EQ(shown(), std::vector<std::string>{"registerPanel"});
    // The label joins the code and the service's own message, so that message reaches the player
    // as it was sent.
    EXPECT_EQ(text("panel/registerPanel/registerErrorMessage"),
              "Err code=-2; Err msg=the address is registered already: log in");
    EXPECT_TRUE(form->Owner().Find("panel/registerPanel/registerErrorMessage")->ActiveSelf());
    // Lets the new message take its place first, then checks that the panel still holds it.
    Play(0.1);
    ExpectFits(*form, "panel");
    Screenshot("link_tavendor_id_error.png");

    // Closed while the register panel and its error are showing, so the reopened form is seen to
    // begin afresh.
    form->OnClickClose();
    Play(0.3);
    form = &Open<LinkTavendorIdManager>(kPopupLinkTavendorId);
    EXPECT_EQ(shown(), std::vector<std::string>{"unLoggedInPanel"}) << "it opens on the choice again";
    Click(*form, "panel/unLoggedInPanel/btnOpenLogIn");
    EXPECT_EQ(shown(), std::vector<std::string>{"logInPanel"});
    // The label for errors is not shown until there is an error to put in it.
    EXPECT_FALSE(form->Owner().Find("panel/logInPanel/logInErrorMessage")->ActiveSelf());
    field("panel/logInPanel/logInEmail").SetText("wren@example.com");
    Click(*form, "panel/logInPanel/btnLogIn");
    EXPECT_EQ(service.requests.back().EventKey(), "login");
    service.Answer(R"({"errorCode": 0})");
    EXPECT_EQ(shown(), std::vector<std::string>{"verifyCodePanel"});
    // The form remembers the address itself, because the verify request further on needs it and
    // the login panel is hidden by then.
    EXPECT_EQ(form->SubmittedEmail(), "wren@example.com");
    EXPECT_EQ(text("panel/verifyCodePanel/txtCodeSent"),
              "Enter the code we sent to <color=#5BE37D>wren@example.com</color>");
    Play(0.1);
    ExpectFits(*form, "panel");
    Screenshot("link_tavendor_id_code.png");

    // The code is asked about first, and sent only on yes.
    field("panel/verifyCodePanel/verifyCode").SetText("012345");
    // Noted before the click, so the equal count after it proves that the question alone sent
    // nothing.
    const std::size_t sent = service.requests.size();
    Click(*form, "panel/verifyCodePanel/btnSubmitCode");
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().type, EDialogType::DIALOG_009);
    EXPECT_EQ(dialogs.back().params, std::vector<std::string>{"-1"});
    EXPECT_EQ(service.requests.size(), sent);
    // Takes the callback out and leaves dialogYes empty. If a later click failed to ask again,
    // calling the empty function would throw instead of quietly repeating the old yes.
    std::exchange(dialogYes, nullptr)();
    EXPECT_EQ(service.requests.back().EventKey(), "verify");
    EXPECT_EQ(service.Attribute("email"), "wren@example.com");
    // The text 012345 is sent as the number 12345, as in the popup with six boxes.
    EXPECT_EQ(service.Attribute("code"), "12345");
    // The panel and the code in it stay after a wrong code, so the next click submits the same
    // text and only the answer differs.
    service.Answer(R"({"errorCode": -4, "msg": "the code is wrong; 4 tries left"})");
    EXPECT_EQ(text("panel/verifyCodePanel/verifyErrorMessage"), "Err code=-4; Err msg=the code is wrong; 4 tries left");

    // Verified with no game login while logged in by device: the address is linked to this account.
    backend->isAuthenSuccess = true;
    backend->dataAuthenticate = Base::JsonValue::MakeObject();
    accounts->IsPlayingDataLocal = false;
    // Asked about again: a yes holds for one sending only.
    Click(*form, "panel/verifyCodePanel/btnSubmitCode");
    std::exchange(dialogYes, nullptr)();
    // The code is right, but the user name is empty, so the address has no game account. The form
    // goes straight on to the link event, without a confirm popup.
    service.Answer(R"({"errorCode": 0, "dataGame": {"userName": "", "password": ""}})");
    EXPECT_EQ(text("panel/verifyCodePanel/verifyErrorMessage"), "Not link email yet, so link.");
    EXPECT_EQ(service.requests.back().EventKey(), "AccountTavendor");
    EXPECT_EQ(service.Attribute("email"), "wren@example.com");

    // Verified with the address's game login: that account logs in. A code that is no number is not sent.
    field("panel/verifyCodePanel/verifyCode").SetText("-");
    Click(*form, "panel/verifyCodePanel/btnSubmitCode");
    const std::size_t before = service.requests.size();
    std::exchange(dialogYes, nullptr)();
    EXPECT_EQ(service.requests.size(), before);
    // The error comes from the form, as no request went out that the service could have answered.
    EXPECT_NE(text("panel/verifyCodePanel/verifyErrorMessage").find("Err code=-99"), std::string::npos);
    field("panel/verifyCodePanel/verifyCode").SetText("654321");
    Click(*form, "panel/verifyCodePanel/btnSubmitCode");
    std::exchange(dialogYes, nullptr)();
    // The same kind of answer as above, but with a user name, which turns the form to logging in
    // to that account instead of linking.
    service.Answer(R"({"errorCode": 0, "dataGame": {"userName": "m-1", "password": "s-1"}})");
    EXPECT_EQ(text("panel/verifyCodePanel/verifyErrorMessage"), "Linked email, so log in.");
    EXPECT_EQ(service.requests.back().Kind(), Backend::RequestKind::Login);
    EXPECT_EQ(service.Attribute("userName"), "m-1");
    EXPECT_EQ(backend->authenType, AuthenType::ACCOUNT_TAVENDOR);
}

// In the login scene the same steps are panels of one screen instead of popups, so this test
// checks which panel shows and that no popup opens.
TEST_F(MakerAccountScreensTest, TheLoginScreenSwitchesItsPanelsAndIsPictured) {
    // Set before the screen loads, so that everything below already runs as in the login scene.
    inLoginScene = true;
    Engine::Object& screen = Load("login_screen", interfaceRoot);
    Play(0.3);
    auto& manager = screen.Require<LoginScreenManager>();
    // The screen reports itself loaded once, not once for each panel.
    EXPECT_EQ(loadingsDone, 1);
    // The screen enters itself in the links, which is how the steps find its panels here.
    EXPECT_EQ(links.loginScreen, &manager);
    // The places in the list are login, code and confirm, in that order.
    auto shown = [&] {
        return std::vector<bool>{manager.Login().Owner().ActiveSelf(), manager.InputCode().Owner().ActiveSelf(),
                                 manager.ConfirmUse().Owner().ActiveSelf()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    canvas.Relayout();
    Screenshot("login_screen.png");

    Click(manager, "home/btnLogin");
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(screen.Find("home")->ActiveSelf()) << "a panel takes the screen's place";
    // A finger reaches the panel's field and button, not the screen behind them.
    canvas.Relayout();
    // Takes the centre of each part and asks what a touch there would meet. The handler must
    // belong to the part itself, so a home screen or a neighbour lying over it would fail. The
    // null test comes first because a touch may meet nothing.
    for (const char* path : {"panel/ifEmail", "panel/btnLogin", "panel/btnBack"}) {
        Engine::Object& part = *manager.Login().Owner().Find(path);
        const Engine::UiHit hit = canvas.HitTest(part.Require<Engine::UiNode>().CanvasRect().Centre());
        EXPECT_TRUE(hit.handler && &hit.handler->Owner() == &part && hit.interactable) << path;
    }
    manager.Login().Email().SetText("wren@example.com");
    // The success answer that opens a popup elsewhere switches the panel here and passes the
    // address on in the same way.
    Click(manager.Login(), "panel/btnLogin");
    service.Answer(R"({"errorCode": 0})");
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(manager.InputCode().SenderMail(), "wren@example.com");
    Play(0.1);
    Screenshot("login_screen_code.png");
    // Back goes one step, to the login panel, whereas close further down leaves the whole road.
    Click(manager.InputCode(), "panel/btnBack");
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "back returns to the login panel";
    // Brings the code panel up directly, without another request, so that close can be tried from
    // it.
    manager.ShowVerify("wren@example.com");
    Click(manager.InputCode(), "panel/btnClose");
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "close hides all three";
    EXPECT_TRUE(screen.Find("home")->ActiveSelf());
    EXPECT_EQ(screens->GetTopPopup(), nullptr) << "no popup is opened in the login scene";
}

// The settings' maker-account row hears of a link made from the popup it opened while it is shown; once the
// settings are hidden, the link's call does nothing.
TEST_F(MakerAccountScreensTest, TheAccountRowHearsOfALinkOnlyWhileShown) {
    // The constructor leaves this unset, and the row needs it to open its popup.
    links.openPopup = [this](const char* name) { screens->ShowPopup(name); };
    Engine::Object& settings = Load("settings", interfaceRoot);
    Play(0.3);
    Engine::Object& off = *settings.Find("panel/columns/right/account/off");
    // The click does two things: it opens the popup and leaves the row's callback with the
    // manager. The ASSERT below matters, as calling an empty std::function throws.
    settings.Find("panel/columns/right/account/btnTavendorId")->Require<Engine::UiButton>().clicked.Emit();
    ASSERT_TRUE(tavendor.callBackLinkTavendorId);
    // Hidden by hand so that the callback has something to put right. No account is linked, so
    // setting the row again must show this part.
    off.SetActive(false);
    tavendor.callBackLinkTavendorId();
    EXPECT_TRUE(off.ActiveSelf()) << "shown, the row is set again from the account";

    // Clicked while the settings still show, then hidden, as when a player leaves the settings
    // before the link is done. The callback is still in place and is called, but must change
    // nothing.
    settings.Find("panel/columns/right/account/btnTavendorId")->Require<Engine::UiButton>().clicked.Emit();
    settings.SetActive(false);
    off.SetActive(false);
    ASSERT_TRUE(tavendor.callBackLinkTavendorId);
    tavendor.callBackLinkTavendorId();
    EXPECT_FALSE(off.ActiveSelf()) << "hidden, the row is left alone";
}

// The settings' community row opens what players share: the server's lists fill its rows, a tap copies a link,
// a video link is checked before it is sent, and the invitation is the player's own short link.
TEST_F(MakerAccountScreensTest, TheCommunityPopupShowsTheListsCopiesLinksAndPutsAVideoForward) {
    // The clock stands at 0, and one level row is enough for a player whose level plays no part
    // here.
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    user.GetMainPlayer().id = "p-7";
    // Decides which videos are asked for, as the battlePhase checked below shows.
    user.GetMainPlayer().playerMatch.battle = 60;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "community_popup_test";
    // Clears what an earlier run may have left, so the database starts without stored data.
    std::filesystem::remove_all(folder);
    DatabaseManager cloud(folder, "device-1");
    // Sends the database's calls through the same manager as the account calls, so they reach the
    // recording service and appear in its list of requests.
    cloud.callFunction = [this](const std::string& name, Backend::EventRequest arguments,
                                DatabaseManager::FunctionCallback callback) {
        tavendor.CallFunction(name, std::move(arguments), std::move(callback));
    };
    cloud.InitDatabase();
    // The links are filled in before the settings load and the popup opens, since the screens read
    // them from there.
    links.user = &user;
    links.cloud = &cloud;
    std::vector<std::string> toasts;
    links.toast = [&](const std::string& text) { toasts.push_back(text); };
    links.openPopup = [this](const char* name) { screens->ShowPopup(name); };

    Engine::Object& settings = Load("settings", interfaceRoot);
    Play(0.3);
    ExpectFits(settings.Require<Engine::UiNode>(), "panel/columns/right/joinCommunity");
    Screenshot("settings_community_row.png");
    settings.Find("panel/columns/right/joinCommunity/btnCommunity")->Require<Engine::UiButton>().clicked.Emit();
    settings.SetActive(false);  // made here outside the popups, it would lie over them
    Play(0.3);
    auto& popup = Top<PUCommunity>();
    // The checks and answers below pick requests by place, so their number and order are settled
    // first, with an ASSERT.
    ASSERT_EQ(service.Sent(), (std::vector<std::string>{"getCommunityLink", "getReccomendVideos", "createShortLink"}));
    EXPECT_EQ(service.Attribute(0, "countryCode"), "English");
    EXPECT_EQ(service.Attribute(1, "battlePhase"), "ADVANCE") << "sixty battles are past the beginners' videos";
    // The invitation carries the player's own id, so the short link made from it leads back to
    // this player.
    EXPECT_EQ(service.Attribute(2, "param"), "?type=referFriend?refererId=p-7");
    EXPECT_TRUE(popup.ShownLinks().empty()) << "nothing is shown before the lists come";
    // Three requests wait at the same time, so each is answered by its place and not as the
    // latest. at() throws if one is missing.
    auto answer = [this](std::size_t i, const char* json) {
        service.callbacks.at(i)(Backend::Reply::Success(Base::ParseJson(json)));
    };
    answer(0, R"({"errorCode": 0, "listResult": ["https://chat.example.com/fracas", "https://example.com/fracas"]})");
    // The service sends bare video ids and the popup makes links of them, while the community
    // links of the first answer are shown as they came.
    answer(1, R"({"errorCode": 0, "listResult": ["q1w2e3", "r4t5y6"]})");
    answer(2, R"({"errorCode": 0, "listResult": ["Zx9Kp2"]})");
    EXPECT_EQ(popup.ShownLinks(),
              (std::vector<std::string>{"https://chat.example.com/fracas", "https://example.com/fracas"}));
    EXPECT_EQ(popup.ShownVideos(), (std::vector<std::string>{"https://youtu.be/q1w2e3", "https://youtu.be/r4t5y6"}));
    EXPECT_EQ(popup.InviteLink(), "https://fracas.game/open/Zx9Kp2");
    ExpectFits(popup, "panel");
    Screenshot("community.png");

    // The first argument picks the videos and the second counts from 0, so this is the second
    // video, r4t5y6.
    popup.ClickRow(true, 1);
    EXPECT_EQ(canvas.ReadClipboard(), "https://youtu.be/r4t5y6");
    Click(popup, "panel/btnCopy");
    // The invitation takes the place of the video link in the clipboard, which shows that this
    // button copies as well.
    EXPECT_EQ(canvas.ReadClipboard(), "https://fracas.game/open/Zx9Kp2");
    EXPECT_EQ(toasts, (std::vector<std::string>{"GRH_SC_LINKCOPIED", "GRH_SC_LINKCOPIED"}));

    // A video link is checked here; the server's limit and its yes are told.
    popup.VideoField().SetText("my best match");
    Click(popup, "panel/btnSubmit");
    EXPECT_EQ(service.requests.size(), 3U) << "no video id, nothing sent";
    EXPECT_EQ(toasts.back(), "SC_NOTI_INVALID_YOUTUBE_LINK");
    // The id ends at the &, so the time mark behind it is dropped and abc123 is sent.
    popup.VideoField().SetText("https://youtu.be/abc123&t=5");
    Click(popup, "panel/btnSubmit");
    ASSERT_EQ(service.Sent().back(), "uploadVideoLink");
    EXPECT_EQ(service.Attribute("vid"), "abc123");
    // This code means that the player has sent enough videos, and it has a message of its own. The
    // text stays in the field, so the next click sends the same link again.
    service.Answer(R"({"errorCode": -11, "msg": "too many today"})");
    EXPECT_EQ(toasts.back(), "SC_NOTI_MAX_YOUTUBE_LINK_UPLOAD");
    EXPECT_EQ(popup.VideoField().Text(), "https://youtu.be/abc123&t=5") << "a refused link stays to try again";
    Click(popup, "panel/btnSubmit");
    service.Answer(R"({"errorCode": 0})");
    EXPECT_EQ(toasts.back(), "SC_NOTI_SUBMIT_YOUTUBE_LINK_SUCC");
    // Emptied only on success, so the same video is not sent twice by mistake.
    EXPECT_EQ(popup.VideoField().Text(), "");

    // Shown again, the lists are asked again; a refused short link shows its code and copies nothing.
    screens->HideAllPopups();
    Play(0.3);
    // Counted first because requests pile up over the test. Exactly three more must follow, one
    // for each list and one for the short link.
    const std::size_t before = service.requests.size();
    screens->ShowPopup(kPopupCommunity);
    Play(0.3);
    auto& again = Top<PUCommunity>();
    ASSERT_EQ(service.requests.size(), before + 3);
    // The last of the three is the short link. The requests for the two lists are left open, so
    // whatever they showed now could only come from the first showing.
    service.callbacks.back()(Backend::Reply::Success(Base::ParseJson(R"({"errorCode": -11})")));
    EXPECT_EQ(again.InviteLink(), "error=-2");
    EXPECT_TRUE(again.ShownVideos().empty()) << "the old lists are not shown again before the new ones come";
    // There is no link to copy, so the button must add no toast to those counted here.
    const std::size_t told = toasts.size();
    Click(again, "panel/btnCopy");
    EXPECT_EQ(toasts.size(), told);
}

}  // namespace
}  // namespace Game
