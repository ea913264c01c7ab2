/*
 * Locks a button while the game runs on fake or local data by swapping its click signal for one
 * that only shows a toast. OnStart decides once whether to lock and stows the layout's handlers in
 * held_; OnUpdate watches the data and hands them back when it is neither fake nor local. After
 * that the button is not locked again.
 */
#include "client/home/lock_feature.h"

#include <cstdio>

#include "client/data/localization/localization_mgr.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/sprite_configs.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_button.h"

namespace Game {

void LockFeature::OnStart() {
    if (!LinksOr(links).data.PlayingFakeOrLocal()) return;
    Engine::UiButton* button = Owner().Get<Engine::UiButton>();
    if (!button) return;
    locked_ = true;
    // Greyed like a disabled button, yet still taking taps: a locked one answers them with its toast.
    Engine::UiGrey* grey = Owner().Get<Engine::UiGrey>();
    if (!grey) grey = &Owner().Add<Engine::UiGrey>();
    grey->amount = ServicesOr(services).Sprites().disableMat.grey;
    // Has to come before the new signal is assigned, which would otherwise discard the layout's
    // handlers.
    held_ = std::move(button->clicked);
    button->clicked = Engine::Signal<>("button click");
    button->clicked.Connect(*this, [this] { OnClickLocked(); });
}

void LockFeature::OnUpdate() {
    if (!locked_ || LinksOr(links).data.PlayingFakeOrLocal()) return;
    locked_ = false;
    // Replacing the signal also removes the toast handler connected in OnStart.
    if (Engine::UiButton* button = Owner().Get<Engine::UiButton>()) button->clicked = std::move(held_);
    if (Engine::UiGrey* grey = Owner().Get<Engine::UiGrey>()) grey->amount = 0.0f;
    std::printf("home: %s unlocked\n", Owner().Name().c_str());
    std::fflush(stdout);
}

void LockFeature::OnClickLocked() {
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    // Without a text for the key, the key itself serves as the format.
    const std::string format =
        texts ? texts->Text(kUnlockAtBattleKey).value_or(kUnlockAtBattleKey) : std::string(kUnlockAtBattleKey);
    const std::string text = Base::FormatText(format, LinksOr(links).data.CountBattleDataLocal());
    if (ConfirmMgr* confirm = ServicesOr(services).Confirm()) confirm->PushNoti(text);
    std::printf("home: %s locked: %s\n", Owner().Name().c_str(), text.c_str());
    std::fflush(stdout);
}

}  // namespace Game
