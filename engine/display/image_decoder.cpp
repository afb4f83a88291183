/*
 * Reads PNG and JPEG files into ARGB8888 surfaces a slice of rows at a time, and writes a surface
 * out as PNG. The constructor tells the format from the leading bytes, reads the header and
 * settles which surface is filled; decodeRows then pulls rows through pngRows or jpegRows, and
 * take hands the surface over once the last row is in. A library fault ends the current helper
 * with false and leaves its text in the state's message, which decodeRows or the constructor turns
 * into an AssetError.
 */
#include "engine/display/image_decoder.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/errors.h"

// libpng and libjpeg report a fault by a long jump out of the library. The functions that set
// the jump point below hold nothing that needs a destructor, so no C++ object is ever skipped.

namespace engine {

namespace {

// The libraries write bytes while ARGB8888 names a 32-bit word, so the byte order to ask of them
// depends on the machine.
constexpr bool kLittleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;

struct PngState {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int passes = 1;
    bool opaque = false;  // no alpha channel, no transparent colour
    char message[256] = {};
};

// libpng requires that this does not return. The text is copied into the state first, so it
// outlives the jump. The jump lands in the latest setjmp on this png, which is why each helper
// that reads sets its own: one left by a helper that has returned must not be jumped to.
void pngError(png_structp png, png_const_charp message) {
    auto* s = static_cast<PngState*>(png_get_error_ptr(png));
    std::snprintf(s->message, sizeof s->message, "%s", message ? message : "damaged PNG data");
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Header and the transforms that give B, G, R, A bytes (the ARGB8888 word on a little-endian
// machine) whatever the file's colour type and depth.
bool pngStart(PngState& s, int& width, int& height) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_init_io(s.png, s.file);
    png_read_info(s.png, s.info);
    const png_byte type = png_get_color_type(s.png, s.info);
    const png_byte depth = png_get_bit_depth(s.png, s.info);
    if (depth == 16) png_set_strip_16(s.png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s.png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(s.png);
    const bool transparentColour = png_get_valid(s.png, s.info, PNG_INFO_tRNS) != 0;
    if (transparentColour) png_set_tRNS_to_alpha(s.png);
    // A palette or plain colour type has no alpha bit, yet its tRNS chunk can still make pixels
    // clear, so both are checked.
    s.opaque = (type & PNG_COLOR_MASK_ALPHA) == 0 && !transparentColour;
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(s.png);
    if (kLittleEndian) {
        png_set_bgr(s.png);
        // The filler adds an alpha of 255 only to rows that have none; alpha from the file or from
        // tRNS is kept.
        png_set_filler(s.png, 0xff, PNG_FILLER_AFTER);
    } else {
        png_set_filler(s.png, 0xff, PNG_FILLER_BEFORE);
        png_set_swap_alpha(s.png);
    }
    // Must come before png_read_update_info. Gives 7 for an interlaced file and 1 otherwise.
    s.passes = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    width = static_cast<int>(png_get_image_width(s.png, s.info));
    height = static_cast<int>(png_get_image_height(s.png, s.info));
    // Rows are written into buffers of width * 4 bytes, so any other layout is refused here, with
    // no message set.
    return png_get_rowbytes(s.png, s.info) == static_cast<png_size_t>(width) * 4;
}

// Where row `y` of the picture goes: straight into `out` when `out` holds whole rows, else into
// `scratch` (a row of the picture's width), from which the part `out` keeps is copied afterwards.
std::uint8_t* rowFor(SDL_Surface* out, int width, int y, std::vector<std::uint8_t>& scratch) {
    // Null for a row below the part that is kept: it must still be decoded, since the rows come in
    // order.
    auto* kept = y < out->h ? static_cast<std::uint8_t*>(out->pixels) + y * out->pitch : nullptr;
    if (kept && out->w == width) return kept;
    scratch.resize(static_cast<std::size_t>(width) * 4);
    return scratch.data();
}
void keepRow(SDL_Surface* out, int width, int y, const std::uint8_t* row) {
    if (y >= out->h || out->w == width) return;
    std::memcpy(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch, row,
                static_cast<std::size_t>(out->w) * 4);
}

// Rows [from, to) of all passes; an interlaced file fills each row once per pass.
bool pngRows(PngState& s, SDL_Surface* out, int width, int height, int from, int to,
             std::vector<std::uint8_t>& scratch) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    for (int r = from; r < to; ++r) {
        // Rows count on through the passes: with a height of 100, r = 250 is row 50 of the third
        // pass.
        const int y = r % height;
        auto* row = rowFor(out, width, y, scratch);
        // A later pass fills in the pixels of the earlier ones: it starts from them.
        if (row == scratch.data() && r >= height && y < out->h)
            std::memcpy(row, static_cast<std::uint8_t*>(out->pixels) + y * out->pitch,
                        static_cast<std::size_t>(out->w) * 4);
        // As the second argument, the row receives only this pass's pixels and the others stay as
        // they were. Scratch pixels right of the kept part may be stale, but keepRow never copies
        // them.
        png_read_row(s.png, row, nullptr);
        if (row == scratch.data()) keepRow(out, width, y, row);
    }
    if (to == height * s.passes) png_read_end(s.png, nullptr);
    return true;
}

struct JpegState {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    std::FILE* file = nullptr;
    bool created = false;
    char message[JMSG_LENGTH_MAX] = {};
};

void jpegError(j_common_ptr info) {
    auto* s = reinterpret_cast<JpegState*>(info->client_data);
    (*info->err->format_message)(info, s->message);
    std::longjmp(s->jump, 1);
}

// Replaces libjpeg's default, which prints to stderr. Warnings do not stop a decode.
void jpegMessage(j_common_ptr) {}

bool jpegStart(JpegState& s) {
    if (setjmp(s.jump)) return false;
    jpeg_create_decompress(&s.info);
    // Tells ~Impl that there is a decompressor to destroy.
    s.created = true;
    jpeg_stdio_src(&s.info, s.file);
    jpeg_read_header(&s.info, TRUE);
    // Set after jpeg_read_header, which picks a default, and before jpeg_start_decompress, which
    // fixes the output layout.
    s.info.out_color_space = kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&s.info);
    return s.info.output_components == 4;
}

bool jpegRows(JpegState& s, SDL_Surface* out, int width, int height, int to,
              std::vector<std::uint8_t>& scratch) {
    if (setjmp(s.jump)) return false;
    // libjpeg keeps the position itself, so no starting row is passed in.
    while (static_cast<int>(s.info.output_scanline) < to) {
        const int y = static_cast<int>(s.info.output_scanline);
        JSAMPROW row = rowFor(out, width, y, scratch);
        jpeg_read_scanlines(&s.info, &row, 1);
        if (row == scratch.data()) keepRow(out, width, y, row);
    }
    if (to == height) jpeg_finish_decompress(&s.info);
    return true;
}

}  // namespace

// Lives on the heap because the libraries keep pointers to pngState and jpegState, whose addresses
// must not change.
struct ImageDecoder::Impl {
    std::string file;  // the name asked for, for messages
    std::string path;
    bool png = false;
    PngState pngState;
    JpegState jpegState;
    SurfacePtr surface;
    std::vector<std::uint8_t> scratch;  // a row that is not kept whole
    int width = 0, height = 0;
    int rowsDone = 0, rowsTotal = 0;

