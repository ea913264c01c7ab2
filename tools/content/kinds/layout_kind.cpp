#include "tools/content/kinds/layout_kind.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <set>

#include "platform/engine/ui/layout/layout.h"
#include "tools/content/yaml_record.h"

namespace Content {

namespace {

// The YAML node a problem's path leads to: the key of the last step, where there is one.
SourcePlace PlaceOf(const YAML::Node& document, const std::vector<std::string>& path, const std::string& shown) {
    // yaml-cpp's assignment writes through to the node, so the walk moves with reset().
    YAML::Node at;
    at.reset(document);
    YAML::Mark mark = document.Mark();
    for (const std::string& step : path) {
        YAML::Node next;
        bool found = false;
        if (at.IsMap()) {
            for (auto it = at.begin(); it != at.end(); ++it)
                if (it->first.IsScalar() && it->first.Scalar() == step) {
                    mark = it->first.Mark();
                    next.reset(it->second);
                    found = true;
                }
        } else if (at.IsSequence()) {
            std::size_t index = 0;
            if (std::from_chars(step.data(), step.data() + step.size(), index).ec == std::errc{} && index < at.size()) {
                next.reset(at[index]);
                mark = next.Mark();
                found = true;
            }
        }
        if (!found) break;
        at.reset(next);
    }
    if (mark.is_null()) return {shown};
    return {shown, mark.line + 1, mark.column + 1};
}

// Names of the files below a folder, without the extension, and without the folder unless it is kept.
std::set<std::string> NamesBelow(const ContentFolder& folder, std::string_view prefix, bool keepFolder = false) {
    std::set<std::string> names;
    for (const std::string& path : folder.Paths()) {
        if (!path.starts_with(prefix)) continue;
        std::string name = keepFolder ? path : path.substr(prefix.size());
        if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > name.rfind('/') + 1) name.resize(dot);
        names.insert(name);
    }
    return names;
}

// The theme and the texts a layout is checked against; their own mistakes are reported with their own files.
struct Surroundings {
    Engine::LayoutEnv env;
    std::set<std::string> texts, sprites, sounds;
};

Surroundings Read(const ContentFolder& folder, std::vector<ContentError>& errors, const std::string& shown) {
    Surroundings s;
    if (const std::string* theme = folder.Text(kThemeFile)) {
        try {
            YamlReader reader(folder.Shown(kThemeFile));
            reader.ReadRecord(YAML::Load(*theme), s.env.theme, kKindKey);
        } catch (const std::exception&) {
            // The theme's own check names its mistakes.
        }
    } else {
        errors.emplace_back(SourcePlace{shown}, "layouts need the theme, and there is no " + std::string(kThemeFile));
    }
    if (const std::string* texts = folder.Text(kTextsFile)) {
        try {
            const YAML::Node tables = YAML::Load(*texts);
            for (auto table = tables.begin(); table != tables.end(); ++table)
                if (table->second.IsMap())
                    for (auto key = table->second.begin(); key != table->second.end(); ++key)
                        s.texts.insert(key->first.Scalar());
        } catch (const std::exception&) {
            // Likewise reported with the texts.
        }
    }
    s.sprites = NamesBelow(folder, kSpriteFolder, true);
    s.sounds = NamesBelow(folder, kSoundFolder);
    return s;
}

// Words a player reads come from the texts, so that every language shows its own; a layout writes out only what
// reads the same in all of them: figures and signs, and these few: the game's name, the versus mark, the key caps
// of the controls and an e-mail address's example. The theme gallery, a development screen that no player opens,
// writes its samples out.
constexpr std::string_view kSameInEveryLanguage[] = {"FRACAS", "VS", "WASD", "Space",           "Q",
                                                     "E",      "R",  "F",    "name@example.com"};
constexpr std::string_view kDevelopmentLayouts[] = {"ui/layouts/gallery/gallery.yaml"};

// A letter of some language: the ASCII letters and every code point from U+00C0 on, but for the punctuation,
// arrows, shapes, dingbats and pictographs that read alike everywhere.
bool IsLetter(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;
    if (c >= 0x1F000) return false;
    return true;
}

bool HasWords(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (IsLetter(c)) return true;
        i += static_cast<std::size_t>(length);
    }
    return false;
}

