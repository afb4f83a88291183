#include "engine/display/prepare.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/core/side_by_side.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/image_decoder.h"
#include "engine/display/warm_pixels.h"

namespace engine {

namespace {

void collectShown(const DisplayObject& object, const std::vector<const DisplayObject*>& fadingIn,
                  std::vector<Image*>& out) {
    if (!object.isVisible) return;
    if (object.alpha <= 0 && std::find(fadingIn.begin(), fadingIn.end(), &object) == fadingIn.end())
        return;
    if (auto* image = dynamic_cast<const Image*>(&object)) {
        out.push_back(const_cast<Image*>(image));
        return;
    }
    if (const auto* group = dynamic_cast<const Group*>(&object))
        for (const auto& child : group->children()) collectShown(*child, fadingIn, out);
}

}  // namespace

void prepareToDraw(const DisplayObject& root, const std::vector<const DisplayObject*>& fadingIn) {
    std::vector<Image*> shown;
    collectShown(root, fadingIn, shown);

    // Pictures: each file opened here (the decoder and what it fills, on the software renderer
    // the texture itself, are made on this thread), its rows decoded on the workers, which call
    // nothing of SDL.
    std::vector<ImageData*> waiting, packed;
    for (Image* image : shown) {
        ImageData* data = image->data().get();
        // Runs drawn as they are need no texture (one stretched or turned does).
        if (image->drawsHeldRuns()) continue;
        auto& list = data->holdsPacked() ? packed : waiting;
        if (data->waitsForPixels() && std::find(list.begin(), list.end(), data) == list.end())
            list.push_back(data);
    }
    // Every pixel buffer made below is touched ahead side by side (warm_pixels.h): first the
    // pictures', since their decode takes longest, then the masked copies' while it runs.
    auto bytesOf = [](int width, int height) {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    };
    std::vector<std::size_t> pictureBytes;
    for (const auto* list : {&waiting, &packed})
        for (const ImageData* data : *list)
            pictureBytes.push_back(bytesOf(data->heldWidth(), data->heldHeight()));
    const WarmPixels warmPictures(pictureBytes);
    // Pixels decoded ahead and held packed only need unpacking (fills and copies): a worker
    // does it once the decodes have started.
    std::vector<ImageData::Unpack> unpacks;
    for (ImageData* data : packed) unpacks.push_back(data->beginUnpack());
    std::vector<ImageData::Decode> decodes(waiting.size());
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        try {
            decodes[i] = waiting[i]->beginDecode();
        } catch (const AssetError&) {
        }
    }
    std::vector<char> decoded(waiting.size(), 0);
    SideBySide decoding(waiting.size() + unpacks.size(), [&](std::size_t i) {
        if (i >= waiting.size()) return unpacks[i - waiting.size()].run();
        if (!decodes[i].decoder) return;
        try {
            decoded[i] = decodes[i].decoder->decodeRows(std::numeric_limits<int>::max());
        } catch (const AssetError&) {
        }
    });

    // Masked copies. While the workers decode, this thread makes what each is composed into: on
    // the software renderer the texture it is drawn from (only the renderer may make one),
    // elsewhere a surface that the first draw turns into a texture.
    struct Compose {
        Image* image;
        Image::Source part;
        std::shared_ptr<Texture> into;
        SurfacePtr out;  // the texture's pixels, or the surface
    };
    std::vector<Compose> composes;
    for (Image* image : shown) {
        if (!image->needsComposing()) continue;
        const Image::Source part = image->source();
        if (part.pixels.w > 0 && part.pixels.h > 0)
            composes.push_back({image, part, nullptr, nullptr});
    }
    std::vector<std::size_t> copyBytes;
    for (const Compose& c : composes)
        copyBytes.push_back(bytesOf(c.part.pixels.w, c.part.pixels.h));
    const WarmPixels warmCopies(copyBytes);
    for (Compose& c : composes) {
        c.into = Texture::toFill(c.image->data()->renderer(), c.part.pixels.w, c.part.pixels.h);
        c.out.reset(c.into ? c.into->pixelView()
                           : makeArgbSurface(c.part.pixels.w, c.part.pixels.h));
    }
    decoding.finish();
    for (std::size_t i = 0; i < packed.size(); ++i) packed[i]->endUnpack(std::move(unpacks[i]));
    unpacks.clear();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (!decoded[i]) continue;
        try {
            waiting[i]->endDecode(std::move(decodes[i]));
        } catch (const AssetError&) {
        }
    }
    decodes.clear();

    // A picture that could not be decoded is left for its draw to report.
    std::erase_if(composes, [](const Compose& c) { return c.image->data()->waitsForPixels(); });
    std::vector<SDL_Surface*> sources;
    for (const Compose& c : composes) sources.push_back(c.image->data()->surface());
    SideBySide(composes.size(), [&](std::size_t i) {
        const Compose& c = composes[i];
        c.image->composeMaskedInto(c.out.get(), sources[i], c.part);
    }).finish();
    for (Compose& c : composes) {
        if (!c.into) {
            c.image->takeMaskedCopy(std::move(c.out));
            continue;
        }
        c.out.reset();  // the view only: the pixels are the texture's
        c.into->pixelsWritten();
        c.image->takeMaskedCopy(std::move(c.into));
    }
}

namespace {

// The masked images queued by composeAhead, worked on by the runtime's Idle hook.
class MaskedCopiesAhead : public Service {
  public:
    explicit MaskedCopiesAhead(Runtime& runtime) : runtime_(runtime) {
        idle_ = runtime.addFrameHook(FramePhase::Idle, [this] { work(); });
    }
    void add(const std::shared_ptr<Image>& image) { queue_.push_back(image); }

  private:
    void work() {
        bool composed = false;
        while (!queue_.empty() &&
               (!composed || std::chrono::steady_clock::now() < runtime_.idleDeadline())) {
            std::shared_ptr<Image> image = queue_.front().lock();
            queue_.pop_front();
            if (!image || !image->mask() || image->isLetGo() || image->hasMaskedCopy() ||
                image->data()->waitsForPixels())
                continue;
            const Image::Source part = image->source();
            if (part.pixels.w <= 0 || part.pixels.h <= 0) continue;
            SurfacePtr copy(makeArgbSurface(part.pixels.w, part.pixels.h));
            image->composeMaskedInto(copy.get(), image->data()->surface(), part);
            image->takeMaskedCopy(std::move(copy));
            composed = true;
        }
    }

    Runtime& runtime_;
    std::deque<std::weak_ptr<Image>> queue_;
    Connection idle_;
};

}  // namespace

void composeAhead(Runtime& runtime, const DisplayObject& root) {
    if (const auto* image = dynamic_cast<const Image*>(&root)) {
        if (image->mask() && !image->hasMaskedCopy())
            runtime.service<MaskedCopiesAhead>().add(
                std::static_pointer_cast<Image>(const_cast<Image*>(image)->shared_from_this()));
        return;
    }
    if (const auto* group = dynamic_cast<const Group*>(&root))
        for (const auto& child : group->children()) composeAhead(runtime, *child);
}

void decodeAhead(Runtime& runtime, const DisplayObject& root, ImageCache::Hold hold,
                 const std::vector<const DisplayObject*>& leftOut) {
    if (std::find(leftOut.begin(), leftOut.end(), &root) != leftOut.end()) return;
    if (const auto* image = dynamic_cast<const Image*>(&root)) {
        runtime.images().decodeAhead(image->data(), hold);
        return;
    }
    if (const auto* group = dynamic_cast<const Group*>(&root))
        for (const auto& child : group->children()) decodeAhead(runtime, *child, hold, leftOut);
}

}  // namespace engine