    // Also runs when the constructor throws, as impl_ is complete by then. The library structures
    // go before the file they read from.
    ~Impl() {
        if (pngState.png) png_destroy_read_struct(&pngState.png, &pngState.info, nullptr);
        if (jpegState.created) jpeg_destroy_decompress(&jpegState.info);
        std::FILE* f = png ? pngState.file : jpegState.file;
        if (f) std::fclose(f);
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw AssetError(file, "cannot decode image \"" + path + "\": " + why);
    }
};

ImageDecoder::ImageDecoder(const std::filesystem::path& path, const std::string& file,
                           SurfacePtr into)
    : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    d.file = file;
    d.path = path.string();
    std::FILE* f = std::fopen(d.path.c_str(), "rb");
    if (!f) d.fail(std::strerror(errno));
    unsigned char magic[8] = {};
    // Both libraries expect to read from the start, hence the rewind after this peek.
    const std::size_t got = std::fread(magic, 1, sizeof magic, f);
    std::rewind(f);
    d.png = got == sizeof magic && png_sig_cmp(magic, 0, sizeof magic) == 0;
    const bool jpeg = got >= 3 && magic[0] == 0xff && magic[1] == 0xd8 && magic[2] == 0xff;
    if (d.png) {
        d.pngState.file = f;
        d.pngState.png =
            png_create_read_struct(PNG_LIBPNG_VER_STRING, &d.pngState, pngError, pngWarning);
        if (d.pngState.png) d.pngState.info = png_create_info_struct(d.pngState.png);
        if (!d.pngState.info) d.fail("out of memory");
        if (!pngStart(d.pngState, d.width, d.height))
            d.fail(*d.pngState.message ? d.pngState.message : "unsupported PNG layout");
        d.rowsTotal = d.height * d.pngState.passes;
    } else if (jpeg) {
        d.jpegState.file = f;
        // The error handler and client_data are set before jpegStart because
        // jpeg_create_decompress can already fail; it keeps these two when it clears the rest.
        d.jpegState.info.err = jpeg_std_error(&d.jpegState.errors);
        d.jpegState.errors.error_exit = jpegError;
        d.jpegState.errors.output_message = jpegMessage;
        d.jpegState.info.client_data = &d.jpegState;
        if (!jpegStart(d.jpegState))
            d.fail(*d.jpegState.message ? d.jpegState.message : "unsupported JPEG layout");
        d.width = static_cast<int>(d.jpegState.info.output_width);
        d.height = static_cast<int>(d.jpegState.info.output_height);
        d.rowsTotal = d.height;
    } else {
        // Neither state holds the file yet, so ~Impl would not close it.
        std::fclose(f);
        d.fail("neither a PNG nor a JPEG file");
    }
    // A smaller surface keeps the top left part: 200 x 60 given for a 200 x 100 picture gets the
    // first 60 rows, though all 100 are decoded. One that is too large or of another format is
    // dropped for a new surface of the full size, so callers cannot assume theirs was filled.
    const bool fits = into && into->w <= d.width && into->h <= d.height &&
                      into->format->format == SDL_PIXELFORMAT_ARGB8888;
    d.surface = fits ? std::move(into) : SurfacePtr(makeArgbSurface(d.width, d.height));
}

