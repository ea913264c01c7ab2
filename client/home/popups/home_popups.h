// The popups of the home: the settings (sound, music, graphics, language, the game's version), the mailbox's
// list, the level-up gift and the two-question rating.
//
// Settings: sound and music are switches kept in the status file and applied to the mix at once; the graphics
// level goes through the graphics manager, which applies and stores it; the target priority is a preference of
// its own, shown as stored; the language row opens the language chooser. The social network's and the games
// service's switches link and unlink those accounts; a refused unlink changes nothing. The top bar is hidden
// while the settings are open.
//
// Mailbox: the list the mailbox keeps (waiting entries first, newest first), one card an entry with its kind, its
// text and its time; unread cards carry a dot. A tap on a card reads it: the read flag goes to the server, which
// keeps it, so it stays read after a restart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/backend/mail_box.h"
#include "client/common/callback_scope.h"
#include "client/home/popups/home_links.h"
#include "client/home/settings/setting_model.h"
#include "client/ui_kit/popups/popup_base.h"
#include "client/ui_kit/screens/base_controller.h"
#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_text.h"
#include "rules/profile_levels.h"

namespace Game {

class SettingManager : public PopupBase {
public:
    static constexpr const char* kPopupName = "settings";
    SettingManager() { isFullScreen = false; }

    const HomeLinks* links = nullptr;

    bool IsSettingsPopup() const override { return true; }
    void OnShowPopup() override;
    void OnHidePopup() override;

    void TurnOnSound() { SetSound(true); }
    void TurnOffSound() { SetSound(false); }
    void TurnOnMusic() { SetMusic(true); }
    void TurnOffMusic() { SetMusic(false); }
    void OnSoundChanged(bool on) { SetSound(on); }
    void OnMusicChanged(bool on) { SetMusic(on); }
    void OnGraphicsLow(bool on);
    void OnGraphicsMedium(bool on);
    void OnGraphicsHigh(bool on);
    void OnChangeGraphics(int index);
    void OnTargetNearest(bool on);
    void OnTargetWeakest(bool on);
    void OnChangeTargetPriority(int index);
    void OnClickChangeLanguage();
    void OnClickClose() { ClosePopup(); }
    // The social network's switch: unlinks a linked account, else signs in and links.
    void LoginFacebook();
    void OnLoginFacebook(bool success);
    void OnLogoutFacebook(bool success);
    void OnFacebookChanged(bool) { LoginFacebook(); }
    // The games service's switch: signs out when connected, else signs in.
    void LoginService();
    void OnLoginService(bool success);
    void OnServiceChanged(bool) { LoginService(); }
    // The account switches as the player's links stand.
    void SetLinkAccountButtons();
    void OnClickGiftCode();
    void OnEmojiClick();
    // The community's pages, each opened through the run's link opener.
    void ContactFacebookFanPage() { OpenLink(groupPage); }
    void ContactChanelYoutube() { OpenLink(videoChannel); }
    void ContactTwitterPage() { OpenLink(microblogPage); }
    void ContactWebsiteKorvane() { OpenLink(website); }
    void PolicyKorvane() { OpenLink(privacyPolicy); }
    void DisCordApp() { OpenLink(chatInvitation); }
    // Feedback goes to the community's chat, where the team reads it.
    void FeedBackKorvane() { OpenLink(chatInvitation); }

    // The community's addresses.
    std::string groupPage = "https://fracas.game/community/group";
    std::string videoChannel = "https://fracas.game/community/videos";
    std::string microblogPage = "https://fracas.game/community/news";
    std::string website = "https://fracas.game";
    std::string privacyPolicy = "https://fracas.game/privacy";
    std::string chatInvitation = "https://fracas.game/community/chat";
    const SettingModel* Model() const { return settingModel_ ? &*settingModel_ : nullptr; }

protected:
    void OnCreated() override;

private:
    void SetSound(bool on);
    void SetMusic(bool on);
    void ShowLanguage();
    void ShowTarget();
    void OpenLink(const std::string& address);

    Engine::Ref<Engine::UiToggle> sliderSound;
    Engine::Ref<Engine::UiToggle> sliderMusic;
    Engine::Ref<Engine::UiToggle> graphicsLow;
    Engine::Ref<Engine::UiToggle> graphicsMedium;
    Engine::Ref<Engine::UiToggle> graphicsHigh;
    Engine::Ref<Engine::UiToggle> targetNearest;
    Engine::Ref<Engine::UiToggle> targetWeakest;
    Engine::Ref<Engine::UiToggle> sliderFacebook;
    Engine::Ref<Engine::UiToggle> sliderService;
    Engine::Ref<Engine::UiText> txtCurrentLang;
    Engine::Ref<Engine::UiText> txtVersion;
    ENGINE_FIELDS(SettingManager, sliderSound, sliderMusic, graphicsLow, graphicsMedium, graphicsHigh, targetNearest,
                  targetWeakest, sliderFacebook, sliderService, txtCurrentLang, txtVersion)
    ENGINE_HANDLERS(SettingManager, OnSoundChanged, OnMusicChanged, OnGraphicsLow, OnGraphicsMedium, OnGraphicsHigh,
                    OnTargetNearest, OnTargetWeakest, OnFacebookChanged, OnServiceChanged, OnClickChangeLanguage,
                    OnClickClose, OnClickGiftCode, OnEmojiClick, ContactFacebookFanPage, ContactChanelYoutube,
                    ContactTwitterPage, ContactWebsiteKorvane, PolicyKorvane, DisCordApp, FeedBackKorvane)

