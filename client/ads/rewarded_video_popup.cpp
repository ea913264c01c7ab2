#include "client/ads/rewarded_video_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "client/data/localization/localization_mgr.h"
#include "platform/base/text_format.h"
#include "platform/engine/time/time.h"

namespace Game {

void PURewardedVideo::OnShowPopup() {
    PopupBase::OnShowPopup();
    elapsed_ = 0.0;
    playing_ = true;
    Draw();
    std::printf("ads: %s playing, %.0f s\n", kind.c_str(), static_cast<double>(duration));
    std::fflush(stdout);
}

void PURewardedVideo::OnHidePopup() {
    Finish(false);
    PopupBase::OnHidePopup();
}

void PURewardedVideo::OnUpdate() {
    PopupBase::OnUpdate();
    if (!playing_) return;
    // Unscaled time keeps the countdown running at its own pace when game time is slowed or
    // paused.
    elapsed_ += GetTime().UnscaledDelta();
    Draw();
    if (elapsed_ < duration) return;
    // Must come before the close: hiding calls Finish(false), which does nothing once playing_ is
    // off.
    Finish(true);
    ClosePopup();
}

void PURewardedVideo::Draw() {
    // The floor keeps the division below defined for a duration of 0.
    const double length = std::max(0.001, static_cast<double>(duration));
    imgProgress->fill = static_cast<float>(std::clamp(elapsed_ / length, 0.0, 1.0));
    // Rounded up, so 3.8 s left shows 4, and 0 shows only at the end.
    const int left = static_cast<int>(std::ceil(std::max(0.0, length - elapsed_)));
    LocalizationMgr* texts = ServicesOr(services).Texts();
    const std::string pattern = texts ? texts->Text(timeLeftKey).value_or("{0}") : std::string("{0}");
    txtTimeLeft->text = Base::FormatText(pattern, left);
}

void PURewardedVideo::Finish(bool watched) {
    if (!playing_) return;
    playing_ = false;
    std::printf("ads: %s %s\n", kind.c_str(), watched ? "watched" : "skipped");
    std::fflush(stdout);
    if (auto finished = std::exchange(onFinished, nullptr)) finished(watched);
}

}  // namespace Game
