// Asset lookup and the one image cache: each file is decoded once per
// resolution variant and dropped with its last user.
#pragma once

#include <SDL.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/display/pixel_runs.h"
#include "engine/display/texture.h"

namespace engine {

class Display;
class ImageDecoder;
class Mask;

// Folders searched in order for a file name such as "carsprites/fire.png".
class AssetPaths {
  public:
    AssetPaths() = default;
    explicit AssetPaths(std::vector<std::filesystem::path> dirs) : dirs_(std::move(dirs)) {}
    const std::vector<std::filesystem::path>& dirs() const { return dirs_; }
    void add(std::filesystem::path dir) { dirs_.push_back(std::move(dir)); }
    std::optional<std::filesystem::path> find(const std::string& file) const;
    // Throws AssetError naming `file` when no folder has it.
    std::filesystem::path resolve(const std::string& file) const;

  private:
    std::vector<std::filesystem::path> dirs_;
};

// What the images of one cache share: the count of decodes, and the renderer their textures
// are made for.
struct ImageContext {
    std::size_t decodes = 0;
    SDL_Renderer* renderer = nullptr;
    // The software renderer: its frames may draw pictures straight from their runs.
    bool drawsRuns = false;
    const Display* display = nullptr;  // where the pictures are shown
};

// One image file: its pixel size from the header, its straight-alpha ARGB8888
// pixels decoded when something first needs them (its first draw, a mask, a
// faded or masked copy), and its texture once drawn. An image made but never
// drawn, such as one that waits at alpha 0, so holds no pixels. On the
// software renderer the texture is the one copy of the pixels: the file is
// decoded straight into it, and what reads the pixels reads the texture's.
// Elsewhere the renderer keeps its own copy, so the decoded pixels are let go
// once the texture exists, unless something has read them: those keep them
// for the image's life. Pixels asked for after they were let go are decoded
// again from the file.
class ImageData {
  public:
    // Pixels decoded on first use.
    ImageData(std::string file, std::string variant, std::filesystem::path path, int width,
              int height, std::shared_ptr<ImageContext> context);
    // Pixels decoded already.
    ImageData(std::string file, std::string variant, std::filesystem::path path, SurfacePtr surface,
              std::shared_ptr<ImageContext> context);
    // The top left `heldWidth` x `heldHeight` pixels of `whole`'s picture (clamped to it), as an
    // image of its own, its pixels decoded on first use.
    ImageData(const ImageData& whole, int heldWidth, int heldHeight);
    // The name first asked for, and the suffix ("", "@2x" or "@4x") that
    // found the file under that name. One file asked for under two names
    // ("a@2x.png", and "a.png" with its variant) is one image.
    const std::string& file() const { return file_; }
    const std::string& variant() const { return variant_; }
    const std::filesystem::path& path() const { return path_; }
    // The renderer the cache makes textures for (null when drawn textures are made elsewhere).
    SDL_Renderer* renderer() const { return context_->renderer; }
    const Display* display() const { return context_->display; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The part of the picture its pixels and texture hold: its top left corner, the whole of it
    // unless it was made as a part (ImageCache::loadTopLeft). A texture's coordinates are of
    // this part. Fixed for the image's life: others may share it.
    int heldWidth() const { return heldWidth_; }
    int heldHeight() const { return heldHeight_; }
    bool isWhole() const { return heldWidth_ == width_ && heldHeight_ == height_; }
    // Throws AssetError naming the file when the pixels cannot be decoded.
    SDL_Surface* surface() const;
    // Pixels held apart from a texture (or a view of the texture's own, once read).
    bool holdsPixels() const { return surface_ != nullptr; }
    // Made on first use and kept while this image lives.
    Texture& texture(SDL_Renderer* renderer);
    bool hasTexture() const { return texture_ != nullptr; }
    // Neither pixels nor a texture yet: its first draw would decode it (or unpack it, when
    // packed pixels are held).
    bool waitsForPixels() const { return !surface_ && !texture_; }
    // Pixels decoded elsewhere, kept packed (PixelRuns) until something needs them: a picture
    // that may never be shown costs little memory, and its first draw unpacks it instead of
    // decoding the file. Throws AssetError when they are not of the held part's size.
    void adoptPacked(std::shared_ptr<const PixelRuns> runs);
    bool holdsPacked() const { return packed_ != nullptr; }
    // The runs, for a picture whose draws on the software renderer take them as they are where
    // they can (unturned and unstretched): held packed, mostly clear and far smaller packed than
    // unpacked. Null otherwise, and once a draw that needed a texture has unpacked them.
    std::shared_ptr<const PixelRuns> drawnRuns() const;
    // A big picture drawn from a texture on the software renderer that nothing else reads the
    // pixels of, and that no draw has needed a texture for: packed, it may turn out mostly
    // clear (tradeTextureForRuns).
    bool mayTradeTextureForRuns() const;
    // The texture's pixels where they are now, to pack them from (they move once if the
    // renderer comes to draw the texture itself, so a pack a slice at a time views them anew).
    SurfacePtr tradedPixels() const;
    // Whether runs of this many bytes (so far) are small enough to be drawn as they are.
    bool runsSmallEnough(std::size_t bytes) const;
    // Holds `runs`, packed from the texture's pixels, instead of the texture when they are small
    // enough to be drawn as they are; tried once: after it, or after a pack given up (`runs`
    // null), the picture keeps its texture for good. True if it traded.
    bool tradeTextureForRuns(std::shared_ptr<const PixelRuns> runs);
    // A draw from the texture, and whether it could have been made from runs (unturned and
    // unstretched). Only a picture so drawn is traded: one drawn otherwise keeps its texture, and
    // one not drawn yet might need its texture back in the frame that first shows it.
    void drawnFromTexture(bool couldBeRuns) {
        drawn_ = true;
        if (!couldBeRuns) needsTexture_ = true;
    }
    // Lets go of the decoded pixels and the texture, for a picture whose file gives them again
    // (its next draw, or a decode ahead, decodes it anew); packed pixels, being small, stay.
    // For an image that nothing draws now. True if it held any.
    bool letGoOfPixels();
    // Let go of and not decoded since: a draw records it without its pixels, and only a replay
    // that finds it uncovered decodes it (DrawList::addLetGo), so a picture that an opaque one
    // above hides stays let go while it is shown.
    bool isLetGo() const { return letGo_ && !surface_ && !texture_ && !packed_; }
    // Unpacks held packed pixels ahead of the first draw (on the software renderer straight
    // into the texture); false when there were none.
    bool unpackBeforeDraw();
    // The same in three steps, so the unpacking may run on a worker thread: what it fills (the
    // texture, or a surface) is made here, run() calls nothing of SDL, endUnpack takes the
    // pixels. Nothing to run for an image that holds no packed pixels.
    struct Unpack {
        std::shared_ptr<const PixelRuns> runs;
        std::shared_ptr<Texture> into;
        SurfacePtr out;  // the texture's pixels, or a surface of its own
        void run() const {
            if (runs) runs->unpackInto(*out);
        }
    };
    Unpack beginUnpack() const;
    void endUnpack(Unpack unpack);

    // A decode begun here and finished elsewhere (rows decoded on a worker thread, which calls
    // nothing of SDL, or a slice at a time): on the software renderer it fills a new texture.
    struct Decode {
        std::unique_ptr<ImageDecoder> decoder;
        std::shared_ptr<Texture> into;
    };
    // Throws AssetError when the file cannot be opened.
    Decode beginDecode() const;
    // Takes the picture of a finished decode, for an image that waits for its pixels.
    // Throws AssetError when it is not of the header's size.
    void endDecode(Decode decode);
    // Throws AssetError naming the file when the picture `decoder` read is not of the header's
    // size, or `pixels` not of the held part's: everything was placed by those sizes.
    void checkDecoded(const ImageDecoder& decoder, const SDL_Surface& pixels) const;

  private:
    SurfacePtr decode() const;
    void checkSize(int pictureWidth, int pictureHeight, const SDL_Surface& pixels) const;

    std::string file_, variant_;
    std::filesystem::path path_;
    int width_, height_;
    int heldWidth_, heldHeight_;
    mutable SurfacePtr surface_;
    mutable std::shared_ptr<const PixelRuns> packed_;
    mutable bool pixelsRead_ = false;
    bool needsTexture_ = false;  // a draw needed a texture: not traded for runs
    bool drawn_ = false;         // drawn from its texture
    bool tradeTried_ = false;
    bool letGo_ = false;  // its pixels were let go of (letGoOfPixels)
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<ImageContext> context_;
};

class ImageCache {
  public:
    using Deadline = std::chrono::steady_clock::time_point;

