// An RGBA8 picture in memory, top row first: what textures are made from and what
// screenshots are saved as. Loading and saving report failures as ImageError.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace Engine {

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, rows top to bottom

    Image() = default;
    Image(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});

    bool Empty() const { return width == 0 || height == 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 colour);
};

// Reads PNG, JPEG or any other format stb_image knows, converted to RGBA.
Image LoadImage(const std::string& path);
Image DecodeImage(const void* data, std::size_t size, const std::string& nameForErrors);
void SavePng(const Image& image, const std::string& path);
// The PNG file's bytes, for writers that keep them in memory.
std::string EncodePng(const Image& image);

}  // namespace Engine
