/*
 * Turns cairo surfaces into PNG or JPEG bytes in memory and reads picture files back, either whole
 * or just far enough to learn the pixel size. Both encoders first copy the surface into plain RGBA
 * rows, since cairo's premultiplied words suit neither library. Encoding failures end as
 * AssetError, while the readers answer nullopt.
 */
#include "tools/assetgen/image_io.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tools/assetgen/recipe.h"

namespace assetgen {

namespace {

// Rows of straight-alpha RGBA from cairo's premultiplied native-endian ARGB.
std::vector<std::uint8_t> straightRgba(cairo_surface_t* s, bool flattenOnWhite) {
    // Pending drawing must reach the pixel buffer before it is read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Rows start stride bytes apart, which may exceed w * 4, whereas the output is packed
        // tightly.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t px = row[x];
            unsigned a = px >> 24, r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
            std::uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            // Premultiplied channels never exceed alpha, so the sum stays within 255. Black at
            // alpha 128 becomes 0 + 127 = 127, a mid grey.
            if (flattenOnWhite) {
                // Premultiplied "over" white: c + (1 - a).
                o[0] = static_cast<std::uint8_t>(r + (255 - a));
                o[1] = static_cast<std::uint8_t>(g + (255 - a));
                o[2] = static_cast<std::uint8_t>(b + (255 - a));
                o[3] = 255;
            } else if (a == 0) {
                // Handled apart because the division below would be by zero.
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                // Undoes the premultiplication, with a / 2 added to round to nearest: r = 64 at a
                // = 128 gives (16320 + 64) / 128 = 128.
                o[0] = static_cast<std::uint8_t>((r * 255 + a / 2) / a);
                o[1] = static_cast<std::uint8_t>((g * 255 + a / 2) / a);
                o[2] = static_cast<std::uint8_t>((b * 255 + a / 2) / a);
                o[3] = static_cast<std::uint8_t>(a);
            }
        }
    }
    return out;
}

void pngWrite(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}

// Both C libraries report errors by jumping back to the encoder: C++
// exceptions must not unwind through their frames.
struct JpegError {
    // Stays the first member, because the error handler casts the library's pointer to mgr back to
    // the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Big-endian, as PNG stores its integers. The casts come before the shifts so that a high top byte
// does not shift into an int's sign bit.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

}  // namespace

Bytes encodePng(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    std::vector<std::uint8_t> rgba = straightRgba(surface, false);
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both allocations, as info is also null when png is.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw AssetError("PNG: out of memory");
    }
    // The vectors are built before this point, so a jump back from libpng skips no destructor and
    // the throw releases them normally.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw AssetError("PNG: encoder failed");
    }
    png_set_write_fn(png, &out, pngWrite, nullptr);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 6 costs a third of level 9's time for a few percent of size.
    png_set_compression_level(png, 6);
    // The header goes out here, so the settings above must already be in place.
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, &rgba[static_cast<size_t>(y) * w * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes encodeJpeg(cairo_surface_t* surface, int quality) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    std::vector<std::uint8_t> rgba = straightRgba(surface, true);
    std::vector<std::uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    // Alpha is 255 everywhere after flattening, so dropping it loses nothing.
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];

    jpeg_compress_struct cinfo{};
    JpegError jerr{};
    // Set before jpeg_create_compress, which can itself report an error through it.
    cinfo.err = jpeg_std_error(&jerr.mgr);
    // The default handler exits the process.
    jerr.mgr.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
    };
    // The library allocates this buffer with malloc, so it is released with free and not delete.
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    if (setjmp(jerr.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(mem);
        throw AssetError("JPEG: encoder failed");
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; quality follows because the
    // defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(cinfo.next_scanline) * w * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Finishing flushes the last bytes and settles mem and memSize, so the copy has to wait for
    // it.
    jpeg_finish_compress(&cinfo);
    Bytes out(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

std::optional<RgbaImage> decodePng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Asks libpng to convert any PNG, palette or grey included, to 8-bit RGBA. PNG_IMAGE_SIZE
    // below depends on this choice.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage out;
    out.w = static_cast<int>(image.width);
    out.h = static_cast<int>(image.height);
    out.px.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

std::optional<ImageInfo> readImageInfo(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    // A JPEG whose frame header lies beyond these 64 KB yields nullopt.
    std::vector<unsigned char> head(64 * 1024);
    f.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Shorter files shrink the buffer, so the size checks below count only bytes really read.
    head.resize(static_cast<size_t>(f.gcount()));
    static const unsigned char pngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the chunk length (4), "IHDR" (4), then width and height (4
    // each).
    if (head.size() >= 24 && std::equal(pngSig, pngSig + 8, head.begin()) &&
        std::equal(head.begin() + 12, head.begin() + 16, "IHDR"))
        return ImageInfo{Format::Png, {int(be32(&head[16])), int(be32(&head[20]))}};
    if (head.size() >= 4 && head[0] == 0xff && head[1] == 0xd8) {
        // Walk the marker segments up to the first start-of-frame.
        size_t p = 2;
        // The frame fields reach up to p + 8, which this bound keeps inside the buffer.
        while (p + 9 < head.size()) {
            if (head[p] != 0xff) return std::nullopt;
            const unsigned char marker = head[p + 1];
            const size_t len = (size_t(head[p + 2]) << 8) | head[p + 3];
            // The three excluded codes fall within the range but carry tables or are reserved, not
            // frame sizes.
            const bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
                             marker != 0xcc;
            if (sof)
                return ImageInfo{
                    // JPEG stores height before width, so the later pair of bytes comes first
                    // here.
                    Format::Jpeg,
                    {int((head[p + 7] << 8) | head[p + 8]), int((head[p + 5] << 8) | head[p + 6])}};
            // The length counts its own two bytes but not the two of the marker: a segment at 2
            // with length 16 leads to 20.
            p += 2 + len;
        }
    }
    return std::nullopt;
}

}  // namespace assetgen
