/*
 * Runs the maker-account sign-in: an e-mail is entered, a code is sent to it, the code is
 * verified, and the verified account is logged in, linked to the present login or taken to the
 * tutorial choice. The PUTVID classes serve both as popups opened one after another and as panels
 * that LoginScreenManager switches in the login scene, so their steps branch on InLoginScene().
 * LinkTavendorIdManager walks the same road inside one popup with panels of its own. All of them
 * reach the managers and each other through the shared AccountScreenLinks, whose members may be
 * null.
 */
#include "client/accounts/maker_account_screens.h"

#include <charconv>

#include <fmt/format.h>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/logins/tavendor_id_manager.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "protocol/email_address.h"

namespace Game {

namespace {

// Handed to the toast as it stands, without a lookup of a localised text.
constexpr const char* kFeatureLocked = "This feature is lock";

// A maker account as the player knows it: its e-mail; the user name (which the server makes up) only when the
// account holds no address.
const std::string& ShownName(const AccountUser& account) {
    return account.email.empty() ? account.userName : account.email;
}

// "TVID_VERIFY_CODE_DESC" with the address the code went to in green. A quoted address may hold angle brackets,
// which must not read as markup.
std::string CodeSentText(const AccountScreenLinks* links, const std::string& email) {
    std::string text = links && links->text ? links->text("TVID_VERIFY_CODE_DESC") : std::string("{0}");
    std::string shown = email;
    for (char& c : shown)
        if (c == '<' || c == '>') c = '?';
    // Two passes: "Sent to {0}" first becomes "Sent to <color=#5BE37D>{0}</color>", then the
    // placeholder inside the tags gives way to the address. A text without {0} passes through
    // unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "<color=#5BE37D>{0}</color>");
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, shown);
    return text;
}

}  // namespace

// The grey effect is the only record of the lock, and is added the first time a button needs it.
// It does not stop the tap by itself here, so the click handlers ask IsBtnLocked before they act.
void SetBtnLocked(Engine::UiButton& button, bool isLocked) {
    Engine::UiGrey* grey = button.Owner().Get<Engine::UiGrey>();
    if (!grey) grey = &button.Owner().Add<Engine::UiGrey>();
    grey->amount = isLocked ? 1.0f : 0.0f;
}

// A button that never got a grey effect counts as unlocked.
bool IsBtnLocked(const Engine::UiButton& button) {
    const Engine::UiGrey* grey = button.Owner().Get<Engine::UiGrey>();
    return grey && grey->amount > 0.0f;
}

// Null when there is no screen manager. Callers pass the result through dynamic_cast, which turns
// null, or a popup of another type, into null, and then skip the setup.
PopupBase* PUTVIDBase::Open(const char* name) {
    if (!controller) {
        Base::Log::Error("maker account: no screen manager to open {}", name);
        return nullptr;
    }
    return &controller->ShowPopup(name);
}

void PUTVIDBase::Dialog(EDialogType type, std::vector<std::string> params) const {
    if (links && links->showDialog) links->showDialog(type, std::move(params));
}

// In the login scene the panels are built once and used again, so they are hidden and the home
// panel returns; elsewhere the popup closes.
void PUTVIDBase::CloseOrHideAll() {
    if (InLoginScene() && links->loginScreen) {
        links->loginScreen->HideAll();
    } else {
        ClosePopup();
    }
}

void PUTVIDBase::BackOrShowLogin() {
    if (InLoginScene() && links->loginScreen) {
        links->loginScreen->ShowLogin();
    } else {
        ClosePopup();
    }
}

void PUTVIDHome::OnClickLogin() { Open(kPopupTvidLogin); }

void PUTVIDHome::OnClickRegister() {
    // While playing on local data no account can be registered from here; the player gets a toast
    // and the home popup stays.
    if (links && links->accounts && links->accounts->IsPlayingDataLocal) {
        if (links->toast) links->toast(kFeatureLocked);
        return;
    }
    Open(kPopupTvidPreRegister);
}

void PUTVIDPreRegister::OnClickContinue() { Open(kPopupTvidRegister); }

