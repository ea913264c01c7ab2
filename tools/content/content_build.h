// The content build: every file below content/ through its kind into build/content/files/, and those
// files into one zip bundle a top folder (build/content/bundles/ui.zip holds ui/...). It is incremental: a
// manifest keeps the hash of every source and output, so a source that has not changed is not read again
// and a bundle whose files have not changed is not rewritten. A new build of the tool itself redoes all.
// Mistakes are collected over all files, each naming its file and line; sources with mistakes leave their
// last good outputs in place and are retried on the next run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/content_error.h"
#include "tools/content/kinds/content_kind.h"

namespace Content {

struct BuildOptions {
    std::filesystem::path source;  // content/
    std::filesystem::path out;     // build/content/; unused when only checking
    bool checkOnly = false;        // read and check every source, write nothing
    std::string toolStamp;         // changes with the tool; empty trusts no earlier build
};

struct BuildReport {
    std::vector<ContentError> errors;
    int sources = 0;   // source files seen
    int built = 0;     // read and converted this run
    int upToDate = 0;  // unchanged since the last build
    int removed = 0;   // outputs of sources that are gone
    int bundlesWritten = 0;
    bool Ok() const { return errors.empty(); }
};

BuildReport BuildContent(const KindRegistry& kinds, const BuildOptions& options);

// A short hash of bytes for the manifest: their size and CRC-64, in hex.
std::string ContentHash(std::string_view bytes);

}  // namespace Content
