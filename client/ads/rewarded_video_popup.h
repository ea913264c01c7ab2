// The desktop's video screen: a short "video" (a bar filling over a few seconds with the time left under it)
// and a skip button. At the end the reward is earned and the screen closes itself; skipping, the back key or
// any other close earns nothing. Whoever opened it hears once which it was. The interstitial's screen is one of
// the same kind, with a close button and its own texts.
#pragma once

#include <functional>
#include <string>

#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class PURewardedVideo : public PopupBase {
public:
    static constexpr const char* kPopupName = "rewarded_video";
    static constexpr const char* kInterstitialName = "interstitial_ad";
    PURewardedVideo() { isFullScreen = false; }

    // Runs once when the video ends: true when it played to the end.
    std::function<void(bool watched)> onFinished;

    void OnShowPopup() override;
    void OnHidePopup() override;
    void OnClickSkip() { ClosePopup(); }
    double Elapsed() const { return elapsed_; }

protected:
    void OnUpdate() override;

private:
    void Finish(bool watched);
    void Draw();

    Engine::Ref<Engine::UiImage> imgProgress;
    Engine::Ref<Engine::UiText> txtTimeLeft;
    float duration = 5.0f;
    // The text of the time left, with the seconds as {0}.
    std::string timeLeftKey = "ADS_VIDEO_TIME_LEFT";
    // What it plays, as the log names it: "video" or "interstitial".
    std::string kind = "video";
    ENGINE_FIELDS(PURewardedVideo, imgProgress, txtTimeLeft, duration, timeLeftKey, kind)
    ENGINE_HANDLERS(PURewardedVideo, OnClickSkip)

    double elapsed_ = 0.0;
    bool playing_ = false;
};

}  // namespace Game
