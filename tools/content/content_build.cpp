/*
 * Turns a content folder into output files, zip bundles and a manifest, with one Builder object
 * holding the state of a single run. Run loads the old manifest and all source texts, converts
 * sources one by one and then the kinds built as a set, and runs the registered checks over the
 * loaded texts. Both conversion paths end in Finish, which records errors or writes outputs and
 * fills the next manifest. That new manifest then drives the removal of stale files and the
 * bundles, so both must come after every conversion.
 */
#include "tools/content/content_build.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"
#include "platform/lockstep/serial/crc64.h"
#include "tools/content/zip_writer.h"

namespace Content {

namespace fs = std::filesystem;

namespace {

// The path is relative to the files folder; the hash is of the bytes written, and the bundle
// hashes are made from these pairs.
struct ManifestOutput {
    std::string path;
    std::string hash;
};
// The list is what field-walking code sees of the struct, so a new member has to be named here
// too.
BOOST_DESCRIBE_STRUCT(ManifestOutput, (), (path, hash))

struct ManifestSource {
    std::string hash;
    std::string kind;
    std::vector<ManifestOutput> outputs;
};
BOOST_DESCRIBE_STRUCT(ManifestSource, (), (hash, kind, outputs))

struct Manifest {
    std::string tool;
    // Keyed by the path below the content folder, or by the match of its kind for a set built as a
    // whole.
    std::map<std::string, ManifestSource> sources;
    std::map<std::string, std::string> bundles;  // bundle name -> hash of its entries
};
BOOST_DESCRIBE_STRUCT(Manifest, (), (tool, sources, bundles))

constexpr const char* kManifestFile = "manifest.json";

// Turns a failed read into an exception. Run does not catch it for source texts, so an unreadable
// source ends the whole build instead of joining the error list.
std::string ReadFile(const fs::path& path) {
    auto bytes = Base::ReadFile(path);
    if (!bytes) throw std::runtime_error(bytes.Error().message);
    return std::move(bytes).Value();
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    if (auto written = Base::WriteFileAtomic(path, bytes); !written) throw std::runtime_error(written.Error().message);
}

std::vector<std::string> ListSources(const fs::path& root) {
    if (!fs::is_directory(root)) throw std::runtime_error(fmt::format("no content folder at {}", root.string()));
    std::vector<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        // Editors' and systems' own files (.swp, .DS_Store, .git*) are no content.
        if (name.starts_with('.')) {
            // Without this the walk would go on into a folder such as .git, whose files mostly
            // have no leading dot of their own.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // generic_string gives forward slashes on every platform, which the prefix tests and
        // manifest keys rely on.
        if (it->is_regular_file()) paths.push_back(fs::relative(it->path(), root).generic_string());
    }
    // Directory order is unspecified; sorting fixes the order of messages, of the hashed listings
    // and of claims on output paths.
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool IsYaml(std::string_view path) { return path.ends_with(".yaml") || path.ends_with(".yml"); }

// The bundle of an output: its top folder, or "main" for a file at the top.
std::string BundleOf(std::string_view outputPath) {
    // "ui/icons/a.png" gives "ui", while "a.json" has no slash and gives "main".
    const auto slash = outputPath.find('/');
    return slash == std::string_view::npos ? "main" : std::string(outputPath.substr(0, slash));
}

// An empty manifest holds no entry to compare with, so returning one makes every source build
// again.
Manifest LoadManifest(const fs::path& out, const std::string& toolStamp) {
    const fs::path path = out / kManifestFile;
    if (toolStamp.empty() || !fs::exists(path)) return {};
    try {
        Manifest manifest = Base::ReadJson<Manifest>(ReadFile(path));
        // Outputs of another build of the tool may differ: build everything again.
        if (manifest.tool != toolStamp) return {};
        return manifest;
    } catch (const std::exception&) {
        return {};  // a damaged manifest only costs a full build
    }
}

// Made for one Run, since the report, claims and sets only accumulate. It keeps references to the
// registry and options, which must outlive it.
class Builder : public ContentFolder {
public:
    Builder(const KindRegistry& kinds, const BuildOptions& options) : kinds_(kinds), options_(options) {}

    BuildReport Run() {
        // A check starts from an empty manifest and so converts every source, including those a
        // build would skip.
        const Manifest previous = options_.checkOnly ? Manifest{} : LoadManifest(options_.out, options_.toolStamp);
        next_.tool = options_.toolStamp;
        paths_ = ListSources(options_.source);
        const std::set<std::string> present(paths_.begin(), paths_.end());
        // All texts are loaded before the first Visit, because a dependency stamp or a kind's
        // build may ask for a file that sorts later.
        for (const std::string& path : paths_) texts_[path] = ReadFile(options_.source / path);
        for (const std::string& path : paths_) {
            ++report_.sources;
            if (ReplacedByReadyMade(path, present)) continue;
            Visit(path, previous);
        }
        // Sets come after the loop, since Visit only gathers their members and the last one may be
        // the last path.
        for (const ContentKind& kind : kinds_.Kinds()) {
            if (kind.buildAll) VisitSet(kind, previous);
        }
        // Checks run even when conversions failed, and one that throws becomes a single error on
        // the content folder while the others still run.
        for (const ContentCheck& check : kinds_.Checks()) {
            try {
                std::vector<ContentError> found = check.run(*this);
                report_.errors.insert(report_.errors.end(), found.begin(), found.end());
            } catch (const std::exception& e) {
                report_.errors.emplace_back(SourcePlace{options_.source.generic_string()},
                                            fmt::format("the {} check failed: {}", check.name, e.what()));
            }
        }
        if (options_.checkOnly) return report_;
        RemoveStale(previous);
        // With errors the existing zips stay as they are. The new manifest then has no bundle
        // hashes, so the next run without errors writes every zip again.
        if (report_.Ok()) WriteBundles(previous);
        // Written last, so that it never names an output that has yet to be written. It is saved
        // after errors too, which keeps the sources that did succeed up to date for the next run.
        WriteFileAtomically(options_.out / kManifestFile, Base::WriteJson(next_, true) + "\n");
        return report_;
    }

    const std::vector<std::string>& Paths() const override { return paths_; }
    // Null means the path is not among the listed sources. The pointer stays good for the run, as
    // the map does not change once loaded.
    const std::string* Text(std::string_view path) const override {
        auto it = texts_.find(std::string(path));
        return it == texts_.end() ? nullptr : &it->second;
    }
    std::string Shown(std::string_view path) const override { return Shown(std::string(path)); }

private:
    // What a source's outputs depend on besides its own text: the files its kind reads too.
    std::string DependencyStamp(const std::string& path) const {
        // A dependency that ends in a slash covers everything below that folder; any other must
        // equal the path exactly.
        const ContentKind* kind = kinds_.ByPath(path);
        if (!kind || kind->dependsOn.empty()) return {};
        std::string listing;
        for (const std::string& other : paths_)
            for (const std::string& dependency : kind->dependsOn)
                if (dependency.ends_with('/') ? other.starts_with(dependency) : other == dependency)
                    listing += other + " " + ContentHash(texts_.at(other)) + "\n";
        // The listing holds paths as well as hashes, so adding, removing or renaming a dependency
        // changes the stamp just as an edit does.
        return ContentHash(listing);
    }

    fs::path FilesDir() const { return options_.out / "files"; }
    // A source as messages name it: below the content folder as given, so that an editor finds it.
    std::string Shown(const std::string& path) const { return (options_.source / path).generic_string(); }

    // A YAML source with a ready-made file of the same name beside it is left alone; the ready-made file
    // is a source of its own and builds the output.
    bool ReplacedByReadyMade(const std::string& path, const std::set<std::string>& present) const {
        if (!IsYaml(path)) return false;
        const ContentKind* kind = kinds_.ByPath(path);
        if (!kind) return false;
        return std::any_of(kind->readyMade.begin(), kind->readyMade.end(), [&](const std::string& extension) {
            return present.count(ReplaceExtension(path, extension));
        });
    }

    void Visit(const std::string& path, const Manifest& previous) {
        const std::string& text = texts_.at(path);
        // Only the path decides here, as the text is not parsed yet. Members of a set wait in
        // sets_ for VisitSet and are not hashed one by one.
        if (const ContentKind* kind = kinds_.ByPath(path); kind && kind->buildAll) {
            sets_[kind->name].emplace_back(path, text);
            return;
        }
        // The stamp is appended to the text's own hash, so a change in either one makes the source
        // build again.
        const std::string hash = ContentHash(text) + DependencyStamp(path);
        if (!options_.checkOnly) {
            auto old = previous.sources.find(path);
            // The outputs must still be on disk too, so deleting one by hand brings it back on the
            // next build.
            if (old != previous.sources.end() && old->second.hash == hash && OutputsPresent(old->second)) {
                // Kept outputs are claimed like new ones, so a source converted later that names
                // the same path gets an error. The entry must be carried over as well, or
                // RemoveStale would delete its files.
                for (const auto& o : old->second.outputs) claimed_.insert(o.path);
                next_.sources[path] = old->second;
                ++report_.upToDate;
                return;
            }
        }
        std::vector<ContentError> errors;
        std::vector<Output> outputs;
        std::string kindName;
        // Errors reach the list by two ways: a kind may add several and go on, or throw and stop
        // at one. Either way Finish then writes none of this source's outputs.
        try {
            outputs = Convert(path, text, kindName, errors);
        } catch (const ContentError& e) {
            errors.push_back(e);
        } catch (const std::exception& e) {
            // A value the output format cannot hold, and the like: still the fault of this file.
            errors.emplace_back(SourcePlace{Shown(path)}, e.what());
        }
        Finish(path, hash, kindName, outputs, errors, previous);
    }

    // The kinds built as a whole: every file of the kind and the files it reads, rebuilt when any changed.
    // The set stands in the manifest under the kind's folder, as one source.
    void VisitSet(const ContentKind& kind, const Manifest& previous) {
        auto members = sets_.find(kind.name);
        // A kind with no members left gets no entry in the next manifest, so its former outputs
        // are removed as stale.
        if (members == sets_.end()) return;
        // A copy, because the files the kind reads are appended to it for hashing and building.
        std::vector<std::pair<std::string, std::string>> files = members->second;
        // A missing file is left out; the kind says what it lacks.
        for (const std::string& read : kind.reads) {
            if (fs::is_regular_file(options_.source / read)) files.emplace_back(read, ReadFile(options_.source / read));
        }
        std::string listing;
        for (const auto& [path, text] : files) listing += path + " " + ContentHash(text) + "\n";
        const std::string hash = ContentHash(listing);
        const std::string& key = kind.match;
        if (!options_.checkOnly) {
            auto old = previous.sources.find(key);
            if (old != previous.sources.end() && old->second.hash == hash && OutputsPresent(old->second)) {
                for (const auto& o : old->second.outputs) claimed_.insert(o.path);
                next_.sources[key] = old->second;
                ++report_.upToDate;
                return;
            }
        }
        std::vector<ContentError> errors;
        std::vector<Output> outputs;
        // Sized in full beforehand, since each source keeps a pointer to its element and growth
        // would move the elements.
        std::vector<YAML::Node> documents(files.size());
        std::vector<Source> sources;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto& [path, text] = files[i];
            Source source{path, Shown(path), text, nullptr};
            if (IsYaml(path)) {
                try {
                    documents[i] = YAML::Load(text);
                    source.yaml = &documents[i];
                } catch (const YAML::Exception& e) {
                    // yaml-cpp marks count from 0 and error places from 1, hence the added one.
                    errors.emplace_back(SourcePlace{Shown(path), e.mark.line + 1, e.mark.column + 1}, e.msg);
                }
            }
            sources.push_back(std::move(source));
        }
        // The set is built only if all its YAML parsed, so buildAll never sees a YAML source
        // without its document.
        if (errors.empty()) {
            try {
                outputs = kind.buildAll(sources, errors);
            } catch (const ContentError& e) {
                errors.push_back(e);
            } catch (const std::exception& e) {
                errors.emplace_back(SourcePlace{Shown(key)}, e.what());
            }
        }
        Finish(key, hash, kind.name, outputs, errors, previous);
    }

    // The shared end of Visit and VisitSet, where path is a source path or a set's key. Any error
    // means that no output is written; otherwise each output is claimed, written and entered in
    // the manifest.
    void Finish(const std::string& path, const std::string& hash, const std::string& kindName,
                const std::vector<Output>& outputs, const std::vector<ContentError>& errors, const Manifest& previous) {
        if (!errors.empty()) {
            report_.errors.insert(report_.errors.end(), errors.begin(), errors.end());
            // Keep the last good outputs and their entry, without its hash so that the source is read again.
            auto old = previous.sources.find(path);
            if (old != previous.sources.end()) {
                for (const auto& o : old->second.outputs) claimed_.insert(o.path);
                next_.sources[path] = old->second;
                // ContentHash never returns an empty string, so a cleared hash cannot match next
                // time. A source that has never built has no old entry and gets none here.
                next_.sources[path].hash.clear();
            }
            return;
        }
        ++report_.built;
        // A check counts the source as built but claims and writes nothing, so two sources making
        // the same output are noticed only in a real build.
        if (options_.checkOnly) return;
        ManifestSource entry{hash, kindName, {}};
        for (const Output& output : outputs) {
            // insert reports false when the path is already taken; the earlier claim stands and
            // these bytes are not written over it.
            if (!claimed_.insert(output.path).second) {
                report_.errors.emplace_back(SourcePlace{Shown(path)},
                                            fmt::format("another file already builds '{}'", output.path));
                continue;
            }
            WriteFileAtomically(FilesDir() / output.path, output.bytes);
            entry.outputs.push_back({output.path, ContentHash(output.bytes)});
        }
        next_.sources[path] = std::move(entry);
    }

    std::vector<Output> Convert(const std::string& path, const std::string& text, std::string& kindName,
                                std::vector<ContentError>& errors) const {
        YAML::Node document;
        const ContentKind* kind = nullptr;
        if (IsYaml(path)) {
            try {
                document = YAML::Load(text);
            } catch (const YAML::Exception& e) {
                throw ContentError({Shown(path), e.mark.line + 1, e.mark.column + 1}, e.msg);
            }
            // A kind named in the document wins over the one its path suggests, and an unknown
            // name is an error rather than a reason to fall back on the path.
            if (document.IsMap() && document[std::string(kKindKey)]) {
                const YAML::Node named = document[std::string(kKindKey)];
                const std::string name = named.IsScalar() ? named.Scalar() : std::string();
                kind = kinds_.ByName(name);
                if (!kind) {
                    throw ContentError({Shown(path), named.Mark().line + 1, named.Mark().column + 1},
                                       fmt::format("unknown kind '{}'; expected one of: {}", name, kinds_.Names()));
                }
            }
        }
        if (!kind) kind = kinds_.ByPath(path);
        if (!kind) {
            throw ContentError({Shown(path)},
                               fmt::format("no content kind for this file; give it a '{}:' key ({}) or move "
                                           "it where a kind is expected",
                                           kKindKey, kinds_.Names()));
        }
        kindName = kind->name;
        // The document is local to this call, so the source's YAML pointer is good only while
        // build runs.
        Source source{path, Shown(path), text, IsYaml(path) ? &document : nullptr, this};
        return kind->build(source, errors);
    }

    bool OutputsPresent(const ManifestSource& entry) const {
        // An entry without outputs counts as present, so a source that makes no files can still be
        // up to date.
        return std::all_of(entry.outputs.begin(), entry.outputs.end(),
                           [&](const ManifestOutput& o) { return fs::is_regular_file(FilesDir() / o.path); });
    }

    // Outputs of sources that are gone, or that no longer make them.
    void RemoveStale(const Manifest& previous) {
        // Gathered over all sources, so an output that has moved from one source to another is
        // kept.
        std::set<std::string> live;
        for (const auto& [path, entry] : next_.sources) {
            for (const auto& o : entry.outputs) live.insert(o.path);
        }
        for (const auto& [path, entry] : previous.sources) {
            for (const auto& o : entry.outputs) {
                if (live.count(o.path)) continue;
                std::error_code ignored;
                // remove returns false for a file that is already gone or cannot be deleted, so
                // only real deletions are counted.
                if (fs::remove(FilesDir() / o.path, ignored)) ++report_.removed;
            }
        }
    }

    void WriteBundles(const Manifest& previous) {
        // The pointers lead into next_.sources, which must not change until the zips are written.
        std::map<std::string, std::vector<const ManifestOutput*>> bundles;
        for (const auto& [path, entry] : next_.sources) {
            for (const auto& o : entry.outputs) bundles[BundleOf(o.path)].push_back(&o);
        }
        const fs::path bundleDir = options_.out / "bundles";
        for (auto& [name, members] : bundles) {
            // Entries arrive in source order; sorting by output path makes the hash and the zip
            // independent of which source made what.
            std::sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->path < b->path; });
            std::string listing;
            for (const ManifestOutput* o : members) listing += o->path + " " + o->hash + "\n";
            const std::string hash = ContentHash(listing);
            next_.bundles[name] = hash;
            const fs::path zip = bundleDir / (name + ".zip");
            auto old = previous.bundles.find(name);
            if (old != previous.bundles.end() && old->second == hash && fs::is_regular_file(zip)) continue;
            ZipWriter writer;
            // Read back from disk, because outputs of unchanged sources were not produced in this
            // run and their bytes are not in memory.
            for (const ManifestOutput* o : members) writer.Add(o->path, ReadFile(FilesDir() / o->path));
            const std::vector<uint8_t> bytes = writer.Finish();
            WriteFileAtomically(zip, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            ++report_.bundlesWritten;
        }
        // A bundle whose last output has gone is no longer in the new set, so its zip is deleted.
        for (const auto& [name, hash] : previous.bundles) {
            if (!bundles.count(name)) {
                std::error_code ignored;
                fs::remove(bundleDir / (name + ".zip"), ignored);
            }
        }
    }

    const KindRegistry& kinds_;
    const BuildOptions& options_;
    Manifest next_;
    BuildReport report_;
    // Output paths taken in this run, whether written, kept as up to date or held for a source
    // with errors.
    std::set<std::string> claimed_;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sets_;  // kind -> (path, text)
    std::vector<std::string> paths_;
    std::map<std::string, std::string> texts_;
};

}  // namespace

std::string ContentHash(std::string_view bytes) {
    const uint64_t crc = Lockstep::Crc64({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    // 26 bytes give "1a-" and then the CRC, padded with zeros to 16 digits.
    return fmt::format("{:x}-{:016x}", bytes.size(), crc);
}

BuildReport BuildContent(const KindRegistry& kinds, const BuildOptions& options) {
    return Builder(kinds, options).Run();
}

}  // namespace Content