ImageDecoder::~ImageDecoder() = default;

int ImageDecoder::width() const {
    return impl_->width;
}
int ImageDecoder::height() const {
    return impl_->height;
}
bool ImageDecoder::done() const {
    return impl_->rowsDone == impl_->rowsTotal;
}

// Judged from the header alone: a PNG with an alpha channel gives false even if each pixel is
// opaque.
bool ImageDecoder::opaqueByKind() const {
    return !impl_->png || impl_->pngState.opaque;
}

bool ImageDecoder::decodeRows(int rows) {
    Impl& d = *impl_;
    if (done()) return true;
    // Compared with what is left rather than added first, so a huge count cannot overflow. With
    // 700 in total and 690 done, asking for 32 stops at 700. For an interlaced PNG these are rows
    // of passes, not of the picture.
    const int to = rows >= d.rowsTotal - d.rowsDone ? d.rowsTotal : d.rowsDone + rows;
    const bool ok =
        d.png ? pngRows(d.pngState, d.surface.get(), d.width, d.height, d.rowsDone, to, d.scratch)
              : jpegRows(d.jpegState, d.surface.get(), d.width, d.height, to, d.scratch);
    if (!ok) d.fail(d.png ? d.pngState.message : d.jpegState.message);
    d.rowsDone = to;
    return done();
}

// Gives null while rows are missing, so a half-filled picture never leaves the decoder.
SurfacePtr ImageDecoder::take() {
    if (!done()) return nullptr;
    return std::move(impl_->surface);
}

// A width and height above zero ask for the top left part of that size; otherwise, or when the
// part exceeds the picture, the whole picture comes back.
SurfacePtr decodeImage(const std::filesystem::path& path, const std::string& file, int width,
                       int height) {
    ImageDecoder decoder(
        path, file, SurfacePtr(width > 0 && height > 0 ? makeArgbSurface(width, height) : nullptr));
    decoder.decodeRows(std::numeric_limits<int>::max());
    return decoder.take();
}

bool savePng(SDL_Surface* surface, const std::filesystem::path& file) {
    // Converted first so that the pixels match the format declared below, whatever the caller's
    // surface holds.
    SurfacePtr argb(toArgbSurface(surface));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(argb->w);
    image.height = static_cast<png_uint_32>(argb->h);
    image.format = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    const int ok = png_image_write_to_file(&image, file.string().c_str(), 0, argb->pixels,
                                           argb->pitch, nullptr);
    // Reads image.message, so it comes before png_image_free. The caller finds the reason in
    // SDL_GetError.
    if (!ok) SDL_SetError("cannot write %s: %s", file.string().c_str(), image.message);
    png_image_free(&image);
    return ok != 0;
}

}  // namespace engine
