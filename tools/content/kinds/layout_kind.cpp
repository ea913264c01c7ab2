#include "tools/content/kinds/layout_kind.h"

#include <charconv>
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

}  // namespace

ContentKind LayoutKind(const Engine::LayoutTypes& types) {
    ContentKind kind;
    kind.name = "layout";
    kind.match = "ui/layouts/";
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
        if (!errors.empty()) return {};
        return {Output{ReplaceExtension(source.path, ".json"), document.ToText(true) + "\n"}};
    };
    return kind;
}

}  // namespace Content