// Every text, placeholder and option written out under the tree and the pieces, with the path that leads to it.
void FindWrittenWords(const Base::JsonValue& value, std::vector<std::string>& path,
                      std::vector<std::pair<std::vector<std::string>, std::string>>& found) {
    auto note = [&](const std::string& words) {
        if (!HasWords(words)) return;
        if (std::find(std::begin(kSameInEveryLanguage), std::end(kSameInEveryLanguage), words) !=
            std::end(kSameInEveryLanguage))
            return;
        found.emplace_back(path, words);
    };
    if (value.IsArray()) {
        const auto& items = value.AsArray();
        for (std::size_t i = 0; i < items.size(); ++i) {
            path.push_back(std::to_string(i));
            FindWrittenWords(items[i], path, found);
            path.pop_back();
        }
        return;
    }
    if (!value.IsObject()) return;
    for (const auto& [name, member] : value.AsObject()) {
        path.push_back(name);
        const bool words = name == "text" || name == "placeholder";
        if (words && member.IsString()) {
            note(member.AsString());
        } else if (name == "options" && member.IsArray()) {
            for (std::size_t i = 0; i < member.AsArray().size(); ++i) {
                path.push_back(std::to_string(i));
                if (member.AsArray()[i].IsString()) note(member.AsArray()[i].AsString());
                path.pop_back();
            }
        } else {
            FindWrittenWords(member, path, found);
        }
        path.pop_back();
    }
}

void CheckWordsAreKeys(const Source& source, const Base::JsonValue& document, std::vector<ContentError>& errors) {
    if (std::find(std::begin(kDevelopmentLayouts), std::end(kDevelopmentLayouts), source.path) !=
        std::end(kDevelopmentLayouts))
        return;
    std::vector<std::pair<std::vector<std::string>, std::string>> found;
    for (const char* part : {"pieces", "root"}) {
        if (const Base::JsonValue* tree = document.Find(part)) {
            std::vector<std::string> path{part};
            FindWrittenWords(*tree, path, found);
        }
    }
    for (const auto& [path, words] : found)
        errors.emplace_back(PlaceOf(*source.yaml, path, source.shown),
                            "'" + words +
                                "' is written out, so every language would show it as it stands; name a key of the "
                                "texts instead (key:, placeholderKey:)");
}

// The name the game loads a layout by: its file's, whichever feature's folder holds it.
std::string NameOf(std::string_view path) { return ReplaceExtension(path.substr(path.rfind('/') + 1), ""); }

// Where the game reads a layout: by its name in the layouts' folder, or beside its source for one that names its
// kind elsewhere (the battle help, in a bundle of its own).
std::string OutputOf(const std::string& path) {
    if (!path.starts_with(kLayoutFolder)) return ReplaceExtension(path, ".json");
    return std::string(kLayoutFolder) + NameOf(path) + ".json";
}

// Another source below the layouts' folder with the same name would be written over this one's output.
void CheckNameIsOwn(const Source& source, std::vector<ContentError>& errors) {
    if (!source.path.starts_with(kLayoutFolder)) return;
    const std::string name = NameOf(source.path);
    for (const std::string& other : source.folder->Paths()) {
        if (other == source.path || !other.starts_with(kLayoutFolder) || NameOf(other) != name) continue;
        errors.emplace_back(SourcePlace{source.shown},
                            "another layout is named '" + name + "' too, " + source.folder->Shown(other) +
                                "; the game loads a layout by its name alone, so give one of them another");
    }
}

}  // namespace

ContentKind LayoutKind(const Engine::LayoutTypes& types) {
    ContentKind kind;
    kind.name = "layout";
    kind.match = std::string(kLayoutFolder);
    kind.what = "screen layout";
    kind.dependsOn = {std::string(kThemeFile), std::string(kTextsFile), std::string(kSpriteFolder),
                      std::string(kSoundFolder)};
    kind.build = [&types](const Source& source, std::vector<ContentError>& errors) -> std::vector<Output> {
        if (!source.yaml || !source.folder) {
            errors.emplace_back(SourcePlace{source.shown}, "expected a YAML file (.yaml)");
            return {};
        }
        Surroundings s = Read(*source.folder, errors, source.shown);
        s.env.text = [&](std::string_view key) -> std::optional<std::string> {
            if (!s.texts.count(std::string(key))) return std::nullopt;
            return std::string(key);
        };
        s.env.sprite = [&](std::string_view name, const Engine::Texture*&) {
            return s.sprites.count(std::string(name)) > 0;
        };
        s.env.sound = [&](std::string_view name) { return s.sounds.count(std::string(name)) > 0; };

        Base::JsonValue document = YamlToJson(*source.yaml);
        if (document.IsObject()) std::erase_if(document.AsObject(), [](const auto& m) { return m.first == kKindKey; });
        for (const Engine::LayoutProblem& problem : Engine::CheckLayout(document, types, s.env))
            errors.emplace_back(PlaceOf(*source.yaml, problem.path, source.shown), problem.message);
        CheckWordsAreKeys(source, document, errors);
        CheckNameIsOwn(source, errors);
        if (!errors.empty()) return {};
        return {Output{OutputOf(source.path), document.ToText(true) + "\n"}};
    };
    return kind;
}

}  // namespace Content
