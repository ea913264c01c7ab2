// The communication buttons of the controls: an emote panel, opened and closed by its opener, whose buttons
// send the player's emotes, and the three team pings (attack, defend, regroup). A release is read once, the
// first released button in list order winning, emotes before pings; a short cool-down keeps pings and
// emotes from being spammed, and the emote buttons pop with a damped spring as the panel opens, squashed
// one way as they stretch the other; a held emote button swells a little.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {
class UiButton;
class UiGroup;
class UiText;
}  // namespace Engine

namespace Game {

struct EmoteAnimConfig;

class ButtonCommunicateManager {
public:
    // The low bytes of the ping types the match knows.
    static constexpr uint8_t kPingAttack = 201, kPingDefend = 202, kPingRegroup = 203;
    static constexpr float kStartScale = 1.1f;
    static constexpr float kStartVelocity = 3.0f;
    static constexpr float kTargetScale = 1.0f;
    static constexpr float kDampingRatio = 0.32f;
    static constexpr float kOmega = 8.0f;
    // A held emote button grows to this in kPressSeconds, and is back at once when let go.
    static constexpr float kPressScale = 1.1f;
    static constexpr float kPressSeconds = 0.1f;

    struct Widgets {
        std::vector<Engine::UiButton*> emotes;  // in order; button i sends the deck's emote i, its child
                                                // "icon" (an image) shows the emote
        std::vector<Engine::UiButton*> pings;   // attack, defend, regroup
        Engine::UiGroup* emojiGroup = nullptr;
        Engine::UiGroup* communicateGroup = nullptr;
        Engine::UiButton* catcher = nullptr;  // the full-screen catch that closes the open panel
        Engine::UiText* hint = nullptr;       // shown when the player owns no emote
    };

    void Bind(const Widgets& widgets, float interval);
    // The player's emote deck, one id a button, each showing its emote's picture from the table; the spare
    // buttons keep their laid-out look and take no touch. An id the match cannot send (outside 1 to 200, where the
    // pings begin) gets no button.
    void Init(const std::vector<int32_t>& emotes, const EmoteAnimConfig& table);
    void DoUpdate(float deltaTime);
    // The id of the first released button, or 0.
    uint8_t GetInput();
    // Forgets every released button no read has taken yet.
    void DropPresses();
    // Opens the emote panel (when ready) or closes it.
    void OnShow();
    void ReleaseEmote(int index);
    void ReleasePing(int index);

    bool IsShowing() const { return isShowing; }
    bool IsReady() const { return ready; }
    float SpringValue() const { return x; }
    // How emote button i is drawn now against its laid-out size, on each axis.
    glm::vec2 EmoteScale(size_t i) const { return i < scales_.size() ? scales_[i] : glm::vec2(1.0f); }
    // One step of the implicit damped spring, towards `target`.
    static void SpringStep(float& value, float& velocity, float target, float h);

private:
    struct Press {
        uint8_t id = 0;
        bool active = false;
        bool up = false;
    };
    void DoEmojiPanel(bool shown);
    static void ShowEmote(Engine::UiButton& button, int32_t id, const EmoteAnimConfig& table);
    void StartCoolDown();
    void StepPress(float deltaTime);
    void ApplyScale();

    Widgets widgets_;
    std::vector<Press> emotes_, pings_;
    std::vector<glm::vec2> scales_;
    std::vector<float> press_;  // each emote button's swell while held
    bool isShowing = false;
    bool ready = true;
    float interval = 1.0f;
    float tempInterval = 1.0f;
    float x = kStartScale, v = kStartVelocity;
};

}  // namespace Game
