/*
 * Builds the loading screen and the lock above it from their layouts, and joins them to the
 * player's status, the tip table and the caller's hooks. Open has to run before the screen is
 * used, since it sets the pointer and the tips that the callbacks read. Those callbacks hold this
 * object's address, so it has to stay in place while they can be called.
 */
#include "client/loading/loading_feature.h"

#include "client/data/localization/localization_mgr.h"
#include "client/data/save/user_status.h"
#include "client/loading/loading_scene.h"
#include "client/loading/lock_screen.h"
#include "client/ui_kit/screen_type.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

namespace {

constexpr const char* kLoadingLayout = "ui/layouts/loading.json";
constexpr const char* kLockScreenLayout = "ui/layouts/lock_screen.json";

}  // namespace

void LoadingFeature::Open() {
    tips_.emplace(LoadingTipConfig::FromJson(
        needs_.tipsJson, [texts = needs_.texts](ELSorl key) { return LocalizeSorlMgr::GetWork(texts, key); }));
    screen_ = &needs_.loadLayout(&needs_.interfaceRoot, kLoadingLayout).Require<LoadingScene>();
    if (needs_.onScreen) needs_.onScreen(*screen_);
    // A match's room cleared once the loading screen is up leaves the main player without a status.
    needs_.status.isLoadingSceneLoaded = [this] { return screen_->IsLoadingSceneLoaded(); };
    // The lock over the screen while the game waits, over the loading screen.
    Engine::Object& lock = needs_.loadLayout(&needs_.interfaceRoot, kLockScreenLayout);
    screen_->SetLockScreen(&lock.Require<LockScreen>());
    screen_->nextTip = [this] {
        // Status and mode are read at each draw, so a guild joined since the last loading counts.
        const DTUserStatusModel& s = needs_.status.DataModel();
        // The distribution includes both ends, hence n - 1: with 3 fitting tips it draws 0, 1 or
        // 2. n has to be at least 1.
        return tips_->GetTipsToShowOnLoading(
            {.battleCount = s.BattleCount, .isInGuild = s.IsInGuild, .guildRole = s.GuildRole}, needs_.nextMode(),
            [this](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(tipDraws_); });
    };
}

void LoadingFeature::MenuReached(bool localData, double seconds) {
    if (startupLogged_) return;
    startupLogged_ = true;
    Base::Log::Info("start-up: {} play, in the menu after {:.2f} s", localData ? "local-data" : "online", seconds);
}

void AddLoadingScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddScreenType<LoadingScene>(types, "LoadingScene", services.ui);
    AddScreenType<LockScreen>(types, "LockScreen", services.ui);
}

}  // namespace Game