    // `renderer`: the one textures are made for (on the software renderer pictures are decoded
    // straight into their textures); null to make them only when drawn.
    ImageCache(AssetPaths paths, const Display& display, SDL_Renderer* renderer = nullptr);
    ~ImageCache();

    // `chooseVariant`: take the "@4x"/"@2x" file that the content scale calls
    // for, falling back to lower variants and to the file itself. Otherwise
    // the file named in full. Throws AssetError naming the file.
    std::shared_ptr<ImageData> load(const std::string& file, bool chooseVariant);
    // The top left `width` x `height` pixels of `whole`'s picture, for a user that never draws
    // the rest (a sheet whose frames leave it empty): an image of its own, kept apart by the file
    // and that size, so that each user of the file gets the part it asked for and a whole load
    // the whole picture. `whole` itself when that is what is asked for, or when it holds its
    // pixels already (decoded, packed or in a texture: a part would decode the file again).
    std::shared_ptr<ImageData> loadTopLeft(const std::shared_ptr<ImageData>& whole, int width,
                                           int height);
    std::size_t liveCount() const;  // images loaded and still in use
    // Decodes of image files so far: ahead of their load, ahead of their first draw, by the
    // draw, and of pixels asked for again.
    std::size_t decodeCount() const { return context_->decodes; }
    AssetPaths& paths() { return paths_; }

