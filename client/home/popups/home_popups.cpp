/*
 * Runs the logic of the settings, mailbox, level-up gift and rating popups: each fills its widgets
 * when shown and passes the player's taps to managers reached through services and links. Either
 * of those can be null, so lookups go through ServicesOr and LinksOr and the managers they return
 * are tested before use. In the settings, filling_ mutes the switch handlers while code sets the
 * switches, and account answers arrive later through answers_. The mailbox builds its list on
 * first show, then refills it on each change or read answer. The gift must be shown before its
 * data is set, because showing clears it.
 */
#include "client/home/popups/home_popups.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <map>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "client/audio/audio_manager.h"
#include "client/data/config/graphics/graphics_manager.h"
#include "client/data/config/graphics/graphics_type.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/user_status.h"
#include "client/home/popups/gift_code_popup.h"
#include "client/home/settings/change_language.h"
#include "client/home/top_bar/top_bar.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/device/preferences.h"
#include "platform/engine/scene/object.h"

namespace Game {

namespace {

// Falls back to the key itself, both when there is no text manager and when the manager has no
// text for the key, so a missing translation shows as its key rather than as an empty label.
std::string Word(const UiServices* services, std::string_view key) {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(std::string(key)) : std::string(key);
}

// The collection's emoji popup, opened by its registered name.
constexpr const char* kEmojiPopup = "communication";

// The flush makes each line appear at once even when standard output is buffered, as it is when it
// goes to a pipe or a file.
void Say(const std::string& line) {
    std::printf("home: %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

// ---- SettingManager

void SettingManager::OnCreated() {
    PopupBase::OnCreated();
    if (Engine::Preferences* prefs = LinksOr(links).data.preferences ? links->data.preferences() : nullptr) {
        // The model exists only when the run has preferences; without them settingModel_ stays
        // empty, which is why the target code tests it before each use.
        settingModel_.emplace(*prefs);
        LocalizationMgr* texts = ServicesOr(services).Texts();
        // The current language is handed to the model as its number, with English standing in when
        // there is no text manager.
        settingModel_->Load(static_cast<int32_t>(texts ? texts->CurrentSystemLang() : Language::English));
    }
}

void SettingManager::OnShowPopup() {
    PopupBase::OnShowPopup();
    if (TopBarManager* bar = TopBarOfCurrentScreen(services)) bar->IsVisible = false;
    if (txtVersion && links && links->data.version) txtVersion->text = links->data.version();
    // Raised until the switches are filled. SetSound, SetMusic, OnChangeGraphics,
    // OnChangeTargetPriority and both account handlers return at once while it is up, so an early
    // return added between here and the line that lowers it would leave the settings dead.
    filling_ = true;
    const UserStatusDataManager* status = LinksOr(links).data.Status();
    // With no status data both switches count as on, and the same two values set the mix further
    // down.
    const bool sound = !status || status->DataModel().isSound;
    const bool music = !status || status->DataModel().isMusic;
    sliderSound->SetOnWithoutNotify(sound);
    sliderMusic->SetOnWithoutNotify(music);
    const GraphicsManager* graphics = LinksOr(links).data.Graphics();
    // Without a graphics manager the row shows medium. Each of the three toggles is compared with
    // this one level, so at most one is on, and a level outside the three leaves them all off.
    const int level = graphics ? graphics->CurrentQualityLevel() : static_cast<int>(GraphicsType::MEDIUM);
    graphicsLow->SetOnWithoutNotify(level == static_cast<int>(GraphicsType::LOW));
    graphicsMedium->SetOnWithoutNotify(level == static_cast<int>(GraphicsType::MEDIUM));
    graphicsHigh->SetOnWithoutNotify(level == static_cast<int>(GraphicsType::HIGH));
    ShowTarget();
    SetLinkAccountButtons();
    filling_ = false;
    // The stored switches hold for the mix too.
    if (AudioManager* audio = ServicesOr(services).Audio()) {
        audio->SetCurrentVolumeFx(sound ? 1.0f : 0.0f);
        audio->SetCurrentVolumeMusic(music ? 1.0f : 0.0f);
    }
    ShowLanguage();
    Say(fmt::format("settings sound {} music {} graphics {} target {} language {}", sound ? "on" : "off",
                    music ? "on" : "off", level, settingModel_ ? settingModel_->AutoTargetFirst() : 0,
                    txtCurrentLang ? txtCurrentLang->text : std::string()));
}

// The stored choice shows, so that the row never shows one choice while another is kept.
void SettingManager::ShowTarget() {
    // Index 0 is the nearest target and 1 the weakest. With no model the row shows nearest; any
    // other stored number leaves both toggles off.
    const int32_t target = settingModel_ ? settingModel_->AutoTargetFirst() : 0;
    if (targetNearest) targetNearest->SetOnWithoutNotify(target == 0);
    if (targetWeakest) targetWeakest->SetOnWithoutNotify(target == 1);
}

// A toggle reports being switched off as well as on. Only the on event counts: moving from nearest
// to weakest stores 1 through OnTargetWeakest, and an off event from the nearest toggle is dropped
// here.
void SettingManager::OnTargetNearest(bool on) {
    if (on) OnChangeTargetPriority(0);
}
void SettingManager::OnTargetWeakest(bool on) {
    if (on) OnChangeTargetPriority(1);
}

void SettingManager::OnChangeTargetPriority(int index) {
    if (filling_ || !settingModel_) return;
    // Choosing the value already kept writes nothing, so the model is touched only on a real
    // change.
    if (index != settingModel_->AutoTargetFirst()) settingModel_->SetAutoTargetFirst(index);
    Say(fmt::format("target priority {}", index));
}

// Reads the two links from different places: the social one from the player's own flag, the games
// service from a live question to the connection. A missing user or a missing connection check
// counts as not linked.
void SettingManager::SetLinkAccountButtons() {
    const ApplicationUser* user = LinksOr(links).data.User();
    const bool social = user && user->GetMainPlayer().isFacebookLinked;
    const bool service = links && links->actions.gameServiceConnected && links->actions.gameServiceConnected();
    // The old value is put back at the end instead of a plain false, because OnShowPopup calls
    // this with the flag already up. Lowering it here would end the muting before that method is
    // done.
    const bool was = std::exchange(filling_, true);
    if (sliderFacebook) sliderFacebook->SetOnWithoutNotify(social);
    if (sliderService) sliderService->SetOnWithoutNotify(service);
    filling_ = was;
}

// The switch keeps showing the link as it stands until the answer comes (a sign-in refused on local data may
// never answer).
void SettingManager::LoginFacebook() {
    if (filling_) return;
    // An unlinked player's tap has already turned the switch on; this puts it back to off, and
    // OnLoginFacebook turns it on if the answer is true.
    SetLinkAccountButtons();
    ApplicationUser* user = LinksOr(links).data.User();
    // The direction comes from the player's flag, not from the position of the switch, whose value
    // OnFacebookChanged drops. A linked account therefore goes to unlink and returns before the
    // sign-in below.
    if (user && user->GetMainPlayer().isFacebookLinked) {
        if (!links->actions.socialUnlink) return;
        links->actions.socialUnlink(answers_.Bind([this](bool ok) { OnLogoutFacebook(ok); }));
        return;
    }
    if (!links || !links->actions.socialLogin) return;
    links->actions.socialLogin(answers_.Bind([this](bool ok) { OnLoginFacebook(ok); }));
}

void SettingManager::OnLoginFacebook(bool success) {
    // The flag must change before the buttons are set, since they are drawn from it. A failed
    // sign-in writes false.
    if (ApplicationUser* user = LinksOr(links).data.User()) user->GetMainPlayer().isFacebookLinked = success;
    SetLinkAccountButtons();
    Say(fmt::format("social account {}", success ? "linked" : "not linked"));
}

// A refused unlink leaves the account linked, its friends known and the switch on.
void SettingManager::OnLogoutFacebook(bool success) {
    ApplicationUser* user = LinksOr(links).data.User();
    // Both the flag and the linked account entry go together, and only on success. After a refusal
    // the flag is still true, so the redraw below shows the switch on.
    if (success && user) {
        MainPlayer& player = user->GetMainPlayer();
        player.isFacebookLinked = false;
        player.RemoveLinkedAccount("FB");
    }
    SetLinkAccountButtons();
    Say(fmt::format("social account {}", success ? "unlinked" : "still linked, the unlink was refused"));
}

void SettingManager::LoginService() {
    if (filling_ || !links) return;
    SetLinkAccountButtons();
    // Signing out waits for no answer: the player's flag is cleared and the switches are redrawn
    // straight away. Signing in does wait, and finishes in OnLoginService.
    if (links->actions.gameServiceConnected && links->actions.gameServiceConnected()) {
        if (links->actions.gameServiceLogout) links->actions.gameServiceLogout();
        if (ApplicationUser* user = links->data.User()) user->GetMainPlayer().isGameServiceLinked = false;
        SetLinkAccountButtons();
        Say("games service signed out");
        return;
    }
    if (!links->actions.gameServiceLogin) return;
    links->actions.gameServiceLogin(answers_.Bind([this](bool ok) { OnLoginService(ok); }));
}

void SettingManager::OnLoginService(bool success) {
    if (ApplicationUser* user = LinksOr(links).data.User()) user->GetMainPlayer().isGameServiceLinked = success;
    // The status data takes the opposite sense, so a successful sign-in passes false here.
    if (UserStatusDataManager* status = LinksOr(links).data.Status()) status->DisconnectedService(!success);
    const bool was = std::exchange(filling_, true);
    // The switch takes the answer itself rather than asking the connection again as
    // SetLinkAccountButtons does. The flag is raised around it and restored as in that method.
    if (sliderService) sliderService->SetOnWithoutNotify(success);
    filling_ = was;
    Say(fmt::format("games service {}", success ? "signed in" : "not signed in"));
}

void SettingManager::OnHidePopup() {
    // Undoes the hiding done in OnShowPopup; without it the top bar would stay hidden on the
    // screen behind.
    if (TopBarManager* bar = TopBarOfCurrentScreen(services)) bar->IsVisible = true;
    PopupBase::OnHidePopup();
}

void SettingManager::ShowLanguage() {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    if (!texts || !txtCurrentLang) return;
    const Language current = texts->CurrentSystemLang();
    // The label shows the name from the offered list. If the current language is not in that list,
    // the label keeps the text it had.
    for (const LanguageConfig& config : OfferedLanguages())
        if (config.language == current) txtCurrentLang->text = config.name;
}

void SettingManager::SetSound(bool on) {
    if (filling_) return;
    // TurnOnSound and TurnOffSound come here without the switch having moved, so it is brought
    // into line. Setting it without notice keeps OnSoundChanged from calling back into this
    // method.
    if (sliderSound->IsOn() != on) sliderSound->SetOnWithoutNotify(on);
    if (AudioManager* audio = ServicesOr(services).Audio()) audio->SetCurrentVolumeFx(on ? 1.0f : 0.0f);
    if (UserStatusDataManager* status = LinksOr(links).data.Status()) status->TurnSound(on);
    Say(fmt::format("sound {}", on ? "on" : "off"));
}

void SettingManager::SetMusic(bool on) {
    if (filling_) return;
    // Corrected quietly for the same reason as the sound switch, since TurnOnMusic and
    // TurnOffMusic also arrive here.
    if (sliderMusic->IsOn() != on) sliderMusic->SetOnWithoutNotify(on);
    if (AudioManager* audio = ServicesOr(services).Audio()) audio->SetCurrentVolumeMusic(on ? 1.0f : 0.0f);
    if (UserStatusDataManager* status = LinksOr(links).data.Status()) status->TurnMusic(on);
    Say(fmt::format("music {}", on ? "on" : "off"));
}

// As with the target toggles, only the toggle that goes on acts, so changing level leads to one
// call of OnChangeGraphics and not a second for the toggle going off.
void SettingManager::OnGraphicsLow(bool on) {
    if (on) OnChangeGraphics(static_cast<int>(GraphicsType::LOW));
}
void SettingManager::OnGraphicsMedium(bool on) {
    if (on) OnChangeGraphics(static_cast<int>(GraphicsType::MEDIUM));
}
void SettingManager::OnGraphicsHigh(bool on) {
    if (on) OnChangeGraphics(static_cast<int>(GraphicsType::HIGH));
}

void SettingManager::OnChangeGraphics(int index) {
    if (filling_) return;
    if (GraphicsManager* graphics = LinksOr(links).data.Graphics()) graphics->SetQualityLevel(index);
    Say(fmt::format("graphics {}", index));
}

void SettingManager::OnClickChangeLanguage() {
    UIScreenManager* screens = ServicesOr(services).Screens();
    if (!screens) return;
    LocalizationMgr* texts = ServicesOr(services).Texts();
    // The chooser's buttons are made after it is shown. A popup registered under this name but of
    // another type makes the cast null and gets no buttons. Without a text manager there is no way
    // to ask which languages ship, so just the first offered one is listed.
    if (auto* chooser = dynamic_cast<PUChangeLanguage*>(&screens->ShowPopup(PUChangeLanguage::kPopupName)))
        chooser->CreateLangBtns(texts ? ShippedLanguages(*texts) : std::vector<LanguageConfig>{OfferedLanguages()[0]});
}

void SettingManager::OnClickGiftCode() {
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->ShowPopup(PUGiftCode::kPopupName);
}

// The emoji popup belongs to the collection; a run without it leaves the button doing nothing.
void SettingManager::OnEmojiClick() {
    UIScreenManager* screens = ServicesOr(services).Screens();
    if (!screens) return;
    if (!screens->HasPopup(kEmojiPopup)) {
        Base::Log::Warn("settings: no emoji popup in this run");
        return;
    }
    screens->ShowPopup(kEmojiPopup);
}

void SettingManager::OpenLink(const std::string& address) {
    const auto& open = LinksOr(links).actions.openLink;
    // Counts as opened only when the run has an opener and that opener returns true; the log line
    // tells the two outcomes apart.
    const bool opened = open && open(address);
    Say(fmt::format("community link {}{}", address, opened ? "" : " (not opened)"));
}

// ---- MailItemView

void MailItemView::OnStart() {
    // Each card connects its own button. The copy constructor leaves out tapped_, popup and
    // entry_, so a card copied from the template starts with no connection and no entry of the
    // original.
    tapped_ = btnRead->clicked.Connect(*this, [this] { OnClick(); });
}

void MailItemView::UpdateContent(const LogActionItem& entry) {
    // The card keeps its own copy, and a tap acts on whichever entry was put in last.
    entry_ = entry;
    auto* list = dynamic_cast<MailListView*>(Controller());
    // The mailbox is found by going from the list up through its parents. A card with no list as
    // its controller keeps the popup it already had.
    popup = list ? list->Owner().GetInParents<MailBoxPopup>(true) : popup;
    txtKind->text = popup ? popup->KindText(entry) : std::string();
    // The entry's text travels in its country field. An empty value and the literal word None both
    // show as a single space.
    txtText->text = entry.country.empty() || entry.country == "None" ? std::string(" ") : entry.country;
    txtTime->text = popup ? popup->TimeText(entry) : std::string();
    // The dot needs both conditions: an entry whose action has been done shows none even if it was
    // never marked read.
    objUnread->SetActive(!entry.isRead && entry.doneAction == 0);
}

void MailItemView::OnClick() {
    // An entry already read sends nothing, so repeated taps on it cost no request.
    if (popup && !entry_.isRead) popup->Read(entry_);
}

// ---- MailBoxPopup

std::optional<std::string_view> MailTitleKey(int32_t type) {
    // The size must match the number of rows. Too many rows fail to compile, but too few leave
    // value-initialised ones at the end, which would answer type 0 with an empty key.
    static constexpr std::array<std::pair<TypeActionLog, std::string_view>, 33> kTitles = {{
        {TypeActionLog::REQUEST_JOIN, "TL_RequestJoin"},
        {TypeActionLog::REQUEST_ITEM, "TL_RequestItem"},
        {TypeActionLog::RECOMEND_PLAYER, "MB_GuildRecomendationTitle"},
        {TypeActionLog::REWARD_AVATAR, "GS_FrameAvatar"},
        {TypeActionLog::REWARD_ITEM, "TL_RewardItem"},
        {TypeActionLog::BOUGHT_ITEM, "TL_RewardItem"},
        {TypeActionLog::CHANGE_ROLE, "TL_PromoteOther"},
        {TypeActionLog::REJECT_ITEM, "TL_RejectItem"},
        {TypeActionLog::BUY_NEW_MEMBER, "MB_RoleReminderTitle"},
        {TypeActionLog::PROMOTE_COIN_SPECIALIST, "TL_PromoteOther"},
        {TypeActionLog::PROMOTE_GEM_SPECIALIST, "TL_PromoteOther"},
        {TypeActionLog::PROMOTE_GLORY_SPECIALIST, "TL_PromoteOther"},
        {TypeActionLog::PROMOTE_QUEST_SPECIALIST, "TL_PromoteOther"},
        {TypeActionLog::QUEST_NOTIFY, "TL_QuestNotify"},
        {TypeActionLog::DONATE_OFFER, "TL_DonateOffer"},
        {TypeActionLog::GUILD_ADMIN, "MB_AdminTitle"},
        {TypeActionLog::GUILD_INVITATION, "MB_InvitationTitle"},
        {TypeActionLog::GUILD_RECEIVE_GLORY_BOX, "MB_GoodToKnowTitle"},
        {TypeActionLog::GUILD_NOT_GLORY_BOX, "MB_GloryBoxTitle"},
        {TypeActionLog::MEMBER_SUGGEST, "MB_MemberSuggestTitle"},
        {TypeActionLog::GUILD_NEWS, "MB_GuildNewTitle"},
        {TypeActionLog::GUILD_UPGRADE, "MB_UpgradeTitle"},
        {TypeActionLog::GUILD_QUEST, "GL_Quest"},
        {TypeActionLog::SUPPORT_NEW_MEMBER1, "MB_GoodToKnowTitle"},
        {TypeActionLog::SUPPORT_NEW_MEMBER2, "MB_GoodToKnowTitle"},
        {TypeActionLog::SUPPORT_NEW_MEMBER3, "MB_GoodToKnowTitle"},
        {TypeActionLog::TALK_TO_NEW_MEMBER, "MB_NewMemberTitle"},
        {TypeActionLog::NEW_MEMBER_TALK, "MB_NewMemberTitle"},
        {TypeActionLog::KICK_OUT_GUILD, "MB_AdminTitle"},
        {TypeActionLog::LEAVE_GUILD, "MB_GuildNewTitle"},
        {TypeActionLog::GUILD_DESCRIPTION, "MB_DescriptionTitle"},
        {TypeActionLog::DEMOTE_INACTIVE_LEADER, "TL_PromoteOther"},
        {TypeActionLog::PROMOTE_ACTIVE_TO_LEADER, "TL_PromoteOther"},
    }};
    // The comparison is made on plain numbers, because type comes in as a raw int32_t that may
    // match no enumerator. Such a type reaches the end of the table and gives no key.
    const auto* found = std::find_if(kTitles.begin(), kTitles.end(),
                                     [type](const auto& row) { return static_cast<int32_t>(row.first) == type; });
    if (found == kTitles.end()) return std::nullopt;
    return found->second;
}

std::string MailBoxPopup::KindText(const LogActionItem& entry) const {
    const std::optional<std::string_view> key = MailTitleKey(entry.type);
    // An unknown kind gives a single space, while a known kind without a translation gives its
    // key, through Word.
    return key ? Word(services, *key) : std::string(" ");
}

// The day and minute of the entry, in the device's time zone; an entry's time is in milliseconds.
std::string MailBoxPopup::TimeText(const LogActionItem& entry) const {
    // The fraction of a second is cut off: 90061000 becomes 90061 seconds, which in UTC reads
    // 1970-01-02 01:01. Anything under 1000, zero and negatives included, ends at or below 0 and
    // gives a single space.
    const auto seconds = static_cast<std::time_t>(entry.timeStamp / 1000.0);
    std::tm local{};
    if (seconds <= 0 || !localtime_r(&seconds, &local)) return " ";
    // The year in std::tm counts from 1900 and the month from 0, hence the two additions; the day
    // of the month already starts at 1.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min);
}

void MailBoxPopup::OnShowPopup() {
    PopupBase::OnShowPopup();
    // The list is built on the first show only and kept in list_ for later ones. The template is
    // checked first, so a mailbox without a usable card throws before any list is added.
    if (!list_) {
        if (!itemTemplate || !itemTemplate->Get<MailItemView>())
            throw std::logic_error("the mailbox has no card to copy");
        list_ = &scroll->Owner().Add<MailListView>();
        // The template and the sizes are set before Reload below hands the list its first entries.
        list_->cellObject = itemTemplate;
        list_->defaultCellSize = cardHeight;
        list_->spacing = spacing;
        list_->contentPadding = listPadding;
    }
    // Taken anew on each show, and only if the run offers the notice; without it the list still
    // refreshes on show and after a read.
    if (links && links->mail.onMailChanged) changed_ = links->mail.onMailChanged([this] { Reload(); });
    Reload();
}

void MailBoxPopup::OnHidePopup() {
    // Lets go of the subscription taken in OnShowPopup, so mailbox changes no longer refill the
    // list while the popup is hidden.
    changed_ = {};
    PopupBase::OnHidePopup();
}

// Needs list_, so it must not run before the first OnShowPopup has built it. With no mailbox the
// list is emptied and the empty notice shows.
void MailBoxPopup::Reload() {
    const MailBox* mail = LinksOr(links).mail.Mail();
    std::vector<LogActionItem> items = mail ? mail->MailItems() : std::vector<LogActionItem>{};
    objEmpty->SetActive(items.empty());
    // Has to come before the move below, after which the size of items can no longer be relied on.
    Say(fmt::format("mailbox {} entries, {} unread", items.size(), mail ? mail->GetMailNotRead() : 0));
    list_->SetCellData(std::move(items));
}

void MailBoxPopup::Read(const LogActionItem& entry) {
    MailBox* mail = LinksOr(links).mail.Mail();
    if (!mail) return;
    // Copied out for the answer, which may come late: entry refers to a card's own copy, and that
    // card may hold another entry by then.
    const auto stamp = static_cast<int64_t>(entry.timeStamp);
    // Said whether or not the popup is still open; only an open one shows it.
    auto reload = bound_.Bind([this] { Reload(); });
    mail->MarkRead(entry, [reload, stamp](bool read) mutable {
        Say(fmt::format("mail {} {}", stamp, read ? "read" : "not saved, still unread"));
        // Runs for a refused read too, so the cards are drawn from what the mailbox holds after
        // the answer.
        reload();
    });
}

// ---- PGiftOfLevelUp

std::optional<std::string_view> FeatureNameKey(Rules::FeatureID feature) {
    using Rules::FeatureID;
    // There is no default case, which lets the compiler warn when a new feature is left out. A
    // value that matches no case falls through to the same empty result as NONE.
    switch (feature) {
        case FeatureID::GIFT:
            return "LU_GIFT";
        case FeatureID::ACHIVEMENT:
            return "LU_ACHIVEMENT";
        case FeatureID::LEADERBOARD:
            return "LU_LEADERBOARD";
        case FeatureID::CHAT:
            return "LU_CHAT";
        case FeatureID::SOCIAL:
            return "HOMETAB_SOCIAL";
        case FeatureID::SHOP:
            return "HOMETAB_SHOP";
        case FeatureID::GAME_MODE:
            return "LU_GAME_MODE";
        case FeatureID::DAILY_QUEST:
            return "LU_DAILY_QUESTS";
        case FeatureID::SPECIAL_EVENT:
            return "LU_SPECIAL_EVENT";
        case FeatureID::JOIN_CLAN:
            return "LU_JOIN_CLAN";
        case FeatureID::CLUB_ROYALE:
            return "LU_CLUB_ROYALE";
        case FeatureID::LUCKY_SPIN:
            return "LS_SPIN_TITLE";
        case FeatureID::CREATE_GUILD:
            return "LU_CREATE_GUILD";
        case FeatureID::KING_MODE:
            return "LU_KING_MODE";
        case FeatureID::SURVIVAL_MODE:
            return "LU_SURVIVAL_MODE";
        case FeatureID::NONE:
            break;
    }
    return std::nullopt;
}

void PGiftOfLevelUp::OnShowPopup() {
    PopupBase::OnShowPopup();
    // Clears what the last gift left, so an old list of features or keys does not show before
    // SetData fills the popup. Calling SetData before the show would lose its contents here.
    gift_ = {};
    objBattleKey->SetActive(false);
    objPigKey->SetActive(false);
    txtUnlock->Owner().SetActive(false);
    const ApplicationUser* user = LinksOr(links).data.User();
    if (!user) return;
    txtLevel->text = Base::FormatText(Word(services, "PP_LEVEL"), user->GetMainPlayer().level);
}

void PGiftOfLevelUp::SetData(const GiftOfLevelUpModel& gift) {
    gift_ = gift;
    std::string opens;
    // Features without a name key are skipped, and the separator goes in front of each name but
    // the first: GIFT, NONE, CHAT gives the names of GIFT and CHAT with one comma between them.
    for (Rules::FeatureID feature : gift.featureUnlock)
        if (std::optional<std::string_view> key = FeatureNameKey(feature))
            opens += (opens.empty() ? "" : ", ") + Word(services, *key);
    txtUnlock->Owner().SetActive(!opens.empty());
    if (!opens.empty()) txtUnlock->text = Word(services, "LU_UNLOCK") + ": " + opens;
    // A key row shows only for a count above zero. Its text is written either way, so a hidden row
    // may hold +0.
    objBattleKey->SetActive(gift.battleKey > 0);
    txtBattleKey->text = fmt::format("+{}", gift.battleKey);
    objPigKey->SetActive(gift.pigKey > 0);
    txtPigKey->text = fmt::format("+{}", gift.pigKey);
    ApplicationUser* user = LinksOr(links).data.User();
    if (user) {
        // Showing and paying out happen in the same call, so SetData must run once per gift: a
        // second call with 2 battle keys would add 2 more.
        user->AddBattleKey(gift.battleKey);
        user->AddPigGKey(gift.pigKey);
    }
    Say(fmt::format("level up gift {}: {} battle keys, {} pig keys", user ? user->GetMainPlayer().level : 0,
                    gift.battleKey, gift.pigKey));
}

// ---- PURating

std::string PURating::Word(const std::string& key) const { return Game::Word(services, key); }

void PURating::OnShowPopup() {
    PopupBase::OnShowPopup();
    txtTitle->text = Word("RATING_TITLE");
    // Each show starts over at the first question, even if the popup was last closed on the
    // second.
    SetFirstQuestion();
}

void PURating::SetFirstQuestion() {
    // OnClickYes reads this number to decide what the yes button means, so it must change together
    // with the texts.
    question_ = 1;
    txtQuestion->text = Word("RATING_QUESTION_1");
    txtYesBtn->text = Word("RATING_QUESTION_1_YES");
    txtNoBtn->text = Word("RATING_QUESTION_1_NO");
}

void PURating::SetSecondQuestion() {
    question_ = 2;
    txtQuestion->text = Word("RATING_QUESTION_2");
    txtYesBtn->text = Word("RATING_QUESTION_2_YES");
    txtNoBtn->text = Word("RATING_QUESTION_2_NO");
}

void PURating::OnClickYes() {
    // The first yes only swaps the texts and keeps the popup open. The second saves the rating
    // status and closes it.
    if (question_ == 1) {
        SetSecondQuestion();
        return;
    }
    if (UserStatusDataManager* status = LinksOr(links).data.Status()) status->SaveRatingStatus(true);
    // This build opens no store: the page it would open is told.
    Base::Log::Info("the store page: {}", storeLink);
    ClosePopup();
}

// Closes from either question without saving a rating status, so only a yes to the second question
// is recorded.
void PURating::OnClickNo() { ClosePopup(); }

void PURating::OnHidePopup() {
    // Done on hiding rather than in the click handlers, so that a yes, a no and a close by other
    // means all restart the count.
    if (ApplicationUser* user = LinksOr(links).data.User()) user->battlesCountToRating = 0;
    PopupBase::OnHidePopup();
}

}  // namespace Game
