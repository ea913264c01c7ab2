// The kinds of content file the build knows, and what it makes of each. A file's kind is named by a
// top-level `kind: NAME` key of a YAML file, or else found by its path under content/: a kind matches one
// file ("ui/theme.yaml") or every file below a folder ("layouts/"), the longest match winning.
// Adding a kind is one line in kinds.cpp.
#pragma once

#include <yaml-cpp/yaml.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"
#include "platform/base/json_mapping.h"
#include "tools/content/content_error.h"
#include "tools/content/type_name.h"
#include "tools/content/yaml_record.h"

namespace Content {

// The key of a YAML content file that names its kind; it is no field of the record.
inline constexpr std::string_view kKindKey = "kind";

// The other files of the content folder, for kinds whose check reads them (a layout reads the texts and the theme).
class ContentFolder {
public:
    virtual ~ContentFolder() = default;
    // Paths below content/, sorted.
    virtual const std::vector<std::string>& Paths() const = 0;
    // The text of a file, or nothing when there is none.
    virtual const std::string* Text(std::string_view path) const = 0;
    // The path as messages name it.
    virtual std::string Shown(std::string_view path) const = 0;
};

struct Source {
    std::string path;   // below content/, with '/'
    std::string shown;  // the path messages name
    std::string text;
    const YAML::Node* yaml = nullptr;       // the parsed document, for YAML files
    const ContentFolder* folder = nullptr;  // the rest of the content
};

struct Output {
    std::string path;  // below the output folder, with '/'
    std::string bytes;
};

struct ContentKind {
    std::string name;
    std::string match;  // a file, or a folder ending in '/'
    std::string what;   // for listings: the record or format it holds
    // Files and folders (ending in '/') whose change makes the build read this kind's sources again.
    std::vector<std::string> dependsOn;
    // Extensions of ready-made files that replace a YAML source of this kind: "hit.wav" beside "hit.yaml"
    // is shipped in its place, and the YAML is not read.
    std::vector<std::string> readyMade;
    // The outputs of a source, or its mistakes added to `errors` (then the outputs are ignored).
    std::function<std::vector<Output>(const Source&, std::vector<ContentError>& errors)> build;
    // For a kind whose files only make sense together (names in one file refer to entries of another):
    // every file of the kind, followed by the `reads` files, built at once into one set of outputs.
    std::function<std::vector<Output>(const std::vector<Source>&, std::vector<ContentError>& errors)> buildAll;
    std::vector<std::string> reads;  // other content files, below content/, that buildAll reads too
};

// A check over the whole content, run on every build and check: what no single file can know, such as
// whether every name a table asks for has its file. Its mistakes fail the build like a file's.
struct ContentCheck {
    std::string name;
    std::function<std::vector<ContentError>(const ContentFolder&)> run;
};

class KindRegistry {
public:
    // A second kind of the same name or match is a logic error of the build itself.
    void Add(ContentKind kind);
    void AddCheck(ContentCheck check) { checks_.push_back(std::move(check)); }
    const std::vector<ContentCheck>& Checks() const { return checks_; }

    const ContentKind* ByName(std::string_view name) const;
    const ContentKind* ByPath(std::string_view path) const;
    const std::vector<ContentKind>& Kinds() const { return kinds_; }
    std::string Names() const;

private:
    std::vector<ContentKind> kinds_;
    std::vector<ContentCheck> checks_;
};

// The output path of a source: the same path with `extension` in place of its own.
std::string ReplaceExtension(std::string_view path, std::string_view extension);

// A YAML file holding one record of type T, built into the JSON the game reads it back from.
template <class T>
requires Base::Described<T> ContentKind RecordKind(std::string name, std::string match) {
    // The top level of a content file keeps `kind:` for naming its kind; nested records may use it freely.
    T probe{};
    if (Base::VisitField(probe, kKindKey, [](auto&) {})) {
        throw std::logic_error(fmt::format("record {} has a field '{}', which content files keep for their kind",
                                           TypeName<T>(), kKindKey));
    }
    ContentKind kind;
    kind.name = std::move(name);
    kind.match = std::move(match);
    kind.what = TypeName<T>();
    kind.build = [](const Source& source, std::vector<ContentError>& errors) -> std::vector<Output> {
        if (!source.yaml) {
            errors.emplace_back(SourcePlace{source.shown}, "expected a YAML file (.yaml)");
            return {};
        }
        YamlReader reader(source.shown);
        T record{};
        reader.ReadRecord(*source.yaml, record, kKindKey);
        errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
        if (reader.Failed()) return {};
        return {Output{ReplaceExtension(source.path, ".json"), Base::WriteJson(record, true) + "\n"}};
    };
    return kind;
}

// Every kind the game's content uses.
KindRegistry StandardKinds();
// Those kinds and the checks over the game's whole content folder (art_check.h), which a folder of a few
// files for a test would fail.
KindRegistry GameContentKinds();

}  // namespace Content
