/*
 * Creates, fills, moves and frees GL textures while counting those that hold a name. Both
 * constructors check the size before Create asks GL for a name, so a refused texture leaves
 * nothing to free. Destruction and move assignment release through Delete, which keeps the shared
 * count in step.
 */
#include "platform/engine/render/texture.h"

#include <atomic>
#include <string>
#include <utility>

#include "platform/engine/render/gl.h"
#include "platform/engine/render/render_error.h"

namespace Engine {
namespace {

constexpr int kMaxTextureSize = 4096;  // what every phone GPU we aim for can hold

std::atomic<int> liveTextures{0};

// A zero id marks a moved-from texture, which must not lower the count a second time.
void Delete(unsigned& id) {
    if (!id) return;
    glDeleteTextures(1, &id);
    id = 0;
    --liveTextures;
}

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize)
        throw RenderError("texture size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1.." +
                          std::to_string(kMaxTextureSize));
}

}  // namespace

Texture::Texture(const Image& image, TextureOptions options) : width_(image.width), height_(image.height) {
    // This runs before the byte count below, where a negative side would turn into a huge unsigned
    // number.
    CheckSize(width_, height_);
    if (image.pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
        throw RenderError("an image of " + std::to_string(width_) + "x" + std::to_string(height_) + " holds " +
                          std::to_string(image.pixels.size()) + " bytes instead of four a pixel");
    Create(image.pixels.data(), options);
}

Texture::Texture(int width, int height, TextureFormat format, TextureOptions options)
    : width_(width), height_(height), format_(format) {
    CheckSize(width_, height_);
    Create(nullptr, options);
}

// With null data GL reserves the storage but leaves its contents undefined until Update writes
// them.
void Texture::Create(const void* data, TextureOptions options) {
    glGenTextures(1, &id_);
    if (id_) ++liveTextures;
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL assumes rows padded to 4 bytes by default; a single-channel image 5 wide would then be
    // read 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format_ == TextureFormat::R8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, data);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLint mag = options.smooth ? GL_LINEAR : GL_NEAREST;
    // Mipmaps affect shrinking only, so the magnifying filter stays plain linear or nearest.
    GLint min = options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (options.mipmaps && data) glGenerateMipmap(GL_TEXTURE_2D);
}

Texture::~Texture() { Delete(id_); }

int Texture::Live() { return liveTextures; }

// Zeroing the source's id hands over ownership: its destructor then does nothing, and the live
// count stays as it was.
Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_), format_(other.format_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // The name held so far is freed before the new one replaces it; the self-check above keeps
        // a texture from deleting itself.
        Delete(id_);
        id_ = std::exchange(other.id_, 0);
        width_ = other.width_;
        height_ = other.height_;
        format_ = other.format_;
    }
    return *this;
}

void Texture::Update(int x, int y, int w, int h, const std::uint8_t* data) {
    // The rectangle may touch the far edge: in a texture 256 wide, x = 250 accepts a width of 6
    // but not 7.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_)
        throw RenderError("texture update outside the texture");
    // Leaves this texture bound on whichever unit is active.
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum format = format_ == TextureFormat::R8 ? GL_RED : GL_RGBA;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, format, GL_UNSIGNED_BYTE, data);
}

}  // namespace Engine
