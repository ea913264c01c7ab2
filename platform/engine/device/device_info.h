#pragma once
// What the game asks of the device: a stable id, the memory size and the system language.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <boost/describe/enum.hpp>

namespace Engine {

// Languages in alphabetical order; the numbers are stored in settings and text tables, so they never change.
enum class Language : int32_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};
BOOST_DESCRIBE_ENUM(Language, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
                    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
                    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
                    Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
                    ChineseSimplified, ChineseTraditional, Unknown)

// 32 hex digits made once and kept in the file "device_id" of `folder` (the data folder by default). A file
// that holds no such id is replaced by a new one; when the id cannot be stored it is still returned, and logged.
std::string DeviceId(const std::filesystem::path& folder);
std::string DeviceId();

// Physical memory in megabytes; 0 when the system does not say.
std::uint64_t MemoryMegabytes();

// The language of a locale name such as "pt_BR.UTF-8" or "zh-Hant"; English for "C", "POSIX" and empty ones.
Language LanguageOfLocale(std::string_view locale);
// From LANGUAGE, LC_ALL, LC_MESSAGES and LANG, the first that is set.
Language SystemLanguage();

// The region of a locale name such as "pt_BR.UTF-8" or "en-GB" in capitals ("BR", "GB"); empty for one that
// names none ("C", "fr", "sr@latin").
std::string CountryOfLocale(std::string_view locale);
// The region of LC_ALL, LC_MESSAGES or LANG, the first that is set; empty when it names none.
std::string SystemCountry();

}  // namespace Engine
