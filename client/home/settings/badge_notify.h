// The red markers that features put on their buttons: a dot with a count of new things (a new-item badge) or of
// things that can be improved now (a new-modify badge). The manager makes them from its templates, one a kind,
// keeps the ones given back for the next use, and places a badge at its parent's corner the template names.
// Which button has a badge, and what count it carries, is the feature's to say.
#pragma once

#include <string>
#include <vector>

#include "client/common/mono_singleton.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class Object;
class UiText;
}  // namespace Engine

namespace Game {

enum class BadgeNotifyItemType { NEW_ITEM = 0, NEW_MODIFY_ITEM = 1 };

// One badge: its kind and, when its template has one, the "count" it shows.
class BadgeNotifyItem : public Engine::Component {
public:
    BadgeNotifyItemType itemType = BadgeNotifyItemType::NEW_ITEM;
    // A badge without a count text shows the dot alone.
    void UpdateTextUI(const std::string& text);
    const std::string& Text() const;

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::UiText> txtContain;
};

class BadgeNotifySysManager : public Engine::Component, public MonoSingleton<BadgeNotifySysManager> {
public:
    static constexpr const char* kSingletonName = "BadgeNotifySysManager";
    // The templates are the manager's children named so, each holding its BadgeNotifyItem.
    static const char* TemplateName(BadgeNotifyItemType type);

    // A badge of that kind on `parent`; none for a kind without a template.
    BadgeNotifyItem* SpawnNotify(BadgeNotifyItemType itemType, Engine::Object& parent);
    // Back to the pool, hidden; a badge of another manager, or one given back already, is left as it is.
    void DespawnNotify(BadgeNotifyItem& badge);
    const Engine::Object* GetPrefabByNotifyType(BadgeNotifyItemType type) const;
    std::size_t PooledCount() const { return pool_.size(); }

protected:
    void OnCreated() override;

private:
    std::vector<Engine::Ref<BadgeNotifyItem>> pool_;
    std::vector<Engine::Ref<BadgeNotifyItem>> out_;
};

}  // namespace Game
