/*
 * Bakes a text map to prove that it can be baked, then puts out the grid's text unchanged together
 * with the navigation mesh in a .nav beside it. An exception on the way becomes one content error
 * and no output, so a map yields both files or neither.
 */
#include "tools/content/kinds/map_kind.h"

#include "sim/core/map/editor/text_map.h"

namespace Content {

ContentKind MapKind() {
    ContentKind kind;
    kind.name = "map";
    kind.match = "maps/";
    kind.what = "text map";
    kind.build = [](const Source& source, std::vector<ContentError>& errors) -> std::vector<Output> {
        try {
            const Lockstep::BakedMap baked = Lockstep::BakeTextMap(source.text, source.shown);
            const std::vector<uint8_t> nav = baked.navMesh.ToBytes();
            return {
                {source.path, source.text},
                {ReplaceExtension(source.path, ".nav"), std::string(nav.begin(), nav.end())},
            };
        } catch (const std::exception& e) {
            // The baker's messages already begin with the file and line.
            std::string message = e.what();
            const std::string prefix = source.shown + ":";
            if (message.starts_with(prefix)) {
                errors.emplace_back(SourcePlace{source.shown, std::atoi(message.c_str() + prefix.size())},
                                    message.substr(message.find(' ') + 1));
            } else {
                errors.emplace_back(SourcePlace{source.shown}, message);
            }
            return {};
        }
    };
    return kind;
}

}  // namespace Content
