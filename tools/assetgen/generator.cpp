/*
 * Turns a manifest into picture and sound files, and makes again only what has changed. generate()
 * checks the rows, turns them into one job per output file and runs the jobs on several threads. A
 * job hashes its inputs and compares the result with the state saved by the last run; only if they
 * differ does it render, encode and write. The workers share the report and the new state under
 * one mutex, and the state, manifest.json and stamp are written after the workers have ended.
 * writeContactSheet() uses the same rendering to lay the pictures out on one labelled PNG.
 */
#include "tools/assetgen/generator.h"

#include <fnmatch.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "tools/assetgen/hash.h"
#include "tools/assetgen/image_io.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/recipe.h"
#include "tools/assetgen/synth.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// ---------------------------------------------------------------- files

std::string readFile(const fs::path& p, bool* found = nullptr) {
    // A missing file and an empty one both give an empty string; only found tells them apart,
    // which inputHash() relies on.
    std::ifstream f(p, std::ios::binary);
    if (found) *found = static_cast<bool>(f);
    if (!f) return {};
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Write to a temporary file beside the target, then rename: a reader (or a
// build killed half-way) never sees a half-written file.
void writeAtomically(const fs::path& target, const void* data, size_t size) {
    fs::create_directories(target.parent_path());
    // Process id and thread hash keep two writers from sharing a temporary file. removeLeftovers()
    // recognises the pattern ".tmp", digits, "-", so the two have to change together.
    const fs::path tmp = target.string() + ".tmp" + std::to_string(::getpid()) + "-" +
                         std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Pushes the buffered bytes out before the check, so that a full disk is noticed here and
        // not after the rename. The block then closes the file before it is moved.
        f.flush();
        if (!f) {
            std::error_code ec;
            fs::remove(tmp, ec);
            throw AssetError(target.string() + ": cannot write");
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw AssetError(target.string() + ": cannot rename into place");
    }
}

void writeAtomically(const fs::path& target, const std::string& text) {
    writeAtomically(target, text.data(), text.size());
}

// The tool's own code is an input of every output: a changed recipe or data
// table must remake what it draws.
const std::string& toolHash() {
    // Worked out once, on first use. The workers may get here together, and the initialisation of
    // a local static is guarded by the language.
    static const std::string h = [] { return Hasher().add(readFile("/proc/self/exe")).hex(); }();
    return h;
}

std::string extensionOf(const std::string& name) {
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

// The file a message should point at: the row's first source if it has one.
std::string blame(const AssetSpec& a, const std::string& artDir) {
    if (!a.sources.empty()) return artDir + "/" + a.sources.front();
    return "tools/assetgen/manifest.cpp (row \"" + a.name + "\")";
}

// ---------------------------------------------------------------- rendering

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

SurfacePtr renderPicture(const AssetSpec& a, int scale, const Palette& palette,
                         const std::string& artDir) {
    const Recipe* recipe = findRecipe(a.recipe);
    if (!recipe) throw AssetError(blame(a, artDir) + ": unknown recipe \"" + a.recipe + "\"");
    RecipeInput in(a, scale, palette, artDir);
    const Size px = in.pixels();
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px.w, px.h),
                       cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    try {
        if (auto* draw = std::get_if<DrawRecipe>(recipe)) {
            // A draw recipe works in logical points, so this makes a line of 100 points cover 200
            // pixels at scale 2. An SVG recipe returns text instead, which is fitted to the pixel
            // size without this scaling.
            cairo_scale(cr, scale, scale);
            (*draw)(cr, in);
        } else if (auto* svg = std::get_if<SvgRecipe>(recipe)) {
            const std::string origin =
                a.sources.empty() ? "recipe \"" + a.recipe + "\"" : in.sourcePath(0);
            renderSvg(cr, (*svg)(in), 0, 0, px.w, px.h, origin);
        } else {
            throw AssetError(blame(a, artDir) + ": recipe \"" + a.recipe + "\" makes a sound");
        }
    } catch (...) {
        // The context is a plain pointer, so it has to be released on this path too; the surface
        // frees itself.
        cairo_destroy(cr);
        throw;
    }
    // Cairo keeps the first error in the context and ignores later drawing, so one check at the
    // end covers the whole recipe. It has to be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        throw AssetError(blame(a, artDir) + ": drawing failed: " + cairo_status_to_string(status));
    return surface;
}

Bytes makeBytes(const AssetSpec& a, int scale, const Palette& palette, const std::string& artDir) {
    // Sounds have no scale: the recipe gets 1 whatever the job says.
    if (a.format == Format::Wav) {
        const Recipe* recipe = findRecipe(a.recipe);
        const auto* fn = recipe ? std::get_if<SoundRecipe>(recipe) : nullptr;
        if (!fn) throw AssetError(blame(a, artDir) + ": \"" + a.recipe + "\" is no sound recipe");
        Sound s = (*fn)(RecipeInput(a, 1, palette, artDir));
        if (s.samples.empty()) throw AssetError(blame(a, artDir) + ": the sound is empty");
        normalise(s);
        return encodeWav(s);
    }
    SurfacePtr surface = renderPicture(a, scale, palette, artDir);
    return a.format == Format::Png ? encodePng(surface.get()) : encodeJpeg(surface.get());
}

std::string inputHash(const AssetSpec& a, int scale, const Palette& palette,
                      const std::string& artDir) {
    Hasher h;
    // Sounds never read the palette, so a new colour leaves them alone.
    h.add(toolHash())
        .add(isPicture(a) ? palette.text() : "")
        .add(a.name)
        .add(a.size.w)
        .add(a.size.h);
    // The scale is part of the hash, so the variants of one picture are told apart and remade one
    // by one.
    h.add(static_cast<long long>(a.format)).add(a.recipe).add(a.param).add(scale);
    for (const std::string& src : a.sources) {
        bool found = false;
        const std::string text = readFile(fs::path(artDir) / src, &found);
        // The marker makes a missing source hash differently from an empty one, so the output is
        // tried again once the file appears.
        h.add(src).add(found ? text : std::string("\x01missing"));
    }
    return h.hex();
}

// ---------------------------------------------------------------- state

using State = std::map<std::string, std::string>;  // output name -> input hash

fs::path stateDir(const Options& o) {
    return fs::path(o.outDir) / ".assetgen";
}

// Reads lines of the form "hash name". The name is taken to the end of the line, so it may contain
// spaces. Without a state file the result is empty and every selected output is made.
State loadState(const Options& o) {
    State s;
    std::istringstream in(readFile(stateDir(o) / "state"));
    std::string hash, name;
    while (in >> hash && std::getline(in >> std::ws, name)) s[name] = hash;
    return s;
}

void saveState(const Options& o, const State& s) {
    std::string text;
    // The map is sorted by name, so equal states give equal files.
    for (const auto& [name, hash] : s) text += hash + " " + name + "\n";
    writeAtomically(stateDir(o) / "state", text);
}

// Temporary files of a run that was killed half-way: never installed, never
// mistaken for an asset.
void removeLeftovers(const Options& o) {
    std::error_code ec;
    if (!fs::exists(o.outDir, ec)) return;
    static const std::string kTmp = ".tmp";
    // Collected first and deleted afterwards, so that the folder does not change under the
    // iterator.
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(o.outDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto at = name.rfind(kTmp);
        // Needs something before ".tmp", a digit right after it and a later "-":
        // "fire.png.tmp812-77" matches, "notes.tmp" does not.
        if (at != std::string::npos && at > 0 && name.find('-', at) != std::string::npos &&
            std::isdigit(static_cast<unsigned char>(name[at + kTmp.size()])))
            stale.push_back(it->path());
    }
    for (const fs::path& p : stale) fs::remove(p, ec);
}

// Points into the manifest given to generate(), which must outlive the jobs. The cost serves only
// to order them.
struct Job {
    const AssetSpec* asset;
    int scale;
    std::string output;
    long long cost;
};

// Runs fn(i) for i in [0, n) on `threads` workers; each index exactly once.
template <class Fn>
void parallelFor(size_t n, int threads, Fn fn) {
    // Each fetch_add hands out a new index, so no two workers get the same one. fn must not let an
    // exception out, since one that leaves a thread ends the program; the callers here catch
    // inside fn.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < n;) fn(i);
    };
    std::vector<std::thread> pool;
    const int count = std::max(1, std::min<int>(threads, static_cast<int>(n)));
    // Starts at 1 because the calling thread works too. With n = 0 no thread is started and the
    // one worker returns at once.
    for (int t = 1; t < count; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

int threadCount(const Options& o) {
    if (o.jobs > 0) return o.jobs;
    // hardware_concurrency() may return 0 when the number is not known.
    return std::max(1u, std::thread::hardware_concurrency());
}

bool selected(const Options& o, const std::string& output) {
    if (o.only.empty()) return true;
    std::istringstream patterns(o.only);
    for (std::string p; std::getline(patterns, p, ',');)
        if (!p.empty() && ::fnmatch(p.c_str(), output.c_str(), 0) == 0) return true;
    return false;
}

}  // namespace

std::vector<std::string> validate(const std::vector<AssetSpec>& manifest) {
    std::vector<std::string> errors;
    std::set<std::string> seen;
    for (const AssetSpec& a : manifest) {
        const std::string row = "tools/assetgen/manifest.cpp: row \"" + a.name + "\": ";
        const std::string ext = extensionOf(a.name);
        const bool extOk = (a.format == Format::Png && ext == "png") ||
                           (a.format == Format::Jpeg && ext == "jpg") ||
                           (a.format == Format::Wav && ext == "wav");
        if (!extOk)
            errors.push_back(row + "format " + formatName(a.format) + " but the name ends in \"." +
                             ext + "\"");
        const Recipe* r = findRecipe(a.recipe);
        // Names the first source ahead of the row. The last two characters cut off are the ": "
        // that ends row, which is added again after the bracket.
        const std::string who =
            a.sources.empty() ? row
                              : a.sources.front() + " (" + row.substr(0, row.size() - 2) + "): ";
        if (!r) {
            errors.push_back(who + "unknown recipe \"" + a.recipe + "\"");
        } else if ((a.format == Format::Wav) != std::holds_alternative<SoundRecipe>(*r)) {
            errors.push_back(who + "recipe \"" + a.recipe + "\" does not make a " +
                             formatName(a.format));
        }
        if (isPicture(a)) {
            if (a.size.w <= 0 || a.size.h <= 0)
                errors.push_back(row + "a picture needs a positive size");
            if (a.scales.empty()) errors.push_back(row + "no scales");
            for (int s : a.scales)
                if (s != 1 && s != 2 && s != 4) errors.push_back(row + "scale must be 1, 2 or 4");
        }
        for (const std::string& out : outputNames(a))
            if (!seen.insert(out).second) errors.push_back(row + "\"" + out + "\" is made twice");
        // Outputs are joined to the output folder, and a leading "/" or a ".." could lead out of
        // it. The test is strict: "a..b.png" is refused as well.
        if (a.name.empty() || a.name.front() == '/' || a.name.find("..") != std::string::npos)
            errors.push_back(row + "the name must be a relative path inside the asset folder");
    }
    return errors;
}

namespace {

// The one palette every picture uses; a broken one is reported, not thrown.
std::optional<Palette> loadPalette(const Options& o, Report& report) {
    try {
        return Palette::load(o.artDir + "/palette.txt");
    } catch (const AssetError& e) {
        report.errors.push_back(e.what());
        return std::nullopt;
    }
}

}  // namespace

Report generate(const std::vector<AssetSpec>& manifest, const Options& o) {
    Report report;
    report.errors = validate(manifest);
    const auto loaded = loadPalette(o, report);
    // Without a palette the run ends before anything in the output folder is touched.
    if (!loaded) return report;
    const Palette& palette = *loaded;
    // Rows that failed validation are not made; the rest still are, so one
    // engineer's broken row does not hide everybody else's pictures.
    std::vector<Job> jobs;
    std::set<std::string> current;
    // validate() returns only text, so each row is checked by itself to learn which ones to leave
    // out. The set holds addresses in the manifest, not of the copies.
    const auto badRows = [&] {
        std::set<const AssetSpec*> bad;
        for (const AssetSpec& a : manifest) {
            std::vector<AssetSpec> one{a};
            if (!validate(one).empty()) bad.insert(&a);
        }
        return bad;
    }();
    for (const AssetSpec& a : manifest) {
        // Filled before bad and unselected rows are skipped, so that their earlier outputs count
        // as wanted and are not removed below.
        for (const std::string& out : outputNames(a)) current.insert(out);
        if (badRows.count(&a)) continue;
        const Scales scales = isPicture(a) ? a.scales : Scales{1};
        for (int s : scales) {
            const std::string out = isPicture(a) ? variantName(a.name, s) : a.name;
            if (!selected(o, out)) continue;
            // The cost is the number of pixels, with a flat figure for a sound. A 338 x 188
            // picture costs 254176 at scale 2 and goes before the sounds, but 63544 at scale 1 and
            // goes after them. The 1ll keeps the product out of int.
            jobs.push_back({&a, s, out, isPicture(a) ? 1ll * a.size.w * a.size.h * s * s : 200000});
        }
    }
    // Largest first, so no big picture starts last and keeps one core busy alone.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& x, const Job& y) { return x.cost > y.cost; });

    // Has to run before the workers start, or it would delete the temporary files they are
    // writing.
    removeLeftovers(o);
    const State old = loadState(o);
    // Starts from the old entries that are still wanted, so a run limited by o.only keeps the
    // hashes of the outputs it does not visit.
    State next;
    for (const auto& [name, hash] : old)
        if (current.count(name)) next[name] = hash;

    std::mutex mu;
    parallelFor(jobs.size(), threadCount(o), [&](size_t i) {
        const Job& job = jobs[i];
        const fs::path target = fs::path(o.outDir) / job.output;
        try {
            // Done outside the lock because it reads the source files, which would hold up the
            // other workers.
            const std::string hash = inputHash(*job.asset, job.scale, palette, o.artDir);
            {
                std::lock_guard lock(mu);
                auto it = old.find(job.output);
                // The file itself must exist too, so an output deleted by hand is made again
                // although its hash still agrees.
                if (!o.force && it != old.end() && it->second == hash && fs::exists(target)) {
                    ++report.skipped;
                    return;
                }
                next.erase(job.output);  // stale until made again
            }
            const Bytes bytes = makeBytes(*job.asset, job.scale, palette, o.artDir);
            writeAtomically(target, bytes.data(), bytes.size());
            std::lock_guard lock(mu);
            // Recorded only after the file is in place. If making it fails, no hash is left, and
            // the next run tries again even with unchanged inputs.
            next[job.output] = hash;
            ++report.made;
        } catch (const std::exception& e) {
            std::lock_guard lock(mu);
            report.errors.push_back(std::string(e.what()) + " (making \"" + job.output + "\")");
        }
    });

    // Remove what earlier runs made for rows that are gone.
    if (o.only.empty()) {
        for (const auto& [name, hash] : old) {
            if (current.count(name)) continue;
            std::error_code ec;
            // Returns false for a file that is already gone, so removed counts real deletions.
            if (fs::remove(fs::path(o.outDir) / name, ec)) ++report.removed;
        }
    }
    // Workers finish in no fixed order; sorting gives the same report for the same errors.
    std::sort(report.errors.begin(), report.errors.end());
    try {
        // Saved even when some jobs failed, so the next run does not repeat the ones that worked.
        // The stamp comes last, so a failure to write the state or the manifest leaves it
        // untouched.
        saveState(o, next);
        writeAtomically(fs::path(o.outDir) / "manifest.json", manifestJson(manifest));
        // The build's stamp: touched only by a run that made everything.
        if (report.ok()) writeAtomically(stateDir(o) / "stamp", toolHash() + "\n");
    } catch (const std::exception& e) {
        report.errors.push_back(e.what());
    }
    return report;
}

std::string manifestJson(const std::vector<AssetSpec>& manifest) {
    nlohmann::json rows = nlohmann::json::array();
    for (const AssetSpec& a : manifest) {
        rows.push_back({{"name", a.name},
                        {"width", a.size.w},
                        {"height", a.size.h},
                        {"format", formatName(a.format)},
                        {"scales", isPicture(a) ? a.scales : Scales{}},
                        {"files", outputNames(a)}});
    }
    return rows.dump(1) + "\n";
}

// ---------------------------------------------------------------- contact sheet

Report writeContactSheet(const std::vector<AssetSpec>& manifest, const Options& o,
                         const std::string& path) {
    Report report;
    report.errors = validate(manifest);
    // Stricter than generate(): one bad row stops the whole sheet.
    if (!report.ok()) return report;
    const auto loaded = loadPalette(o, report);
    if (!loaded) return report;
    const Palette& palette = *loaded;
    std::vector<const AssetSpec*> pictures;
    for (const AssetSpec& a : manifest)
        if (isPicture(a) && selected(o, a.name)) pictures.push_back(&a);
    std::vector<SurfacePtr> surfaces;
    // The deleter is a function pointer, so an empty SurfacePtr cannot be made without naming it,
    // and a plain resize would not compile.
    for (size_t i = 0; i < pictures.size(); ++i)
        surfaces.emplace_back(nullptr, cairo_surface_destroy);
    std::mutex mu;
    parallelFor(pictures.size(), threadCount(o), [&](size_t i) {
        const AssetSpec& a = *pictures[i];
        try {
            // Shown at the sheet's scale where the row has it, else at its
            // smallest (a mask without a 1x variant), drawn at the sheet's size.
            const bool has =
                std::find(a.scales.begin(), a.scales.end(), o.sheetScale) != a.scales.end();
            const int scale =
                has ? o.sheetScale : *std::min_element(a.scales.begin(), a.scales.end());
            // Needs no lock: each worker sets only its own element, and the vector no longer
            // grows.
            surfaces[i] = renderPicture(a, scale, palette, o.artDir);
        } catch (const std::exception& e) {
            std::lock_guard lock(mu);
            report.errors.push_back(e.what());
        }
    });
    if (!report.ok()) return report;

    // Shelf layout: left to right, a new shelf when the row is full.
    constexpr double kSheetWidth = 1800, kPad = 16, kLabel = 30, kMaxCell = 700;
    struct Place {
        double x, y, w, h;
    };
    std::vector<Place> places;
    double x = kPad, y = kPad, shelf = 0;
    for (const AssetSpec* a : pictures) {
        const double k = o.sheetScale;
        // Caps the longer side at 700: at sheet scale 1 a 1400 x 700 picture gets 0.5 and is shown
        // at 700 x 350.
        const double fit = std::min(k, kMaxCell / std::max(a->size.w, a->size.h));
        // The cell is at least 90 wide to leave room for the label, while the place stored below
        // keeps the picture's real width.
        const double w = std::max(a->size.w * fit, 90.0), h = a->size.h * fit;
        if (x + w + kPad > kSheetWidth && x > kPad) {
            x = kPad;
            y += shelf + kLabel + kPad;
            shelf = 0;
        }
        places.push_back({x, y, a->size.w * fit, h});
        x += w + kPad;
        shelf = std::max(shelf, h);
    }
    // The height is known only once every picture has its place, which is why the layout runs
    // before the sheet is created. With no pictures it is 16 + 0 + 30 + 16 = 62.
    const int height = static_cast<int>(y + shelf + kLabel + kPad);
    SurfacePtr sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kSheetWidth), height),
                     cairo_surface_destroy);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Andika 9");
    pango_layout_set_font_description(layout, font);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Place& p = places[i];
        const AssetSpec& a = *pictures[i];
        // A checkerboard under each picture shows where it is transparent.
        for (int cy = 0; cy * 8 < p.h; ++cy)
            for (int cx = 0; cx * 8 < p.w; ++cx) {
                const double c = (cx + cy) % 2 ? 0.8 : 1.0;
                cairo_set_source_rgb(cr, c, c, c);
                // The last squares are cut at the picture's edge: at a width of 20 the third one
                // is only 4 wide.
                cairo_rectangle(cr, p.x + cx * 8, p.y + cy * 8, std::min(8.0, p.w - cx * 8),
                                std::min(8.0, p.h - cy * 8));
                cairo_fill(cr);
            }
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        // Brings the rendered pixels to the width of the place, whatever scale they were drawn at:
        // 676 pixels shown 338 wide give 0.5.
        const double k = p.w / cairo_image_surface_get_width(surfaces[i].get());
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, surfaces[i].get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::string label =
            a.name + "\n" + std::to_string(a.size.w) + "×" + std::to_string(a.size.h);
        pango_layout_set_text(layout, label.c_str(), -1);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
        cairo_move_to(cr, p.x, p.y + p.h + 2);
        pango_cairo_show_layout(cr, layout);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    try {
        const Bytes bytes = encodePng(sheet.get());
        writeAtomically(path, bytes.data(), bytes.size());
        // Set only after the sheet has been written, so a failed write reports nothing made.
        report.made = static_cast<int>(pictures.size());
    } catch (const std::exception& e) {
        report.errors.push_back(e.what());
    }
    return report;
}

}  // namespace assetgen