void PUTVIDRegister::Refresh() {
    const std::string email = ifEmail->Text();
    // Both fields must hold the same text exactly, so a difference in letter case alone keeps the
    // button locked.
    SetBtnLocked(*btnRegister, !(Protocol::IsEmailValid(email) && ifEmailReenter->Text() == email));
}

void PUTVIDRegister::OnClickRegister() {
    if (!links || !links->tavendor || IsBtnLocked(*btnRegister)) return;
    const std::string email = ifEmail->Text();
    // Locked until the reply, so a second tap does not send a second request. The address is
    // copied into the callback, so later edits of the field change neither the dialog nor the
    // address the code popup verifies.
    SetBtnLocked(*btnRegister, true);
    links->tavendor->RegisterFunction(email, [this, email](const FunctionDataReturn& reply) {
        SetBtnLocked(*btnRegister, false);
        if (reply.Failed()) {
            Dialog(EDialogType::DIALOG_405, {email});
            return;
        }
        if (auto* code = dynamic_cast<PUTVIDInputCode*>(Open(kPopupTvidInputCode))) code->SetSenderMail(email);
    });
}

void PUTVIDLogin::OnEmailChanged(const std::string& email) { SetBtnLocked(*btnLogin, !Protocol::IsEmailValid(email)); }

void PUTVIDLogin::OnClickLogin() {
    if (!links || !links->tavendor || IsBtnLocked(*btnLogin)) return;
    const std::string email = ifEmail->Text();
    SetBtnLocked(*btnLogin, true);
    links->tavendor->LoginFunction(email, [this, email](const FunctionDataReturn& reply) {
        SetBtnLocked(*btnLogin, false);
        if (reply.Failed()) {
            Dialog(EDialogType::DIALOG_404, {email});
            return;
        }
        // The login scene already holds a code panel, which is switched to; elsewhere a code popup
        // is opened and told the address afterwards.
        if (InLoginScene() && links->loginScreen) {
            links->loginScreen->ShowVerify(email);
        } else if (auto* code = dynamic_cast<PUTVIDInputCode*>(Open(kPopupTvidInputCode))) {
            code->SetSenderMail(email);
        }
    });
}

void InputCodeField::OnCreated() {
    for (Engine::Object* child : Owner().Children()) {
        Engine::UiTextField* digit = child->Get<Engine::UiTextField>();
        if (!digit) continue;
        digit->contentType = Engine::UiContentType::Integer;
        // Numbered among the digit fields only, so other children between them do not shift the
        // order. That order is the order of the code.
        const std::size_t id = digits_.size();
        digits_.emplace_back(*digit);
        listening_.push_back(digit->valueChanged.Connect([this, id](const std::string& value) { OnDigit(id, value); }));
    }
}

// Typing into a filled field gives two characters, of which the second is kept: "47" becomes "7".
// The text is set without notifying, or this handler would run again for its own change. A cleared
// field keeps the focus, but still reports the change so that the submit button locks again.
void InputCodeField::OnDigit(std::size_t id, const std::string& value) {
    Engine::UiTextField& digit = *digits_[id];
    if (value.size() > 1) digit.SetTextWithoutNotify(value.substr(1, 1));
    if (!value.empty()) MoveToNextDigit(id);
    if (changed_) changed_();
}

// The last digit has no successor, so it gives up the focus instead.
void InputCodeField::MoveToNextDigit(std::size_t id) {
    if (id + 1 < digits_.size()) {
        digits_[id + 1]->Focus();
    } else {
        digits_[id]->Blur();
    }
}

// Joins the digits as text, so leading zeros survive here; nothing is returned while even one
// field is empty.
std::optional<std::string> InputCodeField::Code() const {
    std::string code;
    code.reserve(6);
    for (const auto& digit : digits_) {
        const std::string text = digit->Text();
        if (text.empty()) return std::nullopt;
        code += text;
    }
    return code;
}

// Does not run the change event, so whoever clears the fields must refresh the submit button, as
// ShowVerify does.
void InputCodeField::Clear() {
    for (const auto& digit : digits_) digit->SetTextWithoutNotify("");
}

void PUTVIDInputCode::OnStart() {
    inputCodeField->SetValueChangedEvent([this] { Refresh(); });
    // The event reports only later changes; this first call locks the button while the fields are
    // still empty.
    Refresh();
}

