// The desktop's video screen: a short "video" (a bar filling over a few seconds with the time left under it)
// and a skip button. At the end the reward is earned and the screen closes itself; skipping, the back key or
// any other close earns nothing. Whoever opened it hears once which it was.
#pragma once

#include <functional>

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
    ENGINE_FIELDS(PURewardedVideo, imgProgress, txtTimeLeft, duration)
    ENGINE_HANDLERS(PURewardedVideo, OnClickSkip)

    double elapsed_ = 0.0;
    bool playing_ = false;
};

}  // namespace Game
