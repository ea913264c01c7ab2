// The highlight of the emoji popup: it pops up over the tapped emoji, pops again and leaves when tapped, and
// glides to the popup's middle while the emoji is being used.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class UiNode;
}

namespace Game {

class CommunicationManager;

class EmojiItemHighight : public Engine::Component {
public:
    static constexpr float kScaleJump = 1.0f;
    static constexpr float kTimeScale = 0.25f;  // seconds of a pop
    // How much of kScaleJump a pop grows by at its height.
    static constexpr float kPopShare = 0.25f;

    // Its parts (the picture and its backdrop, hidden while it glides), the middle it glides to and how long
    // that takes.
    void Bind(CommunicationManager& manager, Engine::Object& subPart, Engine::Object& backGround,
              Engine::UiNode& middlePos, float timeMoveToMid);
    void OnShow(glm::vec2 worldPosition);
    void OnClick();
    void OnHide();
    void MoveToMid();

    bool IsShown() const;
    glm::vec2 Position() const;
    // The pop's growth now: 1 at rest.
    float Pop() const { return pop_; }

    // The glide's ease: 6t^5 - 15t^4 + 10t^3.
    static float Ease(float t) { return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f); }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    Engine::Routine Punch(float seconds, bool thenLeave);
    void ShowParts(bool shown);

    CommunicationManager* manager_ = nullptr;
    Engine::Ref<Engine::Object> subPart, backGround;
    Engine::Ref<Engine::UiNode> middlePos;
    glm::vec2 restSize_{0.0f};
    glm::vec2 startPos{0.0f};
    float timeMoveToMid = 0.3f;
    float tempTime = 0.0f;
    float pop_ = 1.0f;
    bool moveToMid = false;
    Engine::RoutineHandle xx;
};

}  // namespace Game
