// The kinds of content file, one line each. A kind's record is declared with its field list where the
// game uses it; the build reads it from YAML by that list and writes the JSON the game reads.
#include "platform/engine/ui/theme.h"
#include "tools/content/content_kind.h"

namespace Content {

KindRegistry StandardKinds() {
    KindRegistry kinds;
    kinds.Add(RecordKind<Engine::Theme>("theme", "ui/theme.yaml"));
    return kinds;
}

}  // namespace Content
