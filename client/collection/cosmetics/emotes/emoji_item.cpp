/*
 * Ties a list entry to its popup: Init stores the popup and emoji id, and OnClicked reports the
 * tap.
 */
#include "client/collection/cosmetics/emotes/emoji_item.h"

#include "client/collection/cosmetics/emotes/communication_manager.h"

namespace Game {

void EmojiItem::Init(CommunicationManager& manager, int32_t value) {
    manager_ = &manager;
    id_ = value;
}

void EmojiItem::OnClicked() {
    if (manager_) manager_->OnItemClicked(*this);
}

}  // namespace Game
