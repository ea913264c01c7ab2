// An emoji of the emoji popup's list: it shows its emote's picture and, tapped, tells the popup.
#pragma once

#include <cstdint>

#include "platform/engine/scene/component.h"

namespace Game {

class CommunicationManager;

class EmojiItem : public Engine::Component {
public:
    void Init(CommunicationManager& manager, int32_t value);
    void OnClicked();
    int32_t ID() const { return id_; }

private:
    CommunicationManager* manager_ = nullptr;
    int32_t id_ = 0;
};

}  // namespace Game
