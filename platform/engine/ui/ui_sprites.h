// The interface's pictures, read from the content bundles: a sprite's name is its bundle path without the
// extension ("ui/icons/skills/shield" is ui/icons/skills/shield.png). A sprite is decoded and uploaded the
// first time it is asked for, which must be while the display's GL context is current (the game makes its
// display before any screen), and stays until the library goes, which must be after every image showing it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/render/texture.h"

namespace Engine {

class Bundles;

class UiSprites {
public:
    explicit UiSprites(const Bundles& bundles) : bundles_(bundles) {}
    UiSprites(const UiSprites&) = delete;
    UiSprites& operator=(const UiSprites&) = delete;

    // Whether the bundles hold the sprite, without loading it.
    bool Has(std::string_view name) const;
    // The sprite's texture, loaded now if it is not yet; null when the bundles hold no such sprite. A file
    // that is there but no readable picture is a BundleError naming it.
    const Texture* Find(std::string_view name);

    // The lookup a layout builds its `sprite:` values with: every name it accepts comes with its texture.
    std::function<bool(std::string_view name, const Texture*& texture)> LayoutLookup();

    std::size_t Loaded() const { return textures_.size(); }

private:
    const Bundles& bundles_;
    // Node-based, so that the textures images point at never move.
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
};

}  // namespace Engine
