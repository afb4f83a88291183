// The game's own picture decoder (row slices of PNG and JPEG files) against SDL_image on the
// generated assets and on small fixtures, its faults, and the image cache's decoding ahead.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/errors.h"
#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "engine/display/image_decoder.h"
#include "engine/platform/backend.h"
#include "support/harness.h"

namespace {

using engine::SurfacePtr;

// The picture as SDL_image decodes it, in the game's pixel format.
SurfacePtr referenceDecode(const std::filesystem::path& file) {
    SurfacePtr raw(IMG_Load(file.string().c_str()));
    if (!raw) return nullptr;
    return SurfacePtr(engine::toArgbSurface(raw.get()));
}

// Pixels that differ between two ARGB8888 surfaces of the same size (-1 for another size).
long differingPixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return -1;
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

// A PNG of 8-bit channels (or palette indices) in a layout the generator never writes, through
// libpng itself: `chunks` adds what comes before the rows, `pixels` holds the rows one after
// another.
void writeRawPng(const std::filesystem::path& file, int w, int h, int type, int interlace,
                 const std::function<void(png_structp, png_infop)>& chunks,
                 std::vector<png_byte> pixels) {
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    ASSERT_TRUE(f);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, type,
                 interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    chunks(png, info);
    png_write_info(png, info);
    const std::size_t stride = pixels.size() / static_cast<std::size_t>(h);
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < h; ++y) rowPointers.push_back(pixels.data() + y * stride);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// An interlaced 8-bit RGB PNG (no alpha channel).
void writeInterlacedRgbPng(const std::filesystem::path& file, int w, int h) {
    std::vector<png_byte> rows(static_cast<std::size_t>(w * h * 3));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<png_byte>(i * 7 % 251);
    writeRawPng(
        file, w, h, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, [](png_structp, png_infop) {},
        std::move(rows));
}

// A 3 x 2 PNG of `type`, its first column colour (or index) 0 and the rest 1, every pixel
// opaque, with a tRNS chunk making colour 0 clear when `clearColour`.
void writeSmallPng(const std::filesystem::path& file, int type, bool clearColour) {
    const int channels = type == PNG_COLOR_TYPE_PALETTE      ? 1
                         : type == PNG_COLOR_TYPE_GRAY       ? 1
                         : type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : type == PNG_COLOR_TYPE_RGB        ? 3
                                                             : 4;
    std::vector<png_byte> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < channels; ++c) {
                const bool alpha = (type & PNG_COLOR_MASK_ALPHA) && c == channels - 1;
                pixels.push_back(alpha ? 255 : x > 0);
            }
    writeRawPng(
        file, 3, 2, type, PNG_INTERLACE_NONE,
        [&](png_structp png, png_infop info) {
            static png_color palette[2] = {{10, 20, 30}, {200, 100, 50}};
            static png_byte alpha[1] = {0};
            static png_color_16 clear{};  // grey or RGB 0
            if (type == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 2);
            if (clearColour)
                png_set_tRNS(png, info, alpha, type == PNG_COLOR_TYPE_PALETTE ? 1 : 0,
                             type == PNG_COLOR_TYPE_PALETTE ? nullptr : &clear);
        },
        std::move(pixels));
}

// Only a file that cannot hold a clear pixel is taken as opaque without reading its pixels: an
// alpha channel or a transparent colour leaves it to the pixels, even where all are opaque.
TEST(Decoding, OpaqueByKindOnlyWhereNoPixelCanBeClear) {
    harness::TempDir dir;
    struct Case {
        const char* name;
        int type;
        bool clearColour;
        bool opaqueByKind;
    };
    const Case cases[] = {
        {"rgb.png", PNG_COLOR_TYPE_RGB, false, true},
        {"grey.png", PNG_COLOR_TYPE_GRAY, false, true},
        {"palette.png", PNG_COLOR_TYPE_PALETTE, false, true},
        {"rgb-trns.png", PNG_COLOR_TYPE_RGB, true, false},
        {"grey-trns.png", PNG_COLOR_TYPE_GRAY, true, false},
        {"palette-trns.png", PNG_COLOR_TYPE_PALETTE, true, false},
        {"rgba.png", PNG_COLOR_TYPE_RGB_ALPHA, false, false},
        {"grey-alpha.png", PNG_COLOR_TYPE_GRAY_ALPHA, false, false},
    };
    for (const Case& c : cases) {
        writeSmallPng(dir / c.name, c.type, c.clearColour);
        engine::ImageDecoder decoder(dir / c.name, c.name);
        EXPECT_EQ(decoder.opaqueByKind(), c.opaqueByKind) << c.name;
        // The first colour is the one made clear.
        EXPECT_TRUE(decoder.decodeRows(2));
        SurfacePtr got = decoder.take();
        ASSERT_TRUE(got);
        const auto first = *static_cast<const std::uint32_t*>(got->pixels) >> 24;
        EXPECT_EQ(first, c.clearColour ? 0u : 255u) << c.name;
    }
    const std::filesystem::path jpeg = std::filesystem::path(PELLIMORE_ASSETS_DIR) / "puz3.jpg";
    EXPECT_TRUE(engine::ImageDecoder(jpeg, "puz3.jpg").opaqueByKind());
}

