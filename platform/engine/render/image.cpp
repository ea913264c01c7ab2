/*
 * Turns encoded image bytes into tightly packed RGBA rows and back, with stb_image and
 * stb_image_write doing the format work. LoadImage reads a whole file and hands it to DecodeImage;
 * SavePng and EncodePng write the same layout to a file or a string. A pixel starts at byte (y *
 * width + x) * 4, so in a picture 10 wide pixel (2, 1) starts at byte 48.
 */
#include "platform/engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {

Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h) {
    // Checked before the casts below, where a negative size would become a huge unsigned one. Zero
    // passes and gives an empty image.
    if (w < 0 || h < 0) throw ImageError("image size must not be negative");
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &fill, 4);
}

glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) throw ImageError("pixel outside the image");
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) throw ImageError("pixel outside the image");
    std::memcpy(&pixels[(static_cast<std::size_t>(y) * width + x) * 4], &colour, 4);
}

Image DecodeImage(const void* data, std::size_t size, const std::string& nameForErrors) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds; `channels` only receives the
    // file's own count.
    stbi_uc* decoded =
        stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) throw ImageError(nameForErrors + ": not a readable image (" + stbi_failure_reason() + ")");
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
    // stb allocated this buffer, so it goes back through stb once copied.
    stbi_image_free(decoded);
    return image;
}

Image LoadImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ImageError(path + ": cannot open the file");
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeImage(bytes.data(), bytes.size(), path);
}

void SavePng(const Image& image, const std::string& path) {
    if (image.Empty()) throw ImageError(path + ": nothing to save, the image is empty");
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
        throw ImageError(path + ": cannot write the PNG file");
}

std::string EncodePng(const Image& image) {
    if (image.Empty()) throw ImageError("nothing to encode, the image is empty");
    std::string bytes;
    // stb may call this several times for one picture, so it appends. It captures nothing, which
    // lets it convert to the plain function pointer stb takes; the string travels as `context`.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.pixels.data(), image.width * 4))
        throw ImageError("cannot encode the PNG image");
    return bytes;
}

}  // namespace Engine
