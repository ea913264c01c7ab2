// The find-room panel (layout find_room): the player types a room's name and asks for it; the panel searches
// nothing itself but hands the name to its find callback and shows how that went. A custom battle's lobby opens
// it to join another custom battle by the room name its host shares.
#pragma once

#include <functional>
#include <string>

#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class RBFindRoom : public PopupBase {
public:
    static constexpr const char* kPopupName = "find_room";
    static constexpr const char* kEmptyInput = "Input is emtry !";
    static constexpr const char* kNotFound = "Room not found !";
    RBFindRoom() { isFullScreen = false; }

    // The search: the trimmed name, and what to say when it is done (hasError: nothing was found).
    std::function<void(const std::string& name, std::function<void(bool hasError)> result)> onFindEvent;

    void OnShowPopup() override;
    void SetEmpty();
    // Shown with the keyboard on the input, or closed.
    void SetActive(bool active);
    void OnClickFind();
    void OnClickClose() { SetActive(false); }

    std::string Status() const { return txtStatus ? txtStatus->text : std::string(); }

private:
    Engine::Ref<Engine::UiTextField> ifInput;
    Engine::Ref<Engine::UiText> txtStatus;
    ENGINE_FIELDS(RBFindRoom, ifInput, txtStatus)
    ENGINE_HANDLERS(RBFindRoom, OnClickFind, OnClickClose)
};

}  // namespace Game
