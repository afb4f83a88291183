// assetgen: makes every image and sound the game loads from the text sources
// in art/. Run by the build's "assets" target; see README.md.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/assetgen/generator.h"
#include "tools/assetgen/manifest.h"

namespace {

// Returns the exit status for a bad command line, so callers can print and leave in one statement.
int usage() {
    std::fprintf(
        stderr,
        "usage: assetgen --art DIR --out DIR [--jobs N] [--force] [--only GLOBS]\n"
        "       assetgen --art DIR --contact-sheet FILE.png [--sheet-scale 1|2|4] [--only GLOBS]\n"
        "       assetgen --list\n");
    return 2;
}

}  // namespace

// Parses the options, then either lists the output names, draws the contact sheet or generates the
// files. Exit status is 0 on success, 1 when the report holds errors and 2 for wrong usage.
int main(int argc, char** argv) {
    assetgen::Options o;
    std::string contactSheet;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i onto the option's value so the loop does not read it as an option. A missing
        // value comes back empty, which the directory check after the loop treats as not given.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) return {};
            return argv[++i];
        };
        if (arg == "--art")
            o.artDir = value();
        else if (arg == "--out")
            o.outDir = value();
        else if (arg == "--jobs")
            o.jobs = std::atoi(value().c_str());
        else if (arg == "--force")
            o.force = true;
        else if (arg == "--only")
            o.only = value();
        else if (arg == "--contact-sheet")
            contactSheet = value();
        else if (arg == "--sheet-scale")
            o.sheetScale = std::atoi(value().c_str());
        else if (arg == "--list")
            list = true;
        else
            return usage();
    }
    const auto& rows = assetgen::manifest();
    // Answered before the directory check, since names come from the manifest alone and need no
    // folders.
    if (list) {
        for (const auto& a : rows)
            for (const auto& name : assetgen::outputNames(a)) std::printf("%s\n", name.c_str());
        return 0;
    }
    // The contact sheet has its own path, so --out is required only when generating.
    if (o.artDir.empty() || (o.outDir.empty() && contactSheet.empty())) return usage();

    const auto start = std::chrono::steady_clock::now();
    // If both --out and --contact-sheet are given, the sheet wins and no generation runs.
    const assetgen::Report r = contactSheet.empty()
                                   ? assetgen::generate(rows, o)
                                   : assetgen::writeContactSheet(rows, o, contactSheet);
    // A steady clock keeps the duration right even if the system time is changed meanwhile.
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& e : r.errors) std::fprintf(stderr, "assetgen: error: %s\n", e.c_str());
    // Every error has been printed by now, and the summary of a successful run is skipped.
    if (!r.ok()) {
        std::fprintf(stderr, "assetgen: %zu error(s); nothing half-written was left behind\n",
                     r.errors.size());
        return 1;
    }
    // The same counter, made, is reported as files generated or as pictures on the sheet.
    if (contactSheet.empty())
        std::printf("assetgen: %d made, %d unchanged, %d removed in %.2f s\n", r.made, r.skipped,
                    r.removed, secs);
    else
        std::printf("assetgen: contact sheet of %d pictures in %s (%.2f s)\n", r.made,
                    contactSheet.c_str(), secs);
    return 0;
}