    // Decoding ahead of use: a picture asked for here is decoded a slice at a time by
    // advancePrefetch (the runtime calls it in frames that draw nothing new), then held, with
    // its texture, until load() takes it or dropPrefetched() lets it go. A file that cannot be
    // found or decoded is left to load() to report.
    void prefetch(const std::string& file, bool chooseVariant = true);
    // Works on the queue until `deadline`, but on one slice of rows (or one texture) at least;
    // the renderer, when given, gets the decoded pictures' textures made too. True once nothing
    // is left to do.
    bool advancePrefetch(Deadline deadline, SDL_Renderer* renderer);
    // Lets go of the queue and of the prefetched pictures that nobody loaded.
    void dropPrefetched();
    // Pictures queued or still being decoded.
    std::size_t prefetchPending() const { return queue_.size(); }
    // Pictures decoded ahead and held for their first load.
    std::size_t prefetchedCount() const { return held_.size(); }

    // Images loaded but not drawn yet, to decode in the time frames leave (after the prefetch in
    // frames that draw nothing; see Runtime::kIdleBudget), so that pictures shown late (a reward
    // at the end of a puzzle) do not all decode in the frame that shows them. `Packed`: held as
    // PixelRuns until first drawn, for pictures that a scene may never show (a panel that stays
    // closed); the runs are kept for the rest of the run, so a scene built again finds them
    // without a decode.
    enum class Hold { Pixels, Packed };
    void decodeAhead(std::shared_ptr<ImageData> image, Hold hold = Hold::Pixels);
    // Works through the queued images that still live and are not drawn yet, a slice of rows at
    // a time, until `deadline` (at least one slice, so a frame short of time still gets on).
    // False when none was left to work on. A file that cannot be decoded is left for its draw
    // to report.
    bool decodeNextAhead(Deadline deadline);
    // A picture no scene has loaded yet, decoded ahead the same way and packed for the rest of
    // the run (Hold::Packed): the first load of the file gets the runs, so its first draw only
    // unpacks them. For a big picture that a later scene shows at once, at little memory until
    // then. A file that is missing or damaged is left to load() to report.
    void packAhead(const std::string& file, bool chooseVariant = true);
    std::size_t aheadCount() const { return ahead_.size() + (aheadDecoder_ ? 1 : 0); }
    // Lets go of the queue and of the decode under way (what was decoded ahead stays).
    void dropAhead();
    // Trades the textures of loaded pictures for their runs where they are small
    // (ImageData::tradeTextureForRuns), each file tried once in the run, packing a slice of rows
    // at a time until `deadline` (at least one slice, as decodeNextAhead): no other slice starts
    // once it has passed, so a big picture's pack is spread over the time several frames lend
    // rather than running past one frame's. A pack whose runs grow too big to be drawn is given
    // up there. False when it did nothing (none left to try). Called by decodeNextAhead once its
    // queue is done.
    bool tradeNextForRuns(Deadline deadline);
    // While held, nothing is decoded ahead (the queue waits): for the time a left scene's
    // pictures are still held, so that the two never take memory at once.
    void holdDecodeAhead(bool held) { aheadHeld_ = held; }
    bool decodeAheadHeld() const { return aheadHeld_; }