void PUTVIDInputCode::Refresh() { SetBtnLocked(*btnSubmit, !inputCodeField->Code()); }

// Also fixes the address that OnClickSubmit sends with the code, so it has to be called before the
// code is submitted.
void PUTVIDInputCode::SetSenderMail(const std::string& email) {
    senderMail_ = email;
    txtMailSender->text = CodeSentText(links, email);
}

void PUTVIDInputCode::OnClickSubmit() {
    const std::optional<std::string> code = inputCodeField->Code();
    if (!code || !links || !links->tavendor || IsBtnLocked(*btnSubmit)) return;
    int32_t number = 0;
    // The code goes to the server as a number: "004217" is sent as 4217. The end check refuses a
    // partial read, since "12a456" would otherwise pass as 12. Unreadable input gets the same
    // dialog as a code the server refuses.
    const auto [end, error] = std::from_chars(code->data(), code->data() + code->size(), number);
    if (error != std::errc() || end != code->data() + code->size()) {
        Dialog(EDialogType::DIALOG_406);
        return;
    }
    SetBtnLocked(*btnSubmit, true);
    links->tavendor->VerifyFunction(senderMail_, number, [this](const FunctionDataReturn& reply) {
        SetBtnLocked(*btnSubmit, false);
        if (reply.Failed()) {
            Dialog(EDialogType::DIALOG_406);
            return;
        }
        // A success without account data goes on as a default login; the confirm step decides with
        // IsCanLogin what can be done with it.
        const UserInfoAuthen login = reply.dataGame.value_or(UserInfoAuthen{});
        if (InLoginScene() && links->loginScreen) {
            links->loginScreen->ShowConfirm(login);
        } else if (auto* confirm = dynamic_cast<PUTVIDConfirmUse*>(Open(kPopupTvidConfirmUse))) {
            // Setting this after the popup opened is enough, because OnClickSubmit reads it at the
            // tap.
            confirm->LoggingInfo = login;
        }
    });
}

// The order of the cases matters. An account that can log in wins over everything; next,
// local-data play is refused with a toast; then a session signed in by another way gets the
// account linked to it; whoever is left goes to the tutorial choice. The quest is reported before
// this, whichever case follows, and the screens are put away after each of them.
void PUTVIDConfirmUse::OnClickSubmit() {
    if (!links) return;
    if (links->reportLoginQuest) links->reportLoginQuest();
    AccountManager* accounts = links->accounts;
    BackendManager* backend = links->backend;
    if (IsCanLogin(LoggingInfo)) {
        if (links->tavendor) links->tavendor->Login(LoggingInfo);
    } else if (accounts && accounts->IsPlayingDataLocal) {
        if (links->toast) links->toast(kFeatureLocked);
    } else if (backend && backend->isAuthenSuccess && !backend->IsLoginByTavendor()) {
        if (links->tavendor) links->tavendor->LinkTavendorID();
    } else if (accounts) {
        accounts->StartTutorialChoice();
    }
    if (InLoginScene() && links->loginScreen) {
        links->loginScreen->HideAll();
    } else if (controller) {
        controller->HideAllTVIDPopups();
    }
}

void PUTVIDLogout::OnStart() {
    // No current account leaves the e-mail line empty.
    const AccountUser* account = links && links->accounts ? links->accounts->CurrentAccount() : nullptr;
    txtEmail->text = account ? ShownName(*account) : std::string();
}

void PUTVIDLogout::OnClickLogout() {
    if (links && links->tavendor) links->tavendor->Logout();
    ClosePopup();
}

// Each showing starts at the first panel, so a form or code panel left open the last time does not
// come back.
void LinkTavendorIdManager::OnShowPopup() {
    PopupBase::OnShowPopup();
    // The logged-in panel is for a temporary-account login the backend names, which it never does.
    for (const auto& panel : {loggedInPanel, registerPanel, logInPanel, verifyCodePanel}) panel->SetActive(false);
    unLoggedInPanel->SetActive(true);
}

// The error line is hidden until there is something to say, so its object is switched on along
// with the text.
void LinkTavendorIdManager::ShowError(Engine::UiText& error, const std::string& text) {
    error.text = text;
    error.Owner().SetActive(true);
}

