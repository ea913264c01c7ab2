// The action bubble of the menus: a column of buttons next to a tapped player or control (the actions on a
// member, a friend, a player of a custom room, the ways to share a room). Each row is a text, or an icon with a
// number; an action that cannot be taken now is shown greyed and does nothing. One bubble serves the whole
// screen: its rows are made as they are first needed and kept, the rows of an earlier longer use hidden. A tap
// on a row takes its action and closes the bubble; a tap anywhere else or the back key only closes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class Object;
class UiButton;
class UiGroup;
class UiImage;
class UiNode;
class UiText;
}  // namespace Engine

namespace Game {

// The side of the bubble that faces the tapped point.
enum class Toast_Position { LEFT = 0, RIGHT = 1, TOP = 2, DOWN = 3 };

// One row: a button with its "text", the "money" icon shown beside a number, and an "icon" of the action.
class ShareToastItemView : public Engine::Component {
public:
    Engine::Ref<Engine::UiText> txtValue;
    Engine::Ref<Engine::UiImage> imgIconMoney;
    Engine::Ref<Engine::UiImage> imgIcon;
    Engine::Ref<Engine::UiButton> btnClick;

    // A text alone, centred, or the money icon with the number beside it.
    void SetTextOnly(bool textOnly);
    bool IsTextOnly() const { return isTextOnly_; }
    // An action that cannot be taken now is greyed and takes no tap.
    void SetAvailable(bool available);
    bool IsAvailable() const { return available_; }

protected:
    void OnCreated() override;

private:
    bool isTextOnly_ = true;
    bool available_ = true;
};

class ShareToastView : public Engine::Component {
public:
    static constexpr const char* kLayout = "share_toast";
    const UiServices* services = nullptr;

    // One row of the bubble.
    struct Action {
        std::string text;
        std::function<void()> run;
        // The action's icon at the row's start; none when empty.
        std::string sprite;
        bool textOnly = true;
        // Shown with the money icon when the row is not text only.
        int32_t value = 0;
        bool available = true;
    };

    // Shows the bubble with one row an action at `at` (a world position), the side `facing` toward it. No
    // actions, or one without a text, is refused (false) and nothing shows.
    bool SetupToast(const std::vector<Action>& actions, glm::vec2 at, Toast_Position facing);
    void SetPositionToast(Toast_Position position);
    Toast_Position PositionToast() const { return positionToast_; }
    void HideToast();
    bool IsActive() const { return isActive_; }
    // The rows made so far, the hidden ones included.
    const std::vector<Engine::Ref<ShareToastItemView>>& Rows() const { return listButton; }

    float rowHeight = 96.0f;
    float spacing = 12.0f;
    float padding = 24.0f;
    float scaleDuration = 0.2f;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void SetActive(bool active);
    void Take(std::size_t index);

    Engine::Ref<Engine::Object> btnReference;
    Engine::Ref<Engine::Object> content;
    Engine::Ref<Engine::UiGroup> canvasGroup;
    Engine::Ref<Engine::UiNode> rect;
    // One arrow a side, in the order of Toast_Position.
    Engine::Ref<Engine::Object> arrowLeft, arrowRight, arrowTop, arrowDown;
    Engine::Ref<Engine::Object> objClose;
    ENGINE_FIELDS(ShareToastView, btnReference, content, canvasGroup, rect, arrowLeft, arrowRight, arrowTop, arrowDown,
                  objClose, rowHeight, spacing, padding, scaleDuration)
    ENGINE_HANDLERS(ShareToastView, HideToast)

    std::vector<Engine::Ref<ShareToastItemView>> listButton;
    std::vector<std::function<void()>> runs_;
    Toast_Position positionToast_ = Toast_Position::LEFT;
    bool isActive_ = false;
};

}  // namespace Game
