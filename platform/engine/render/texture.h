// A GL texture: RGBA8 from an Image, or single-channel for glyph distance fields.
// Owns its GL name; moving is allowed, copying is not.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/engine/render/image.h"

namespace Engine {

enum class TextureFormat { Rgba8, R8 };

struct TextureOptions {
    bool smooth = true;   // linear filtering; off for pixel art and exact tests
    bool repeat = false;  // wrap instead of clamping, for scrolling strips
    bool mipmaps = false;
};

class Texture {
public:
    Texture(const Image& image, TextureOptions options = {});
    Texture(int width, int height, TextureFormat format, TextureOptions options = {});
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a rectangle; data holds w*h texels of the texture's format, rows top first.
    void Update(int x, int y, int w, int h, const std::uint8_t* data);

    unsigned Id() const { return id_; }
    // How many textures hold a GL name now, for finding pictures that are never given back.
    static int Live();
    glm::ivec2 Size() const { return {width_, height_}; }
    TextureFormat Format() const { return format_; }

private:
    void Create(const void* data, TextureOptions options);

    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba8;
};

}  // namespace Engine
