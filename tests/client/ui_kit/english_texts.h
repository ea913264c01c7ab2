#pragma once
// The built content's English texts, loaded, for a test to hand to what it tries.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "client/data/localization/localization_mgr.h"

namespace GameTest {

class EnglishTexts {
public:
    EnglishTexts()
        : texts_(
              std::map<Game::Language, std::filesystem::path>{
                  {Game::Language::English,
                   std::filesystem::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "texts" / "en.json"}},
              Game::LanguagePreference{[] { return std::optional<int32_t>(); }, [](int32_t) {}},
              Game::Language::English) {
        texts_.LoadData();
    }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

    Game::LocalizationMgr* Get() { return &texts_; }

private:
    Game::LocalizationMgr texts_;
};

}  // namespace GameTest
