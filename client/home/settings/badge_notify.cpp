/*
 * Lends out badges copied from hidden templates and takes them back for reuse. A spawn looks first
 * for a returned badge of the same kind and copies the template only when it finds none. A despawn
 * hides the badge and parks it under the manager. Both keep two lists in step, one of badges given
 * out and one of badges waiting.
 */
#include "client/home/settings/badge_notify.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

void BadgeNotifyItem::OnCreated() {
    Engine::Object* count = Owner().Find("count");
    txtContain = Engine::Ref<Engine::UiText>(count ? count->Get<Engine::UiText>() : nullptr);
}

void BadgeNotifyItem::UpdateTextUI(const std::string& text) {
    if (txtContain) txtContain->SetText(text);
}

const std::string& BadgeNotifyItem::Text() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string none;
    return txtContain ? txtContain->text : none;
}

const char* BadgeNotifySysManager::TemplateName(BadgeNotifyItemType type) {
    // A kind other than NEW_MODIFY_ITEM falls to "new_item".
    return type == BadgeNotifyItemType::NEW_MODIFY_ITEM ? "new_modify_item" : "new_item";
}

void BadgeNotifySysManager::OnCreated() {
    Register(*this);
    // The templates wait hidden; only their copies show.
    for (BadgeNotifyItemType type : {BadgeNotifyItemType::NEW_ITEM, BadgeNotifyItemType::NEW_MODIFY_ITEM})
        if (Engine::Object* made = Owner().Find(TemplateName(type))) made->SetActive(false);
}

const Engine::Object* BadgeNotifySysManager::GetPrefabByNotifyType(BadgeNotifyItemType type) const {
    const Engine::Object* found = Owner().Find(TemplateName(type));
    // A child with the right name but no BadgeNotifyItem counts as no template, since the spawn
    // needs that component on the copy.
    return found && found->Get<BadgeNotifyItem>() ? found : nullptr;
}

BadgeNotifyItem* BadgeNotifySysManager::SpawnNotify(BadgeNotifyItemType itemType, Engine::Object& parent) {
    const Engine::Object* prefab = GetPrefabByNotifyType(itemType);
    if (!prefab) {
        Base::Log::Error("no badge template for kind {}", static_cast<int>(itemType));
        return nullptr;
    }
    // Emptied references go first: the search below reads itemType through each entry it visits.
    std::erase_if(pool_, [](const Engine::Ref<BadgeNotifyItem>& kept) { return !kept; });
    std::erase_if(out_, [](const Engine::Ref<BadgeNotifyItem>& given) { return !given; });
    BadgeNotifyItem* badge = nullptr;
    auto kept = std::find_if(pool_.begin(), pool_.end(),
                             [itemType](const Engine::Ref<BadgeNotifyItem>& b) { return b->itemType == itemType; });
    if (kept != pool_.end()) {
        badge = kept->Get();
        pool_.erase(kept);
        badge->Owner().SetParent(&parent, Engine::Keep::Local);
    } else {
        Engine::Object& made = GetScene().Instantiate(*prefab, &parent);
        badge = &made.Require<BadgeNotifyItem>();
        // The pool search compares this field, so it is set here whatever kind the template
        // carries.
        badge->itemType = itemType;
    }
    // In front of what the button holds, at the template's corner.
    badge->Owner().SetSiblingIndex(parent.ChildCount());
    // DespawnNotify switched the pooled badge off and OnCreated the template, so both paths need
    // this. A reused badge still has its last text until the caller sets another.
    badge->Owner().SetActive(true);
    out_.emplace_back(badge);
    return badge;
}

void BadgeNotifySysManager::DespawnNotify(BadgeNotifyItem& badge) {
    auto given = std::find_if(out_.begin(), out_.end(),
                              [&badge](const Engine::Ref<BadgeNotifyItem>& b) { return b.Get() == &badge; });
    // Without this stop, a badge given back twice would sit in the pool twice and two later spawns
    // would share it.
    if (given == out_.end()) return;
    out_.erase(given);
    badge.Owner().SetActive(false);
    badge.Owner().SetParent(&Owner(), Engine::Keep::Local);
    pool_.emplace_back(&badge);
}

}  // namespace Game
