/*
 * Turns SVG sources into sprite sheets, single wheel and puff images, and whole vehicles painted
 * into another picture's context. The rig tables drive it all: they give the source paths a row
 * has to list, the images to make and the parts to paint. Both public draw methods end in the same
 * two helpers, one for a frame's layer on the vehicle's canvas and one for a stretched single
 * image, so sheets and composed pictures agree. The helpers share a cache of parsed documents,
 * filled on first use through the reader given at construction. Failures surface as AssetError,
 * after the cairo saves made here are undone.
 */
#include "tools/assetgen/recipes/vehicle_art.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <set>

namespace assetgen {

namespace cs = pellimore::carsprites;

namespace {

// "carsprites/fire.png" -> "fire".
std::string stem(std::string_view file) {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so a bare file name is kept
    // whole.
    std::string_view name = file.substr(file.rfind('/') + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

std::string sheetSource(const cs::VehicleSheet& sheet) {
    return "vehicles/" + stem(sheet.imageFile) + ".svg";
}

std::string imageSource(std::string_view file) {
    if (file == cs::puffImage) return "particles/puff.svg";
    return "vehicles/" + stem(file) + ".svg";
}

const cs::RigPart* wheelForFrame(const cs::RigLayout& rig, int frame) {
    for (const cs::RigPart& part : rig.parts)
        if (part.kind == cs::PartKind::wheel && part.wheel.sheetFrame == frame) return &part;
    return nullptr;
}

// Takes ownership of the error: the text is copied before the GError is freed, and a null error
// still yields a message.
std::string takeMessage(GError* error) {
    std::string why = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return why;
}

}  // namespace

std::string layerId(std::string_view frameName) {
    std::string id(frameName);
    std::replace(id.begin(), id.end(), ' ', '-');
    return id;
}

// The sheet's source comes first, then the wheel sources without repeats, so a wheel used on two
// axles is listed once. Wheels belong here even when the sheet has layers for them, because
// drawVehicle paints them from their own files and drawFrame may fall back to them.
std::vector<std::string> vehicleSources(pellimore::Vehicle v) {
    const cs::RigLayout& rig = cs::rigLayout(v);
    std::vector<std::string> sources{sheetSource(*rig.sheet)};
    for (const cs::RigPart& part : rig.parts)
        if (part.kind == cs::PartKind::wheel) {
            std::string s = imageSource(part.wheel.file);
            if (std::find(sources.begin(), sources.end(), s) == sources.end())
                sources.push_back(std::move(s));
        }
    return sources;
}

const std::vector<VehicleImage>& vehicleImages() {
    static const std::vector<VehicleImage> images = [] {
        std::vector<VehicleImage> out;
        for (const cs::VehicleSheet& v : cs::vehicleSheets) {
            const pellimore::Sheet& s = v.description->getSheet();
            out.push_back({std::string(v.imageFile), s.sheetContentWidth, s.sheetContentHeight,
                           v.vehicle, vehicleSources(v.vehicle)});
        }
        // Rigs can share a wheel file; the first rig that names it decides the size recorded for
        // the image.
        std::set<std::string_view> seen;
        for (const cs::RigLayout& rig : cs::rigLayouts)
            for (const cs::RigPart& part : rig.parts)
                if (part.kind == cs::PartKind::wheel && seen.insert(part.wheel.file).second)
                    out.push_back({std::string(part.wheel.file),
                                   part.wheel.width,
                                   part.wheel.height,
                                   std::nullopt,
                                   {imageSource(part.wheel.file)}});
        out.push_back({std::string(cs::puffImage),
                       cs::puffWidth,
                       cs::puffHeight,
                       std::nullopt,
                       {imageSource(cs::puffImage)}});
        return out;
    }();
    return images;
}

struct VehicleArt::Svg {
    RsvgHandle* handle = nullptr;
    std::string path;
    ~Svg() {
        if (handle) g_object_unref(handle);
    }
};

VehicleArt::VehicleArt(Reader reader) : reader_(std::move(reader)) {}

// The lambda keeps a reference to the input, and sources are read lazily while drawing, so the
// input must outlive this object.
VehicleArt::VehicleArt(const RecipeInput& in)
    : reader_([&in](const std::string& artPath) {
          const auto& sources = in.asset().sources;
          for (std::size_t i = 0; i < sources.size(); ++i)
              if (sources[i] == artPath) return in.svgSource(i);
          throw AssetError("vehicle art: row \"" + in.asset().name + "\" does not list " + artPath +
                           " among its sources");
      }) {}

// Defined here because destroying the cache needs the complete Svg type, which the header only
// declares.
VehicleArt::~VehicleArt() = default;

// Parses a file at its first use and returns the cached document afterwards. An entry is added
// only after parsing succeeds, and the reference stays valid as the map grows because the map
// holds pointers.
const VehicleArt::Svg& VehicleArt::svg(const std::string& artPath) const {
    auto it = loaded_.find(artPath);
    if (it != loaded_.end()) return *it->second;
    const std::string text = reader_(artPath);
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()),
                                              text.size(), &error);
    if (!h) throw AssetError("art/" + artPath + ": " + takeMessage(error));
    // At 72 dpi a length in pt equals one user unit, so physical units in a source match the point
    // coordinates used here.
    rsvg_handle_set_dpi(h, 72.0);
    auto svg = std::make_unique<Svg>();
    svg->handle = h;
    svg->path = artPath;
    return *loaded_.emplace(artPath, std::move(svg)).first->second;
}

void VehicleArt::drawStretched(cairo_t* cr, const std::string& artPath, double width,
                               double height) const {
    const Svg& s = svg(artPath);
    cairo_save(cr);
    // The axes scale independently: a 30 x 20 image gets factors 0.3 and 0.2, and the square
    // viewport fills it without letterboxing.
    cairo_scale(cr, width / 100.0, height / 100.0);
    const RsvgRectangle viewport{0, 0, 100, 100};
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(s.handle, cr, &viewport, &error);
    cairo_restore(cr);
    if (!ok) throw AssetError("art/" + artPath + ": " + takeMessage(error));
}

// Draws one frame in canvas space, clipped to its trimmed rectangle, so that a
// composed picture shows exactly what the sheet holds.
void VehicleArt::drawFrame(cairo_t* cr, const cs::RigLayout& rig, int frame) const {
    // Frame numbers start at 1, hence the frame - 1 when the name is looked up below; the null
    // check has to come before that index.
    const pellimore::FrameRecord* f = rig.sheet->description->getSheet().frame(frame);
    if (!f)
        throw AssetError("vehicle art: " + std::string(pellimore::rigName(rig.vehicle)) +
                         " has no frame " + std::to_string(frame));
    const std::string path = sheetSource(*rig.sheet);
    const Svg& s = svg(path);
    const std::string ref =
        "#" + layerId(rig.sheet->description->frameIndex[static_cast<std::size_t>(frame - 1)].name);
    cairo_save(cr);
    cairo_rectangle(cr, f->sourceX, f->sourceY, f->width, f->height);
    cairo_clip(cr);
    try {
        if (rsvg_handle_has_sub(s.handle, ref.c_str())) {
            // The viewport is the whole untrimmed canvas, so the layer keeps its canvas position
            // and the clip alone does the trimming.
            const RsvgRectangle viewport{0, 0, static_cast<double>(f->sourceWidth),
                                         static_cast<double>(f->sourceHeight)};
            GError* error = nullptr;
            if (!rsvg_handle_render_layer(s.handle, cr, ref.c_str(), &viewport, &error))
                throw AssetError("art/" + path + ": layer " + ref + ": " + takeMessage(error));
        } else if (const cs::RigPart* wheel = wheelForFrame(rig, frame)) {
            // A wheel image has no canvas position of its own, so the origin moves to the trimmed
            // rectangle's corner and the image fills that rectangle.
            cairo_translate(cr, f->sourceX, f->sourceY);
            drawStretched(cr, imageSource(wheel->wheel.file), f->width, f->height);
        } else {
            throw AssetError("art/" + path + ": no layer id=\"" + ref.substr(1) + "\"");
        }
    } catch (...) {
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}

void VehicleArt::draw(cairo_t* cr, const VehicleImage& image) const {
    if (!image.sheet) {
        drawStretched(cr, image.sources.front(), image.width, image.height);
        return;
    }
    const cs::RigLayout& rig = cs::rigLayout(*image.sheet);
    const auto& frames = rig.sheet->description->getSheet().frames;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const pellimore::FrameRecord& f = frames[k];
        cairo_save(cr);
        // The canvas point (sourceX, sourceY) lands on the sheet at (x, y).
        cairo_rectangle(cr, f.x, f.y, f.width, f.height);
        cairo_clip(cr);
        // The clip is set first because its rectangle is in sheet coordinates. With x = 200 and
        // sourceX = 30 the shift is 170, which puts canvas column 30 at sheet column 200.
        cairo_translate(cr, f.x - f.sourceX, f.y - f.sourceY);
        try {
            drawFrame(cr, rig, static_cast<int>(k + 1));
        } catch (...) {
            cairo_restore(cr);
            throw;
        }
        cairo_restore(cr);
    }
}

void VehicleArt::drawVehicle(cairo_t* cr, pellimore::Vehicle v, double x, double y, double scale,
                             bool mirrored) const {
    const cs::RigLayout* rig = &cs::rigLayout(v);
    // The first frame stands for the canvas size of the entire rig, which relies on the sheet's
    // frames sharing one untrimmed size.
    const pellimore::FrameRecord& any = rig->sheet->description->getSheet().frames.front();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, mirrored ? -scale : scale, scale);
    try {
        // Parts are painted in table order, so later ones cover earlier ones.
        for (const cs::RigPart& part : rig->parts) {
            cairo_save(cr);
            if (part.kind == cs::PartKind::sprite) {
                cairo_translate(cr, -any.sourceWidth / 2.0, -any.sourceHeight / 2.0);
                drawFrame(cr, *rig, part.sequence.frames[0]);
            } else {
                // Wheel offsets run from the canvas centre to the wheel's centre: a wheel 40 wide
                // with dx = 50 has its left edge at 30.
                cairo_translate(cr, part.wheel.dx - part.wheel.width / 2.0,
                                part.wheel.dy - part.wheel.height / 2.0);
                drawStretched(cr, imageSource(part.wheel.file), part.wheel.width,
                              part.wheel.height);
            }
            cairo_restore(cr);
        }
    } catch (...) {
        // Two restores, since a throw comes from inside a part: one undoes the part's save, the
        // other the vehicle's.
        cairo_restore(cr);
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}

}  // namespace assetgen
