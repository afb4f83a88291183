// The generator's promises: same sources give the same bytes, a broken
// source fails naming its file and leaves nothing half-written, and a run
// remakes only what changed.
#include "tools/assetgen/generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/assetgen/manifest.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Binary mode keeps the bytes as they are on disk, so comparing two results compares the files
// exactly. A file that cannot be opened gives an empty string and no error, so two missing files
// would look equal: check that they exist first.
std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces the whole file. The parent folders come first because an ofstream does not create them,
// and the temporary stream closes at the end of its statement, so the text is written out before a
// following generate() reads it.
void spit(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// An empty list gives an empty string, which is how the manifest test at the end recognises "no
// faults".
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// A scratch folder holding an art/ tree and an out/ folder.
class Scratch : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name and process id keep tests that run at the same time in separate processes
        // out of each other's folders.
        root = fs::temp_directory_path() /
               ("assetgen-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        // Process ids are reused, so a folder of the same name may remain from an earlier run; old
        // outputs in it would upset the counts of made and skipped files.
        fs::remove_all(root);
        // These two names are what the {{sun}} and {{ink}} marks in the drawings refer to. Both
        // drawings use ink, and beep.txt uses no colour; the palette step of the remake test
        // depends on that.
        spit(art() / "palette.txt", "ink #2e2440\nsun #ffd23f\n");
        spit(
            art() / "dot.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 6"><circle cx="4" cy="3" r="2" fill="{{sun}}" stroke="{{ink}}"/></svg>)");
        spit(
            art() / "box.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 6"><rect width="8" height="6" fill="{{ink}}"/></svg>)");
        spit(art() / "beep.txt", "length 0.1\ntone sine freq 880 amp 0.5\n");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path art() const { return root / "art"; }
    fs::path out() const { return root / "out"; }
    // The values are matched by position. The two folders are both strings, so swapping them would
    // still compile.
    Options options() const { return {art().string(), out().string(), 2, false, ""}; }

    // Files left in out/ apart from the generator's own bookkeeping.
    std::vector<std::string> outputs() const {
        // Gives paths relative to out/, so they can be compared directly with the names in a
        // manifest row. Leftover temporary files are not filtered out, which lets the tests notice
        // them.
        std::vector<std::string> names;
        // Iterating over a folder that does not exist would throw; here it counts as no outputs.
        if (!fs::exists(out())) return names;
        for (const auto& e : fs::recursive_directory_iterator(out())) {
            const std::string rel = fs::relative(e.path(), out()).string();
            // rfind with position 0 is a "starts with" test, so it drops .assetgen/stamp and
            // whatever else lies under that folder.
            if (e.is_regular_file() && rel.rfind(".assetgen", 0) != 0 && rel != "manifest.json")
                names.push_back(rel);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
};

// Tests rely on the order: row 0, dot.png, serves alone as the row that stays or the row that
// works.
const std::vector<AssetSpec> kSmall = {
    {"dot.png", {8, 6}, Format::Png, "svg", {"dot.svg"}},
    {"box.jpg", {8, 6}, Format::Jpeg, "svg", {"box.svg"}},
    {"beep.wav", {}, Format::Wav, "synth", {"beep.txt"}},
};

}  // namespace

TEST(Determinism, TwoRunsOfTheRealArtGiveIdenticalBytes) {
    // A subset with an opaque picture, transparent pictures and a sound.
    const std::string only = "splash*,chime.wav,bulldozer.wav";
    const fs::path base =
        fs::temp_directory_path() / ("assetgen-det-" + std::to_string(::getpid()));
    std::vector<std::string> made[2];
    // Each run has its own folder, so the second cannot skip files because the first already made
    // them.
    for (int run = 0; run < 2; ++run) {
        const fs::path dir = base / std::to_string(run);
        const Report r = generate(manifest(), {PELLIMORE_ART_DIR, dir.string(), 0, true, only});
        ASSERT_TRUE(r.ok()) << joined(r.errors);
        // Without this, a filter that matched nothing would pass by comparing two empty lists.
        ASSERT_GT(r.made, 0);
        // Unlike outputs(), this leaves out just the .assetgen paths, so a manifest.json in the
        // folder is compared too.
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().string().find(".assetgen") == std::string::npos)
                made[run].push_back(fs::relative(e.path(), dir).string());
        std::sort(made[run].begin(), made[run].end());
    }
    // The names must agree before the contents are compared, since the loop walks the first list
    // and opens the same name in both folders.
    ASSERT_EQ(made[0], made[1]);
    for (const std::string& name : made[0]) {
        SCOPED_TRACE(name);
        EXPECT_EQ(slurp(base / "0" / name), slurp(base / "1" / name));
    }
    fs::remove_all(base);
}

// The steps build on one another: each count holds only for the state the step before left in out/
// and art/, so reordering or inserting a step changes the numbers after it.
TEST_F(Scratch, RemakesOnlyWhatChanged) {
    // A temporary file left by a run that was killed half-way is swept away.
    spit(out() / "dot.png.tmp4242-17", "half a picture");
    Report first = generate(kSmall, options());
    ASSERT_TRUE(first.ok()) << joined(first.errors);
    EXPECT_EQ(first.made, 7);  // two pictures at three scales and a sound
    // The planted temporary file would be an eighth name here, so seven also proves that it was
    // swept away.
    EXPECT_EQ(outputs().size(), 7u);

    Report again = generate(kSmall, options());
    EXPECT_EQ(again.made, 0);
    EXPECT_EQ(again.skipped, 7);

    // A trailing newline changes the source's bytes but not the drawing, so a changed source is
    // enough for a remake even when the picture would look the same.
    spit(art() / "dot.svg", slurp(art() / "dot.svg") + "\n");
    Report touched = generate(kSmall, options());
    EXPECT_EQ(touched.made, 3);  // dot.png at 1x, 2x and 4x

    // A palette change reaches every picture and no sound.
    spit(art() / "palette.txt", "ink #000000\nsun #ffd23f\n");
    // Only ink changes, and both drawings use it: two pictures at three scales make 6, and
    // beep.wav is left alone.
    Report repainted = generate(kSmall, options());
    EXPECT_EQ(repainted.made, 6);

    // A deleted output is remade.
    fs::remove(out() / "beep.wav");
    EXPECT_EQ(generate(kSmall, options()).made, 1);

    // A row dropped from the manifest takes its files with it.
    Report shrunk = generate({kSmall[0]}, options());
    // Three scales of box.jpg and one beep.wav make 4.
    EXPECT_EQ(shrunk.removed, 4);
    EXPECT_EQ(outputs(), (std::vector<std::string>{"dot.png", "dot@2x.png", "dot@4x.png"}));
}

TEST_F(Scratch, ABrokenSourceFailsNamingItsFileAndWritesNothingForIt) {
    struct Case {
        const char* what;
        AssetSpec row;
        const char* file;     // what the source file holds (nullptr: no file)
        const char* message;  // must appear in the error, beside the file name
    };
    const Case cases[] = {
        {"malformed SVG",
         {"bad.png", {8, 6}, Format::Png, "svg", {"bad.svg"}},
         "<svg><rect",
         "malformed SVG"},
        {"SVG without viewBox",
         {"bad.png", {8, 6}, Format::Png, "svg", {"bad.svg"}},
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"/>)",
         "viewBox"},
        {"unknown colour",
         {"bad.png", {8, 6}, Format::Png, "svg", {"bad.svg"}},
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 6"><rect fill="{{mauve}}"/></svg>)",
         "unknown palette colour \"mauve\""},
        {"blur filter",
         {"bad.png", {8, 6}, Format::Png, "svg", {"bad.svg"}},
         R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 6"><filter id="b"><feGaussianBlur stdDeviation="2"/></filter><rect width="8" height="6" filter="url(#b)"/></svg>)svg",
         "SVG filters are not used"},
        {"missing source",
         {"bad.png", {8, 6}, Format::Png, "svg", {"bad.svg"}},
         nullptr,
         "missing source"},
        {"unknown recipe",
         {"bad.png", {8, 6}, Format::Png, "no-such-recipe", {"bad.svg"}},
         "<svg/>",
         "unknown recipe \"no-such-recipe\""},
        {"sound recipe for a picture",
         {"bad.png", {8, 6}, Format::Png, "synth", {"bad.svg"}},
         "<svg/>",
         "does not make a png"},
        {"bad sound line",
         {"bad.wav", {}, Format::Wav, "synth", {"bad.svg"}},
         "length 0.1\ntone sine freq high\n",
         "bad.svg:2: \"high\" is not a number"},
        {"unknown tone setting",
         {"bad.wav", {}, Format::Wav, "synth", {"bad.svg"}},
         "tone sine wobble 3\n",
         "unknown tone setting \"wobble\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the last case's good pictures, so finding dot.png below proves that this run made
        // it.
        fs::remove_all(out());
        // The missing-source case needs this, or it would find the previous case's file. Removing
        // a file that is not there is no error.
        fs::remove(art() / "bad.svg");
        if (c.file) spit(art() / "bad.svg", c.file);
        // The good row stands first and the broken one second, in a single run, to show that one
        // failure does not cost the other row its files.
        const Report r = generate({kSmall[0], c.row}, options());
        ASSERT_FALSE(r.ok());
        const std::string errors = joined(r.errors);
        EXPECT_NE(errors.find("bad.svg"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // The good row is still made; the broken one leaves no file, whole or partial.
        EXPECT_EQ(outputs(), (std::vector<std::string>{"dot.png", "dot@2x.png", "dot@4x.png"}));
        EXPECT_FALSE(fs::exists(out() / ".assetgen" / "stamp"))
            << "a failed run must not look done";
    }
}

TEST_F(Scratch, ManifestFaultsAreFoundBeforeAnythingRuns) {
    // The first "d.png" row is fine by itself; it becomes a fault only together with the second.
    const std::vector<AssetSpec> rows = {
        {"a.jpg", {8, 6}, Format::Png, "svg", {"dot.svg"}},           // extension disagrees
        {"b.png", {0, 6}, Format::Png, "svg", {"dot.svg"}},           // no size
        {"c.png", {8, 6}, Format::Png, "svg", {"dot.svg"}, "", {3}},  // odd scale
        {"d.png", {8, 6}, Format::Png, "svg", {"dot.svg"}},
        {"d.png", {8, 6}, Format::Png, "svg", {"dot.svg"}},     // made twice
        {"../e.png", {8, 6}, Format::Png, "svg", {"dot.svg"}},  // escapes the folder
    };
    // validate() gets the rows alone, with no folders or options. One call must report all the
    // faults, since the loop looks for five messages in the same text.
    const std::string errors = joined(validate(rows));
    for (const char* expected :
         {"\"a.jpg\": format png", "\"b.png\": a picture needs a positive size",
          "\"c.png\": scale must be", "\"d.png\" is made twice", "relative path"})
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\n" << errors;
}

TEST(Manifest, TheRealManifestIsValid) {
    // Comparing the joined text, not a count, makes a failure print the faults themselves.
    EXPECT_EQ(joined(validate(manifest())), "");
}
