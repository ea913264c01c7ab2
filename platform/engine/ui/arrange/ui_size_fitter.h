// Sets its node's size to what the content asks for, along either axis or both: a row or column its
// children's length, a grid its cells, a text its lettering (wrapped at the node's width when only the
// height is fitted). It works on nodes whose anchors meet on that axis; stretched anchors keep their span.
#pragma once

#include "platform/engine/scene/component.h"

namespace Engine {

enum class UiFit { Unconstrained, Preferred };

class UiSizeFitter : public Component {
public:
    UiFit horizontal = UiFit::Unconstrained;
    UiFit vertical = UiFit::Preferred;
};

}  // namespace Engine
