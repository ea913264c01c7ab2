/*
 * Binds an untyped ref through the cast it was built with; a target of the wrong type yields false
 * and leaves the earlier binding as it was.
 */
#include "platform/engine/scene/ref.h"

#include "platform/engine/core/report.h"

namespace Engine {

DeadRef::DeadRef(const std::type_info& type)
    : std::logic_error("a reference to a " + TypeName(type) +
                       " was used after its target was destroyed or before it was set") {}

bool RefBase::Bind(Tracked* target) {
    if (!target) {
        Reset();
        return true;
    }
    void* typed = cast_(target);
    if (!typed) return false;
    anchor_ = target->Anchor();
    ptr_ = typed;
    return true;
}

}  // namespace Engine