// Hides an error left from an earlier try before the form appears.
void LinkTavendorIdManager::OpenForm(Engine::Object& panel, Engine::UiText& error) {
    unLoggedInPanel->SetActive(false);
    error.Owner().SetActive(false);
    panel.SetActive(true);
}

void LinkTavendorIdManager::OnClickLogIn() { AskForCode(*logInPanel, *logInEmail, *logInErrorMessage, false); }

void LinkTavendorIdManager::OnClickRegister() {
    AskForCode(*registerPanel, *registerEmail, *registerErrorMessage, true);
}

void LinkTavendorIdManager::AskForCode(Engine::Object& panel, Engine::UiTextField& input, Engine::UiText& error,
                                       bool registering) {
    if (!links || !links->tavendor) return;
    // Kept in a member, as AcceptCode must verify the address the code was sent to, even if the
    // input has been edited since.
    submittedEmail = input.Text();
    // The reply may come after the popup is gone.
    auto answered = [popup = Engine::Ref<LinkTavendorIdManager>(*this), form = Engine::Ref<Engine::Object>(panel),
                     shown = Engine::Ref<Engine::UiText>(error)](const FunctionDataReturn& reply) {
        LinkTavendorIdManager* self = popup.Get();
        if (!self) return;
        if (reply.Failed()) {
            ShowError(*shown, fmt::format("Err code={0}; Err msg={1}", reply.errorCode, reply.msg));
            return;
        }
        // The code panel replaces the form only once the server has accepted the address. An old
        // error and an old code are cleared first, so a second round starts empty.
        form->SetActive(false);
        self->verifyErrorMessage->Owner().SetActive(false);
        self->verifyCode->SetTextWithoutNotify("");
        self->txtCodeSent->text = CodeSentText(self->links, self->submittedEmail);
        self->verifyCodePanel->SetActive(true);
    };
    if (registering) {
        links->tavendor->RegisterFunction(submittedEmail, std::move(answered));
    } else {
        links->tavendor->LoginFunction(submittedEmail, std::move(answered));
    }
}

// The code is sent only after the player agrees in the dialog. The popup may be gone by then, in
// which case the answer does nothing.
void LinkTavendorIdManager::OnClickSubmitCode() {
    if (!links) return;
    if (!links->askDialog) {
        Base::Log::Error("maker account: no dialog to ask with, so the code is not sent");
        return;
    }
    links->askDialog(EDialogType::DIALOG_009, {"-1"}, [popup = Engine::Ref<LinkTavendorIdManager>(*this)] {
        if (LinkTavendorIdManager* shown = popup.Get()) shown->AcceptCode();
    });
}

void LinkTavendorIdManager::AcceptCode() {
    if (!links || !links->tavendor) return;
    const std::string text = verifyCode->Text();
    int32_t code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // The whole text must be one number from 0 up: "12 34" stops at the space and is refused, as
    // are "-5" and a number too large for 32 bits. The error appears in the popup and nothing is
    // sent.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || code < 0) {
        ShowError(*verifyErrorMessage, fmt::format("Err code={0}; Err msg={1}", kFunctionCallFailed,
                                                   "the code is the six digits of the e-mail"));
        return;
    }
    // Copied out of the popup because the reply goes on without it; the struct pointed to must
    // therefore outlive the request.
    const AccountScreenLinks* to = links;
    links->tavendor->VerifyFunction(
        submittedEmail, code, [to, popup = Engine::Ref<LinkTavendorIdManager>(*this)](const FunctionDataReturn& reply) {
            LinkTavendorIdManager* self = popup.Get();
            if (reply.Failed()) {
                if (self)
                    ShowError(*self->verifyErrorMessage,
                              fmt::format("Err code={0}; Err msg={1}", reply.errorCode, reply.msg));
                return;
            }
            // The verified address goes on whether or not the popup is still up.
            const bool canLogIn = reply.dataGame && IsCanLogin(*reply.dataGame);
            if (self)
                ShowError(*self->verifyErrorMessage,
                          canLogIn ? "Linked email, so log in." : "Not link email yet, so link.");
            // Login comes before linking: an address that already has an account to log in to is
            // never linked to the present session.
            if (canLogIn) {
                to->tavendor->Login(*reply.dataGame);
                return;
            }
            BackendManager* backend = to->backend;
            // Linking needs a session signed in by something other than a maker account. With no
            // session, or one that is a maker account already, the tutorial choice takes over.
            if (!backend || !backend->isAuthenSuccess || backend->IsLoginByTavendor()) {
                if (to->accounts) to->accounts->StartTutorialChoice();
            } else {
                to->tavendor->LinkTavendorID();
            }
        });
}

