// One slot of the emote deck popup: it shows the deck's emote at its place, plays it once for two seconds
// when tapped, and while the popup asks where a new emote should go it wobbles and, tapped, names itself
// (its place and the emote it holds) as the one to replace.
#pragma once

#include <cstdint>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"

namespace Game {

class EmoteClipPlayer;
class PUChangeEmote;

class EquipEmoteItem : public Engine::Component {
public:
    enum State : int32_t { IDLE = 0, PLAYING = 1, CHOOSING = 2 };
    static constexpr double kPlaySeconds = 2.0;
    static constexpr float kWobbleSpeed = 9.0f;  // radians a second
    static constexpr float kWobbleDegrees = 12.0f;

    // The slot's picture; the popup that owns the slot and where it stands in the deck.
    void Bind(Engine::UiImage& picture, PUChangeEmote& owner, int32_t pos);
    void SetEmoteId(int32_t emoteId);
    void OnBtnClicked();
    void SetCanClick(bool canClick);
    void SetRot(float degrees);

    int32_t Pos() const { return pos_; }
    int32_t Id() const { return id; }
    State GetState() const { return state; }
    float Rot() const;

protected:
    void OnUpdate() override;

private:
    Engine::Routine PauseAfterFrame();
    Engine::Routine PlayOnce();
    void ShowStill();
    EmoteClipPlayer* Anim() const;

    Engine::Ref<Engine::UiImage> image;
    PUChangeEmote* controller_ = nullptr;
    int32_t pos_ = 0;
    int32_t id = 0;
    State state = IDLE;
};

}  // namespace Game
