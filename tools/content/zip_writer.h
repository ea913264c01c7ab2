// Writes a zip archive with its entries stored, not compressed: the bundles the game mounts (PNG and WAV
// are compressed already, and stored entries can be read in place). The same entries give the same bytes,
// since every entry carries one fixed date, so an unchanged bundle compares equal to its last build.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Content {

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZipWriter {
public:
    // Adds an entry; names use '/' and are relative ("ui/theme.json"). A repeated, empty, absolute or
    // upward name, or an archive past the 4 GiB of a plain zip, is a ZipError.
    void Add(std::string_view name, std::span<const uint8_t> data);
    void Add(std::string_view name, std::string_view text);

    // The whole archive.
    std::vector<uint8_t> Finish() const;

    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        uint32_t crc = 0;
        uint32_t size = 0;
        uint32_t offset = 0;
    };
    std::vector<Entry> entries_;
    std::vector<uint8_t> body_;
};

}  // namespace Content