    std::optional<SettingModel> settingModel_;
    // While the popup fills its switches from the stored values, their events change nothing.
    bool filling_ = false;
    // An answer that comes after the popup has gone does nothing.
    CallbackScope answers_;
};

class MailBoxPopup;

// The text key of a mail kind's title, as the guild's log names them; none for a kind the game does not know.
std::optional<std::string_view> MailTitleKey(int32_t type);

// One card of the mailbox's list.
class MailItemView : public BaseCell<LogActionItem> {
public:
    MailItemView() = default;
    MailItemView(const MailItemView& other)
        : BaseCell<LogActionItem>(other),
          txtKind(other.txtKind),
          txtText(other.txtText),
          txtTime(other.txtTime),
          objUnread(other.objUnread),
          btnRead(other.btnRead) {}

    MailBoxPopup* popup = nullptr;
    void OnClick();
    const LogActionItem& Entry() const { return entry_; }

protected:
    void OnStart() override;
    void UpdateContent(const LogActionItem& entry) override;

    Engine::Ref<Engine::UiText> txtKind;
    Engine::Ref<Engine::UiText> txtText;
    Engine::Ref<Engine::UiText> txtTime;
    Engine::Ref<Engine::Object> objUnread;
    Engine::Ref<Engine::UiButton> btnRead;
    ENGINE_FIELDS(MailItemView, txtKind, txtText, txtTime, objUnread, btnRead)

private:
    LogActionItem entry_;
    Engine::Connection tapped_;
};

class MailListView : public BaseController<LogActionItem> {};

class MailBoxPopup : public PopupBase {
public:
    static constexpr const char* kPopupName = "mail_box";
    MailBoxPopup() { isFullScreen = false; }

    const HomeLinks* links = nullptr;
    // The card every cell is copied from; set by the popup's maker before the first show.
    Engine::Ref<Engine::Object> itemTemplate;

    void OnShowPopup() override;
    void OnHidePopup() override;
    void OnClickClose() { ClosePopup(); }
    // Reads the entry: here at once, and on the server.
    void Read(const LogActionItem& entry);
    // The list as the mailbox holds it.
    void Reload();
    MailListView* List() const { return list_; }
    // The words of an entry's kind and of its time.
    std::string KindText(const LogActionItem& entry) const;
    std::string TimeText(const LogActionItem& entry) const;

private:
    Engine::Ref<KorvaneScrollRect> scroll;
    Engine::Ref<Engine::Object> objEmpty;
    float cardHeight = 168.0f;
    float spacing = 24.0f;
    glm::vec4 listPadding{0.0f};
    ENGINE_FIELDS(MailBoxPopup, scroll, objEmpty, cardHeight, spacing, listPadding)
    ENGINE_HANDLERS(MailBoxPopup, OnClickClose)

    MailListView* list_ = nullptr;
    Base::Subscription changed_;
    CallbackScope bound_;
};

// The text key of a feature's name as the level-up gift lists it; none for NONE.
std::optional<std::string_view> FeatureNameKey(Rules::FeatureID feature);

// What a level-up gives, as the gift popup shows it.
struct GiftOfLevelUpModel {
    int32_t coin = 0;
    int32_t gem = 0;
    int32_t pigKey = 0;
    int32_t battleKey = 0;
    int32_t dailyDeal = 0;
    std::vector<Rules::FeatureID> featureUnlock;
};

// The gift of a level reached: the new level, what it opens and the keys it gives. The keys are the player's
// from the moment it shows: they join the keys waiting to fly into the home's key bars.
class PGiftOfLevelUp : public PopupBase {
public:
    static constexpr const char* kPopupName = "level_up_gift";
    PGiftOfLevelUp() { isFullScreen = false; }

    const HomeLinks* links = nullptr;
    void OnShowPopup() override;
    void SetData(const GiftOfLevelUpModel& gift);
    const GiftOfLevelUpModel& Gift() const { return gift_; }
    void OnClickOk() { ClosePopup(); }

private:
    GiftOfLevelUpModel gift_;
    Engine::Ref<Engine::UiText> txtLevel;
    Engine::Ref<Engine::UiText> txtUnlock;
    Engine::Ref<Engine::Object> objBattleKey, objPigKey;
    Engine::Ref<Engine::UiText> txtBattleKey, txtPigKey;
    ENGINE_FIELDS(PGiftOfLevelUp, txtLevel, txtUnlock, objBattleKey, objPigKey, txtBattleKey, txtPigKey)
    ENGINE_HANDLERS(PGiftOfLevelUp, OnClickOk)
};

// Asks whether the player likes the game, then whether to rate it. However it closes, the battles counted
// towards the next offer start again.
class PURating : public PopupBase {
public:
    static constexpr const char* kPopupName = "rating";
    PURating() { isFullScreen = false; }

    const HomeLinks* links = nullptr;
    // The game's page in the store, a value of the build.
    std::string storeLink = "https://fracas.example/store";

    void OnShowPopup() override;
    void OnHidePopup() override;
    void SetFirstQuestion();
    void SetSecondQuestion();
    void OnClickYes();
    void OnClickNo();
    int Question() const { return question_; }

private:
    std::string Word(const std::string& key) const;

    Engine::Ref<Engine::UiText> txtTitle;
    Engine::Ref<Engine::UiText> txtQuestion;
    Engine::Ref<Engine::UiText> txtYesBtn;
    Engine::Ref<Engine::UiText> txtNoBtn;
    ENGINE_FIELDS(PURating, txtTitle, txtQuestion, txtYesBtn, txtNoBtn, storeLink)
    ENGINE_HANDLERS(PURating, OnClickYes, OnClickNo)

    int question_ = 1;
};

}  // namespace Game
