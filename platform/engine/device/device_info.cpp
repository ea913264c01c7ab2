/*
 * Answers questions about the machine and its user: a lasting device id, the memory size, and the
 * language and country of the locale. The id is kept in a file in the data folder and made anew
 * when that file gives no usable one. The System functions choose an environment variable and
 * leave its text to the OfLocale functions, which work on the text alone.
 */
#include "platform/engine/device/device_info.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>

#include "platform/base/file_io.h"
#include "platform/base/log.h"
#include "platform/engine/device/data_folder.h"

namespace Engine {

namespace {

constexpr std::size_t kIdDigits = 32;

bool IsId(std::string_view text) {
    // isxdigit also accepts capitals, so these are ruled out separately; NewId writes only small
    // letters.
    return text.size() == kIdDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c));
           });
}

std::string NewId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (std::size_t i = 0; i < kIdDigits; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Returns an id even when the disk fails. A missing file is the normal first run and is not
// logged, while an unreadable or malformed one is, and then a new id is written over it.
std::string DeviceId(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "device_id";
    if (auto text = Base::ReadFile(file)) {
        // The file is written with a newline at its end, which must go before the length check in
        // IsId.
        std::string id = *text;
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        if (IsId(id)) return id;
        Base::Log::Error("device id: {} holds no id; making a new one", file.string());
    } else if (!text.NotFound()) {
        Base::Log::Error("device id: {}", text.Error().message);
    }
    std::string id = NewId();
    if (auto written = Base::WriteFileAtomic(file, id + "\n"); !written)
        Base::Log::Error("device id: could not keep it, so the next run gets another: {}", written.Error().message);
    return id;
}

std::string DeviceId() { return DeviceId(DataFolder()); }

std::uint64_t MemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell, so 0 from this function means unknown.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes give 16384.
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / (1024u * 1024u);
}

// A mark that is absent is found at npos, the largest value, so the smaller position is the first
// mark present, or the whole text when there is none. The example below is cut to "pt_BR", then
// split into "pt" and "br".
Language LanguageOfLocale(std::string_view locale) {
    // "pt_BR.UTF-8@euro": language, then region or script.
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    const std::string name = Lower(locale);
    // The plain C locale and an empty one mean English, unlike a code that is not in the table,
    // which gives Unknown.
    if (name.empty() || name == "c" || name == "posix") return Language::English;
    const std::size_t cut = name.find_first_of("_-");
    const std::string language = name.substr(0, cut);
    const std::string rest = cut == std::string::npos ? std::string() : name.substr(cut + 1);
    if (language == "zh") {
        // The script is matched as a prefix because a region may follow it: "zh_Hant_HK" leaves
        // "hant_hk". A bare "zh" or another region stays plain Chinese.
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest.starts_with("hant"))
            return Language::ChineseTraditional;
        if (rest == "cn" || rest == "sg" || rest.starts_with("hans")) return Language::ChineseSimplified;
        return Language::Chinese;
    }
    struct Code {
        const char* code;
        Language language;
    };
    // Several codes may share a language, such as the older "iw" beside "he" and "in" beside "id".
    static constexpr Code kCodes[] = {
        {"af", Language::Afrikaans},     {"ar", Language::Arabic},        {"eu", Language::Basque},
        {"be", Language::Belarusian},    {"bg", Language::Bulgarian},     {"ca", Language::Catalan},
        {"cs", Language::Czech},         {"da", Language::Danish},        {"nl", Language::Dutch},
        {"en", Language::English},       {"et", Language::Estonian},      {"fo", Language::Faroese},
        {"fi", Language::Finnish},       {"fr", Language::French},        {"de", Language::German},
        {"el", Language::Greek},         {"he", Language::Hebrew},        {"iw", Language::Hebrew},
        {"hu", Language::Hungarian},     {"is", Language::Icelandic},     {"id", Language::Indonesian},
        {"in", Language::Indonesian},    {"it", Language::Italian},       {"ja", Language::Japanese},
        {"ko", Language::Korean},        {"lv", Language::Latvian},       {"lt", Language::Lithuanian},
        {"no", Language::Norwegian},     {"nb", Language::Norwegian},     {"nn", Language::Norwegian},
        {"pl", Language::Polish},        {"pt", Language::Portuguese},    {"ro", Language::Romanian},
        {"ru", Language::Russian},       {"sr", Language::SerboCroatian}, {"hr", Language::SerboCroatian},
        {"bs", Language::SerboCroatian}, {"sh", Language::SerboCroatian}, {"sk", Language::Slovak},
        {"sl", Language::Slovenian},     {"es", Language::Spanish},       {"sv", Language::Swedish},
        {"th", Language::Thai},          {"tr", Language::Turkish},       {"uk", Language::Ukrainian},
        {"vi", Language::Vietnamese},
    };
    // The whole code must match, so "fil" is not taken for "fi".
    for (const Code& c : kCodes)
        if (language == c.code) return c.language;
    return Language::Unknown;
}

// Gives two capitals or nothing: "de_at.UTF-8" becomes "AT", while "es_419" and "zh_Hant_TW" give
// an empty string, since all that follows the first mark must be just two letters.
std::string CountryOfLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t mark = locale.find_first_of("_-");
    if (mark == std::string_view::npos) return {};
    const std::string_view region = locale.substr(mark + 1);
    if (region.size() != 2 || !std::isalpha(static_cast<unsigned char>(region[0])) ||
        !std::isalpha(static_cast<unsigned char>(region[1])))
        return {};
    std::string code(region);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::string SystemCountry() {
    // The first variable that is set decides, even if it names no country: LC_ALL=C gives an empty
    // result although LANG is de_DE.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return CountryOfLocale(value);
    }
    return {};
}

Language SystemLanguage() {
    // LANGUAGE comes first here but is not consulted for the country, so the two answers may come
    // from different variables.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // LANGUAGE may list several, "de:en"; the first one counts.
        std::string_view first(value);
        return LanguageOfLocale(first.substr(0, first.find(':')));
    }
    return Language::English;
}

}  // namespace Engine
