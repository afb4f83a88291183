// Runs the manifest: renders every output whose inputs changed, in parallel,
// writing each file atomically; keeps a hash of each output's inputs.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/asset.h"

namespace assetgen {

struct Options {
    std::string artDir;  // the art/ folder
    std::string outDir;  // where the files go, under their manifest names
    int jobs = 0;        // worker threads; 0 = one per core
    bool force = false;  // ignore the hashes, make everything
    std::string only;    // comma-separated globs on output names ("splash*,*.wav"); empty = all
    int sheetScale = 1;  // contact sheet: the variant to show (1, 2 or 4)
};

struct Report {
    int made = 0;
    int skipped = 0;  // inputs unchanged since the file was made
    int removed = 0;  // files of rows no longer in the manifest
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// Checks every row (format against extension, recipe known and of the
// right kind, sizes and scales, no name twice); one message per fault.
std::vector<std::string> validate(const std::vector<AssetSpec>& manifest);

Report generate(const std::vector<AssetSpec>& manifest, const Options& options);

// All pictures at 1x (or `sheetScale`) on one labelled PNG, for looking at the art.
Report writeContactSheet(const std::vector<AssetSpec>& manifest, const Options& options,
                         const std::string& path);

// The manifest as JSON: [{"name", "width", "height", "format", "files": [...]}].
std::string manifestJson(const std::vector<AssetSpec>& manifest);

}  // namespace assetgen
