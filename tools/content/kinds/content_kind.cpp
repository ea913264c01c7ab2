/*
 * Holds the registered kinds in a vector and finds one by name or path with a linear scan. Lookups
 * return pointers into that vector, so a later Add may leave them dangling.
 */
#include "tools/content/kinds/content_kind.h"

#include <stdexcept>

namespace Content {

void KindRegistry::Add(ContentKind kind) {
    for (const ContentKind& k : kinds_) {
        if (k.name == kind.name || k.match == kind.match) {
            throw std::logic_error(fmt::format("content kind '{}' ({}) is registered twice", kind.name, kind.match));
        }
    }
    kinds_.push_back(std::move(kind));
}

const ContentKind* KindRegistry::ByName(std::string_view name) const {
    for (const ContentKind& k : kinds_) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

// For "a/b/c.yaml" both "a/" and "a/b/" match, and the longer wins whatever the order of
// registration; null means that no kind claims the path.
const ContentKind* KindRegistry::ByPath(std::string_view path) const {
    const ContentKind* best = nullptr;
    for (const ContentKind& k : kinds_) {
        const bool folder = k.match.ends_with('/');
        const bool matches = folder ? path.starts_with(k.match) : path == k.match;
        if (matches && (!best || k.match.size() > best->match.size())) best = &k;
    }
    return best;
}

std::string KindRegistry::Names() const {
    std::string names;
    for (const ContentKind& k : kinds_) {
        if (!names.empty()) names += ", ";
        names += k.name;
    }
    return names;
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // The dot must come after the file name's first character: "a.b/c" and "a/.x" keep their whole
    // name, while "a/x.yaml" loses ".yaml".
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash + 1))
        path = path.substr(0, dot);
    return std::string(path) + std::string(extension);
}

}  // namespace Content
