// The maker-account screens: the popups a player opens from the settings to sign up or log in with an e-mail
// address, prove it with the mailed code, confirm which game account to play and log out again; and the login
// scene's screen, where a logged-out player logs in with the e-mail or plays as a guest. In the login scene the
// login, code and confirm popups are panels of that screen, which switches them itself; every popup asks which
// of the two it is in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/backend/logins/account_types.h"
#include "client/common/callback_scope.h"
#include "client/data/localization/dialog_data.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_text.h"

namespace Engine {
class LayoutTypes;
class Object;
}  // namespace Engine

namespace Game {

class AccountManager;
class ApplicationUser;
class BackendManager;
class DatabaseManager;
class LoginScreenManager;
class TavendorIdManager;

// What the screens work with, handed in as each is made; all of it outlives them.
struct AccountScreenLinks {
    TavendorIdManager* tavendor = nullptr;
    AccountManager* accounts = nullptr;
    BackendManager* backend = nullptr;
    // The player, and the device's cloud services that make short links.
    ApplicationUser* user = nullptr;
    DatabaseManager* cloud = nullptr;
    std::function<bool()> isInLoginScene;
    std::function<void(EDialogType, std::vector<std::string> params)> showDialog;
    // A dialog whose yes goes on; it has no no, and no close button.
    std::function<void(EDialogType, std::vector<std::string> params, std::function<void()> yes)> askDialog;
    std::function<void(const std::string&)> toast;
    // The loading screen's end, once the login screen is up.
    std::function<void()> doneLoading;
    // One unit of the maker-account login quest.
    std::function<void()> reportLoginQuest;
    // A localised text by key.
    std::function<std::string(const std::string& key)> text;
    // Builds a screen's layout by its name under a parent: the login screen's panels.
    std::function<Engine::Object&(const std::string& name, Engine::Object& parent)> load;
    // The login scene's screen while it is up.
    LoginScreenManager* loginScreen = nullptr;
    // Opens a popup by its name (the settings' maker-account row opens the maker account's popups).
    std::function<void(const char* name)> openPopup;
};

// The popup names the screen manager knows them by.
inline constexpr const char* kPopupTvidHome = "tvid_home";
inline constexpr const char* kPopupTvidPreRegister = "tvid_pre_register";
inline constexpr const char* kPopupTvidRegister = "tvid_register";
inline constexpr const char* kPopupTvidLogin = "tvid_login";
inline constexpr const char* kPopupTvidInputCode = "tvid_input_code";
inline constexpr const char* kPopupTvidConfirmUse = "tvid_confirm_use";
inline constexpr const char* kPopupTvidLogout = "tvid_logout";
inline constexpr const char* kPopupLinkTavendorId = "link_tavendor_id";

// A locked button shows grey and its handler does nothing.
void SetBtnLocked(Engine::UiButton& button, bool isLocked);
bool IsBtnLocked(const Engine::UiButton& button);

class PUTVIDBase : public PopupBase {
public:
    PUTVIDBase() { isFullScreen = false; }
    const AccountScreenLinks* links = nullptr;

protected:
    bool InLoginScene() const { return links && links->isInLoginScene && links->isInLoginScene(); }
    PopupBase* Open(const char* name);
    void Dialog(EDialogType type, std::vector<std::string> params = {}) const;
    // Close, and back, in the login scene and elsewhere.
    void CloseOrHideAll();
    void BackOrShowLogin();
};

class PUTVIDHome : public PUTVIDBase {
public:
    void OnClickLogin();
    void OnClickRegister();
    void OnClickClose() { ClosePopup(); }

private:
    ENGINE_HANDLERS(PUTVIDHome, OnClickLogin, OnClickRegister, OnClickClose)
};

class PUTVIDPreRegister : public PUTVIDBase {
public:
    void OnClickContinue();
    void OnClickBack() { ClosePopup(); }

private:
    ENGINE_HANDLERS(PUTVIDPreRegister, OnClickContinue, OnClickBack)
};

class PUTVIDRegister : public PUTVIDBase {
public:
    void OnEmailChanged(const std::string&) { Refresh(); }
    void OnClickRegister();
    void OnClickBack() { ClosePopup(); }
    Engine::UiTextField& Email() const { return *ifEmail; }
    Engine::UiTextField& EmailAgain() const { return *ifEmailReenter; }
    Engine::UiButton& Button() const { return *btnRegister; }

private:
    void OnStart() override { Refresh(); }
    void Refresh();
    Engine::Ref<Engine::UiTextField> ifEmail, ifEmailReenter;
    Engine::Ref<Engine::UiButton> btnRegister;
    ENGINE_FIELDS(PUTVIDRegister, ifEmail, ifEmailReenter, btnRegister)
    ENGINE_HANDLERS(PUTVIDRegister, OnEmailChanged, OnClickRegister, OnClickBack)
};

class PUTVIDLogin : public PUTVIDBase {
public:
    void OnEmailChanged(const std::string& email);
    void OnClickLogin();
    void OnClickBack() { BackOrShowLogin(); }
    void OnClickClose() { CloseOrHideAll(); }
    Engine::UiTextField& Email() const { return *ifEmail; }
    Engine::UiButton& Button() const { return *btnLogin; }
    void Refresh() { OnEmailChanged(ifEmail->Text()); }

private:
    void OnStart() override { Refresh(); }
    Engine::Ref<Engine::UiTextField> ifEmail;
    Engine::Ref<Engine::UiButton> btnLogin;
    ENGINE_FIELDS(PUTVIDLogin, ifEmail, btnLogin)
    ENGINE_HANDLERS(PUTVIDLogin, OnEmailChanged, OnClickLogin, OnClickBack, OnClickClose)
};

// The code's digit boxes, one a child of the field, in order: a digit typed into a full box replaces the one
// there, and a box that gets a digit hands over to the next.
class InputCodeField : public Engine::Component {
public:
    // The digits in box order; none while a box is empty.
    std::optional<std::string> Code() const;
    void MoveToNextDigit(std::size_t id);
    void SetValueChangedEvent(std::function<void()> action) { changed_ = std::move(action); }
    const std::vector<Engine::Ref<Engine::UiTextField>>& Digits() const { return digits_; }
    void Clear();

private:
    void OnCreated() override;
    void OnDigit(std::size_t id, const std::string& value);
    std::vector<Engine::Ref<Engine::UiTextField>> digits_;
    std::vector<Engine::Connection> listening_;
    std::function<void()> changed_;
};

class PUTVIDInputCode : public PUTVIDBase {
public:
    // The address the code went to, shown in green in the text above the boxes.
    void SetSenderMail(const std::string& email);
    const std::string& SenderMail() const { return senderMail_; }
    void OnClickSubmit();
    void OnClickBack() { BackOrShowLogin(); }
    void OnClickClose() { CloseOrHideAll(); }
    InputCodeField& Field() const { return *inputCodeField; }
    Engine::UiButton& Button() const { return *btnSubmit; }
    void Refresh();

private:
    void OnStart() override;
    Engine::Ref<InputCodeField> inputCodeField;
    Engine::Ref<Engine::UiButton> btnSubmit;
    Engine::Ref<Engine::UiText> txtMailSender;
    std::string senderMail_;
    ENGINE_FIELDS(PUTVIDInputCode, inputCodeField, btnSubmit, txtMailSender)
    ENGINE_HANDLERS(PUTVIDInputCode, OnClickSubmit, OnClickBack, OnClickClose)
};

class PUTVIDConfirmUse : public PUTVIDBase {
public:
    UserInfoAuthen LoggingInfo;
    void OnClickSubmit();
    void OnClickBack() { CloseOrHideAll(); }

private:
    ENGINE_HANDLERS(PUTVIDConfirmUse, OnClickSubmit, OnClickBack)
};

class PUTVIDLogout : public PopupBase {
public:
    PUTVIDLogout() { isFullScreen = false; }
    const AccountScreenLinks* links = nullptr;
    void OnClickLogout();
    void OnClickClose() { ClosePopup(); }

private:
    void OnStart() override;
    Engine::Ref<Engine::UiText> txtEmail;
    ENGINE_FIELDS(PUTVIDLogout, txtEmail)
    ENGINE_HANDLERS(PUTVIDLogout, OnClickLogout, OnClickClose)
};

// The maker account on one popup: log in or sign up, then the code, each step a panel of its own with the
// service's error under its field. It opens on the choice of the two.
class LinkTavendorIdManager : public PopupBase {
public:
    LinkTavendorIdManager() { isFullScreen = false; }
    const AccountScreenLinks* links = nullptr;
    void OnClickOpenLogIn() { OpenForm(*logInPanel, *logInErrorMessage); }
    void OnClickOpenRegister() { OpenForm(*registerPanel, *registerErrorMessage); }
    void OnClickLogIn();
    void OnClickRegister();
    // Asks first (DIALOG_009); its yes sends the code.
    void OnClickSubmitCode();
    void AcceptCode();
    void OnClickLogout() {}
    void OnClickClose() { ClosePopup(); }
    const std::string& SubmittedEmail() const { return submittedEmail; }
    void OnShowPopup() override;

private:
    void OpenForm(Engine::Object& panel, Engine::UiText& error);
    // Log in or register: the e-mail of `input`, and on success the code panel.
    void AskForCode(Engine::Object& panel, Engine::UiTextField& input, Engine::UiText& error, bool registering);
    static void ShowError(Engine::UiText& error, const std::string& text);
    Engine::Ref<Engine::Object> loggedInPanel, unLoggedInPanel, registerPanel, logInPanel, verifyCodePanel;
    Engine::Ref<Engine::UiText> loggedInEmail;
    Engine::Ref<Engine::UiTextField> registerEmail, logInEmail, verifyCode;
    Engine::Ref<Engine::UiText> registerErrorMessage, logInErrorMessage, verifyErrorMessage, txtCodeSent;
    std::string submittedEmail;
    ENGINE_FIELDS(LinkTavendorIdManager, loggedInPanel, unLoggedInPanel, registerPanel, logInPanel, verifyCodePanel,
                  loggedInEmail, registerEmail, logInEmail, verifyCode, registerErrorMessage, logInErrorMessage,
                  verifyErrorMessage, txtCodeSent)
    ENGINE_HANDLERS(LinkTavendorIdManager, OnClickOpenLogIn, OnClickOpenRegister, OnClickLogIn, OnClickRegister,
                    OnClickSubmitCode, OnClickLogout, OnClickClose)
};

// The settings' maker-account row: on for a logged-in maker account, when the objects named "on" show and the
// "email" text holds its address (its user name when it holds none), else the objects named "off". Its button opens the
// logout popup for such an account and the maker account's home otherwise, whose link then sets the row again, as long
// as the row is shown: hiding it (the settings closing) drops the link's call. It finds its parts by name, so that it
// can sit on a node of the settings' layout.
class SliderCustomTavendorId : public Engine::Component {
public:
    const AccountScreenLinks* links = nullptr;
    void SetAccount(const AccountUser* account);
    void OnClickAccount();
    bool IsOn() const { return isOn_; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override { linkCall_.End(); }
    std::vector<Engine::Ref<Engine::Object>> onObj_, offObj_;
    Engine::Ref<Engine::UiText> txtEmail_;
    Engine::Connection clicked_;
    bool isOn_ = false;
    CallbackScope linkCall_;
};

// The login scene's screen: log in with the e-mail, or play as a guest; the login, code and confirm panels
// over it, one at a time.
class LoginScreenManager : public Engine::Component {
public:
    const AccountScreenLinks* links = nullptr;
    void OnClickLogin() { ShowLogin(); }
    void OnClickGuest();
    void HideAll();
    void ShowLogin();
    void ShowVerify(const std::string& email);
    void ShowConfirm(const UserInfoAuthen& info);
    PUTVIDLogin& Login() const { return *pUTVID; }
    PUTVIDInputCode& InputCode() const { return *inputCode; }
    PUTVIDConfirmUse& ConfirmUse() const { return *confirmUse; }

private:
    void OnStart() override;
    void OnDestroyed() override;
    // Where the three panels go; each is its popup's layout.
    Engine::Ref<Engine::Object> home, loginSlot, codeSlot, confirmSlot;
    ENGINE_FIELDS(LoginScreenManager, home, loginSlot, codeSlot, confirmSlot)
    Engine::Ref<PUTVIDLogin> pUTVID;
    Engine::Ref<PUTVIDInputCode> inputCode;
    Engine::Ref<PUTVIDConfirmUse> confirmUse;
    ENGINE_HANDLERS(LoginScreenManager, OnClickLogin, OnClickGuest)
};

}  // namespace Game

namespace Game {

struct ScreenServices;
class UIScreenManager;

// Names the screens' components for the layouts; each is handed the links (when there are any) and the
// interface's services.
void AddAccountScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services);
// The maker-account popups and the community popup by their names, each made from its layout by `load`.
void RegisterAccountPopups(UIScreenManager& screens,
                           std::function<Engine::Object&(const std::string& name, Engine::Object& parent)> load);

}  // namespace Game