TEST(Decoding, RowSlicesGiveThePixelsOfTheImageLibrary) {
    harness::TempDir dir;
    writeInterlacedRgbPng(dir / "interlaced.png", 37, 23);
    const std::filesystem::path assets = PELLIMORE_ASSETS_DIR;
    struct Case {
        std::filesystem::path file;
        int rowsPerSlice;
    };
    const Case cases[] = {
        {assets / "titlepage@2x.jpg", 7},      // a JPEG backdrop
        {assets / "puz3.jpg", 1000},           // a small JPEG in one slice
        {assets / "parentscircle@2x.png", 5},  // RGBA with soft edges
        {assets / "12p7@2x.png", 3},           // a piece mask
        {dir / "interlaced.png", 2},           // each row of each pass counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        SurfacePtr want = referenceDecode(c.file);
        ASSERT_TRUE(want) << IMG_GetError();
        engine::ImageDecoder decoder(c.file, c.file.filename().string());
        EXPECT_EQ(decoder.width(), want->w);
        EXPECT_EQ(decoder.height(), want->h);
        EXPECT_EQ(decoder.take(), nullptr) << "nothing before the last row";
        int slices = 0;
        while (!decoder.decodeRows(c.rowsPerSlice)) ++slices;
        EXPECT_TRUE(decoder.done());
        EXPECT_GE(slices, want->h / c.rowsPerSlice - 1);
        SurfacePtr got = decoder.take();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(differingPixels(got.get(), want.get()), 0);
    }
}

TEST(Decoding, IntoASmallerSurfaceKeepsThePicturesTopLeftPart) {
    harness::TempDir dir;
    writeInterlacedRgbPng(dir / "interlaced.png", 37, 23);
    const std::filesystem::path assets = PELLIMORE_ASSETS_DIR;
    struct Case {
        std::filesystem::path file;
        int cutRight, cutBottom, rowsPerSlice;
    };
    const Case cases[] = {
        {assets / "titlepage@2x.jpg", 300, 0, 7},  // narrower, a JPEG
        {assets / "titlepage@2x.jpg", 0, 41, 7},   // shorter: rows past it are passed over
        {assets / "parentscircle@2x.png", 17, 9, 5},
        {dir / "interlaced.png", 11, 6, 2},  // later passes build on the rows kept
        {dir / "interlaced.png", 0, 0, 3},   // the picture's own size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string() + " less " + std::to_string(c.cutRight) + " x " +
                     std::to_string(c.cutBottom));
        SurfacePtr whole = referenceDecode(c.file);
        ASSERT_TRUE(whole) << IMG_GetError();
        const SDL_Rect part{0, 0, whole->w - c.cutRight, whole->h - c.cutBottom};
        SurfacePtr want(engine::makeArgbSurface(part.w, part.h));
        SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
        ASSERT_EQ(SDL_BlitSurface(whole.get(), &part, want.get(), nullptr), 0);

        SurfacePtr into(engine::makeArgbSurface(part.w, part.h));
        SDL_Surface* target = into.get();
        engine::ImageDecoder decoder(c.file, c.file.filename().string(), std::move(into));
        EXPECT_EQ(decoder.width(), whole->w) << "the picture's size is the file's";
        while (!decoder.decodeRows(c.rowsPerSlice)) {
        }
        SurfacePtr got = decoder.take();
        ASSERT_EQ(got.get(), target);
        EXPECT_EQ(differingPixels(got.get(), want.get()), 0);
        SurfacePtr once = engine::decodeImage(c.file, c.file.filename().string(), part.w, part.h);
        EXPECT_EQ(differingPixels(once.get(), want.get()), 0);
    }
}