void SliderCustomTavendorId::OnCreated() {
    // Searches the whole tree below the row, at any depth. Every "on" and "off" object is
    // collected, but of several "email" texts the last one found is used. It is a std::function so
    // that it can call itself.
    std::function<void(Engine::Object&)> walk = [&](Engine::Object& o) {
        for (Engine::Object* child : o.Children()) {
            if (child->Name() == "on") onObj_.emplace_back(*child);
            if (child->Name() == "off") offObj_.emplace_back(*child);
            if (child->Name() == "email") {
                if (Engine::UiText* text = child->Get<Engine::UiText>()) txtEmail_ = Engine::Ref<Engine::UiText>(*text);
            }
            walk(*child);
        }
    };
    walk(Owner());
    Engine::Object* button = Owner().Find("btnTavendorId");
    if (!button || !button->Get<Engine::UiButton>() || !txtEmail_.Get())
        throw std::logic_error("the maker-account row needs a btnTavendorId button and an email text");
    clicked_ = button->Require<Engine::UiButton>().clicked.Connect([this] { OnClickAccount(); });
}

// Read afresh each time the row is enabled, so a login or logout made while it was hidden shows.
void SliderCustomTavendorId::OnEnabled() {
    SetAccount(links && links->accounts ? links->accounts->CurrentAccount() : nullptr);
}

// The row is on only for a maker account that is logged in; null, another account type or a
// logged-out account turn it off. The name is read only when on, which implies that `account` is
// not null.
void SliderCustomTavendorId::SetAccount(const AccountUser* account) {
    isOn_ = account && account->type == AccountType::ACCOUNT_TAVENDOR && account->status == LoginStatus::LOGIN;
    for (const auto& on : onObj_)
        if (Engine::Object* o = on.Get()) o->SetActive(isOn_);
    for (const auto& off : offObj_)
        if (Engine::Object* o = off.Get()) o->SetActive(!isOn_);
    if (Engine::UiText* email = txtEmail_.Get()) email->text = isOn_ ? ShownName(*account) : std::string();
}

void SliderCustomTavendorId::OnClickAccount() {
    if (!links || !links->openPopup) return;
    if (isOn_) {
        links->openPopup(kPopupTvidLogout);
        return;
    }
    links->openPopup(kPopupTvidHome);
    if (links->tavendor) {
        // Once the link is made, the row is redrawn from the current account, as it stays enabled
        // under the popup and OnEnabled would not run again.
        links->tavendor->RegisterCallbackLink(linkCall_.Bind([this] {
            if (links->accounts) SetAccount(links->accounts->CurrentAccount());
        }));
    }
}

void LoginScreenManager::OnStart() {
    if (!links || !links->load) throw std::logic_error("the login screen has no way to build its panels");
    // The panels find their way back here through the shared links, so this is set before they are
    // built.
    const_cast<AccountScreenLinks*>(links)->loginScreen = this;
    pUTVID = Engine::Ref<PUTVIDLogin>(links->load(kPopupTvidLogin, *loginSlot).Require<PUTVIDLogin>());
    inputCode = Engine::Ref<PUTVIDInputCode>(links->load(kPopupTvidInputCode, *codeSlot).Require<PUTVIDInputCode>());
    confirmUse =
        Engine::Ref<PUTVIDConfirmUse>(links->load(kPopupTvidConfirmUse, *confirmSlot).Require<PUTVIDConfirmUse>());
    // Needs all three panels, hence it follows the loads. The loading is reported done last, when
    // only the home panel is left showing.
    HideAll();
    if (links && links->doneLoading) links->doneLoading();
}

