/*
 * Drives one loading sequence at a time behind an overlay and shows its progress. The starters
 * build a sequence and pass it to Run, whose routine StartLoading calls the steps and sets the
 * bar's target, while OnUpdate moves the bar towards it frame by frame. The overlay stays until
 * DoneLoading, which leads through an optional wait to HideLoading and its fade. The driver goes
 * on only while currentLoading_ is still its own sequence, so replacing or clearing that pointer
 * ends the loop.
 */
#include "client/loading/loading_scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "client/backend/logins/account_manager.h"
#include "client/data/save/user_status.h"
#include "client/loading/loading_tip_config.h"
#include "client/progression/progression.h"
#include "platform/base/log.h"
#include "platform/engine/device/open_address.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"

namespace Game {

namespace {
constexpr double kFadeInSeconds = 0.2;
constexpr double kFadeOutSeconds = 0.5;
}  // namespace

void LoadingScene::OnCreated() {
    sliderLoading->minValue = 0.0f;
    sliderLoading->maxValue = 100.0f;
    UpdateProgessMax(0.0f);
    objNewVersion->Owner().SetActive(false);
    blackScreen->SetActive(false);
    objLoading->SetActive(false);
    SetExitButtonShown(false);
}

// Both are checked because HideLoading without a fade only sets the alpha to 0 and leaves the
// object's active state alone.
bool LoadingScene::IsShown() const { return Owner().ActiveSelf() && canvasUI->Alpha() > 0.0f; }

std::string LoadingScene::VersionLabel(int clientVersion, const std::string& appVersion) {
    return fmt::format("Ver_{}.{}.{}.{}_{}", clientVersion / 1000, (clientVersion % 1000) / 100,
                       (clientVersion % 100) / 10, clientVersion % 10, appVersion);
}

void LoadingScene::SetVersion(int clientVersion, const std::string& appVersion) {
    strVersion_ = VersionLabel(clientVersion, appVersion);
    txtVersion->text = strVersion_;
}

void LoadingScene::BringToFront() {
    Owner().SetActive(true);
    // Screens made after this one would be drawn over it.
    if (Engine::Object* parent = Owner().Parent()) Owner().SetSiblingIndex(parent->ChildCount() - 1);
}

void LoadingScene::Run(std::shared_ptr<Loading> sequence, bool haveFade) {
    coroutineLoading_.Stop();
    // A hide still waiting gives way to the new sequence, which keeps the overlay up; what was to follow the
    // loading that ended still follows it.
    hiding_.Stop();
    RunAfterHide();
    // Set before the driver starts, because its loop compares this pointer with its own sequence.
    currentLoading_ = sequence;
    BringToFront();
    coroutineLoading_ = Start(StartLoading(std::move(sequence), haveFade));
}

void LoadingScene::LoadingStart() {
    if (sequences.start.accounts) sequences.start.accounts->isReconnectingToGame = false;
    if (sequences.start.userStatus) sequences.start.userStatus->SaveRoomStatus({}, 0, false, -1);
    // The Game:: prefix is needed: inside this class the plain name means the method, which hides
    // the sequence type of the same name.
    Run(std::make_shared<Game::LoadingStart>(*this, sequences.start));
}

// sequences.login has to be set before this call, as it is dereferenced here.
void LoadingScene::LoadingLogin() { Run(std::make_shared<Game::LoadingLogin>(*this, *sequences.login)); }

void LoadingScene::LoadingTutorial() { Run(std::make_shared<Game::LoadingTutorial>(*this, sequences.tutorial)); }

void LoadingScene::LoadingToReconnect() {
    if (hooks.holdShopPromotion) hooks.holdShopPromotion();
    Run(std::make_shared<LoadingReConnect>(*this, sequences.reconnect));
}

void LoadingScene::LoadingMenuToGame() {
    if (hooks.pauseMusic) hooks.pauseMusic();
    Run(std::make_shared<Game::LoadingMenuToGame>(*this, sequences.menuToGame), true);
}

void LoadingScene::LoadingMenuToReplay() {
    if (hooks.pauseMusic) hooks.pauseMusic();
    Run(std::make_shared<LoadingMenuToWatchReplay>(*this, sequences.menuToReplay), true);
}

void LoadingScene::LoadingGameToMenu() {
    if (hooks.stopBattleEndLoopSFX) hooks.stopBattleEndLoopSFX();
    Run(std::make_shared<Game::LoadingGameToMenu>(*this, sequences.gameToMenu), true);
}

void LoadingScene::GetConfigFromServer() {
    if (seasonRewardConfigs) seasonRewardConfigs->GetConfigFromServer();
}

void LoadingScene::CheckToLogin() {
    scenePathCurrent_ = Constant::SCENE_NAME_PRELOADING;
    if (hooks.hasRunningGame && hooks.hasRunningGame()) {
        if (hooks.shutDownRunners) hooks.shutDownRunners();
        // A repeated check replaces the one still waiting, so a single answer follows.
        checkingLogin_.Stop();
        checkingLogin_ = Start(WaitToCheckLogin());
        return;
    }
    CheckCanReconnect();
}

Engine::Routine LoadingScene::WaitToCheckLogin() {
    co_await Engine::Until([this] { return !hooks.hasRunningGame || !hooks.hasRunningGame(); });
    CheckCanReconnect();
}

void LoadingScene::CheckCanReconnect() {
    // Without the hook the answer is 0, which leads to the start-up sequence.
    const int32_t code = hooks.checkCanReconnect ? hooks.checkCanReconnect() : 0;
    Base::Log::Info("loading: the reconnect check answers {}", code);
    if (code == 1) {
        LoadingToReconnect();
    } else if (code == -1 || code == -2) {
        if (hooks.bannedBattleDialog) hooks.bannedBattleDialog();
    } else {
        if (hooks.startingOver) hooks.startingOver();
        LoadingStart();
    }
}

void LoadingScene::ShowPopupNewVersion() {
    ForceStopLoading();
    objNewVersion->Owner().SetActive(true);
}

bool LoadingScene::IsNewVersionShown() const { return objNewVersion->Owner().ActiveSelf(); }

void LoadingScene::OpenLinkGame() {
    try {
        if (!Engine::OpenAddress(linkGame)) Base::Log::Warn("no browser opens {}", linkGame);
    } catch (const std::exception& e) {
        Base::ReportCaught(e, "store page");
    }
}

void LoadingScene::OnClickExitButton() {
    // The hook answers false when nothing was running, so a second press neither leaves the match
    // nor starts the way back again.
    if (!hooks.shutDownRunners || !hooks.shutDownRunners()) return;
    SetExitButtonShown(false);
    if (hooks.leaveMatch) hooks.leaveMatch();
    LoadingGameToMenu();
}

void LoadingScene::SetExitButtonShown(bool shown) { btnExit->Owner().SetActive(shown); }

bool LoadingScene::IsExitButtonShown() const { return btnExit->Owner().ActiveSelf(); }

Engine::Routine LoadingScene::StartLoading(std::shared_ptr<Loading> sequence, bool haveFade) {
    sliderLoading->Owner().SetActive(true);
    // Both values are cleared first, because UpdateProgessMax copies the old target into the bar
    // and would otherwise show where the last loading stood.
    progessCur_ = 0.0f;
    progressMax_ = 0.0f;
    UpdateProgessMax(0.0f);
    if (haveFade) {
        // The cover hides the scene being left while the overlay fades in over it.
        const double start = GetTime().RealTime();
        canvasUI->SetAlpha(0.0f);
        blackScreen->SetActive(true);
        while (GetTime().RealTime() - start < kFadeInSeconds) {
            // Halfway, at 0.1 s, the alpha is 0.5. The loop ends without writing exactly 1, so
            // full alpha is set after it.
            canvasUI->SetAlpha(static_cast<float>((GetTime().RealTime() - start) / kFadeInSeconds));
            co_await Engine::NextFrame();
        }
        blackScreen->SetActive(false);
    }
    canvasUI->SetAlpha(1.0f);
    objLoading->SetActive(false);
    // A negative time means that no tip is up, as after DoneLoading, and draws one at once. A
    // sequence that replaces a running one keeps the current tip until its time is over.
    if (nextTip && (nextTimeShowLoadingTips_ < 0.0 || GetTime().GameTime() > nextTimeShowLoadingTips_)) {
        RandomLoadingTip();
    }
    isLoading_ = true;
    // Step 0 has no work in the base class and only waits a frame, before the first real step
    // starts.
    co_await sequence->UpdateStep(0);
    // The sequence is held here as well: a sequence that replaces it stops this driver before it goes.
    while (currentLoading_ == sequence && !sequence->DoneLoading()) {
        UpdateProgessMax(sequence->GetProgress());
        // A step may itself call DoneLoading, which clears currentLoading_; the loop then ends at
        // its next test, and the shared pointer held here keeps the sequence alive until then.
        co_await sequence->UpdateStep(sequence->CurrentStep() + 1);
        // A step may have made the scene's own screens.
        BringToFront();
    }
}

void LoadingScene::UpdateProgessMax(float percent) {
    // With four steps the first call sets the target to 25; the second jumps the bar to 25, even
    // if it had only reached 10, and sets the target to 50.
    progessCur_ = progressMax_;
    UpdateProgess();
    const float cap = currentLoading_ ? static_cast<float>(currentLoading_->MaxProgress()) : 100.0f;
    // Rounded up to whole percents to match the bar's steps of one: a third gives 34. The cap can
    // hold the bar below 100 until DoneLoading fills it.
    progressMax_ = std::clamp(std::ceil(percent * 100.0f), 0.0f, cap);
}

void LoadingScene::UpdateProgess() {
    sliderLoading->SetValueWithoutNotify(progessCur_);
    txtProgress->text = fmt::format("{} %", progessCur_);
}

void LoadingScene::OnUpdate() {
    if (!isLoading_) return;
    if (progessCur_ < progressMax_) {
        progessCur_ += 1.0f;
        UpdateProgess();
        // Tips change only while the bar is moving; during a long step that the bar has caught up
        // with, the current tip stays.
        if (nextTip && GetTime().GameTime() > nextTimeShowLoadingTips_) RandomLoadingTip();
    } else if (progessCur_ >= 100.0f) {
        isLoading_ = false;
    }
}

void LoadingScene::RandomLoadingTip() {
    // nextTip has to be set; both callers test it first.
    txtLoadingTip->text = nextTip();
    nextTimeShowLoadingTips_ = GetTime().GameTime() + LoadingTipConfig::MininumTimeShowLoadingTips;
}

void LoadingScene::DoneLoading(double timeWaitLoadScene, std::function<void()> callback) {
    // The menu is no longer tracked once its loading ends, so CheckIsInMenuScene answers false
    // from here on.
    if (scenePathCurrent_ == Constant::SCENE_NAME_MENU) {
        scenePathCurrent_ = Constant::SCENE_NAME_PRELOADING;
        ao_.reset();
        sceneInAsyncLoad_.clear();
    }
    txtLoadingTip->text.clear();
    nextTimeShowLoadingTips_ = -1.0;
    progessCur_ = 100.0f;
    progressMax_ = 100.0f;
    UpdateProgess();
    currentLoading_.reset();
    isLoading_ = false;
    coroutineLoading_.Stop();
    // An earlier end still waiting for its hide is ended by this one: its callback runs with this one's.
    if (callback) {
        // The earlier callback is moved into the new one before the member is assigned, so the
        // callbacks of several calls run in the order they were given. A call without a callback
        // leaves the waiting ones in place.
        afterHide_ = [first = std::move(afterHide_), then = std::move(callback)] {
            if (first) first();
            then();
        };
    }
    // The wait needs a routine; when the screen cannot host one, the overlay hides at once. A new
    // wait replaces the old, so the latest call decides the time.
    if (timeWaitLoadScene > 0.0 && CanHostRoutines()) {
        hiding_.Stop();
        hiding_ = Start(HideAfter(timeWaitLoadScene));
        return;
    }
    HideLoading();
}

void LoadingScene::RunAfterHide() {
    // Run once: the next hide has its own.
    if (std::function<void()> callback = std::exchange(afterHide_, nullptr)) callback();
}

void LoadingScene::ChangeToWaitAndDone(std::function<void()> callback) {
    sliderLoading->Owner().SetActive(false);
    objLoading->SetActive(true);
    DoneLoading(1.0, std::move(callback));
}

Engine::Routine LoadingScene::HideAfter(double seconds) {
    co_await Engine::RealSeconds(seconds);
    HideLoading();
}

void LoadingScene::ShowLoading() {
    BringToFront();
    sliderLoading->Owner().SetActive(true);
    objLoading->SetActive(false);
    canvasUI->SetAlpha(1.0f);
    progessCur_ = 0.0f;
    progressMax_ = 0.0f;
    UpdateProgessMax(0.0f);
}

void LoadingScene::HideLoading() {
    // Every routine of the screen ends here, the driver and a background scene load among them; one that calls
    // this stops at its next wait.
    StopAllRoutines();
    coroutineLoading_ = {};
    // A disconnect dialog may show again.
    if (hooks.allowDisconnectDialog) hooks.allowDisconnectDialog();
    // Without routines there is no fade: the overlay turns transparent at once and the callback
    // still runs.
    if (!CanHostRoutines()) {
        canvasUI->SetAlpha(0.0f);
        RunAfterHide();
        return;
    }
    // The fade is the screen's own: it ends by switching the overlay off.
    hiding_ = Start([](LoadingScene& self) -> Engine::Routine {
        const double start = self.GetTime().RealTime();
        // Starting from the present alpha avoids a jump when the hide comes during the fade-in:
        // from 0.6, it is 0.3 after 0.25 s.
        const float from = self.canvasUI->Alpha();
        while (self.GetTime().RealTime() - start < kFadeOutSeconds) {
            const double share = (self.GetTime().RealTime() - start) / kFadeOutSeconds;
            self.canvasUI->SetAlpha(from * static_cast<float>(1.0 - share));
            co_await Engine::NextFrame();
        }
        self.canvasUI->SetAlpha(0.0f);
        self.sliderLoading->Owner().SetActive(false);
        self.objLoading->SetActive(false);
        self.Owner().SetActive(false);
    }(*this));
    // What the ended loading was given to follow it, now that the overlay goes.
    RunAfterHide();
}

// Stops the steps but leaves the overlay up. isLoading_ is untouched, so the bar may still climb
// to its last target, and callbacks waiting for a hide stay stored.
void LoadingScene::ForceStopLoading() {
    currentLoading_.reset();
    coroutineLoading_.Stop();
}

}  // namespace Game