TEST(Decoding, DamagedOrForeignFilesNameTheFile) {
    harness::TempDir dir;
    std::ifstream in(std::filesystem::path(PELLIMORE_ASSETS_DIR) / "parentscircle@2x.png",
                     std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };
    const std::filesystem::path cases[] = {
        write("cut.png", whole.substr(0, whole.size() / 2)),  // ends inside the data
        write("header.png", whole.substr(0, 20)),             // ends inside the header
        write("junk.jpg", std::string("\xff\xd8\xff", 3) + std::string(64, 'x')),
        write("notes.png", "not a picture at all"),
        dir / "missing.png",
    };
    for (const auto& file : cases) {
        try {
            (void)engine::decodeImage(file, "asked-" + file.filename().string());
            ADD_FAILURE() << file << ": no error";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "asked-" + file.filename().string());
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

// A folder with two pictures, one of them with a "@2x" variant, and a runtime at scale 2.
struct PrefetchFixture {
    harness::TempDir dir;
    std::unique_ptr<harness::Harness> h;
    PrefetchFixture() {
        harness::writeSolidPng(dir / "a.png", 8, 8, {1, 0, 0, 1});
        harness::writeSolidPng(dir / "a@2x.png", 16, 16, {0, 1, 0, 1});
        harness::writeSolidPng(dir / "b.png", 8, 300, {0, 0, 1, 1});
        auto o = harness::headlessOptions(960, 640);
        o.assetPaths = {dir.path()};
        o.readAssetEnv = false;
        h = std::make_unique<harness::Harness>(o);
    }
    engine::ImageCache& cache() { return h->rt().images(); }
    SDL_Renderer* renderer() { return h->rt().backend().renderer(); }
};

constexpr auto kNoLimit = std::chrono::steady_clock::time_point::max();

TEST(Assets, PrefetchedPicturesAreTheOnesLoadedWithoutAnotherDecode) {
    PrefetchFixture f;
    auto& cache = f.cache();
    cache.prefetch("a.png");
    cache.prefetch("b.png");
    cache.prefetch("a.png");     // asked twice, decoded once
    cache.prefetch("nope.png");  // left to load() to report
    EXPECT_EQ(cache.prefetchPending(), 2u);
    EXPECT_EQ(cache.decodeCount(), 0u) << "nothing is decoded before its frames come";
    // A deadline already past still decodes one slice of rows: a.png's 16 rows whole, then
    // only the first of b.png's 300.
    const auto past = std::chrono::steady_clock::now();
    EXPECT_FALSE(cache.advancePrefetch(past, f.renderer()));
    EXPECT_EQ(cache.decodeCount(), 1u);
    EXPECT_EQ(cache.prefetchPending(), 1u);
    EXPECT_FALSE(cache.advancePrefetch(past, f.renderer()));
    EXPECT_EQ(cache.decodeCount(), 1u);
    EXPECT_EQ(cache.prefetchPending(), 1u);
    EXPECT_TRUE(cache.advancePrefetch(kNoLimit, f.renderer()));
    EXPECT_EQ(cache.prefetchPending(), 0u);
    EXPECT_EQ(cache.prefetchedCount(), 2u);
    EXPECT_EQ(cache.decodeCount(), 2u);

    auto a = engine::Image::load(f.h->rt(), "a.png", 8, 8);
    EXPECT_EQ(a->file(), "a.png");
    EXPECT_EQ(cache.load("a.png", true)->variant(), "@2x") << "the variant load() takes";
    EXPECT_EQ(cache.decodeCount(), 2u);
    EXPECT_EQ(cache.prefetchedCount(), 1u) << "a.png is its user's now";
    EXPECT_THROW((void)engine::Image::load(f.h->rt(), "nope.png", 8, 8), engine::AssetError);

    // What nobody took goes with the drop; what was taken stays with its user.
    cache.dropPrefetched();
    EXPECT_EQ(cache.prefetchedCount(), 0u);
    EXPECT_EQ(cache.liveCount(), 1u);
    auto b = engine::Image::load(f.h->rt(), "b.png", 8, 300);
    EXPECT_EQ(cache.decodeCount(), 2u) << "a load alone decodes nothing";
    f.h->stage().insert(b);
    f.h->frames(1);
    EXPECT_EQ(cache.decodeCount(), 3u) << "b.png was let go, so its draw decodes it again";
}

TEST(Assets, ALoadOfAQueuedPictureDecodesItOnce) {
    PrefetchFixture f;
    auto& cache = f.cache();
    cache.prefetch("b.png");
    auto b = engine::Image::load(f.h->rt(), "b.png", 8, 300);
    EXPECT_EQ(cache.prefetchPending(), 0u) << "the queue no longer holds it";
    f.h->stage().insert(b);
    f.h->frames(1);
    EXPECT_EQ(cache.decodeCount(), 1u);
    EXPECT_TRUE(cache.advancePrefetch(kNoLimit, f.renderer()));
    EXPECT_EQ(cache.decodeCount(), 1u);
}

}  // namespace
