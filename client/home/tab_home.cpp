#include "client/home/tab_home.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "client/data/config/game_data_config.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/application_user.h"
#include "client/data/save/user_status.h"
#include "client/home/top_bar.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/effects/ui_model.h"

namespace Game {

std::string TabHome::Word(const std::string& key) const {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(key) : key;
}

void TabHome::LoadData() {
    if (isLoadData) return;
    HomeContentBase::LoadData();
    // The level's row gives the experience the next level needs.
    if (ApplicationUser* user = LinksOr(links).User()) {
        MainPlayer& player = user->GetMainPlayer();
        player.expNeed = user->ProfileConfig().ExpRequire(player.level);
    }
    ShowExp();
    ShowHero();
    // The last choice of mode, or team star.
    const UserStatusDataManager* status = LinksOr(links).Status();
    const std::optional<LastChoseGameMode>& last =
        status ? status->DataModel().lastChoseGameMode : std::optional<LastChoseGameMode>{};
    if (last) {
        choosingGameMode = last->gameMode;
        OnChangeGameMode(last->inGameMode);
    } else {
        choosingGameMode = GameMode::RANKED;
        OnChangeGameMode(InGameMode::TEAM_COLLECT_STAR);
    }
    // The mailbox comes with an account: it is fetched once, and its pushes keep the badge up to date.
    if (links && links->onMailChanged) mailChanged_ = links->onMailChanged([this] { OnSetupMailNotify(); });
    OnSetupMailNotify();
}

void TabHome::OnShowTab() {
    HomeContentBase::OnShowTab();
    ShowExp();
    ShowHero();
    if (!mailFetched_ && !LinksOr(links).PlayingFakeOrLocal()) {
        if (MailBox* mail = LinksOr(links).Mail()) {
            mailFetched_ = true;
            mail->GetMailBox();
        }
    }
    OnSetupMailNotify();
}

void TabHome::OnDestroyed() {
    mailChanged_ = {};
    if (model_) {
        model_->animator = nullptr;
        model_->mesh = nullptr;
    }
}

void TabHome::ShowExp() {
    const ApplicationUser* user = LinksOr(links).User();
    if (!user) return;
    const MainPlayer& player = user->GetMainPlayer();
    txtUserName->text = player.playerName;
    txtLevel->SetText(player.level);
    if (expCount_) return;
    const Rules::ProfileLevels& levels = user->ProfileConfig();
    if (player.level < levels.Count()) {
        const int32_t need = std::max(1, levels.ExpRequire(player.level));
        txtExp->text = fmt::format("{}/{}", Utils::FormatUnitInteger(player.exp), Utils::FormatUnitInteger(need));
        imgExpFill->fill = std::clamp(static_cast<float>(player.exp) / static_cast<float>(need), 0.0f, 1.0f);
    } else {
        txtExp->text = Word("UH_MAX_LEVEL");
        imgExpFill->fill = 1.0f;
    }
}

// The player's hero in the skin in use, standing idle on the stage; drawn anew only when either changed.
void TabHome::ShowHero() {
    const ApplicationUser* user = LinksOr(links).User();
    if (!user || !heroStage || !links || !links->dressHero) return;
    const MainPlayer& player = user->GetMainPlayer();
    if (player.heroUsing == shownHero_ && player.skinUsing == shownSkin_ && model_) return;
    if (!model_) model_ = &heroStage->Add<Engine::UiModel>();
    model_->animator = nullptr;
    std::unique_ptr<Engine::Animator> dressed = links->dressHero(*model_, player.heroUsing, player.skinUsing);
    animator_ = std::move(dressed);
    model_->animator = animator_.get();
    shownHero_ = player.heroUsing;
    shownSkin_ = player.skinUsing;
    std::printf("home: hero %d in skin %d%s\n", shownHero_, shownSkin_, model_->mesh ? "" : " (no model)");
    std::fflush(stdout);
}

void TabHome::OnUpdate() {
    const auto dt = static_cast<float>(GetTime().UnscaledDelta());
    if (model_ && model_->mesh) model_->turnDegrees = std::fmod(model_->turnDegrees + heroTurnSpeed * dt, 360.0f);
    if (!expCount_) return;
    ExpCount& c = *expCount_;
    c.elapsed += dt;
    const float t = c.seconds > 0.0f ? std::min(1.0f, c.elapsed / c.seconds) : 1.0f;
    const float value = c.from + (c.to - c.from) * t;
    imgExpFill->fill = std::clamp(value / c.need, 0.0f, 1.0f);
    txtExp->text = fmt::format("{}/{}", Utils::FormatUnitInteger(static_cast<int64_t>(std::lround(value))),
                               Utils::FormatUnitInteger(static_cast<int64_t>(c.need)));
    if (t < 1.0f) return;
    std::function<void()> done = std::move(c.done);
    expCount_.reset();
    if (done) done();
    ShowExp();
}

void TabHome::PlayExpEffect(int32_t from, int32_t need, int32_t delta, std::function<void()> done) {
    const TopBarManager* bar = home ? home->TopBar() : nullptr;
    ExpCount count;
    count.from = static_cast<float>(from);
    count.to = static_cast<float>(std::min(from + delta, need));
    count.need = static_cast<float>(std::max(1, need));
    count.seconds = bar ? std::max(0.4f, bar->WaveSeconds(delta)) : 0.8f;
    count.done = std::move(done);
    expCount_ = std::move(count);
    if (services) services->PlaySound(MenuSfxType::snd_gui_expcount);
    std::printf("home: experience +%d flying in\n", delta);
    std::fflush(stdout);
}

// The pending rewards fly in each time the tab is shown, one wave after the other.
void TabHome::SetActive(bool isActive) {
    HomeContentBase::SetActive(isActive);
    if (isActive && playingAnEffect_ == 0 && CanHostRoutines() && Owner().ActiveInHierarchy()) Start(PendingRewards());
}

Engine::Routine TabHome::PendingRewards() {
    ++playingAnEffect_;
    co_await Engine::RealSeconds(s_delayFly);
    s_delayFly = DELAY_FLY_BACK_FROM_NO_BATTLE;
    --playingAnEffect_;
    AddExpEffect();
}

void TabHome::AddExpEffect() {
    ApplicationUser* user = LinksOr(links).User();
    if (!user || user->tempExp <= 0) return;
    const MainPlayer& player = user->GetMainPlayer();
    const int32_t from = player.exp;
    const int32_t need = user->ProfileConfig().ExpRequire(player.level);
    const int32_t gain = user->tempExp;
    ++playingAnEffect_;
    PlayExpEffect(from, need, gain, [this, user, gain] {
        --playingAnEffect_;
        // The player's data takes the gain once it has flown in; the top bar hears of any level it crossed.
        user->DoAddAndSubExp(gain, true, false);
        if (user->tempExp > 0) user->tempExp = 0;
    });
}

void TabHome::OnChangeGameMode(InGameMode inGameMode) {
    const GameDataConfig* data = LinksOr(links).GameData();
    const GameModeConfig* config = data ? data->GetGameModeConfig(inGameMode) : nullptr;
    if (!config) return;
    choosingInGameMode = inGameMode;
    std::string icon = Base::EnumToString(inGameMode);
    std::transform(icon.begin(), icon.end(), icon.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    imgModeIcon->SetSprite(modeIconFolder + "/" + icon);
    txtModeName->text = Word(config->localizedModeNameKey);
    const char* subMode = nullptr;
    switch (inGameMode) {
        case InGameMode::TEAM_COLLECT_STAR:
            choosingGameMode = GameMode::RANKED;
            subMode = "GAMEMODE_SUBMODE_NAME_TEAM";
            break;
        case InGameMode::SOLO_SURVIVAL:
            choosingGameMode = GameMode::SURVIVAL;
            subMode = "GAMEMODE_SUBMODE_NAME_SOLO";
            break;
        case InGameMode::DUAL_SURVIVAL:
            choosingGameMode = GameMode::SURVIVAL;
            subMode = "GAMEMODE_SUBMODE_NAME_DUAL";
            break;
        case InGameMode::KING:
            choosingGameMode = GameMode::KING;
            subMode = "GAMEMODE_SUBMODE_NAME_SOLO";
            break;
        default:
            break;
    }
    if (subMode) txtSubMode->text = Word(subMode);
    if (UserStatusDataManager* status = LinksOr(links).Status())
        status->SaveLastChoseGameMode(choosingGameMode, choosingInGameMode);
    std::printf("home: mode %s\n", Base::EnumToString(choosingInGameMode).c_str());
    std::fflush(stdout);
}

Engine::Routine TabHome::BlockBattleButton() {
    btnBattle->touchable = false;
    co_await Engine::RealSeconds(kBattleButtonBlockSeconds);
    btnBattle->touchable = true;
}

void TabHome::OnClickBattle() {
    if (!btnBattle->touchable) return;
    Start(BlockBattleButton());
    std::printf("home: battle %s\n", Base::EnumToString(choosingInGameMode).c_str());
    std::fflush(stdout);
    if (links && links->startBattle) links->startBattle(choosingGameMode, choosingInGameMode);
}

void TabHome::OnClickGameMode() {
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->ShowPopup(kModePopup);
}

void TabHome::OnClickMailBox() {
    objMailNotify->SetActive(false);
    if (UIScreenManager* screens = ServicesOr(services).Screens()) screens->ShowPopup(kMailPopup);
}

void TabHome::OnSetupMailNotify() {
    const MailBox* mail = LinksOr(links).Mail();
    const MailBadge badge = SetupNotify(mail ? mail->GetMailNotRead() : 0);
    if (badge.shown != objMailNotify->ActiveSelf() || (badge.shown && badge.text != txtMailAmount->text)) {
        std::printf("home: mail badge %s\n", badge.shown ? badge.text.c_str() : "hidden");
        std::fflush(stdout);
    }
    objMailNotify->SetActive(badge.shown);
    if (badge.shown) txtMailAmount->text = badge.text;
}

}  // namespace Game