void LoginScreenManager::OnDestroyed() {
    // Cleared only while it still points here, so that a newer login screen which has already
    // entered itself is not wiped out.
    if (links && links->loginScreen == this) const_cast<AccountScreenLinks*>(links)->loginScreen = nullptr;
}

void LoginScreenManager::OnClickGuest() {
    if (links && links->accounts) links->accounts->StartLoginWithout();
}

// The state the other Show methods start from: home visible and every panel off. Each then hides
// home and switches on its one panel, so two panels never show together.
void LoginScreenManager::HideAll() {
    home->SetActive(true);
    pUTVID->Owner().SetActive(false);
    inputCode->Owner().SetActive(false);
    confirmUse->Owner().SetActive(false);
}

void LoginScreenManager::ShowLogin() {
    HideAll();
    home->SetActive(false);
    pUTVID->Owner().SetActive(true);
    // The field may still hold an address from before, so the button's lock is worked out again
    // from it.
    pUTVID->Refresh();
}

void LoginScreenManager::ShowVerify(const std::string& email) {
    HideAll();
    home->SetActive(false);
    inputCode->Owner().SetActive(true);
    // Digits of an earlier code are dropped silently, so the Refresh at the end is what locks the
    // submit button again.
    inputCode->Field().Clear();
    inputCode->SetSenderMail(email);
    inputCode->Refresh();
}

void LoginScreenManager::ShowConfirm(const UserInfoAuthen& info) {
    HideAll();
    home->SetActive(false);
    confirmUse->Owner().SetActive(true);
    // Overwrites the login of any earlier verification, which the confirm button would otherwise
    // act on.
    confirmUse->LoggingInfo = info;
}

}  // namespace Game

#include "client/accounts/community_screens.h"
#include "client/ui_kit/screen_type.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

// The strings are the names by which layouts ask for these components, so renaming one breaks the
// layouts that use it. The screens are given the interface services and the account links;
// InputCodeField needs neither and is registered as a plain component.
void AddAccountScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddScreenType<PUTVIDHome>(types, "PUTVIDHome", services.ui, services.accounts);
    AddScreenType<PUTVIDPreRegister>(types, "PUTVIDPreRegister", services.ui, services.accounts);
    AddScreenType<PUTVIDRegister>(types, "PUTVIDRegister", services.ui, services.accounts);
    AddScreenType<PUTVIDLogin>(types, "PUTVIDLogin", services.ui, services.accounts);
    AddScreenType<PUTVIDInputCode>(types, "PUTVIDInputCode", services.ui, services.accounts);
    AddScreenType<PUTVIDConfirmUse>(types, "PUTVIDConfirmUse", services.ui, services.accounts);
    AddScreenType<PUTVIDLogout>(types, "PUTVIDLogout", services.ui, services.accounts);
    AddScreenType<LinkTavendorIdManager>(types, "LinkTavendorIdManager", services.ui, services.accounts);
    AddScreenType<LoginScreenManager>(types, "LoginScreenManager", services.ui, services.accounts);
    AddScreenType<SliderCustomTavendorId>(types, "SliderCustomTavendorId", services.ui, services.accounts);
    AddScreenType<PUCommunity>(types, "PUCommunity", services.ui, services.accounts);
    AddScreenType<CommunityRow>(types, "CommunityRow", services.ui, services.accounts);
    types.Component<InputCodeField>("InputCodeField");
}

// Registers a builder for each popup and builds none yet. Each builder holds its own copy of
// `load`, so whatever that refers to must live as long as the screen manager may open popups. A
// new account popup has to be added to this list before Open or openPopup can show it by name.
void RegisterAccountPopups(UIScreenManager& screens,
                           std::function<Engine::Object&(const std::string& name, Engine::Object& parent)> load) {
    for (const char* name :
         {kPopupTvidHome, kPopupTvidPreRegister, kPopupTvidRegister, kPopupTvidLogin, kPopupTvidInputCode,
          kPopupTvidConfirmUse, kPopupTvidLogout, kPopupLinkTavendorId, kPopupCommunity})
        screens.RegisterPopup(name,
                              [load, name](Engine::Object& parent) -> Engine::Object& { return load(name, parent); });
}

}  // namespace Game
