/*
 * Finds pictures by name, first among the textures already made, then in the content bundles,
 * where a hit is decoded, uploaded and kept. Has consults the same two places without making
 * anything, and LayoutLookup wraps Find as a callback. A miss is not remembered, so asking again
 * consults the bundles again.
 */
#include "platform/engine/ui/ui_sprites.h"

#include "platform/engine/device/bundles.h"
#include "platform/engine/render/image.h"
#include "platform/engine/render/render_error.h"

namespace Engine {

namespace {
std::string FileOf(std::string_view name) { return std::string(name) + ".png"; }
}  // namespace

bool UiSprites::Has(std::string_view name) const {
    return !name.empty() && (textures_.find(name) != textures_.end() || bundles_.Has(FileOf(name)));
}

const Texture* UiSprites::Find(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    if (!Has(name)) return nullptr;
    const std::string file = FileOf(name);
    const std::string bytes = bundles_.Read(file);
    try {
        // Pictures are drawn smaller than they are made; mipmaps keep them from shimmering.
        auto texture = std::make_unique<Texture>(DecodeImage(bytes.data(), bytes.size(), file),
                                                 TextureOptions{.smooth = true, .mipmaps = true});
        // Stored only once decoding and upload have succeeded, so a failure leaves no entry
        // behind.
        return textures_.emplace(std::string(name), std::move(texture)).first->second.get();
    } catch (const ImageError& e) {
        throw BundleError(std::string("the content bundles hold a damaged picture (") + e.what() +
                          "); build them again with ./play --build-only");
    } catch (const RenderError& e) {
        throw BundleError("the picture " + file + " cannot be shown: " + e.what());
    }
}

std::function<bool(std::string_view, const Texture*&)> UiSprites::LayoutLookup() {
    // Holds `this`, so the library must outlive the callback. A miss also sets `texture` to null.
    return [this](std::string_view name, const Texture*& texture) {
        texture = Find(name);
        return texture != nullptr;
    };
}

}  // namespace Engine
