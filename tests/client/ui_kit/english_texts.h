#pragma once
// The built content's texts of a shipped language, loaded, for a test to hand to what it tries.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "client/data/localization/localization_mgr.h"

namespace GameTest {

class ShippedTexts {
public:
    // `file` is the language's texts in the built content: "en.json", "fr.json". The English ones come too: the
    // key tables are made from them.
    ShippedTexts(Game::Language language, const std::string& file)
        : texts_(std::map<Game::Language, std::filesystem::path>{{Game::Language::English, Built("en.json")},
                                                                 {language, Built(file)}},
                 Game::LanguagePreference{[] { return std::optional<int32_t>(); }, [](int32_t) {}}, language) {
        texts_.LoadData();
    }
    ShippedTexts(const ShippedTexts&) = delete;
    ShippedTexts& operator=(const ShippedTexts&) = delete;

    Game::LocalizationMgr* Get() { return &texts_; }

private:
    static std::filesystem::path Built(const std::string& file) {
        return std::filesystem::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "texts" / file;
    }

    Game::LocalizationMgr texts_;
};

class EnglishTexts : public ShippedTexts {
public:
    EnglishTexts() : ShippedTexts(Game::Language::English, "en.json") {}
};

class FrenchTexts : public ShippedTexts {
public:
    FrenchTexts() : ShippedTexts(Game::Language::French, "fr.json") {}
};

}  // namespace GameTest