    // Held, with its pixels or texture, for the rest of the run: for the few big layers that
    // every visit of a scene shows again (a board shared by all the puzzles), so a later visit
    // neither decodes them nor makes their texture again.
    // `Resting::WhileUnused`: a big picture of a scene that is left for a while (the title while
    // a puzzle is played). Once a scene that leaves it unshown long enough asks for it
    // (restUnused), its pixels go as soon as no display object holds it
    // (letGoOfUnusedResting); wakeResting decodes them ahead again when that scene is about to
    // come back, so that the return still finds them decoded.
    enum class Resting { Never, WhileUnused };
    void keepForRun(std::shared_ptr<ImageData> image, Resting resting = Resting::Never);
    std::size_t keptForRunCount() const { return keptForRun_.size(); }
    // The resting pictures may go from now until wakeResting: their pixels go in the time
    // frames leave once nothing else holds them (decodeNextAhead, before it decodes anything).
    // False when there are none.
    bool restUnused();
    // While they may, lets go at once of the pixels of the resting pictures that only this
    // cache holds; true if any went.
    bool letGoOfUnusedResting();
    // The pixels of a picture that no draw will show (one hidden for good) go in the time frames
    // leave, before anything is decoded ahead, each followed by a trim: freeing a big picture
    // and giving its pages back takes a few milliseconds.
    void letGoWhenIdle(std::shared_ptr<ImageData> image);
    // They stay from now on, and those whose pixels went are queued to be decoded ahead,
    // before anything else queued: the scene that shows them comes next.
    void wakeResting();

    // Masks are kept for the whole run once decoded (see Mask::load).
    std::shared_ptr<Mask> cachedMask(const std::string& file) const;
    void keepMask(const std::string& file, std::shared_ptr<Mask> mask);
    std::size_t maskCount() const { return masks_.size(); }

  private:
    using Key = std::pair<std::string, std::string>;  // the name asked for, the variant found
    struct Found {
        Key key;
        std::shared_ptr<ImageData> live;
        std::filesystem::path path;
    };
    struct Queued {
        Key key;
        std::filesystem::path path;
        std::unique_ptr<ImageDecoder> decoder;  // once started
    };
    // The variant that load() would take: a live entry, or the file to decode.
    std::optional<Found> find(const std::string& file, bool chooseVariant) const;
    std::shared_ptr<ImageData> keep(const Key& key, const std::filesystem::path& path,
                                    SurfacePtr surface);

    AssetPaths paths_;
    const Display& display_;
    // By the file found: "a@2x.png" named in full and "a.png" with its "@2x"
    // variant are one entry, one decode.
    std::map<std::string, std::weak_ptr<ImageData>> entries_;
    // Top left parts (loadTopLeft), by the file found and the part's size.
    std::map<std::tuple<std::string, int, int>, std::weak_ptr<ImageData>> parts_;
    std::shared_ptr<ImageContext> context_;
    std::deque<Queued> queue_;
    struct Ahead {
        std::weak_ptr<ImageData> image;
        Hold hold;
    };
    std::deque<Ahead> ahead_;
    Ahead aheadNow_;  // the one being decoded, while aheadDecoder_ is set
    std::unique_ptr<ImageDecoder> aheadDecoder_;
    std::shared_ptr<Texture> aheadInto_;  // what aheadDecoder_ fills, on the software renderer
    bool aheadHeld_ = false;
    std::vector<std::shared_ptr<ImageData>> held_;
    std::vector<std::shared_ptr<ImageData>> packing_;  // packAhead's, held until packed
    std::map<std::string, std::shared_ptr<Mask>> masks_;
    std::vector<std::shared_ptr<ImageData>> keptForRun_;
    std::vector<std::shared_ptr<ImageData>> resting_;  // of keptForRun_
    bool restingMayGo_ = false;
    std::deque<std::weak_ptr<ImageData>> toLetGo_;
    // One picture's pixels let go in lent time (letGoWhenIdle, then the unused resting ones);
    // false when there was none.
    bool letGoOfNext();
    std::map<std::filesystem::path, std::shared_ptr<const PixelRuns>> packedForRun_;
    // Files whose runs came out too big to trade for: their pixels are the file's, so packing a
    // later load of them would be done for nothing (particle pictures each scene loads again).
    std::set<std::string> runsTooBig_;
    // The trade under way: its picture, its file and the rows packed so far.
    struct Trade {
        std::weak_ptr<ImageData> image;
        std::string path;
        PixelRuns::Packer packer;
    };
    std::optional<Trade> trade_;
};

}  // namespace engine
