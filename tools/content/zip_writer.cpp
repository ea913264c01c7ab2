/*
 * Builds a zip in memory, in the order the format wants it. Each Add appends a local header and
 * the data to body_ and keeps name, size, checksum and offset in entries_. Finish copies that body
 * and appends the central directory, one header per entry in the order of adding, then the end
 * record that points at the directory. Entry offsets count from the start of body_, so nothing may
 * be put before it.
 */
#include "tools/content/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include <fmt/format.h>

namespace Content {

namespace {

// 1980-01-01 00:00, the first date a zip can hold.
constexpr uint16_t kDosTime = 0;
// Years since 1980, month and day share the 16 bits: 0, 1 and 1 give 33. Months and days count
// from 1, so a plain 0 would be no date.
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr uint16_t kVersion = 20;         // 2.0: plain stored entries
constexpr uint16_t kUtf8Names = 1 << 11;  // general purpose flag: names are UTF-8
constexpr uint16_t kStored = 0;

// Low byte first, as a zip wants it: 0x0403 goes out as 03 04. Higher bits of `v` are dropped, so
// sizes are checked before they get here.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutText(std::vector<uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// ".." is refused only as a whole part of the path: "a/../b" is, "a..b" is not. The length limit
// comes from the 16-bit name length in both headers.
void CheckName(std::string_view name) {
    const bool upward =
        name == ".." || name.starts_with("../") || name.ends_with("/..") || name.find("/../") != std::string_view::npos;
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos || upward ||
        name.size() > std::numeric_limits<uint16_t>::max()) {
        throw ZipError(fmt::format("bad entry name '{}' for a zip", name));
    }
}

uint32_t Fits32(std::size_t value, std::string_view what) {
    if (value > std::numeric_limits<uint32_t>::max()) throw ZipError(fmt::format("{} is past 4 GiB", what));
    return static_cast<uint32_t>(value);
}

}  // namespace

void ZipWriter::Add(std::string_view name, std::span<const uint8_t> data) {
    CheckName(name);
    if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; })) {
        throw ZipError(fmt::format("entry '{}' is added twice", name));
    }
    Entry entry;
    entry.name = std::string(name);
    entry.size = Fits32(data.size(), entry.name);
    // Taken before the header is written, since the central directory points at the local header,
    // not at the data.
    entry.offset = Fits32(body_.size(), "the archive");
    entry.crc = static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), data.data(), data.size()));

    Put32(body_, 0x04034b50);  // local file header
    Put16(body_, kVersion);
    Put16(body_, kUtf8Names);
    Put16(body_, kStored);
    Put16(body_, kDosTime);
    Put16(body_, kDosDate);
    Put32(body_, entry.crc);
    Put32(body_, entry.size);  // compressed size: stored, so the same
    Put32(body_, entry.size);
    Put16(body_, static_cast<uint32_t>(entry.name.size()));
    Put16(body_, 0);  // no extra field
    PutText(body_, entry.name);
    body_.insert(body_.end(), data.begin(), data.end());
    Fits32(body_.size(), "the archive");
    entries_.push_back(std::move(entry));
}

void ZipWriter::Add(std::string_view name, std::string_view text) {
    Add(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<uint8_t> ZipWriter::Finish() const {
    // The end record holds the entry count in 16 bits.
    if (entries_.size() > std::numeric_limits<uint16_t>::max()) throw ZipError("more than 65535 entries in a zip");
    std::vector<uint8_t> out = body_;
    const uint32_t directoryStart = Fits32(out.size(), "the archive");
    for (const Entry& e : entries_) {
        Put32(out, 0x02014b50);           // central directory header
        Put16(out, (3 << 8) | kVersion);  // made on Unix
        Put16(out, kVersion);
        Put16(out, kUtf8Names);
        Put16(out, kStored);
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, e.crc);
        Put32(out, e.size);
        Put32(out, e.size);
        Put16(out, static_cast<uint32_t>(e.name.size()));
        Put16(out, 0);               // extra field
        Put16(out, 0);               // comment
        Put16(out, 0);               // disk number
        Put16(out, 0);               // internal attributes
        Put32(out, 0100644u << 16);  // external attributes: a plain file, rw-r--r--
        Put32(out, e.offset);
        PutText(out, e.name);
    }
    // Measured before the end record is appended, which is no part of the directory.
    const uint32_t directorySize = Fits32(out.size() - directoryStart, "the archive");
    Put32(out, 0x06054b50);  // end of central directory
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries_.size()));
    Put16(out, static_cast<uint32_t>(entries_.size()));
    Put32(out, directorySize);
    Put32(out, directoryStart);
    Put16(out, 0);  // no comment
    return out;
}

}  // namespace Content
