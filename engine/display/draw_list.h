// The frame's drawing as a list of commands, recorded while the display tree
// is walked and replayed onto the renderer afterwards. Because the list holds
// exactly what reaches the screen, comparing it with the last presented one
// tells whether anything visible changed, whoever changed it. The replay
// copies opaque pictures without blending and skips what opaque pictures
// above hide; the list itself stays as the display tree made it. Given the
// software renderer's own output surface, it fills turned pictures and
// particles onto it itself, row by row (span_fill.h), and blends faded fills
// and unturned pictures, stretched or not, onto it (soft_blend.h at an alpha
// below 1, soft_blit.h at full alpha), and draws pictures held only as runs
// (pixel_runs.h) straight from them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/soft_blit.h"
#include "engine/display/span_fill.h"

namespace engine {

class ImageData;
class PixelRuns;
class Texture;

class DrawList {
  public:
    void clear();
    // A quad of four vertices (top-left, top-right, bottom-right, bottom-left).
    void addQuad(const Texture* texture, const SDL_Vertex (&vertices)[4]);
    // Triangles (three vertices each) of one texture drawn with `blend`.
    void addTriangles(const Texture& texture, SDL_BlendMode blend,
                      const std::vector<SDL_Vertex>& vertices);

    // A quad of a picture held as runs (its texture coordinates fractions of the runs' size),
    // recorded only where its replay draws it from the runs onto the output, as it would draw
    // the same pixels from a texture: unturned, unflipped, untinted and unstretched, onto an
    // output the replay draws onto directly. False (nothing recorded) elsewhere: that draw
    // needs a texture. The list holds the runs until it is cleared.
    bool addRuns(std::shared_ptr<const PixelRuns> runs, const SDL_Vertex (&vertices)[4]);
    // A quad of a picture whose pixels were let go of (its texture coordinates fractions of its
    // held part), recorded without them: the replay decodes it where nothing opaque above hides
    // it and draws it as addQuad's quad of its texture, and leaves it let go where hidden. The
    // list holds the image until it is cleared.
    void addLetGo(std::shared_ptr<ImageData> image, const SDL_Vertex (&vertices)[4]);
    // Whether addRuns would record that quad of runs `width` x `height` pixels, not opaque.
    bool takesRuns(int width, int height, const SDL_Vertex (&vertices)[4]) const;

    // Whether a quad of `source` (four vertices in window pixels, as addQuad takes them) is an
    // unturned, unflipped one of a software renderer's texture, which the replay blends from the
    // texels itself at any alpha (blendPicture), stretched or not. That needs an output the
    // replay draws onto directly (see replayOnto).
    bool blendsUnturned(const Texture& source, const SDL_Vertex* vertices) const;
    // Tells the list, before its commands are recorded, what its replay will be given, so that
    // blendsUnturned knows whether that replay draws onto the output itself. Until told, it is
    // taken to.
    void replayOnto(SDL_Renderer* renderer, int outputWidth, int outputHeight, SDL_Surface* output);

    std::size_t size() const { return commands_.size(); }
    // Commands of the last replay drawn onto the output surface by the list itself.
    std::size_t drawnHere() const { return blendedHere_; }
    // Bytes held for the half-resolution layer that big magnified fills are drawn through: held
    // while replays use it, let go once kLayerKeptUnused replays in a row have not.
    std::size_t layerBytes() const { return layer_.capacity() * sizeof(std::uint32_t); }
    static constexpr int kLayerKeptUnused = 8;
    bool operator==(const DrawList& other) const;

    // Draws the list onto the renderer's whole output: clears what nothing
    // opaque covers, then each command not hidden by an opaque one above it.
    // `output`, if not null, is the surface the software renderer draws into
    // (its whole output, 32 bits a pixel): triangles and turned quads are then
    // filled onto it directly. Returns the number of commands drawn.
    std::size_t replay(SDL_Renderer* renderer, int outputWidth, int outputHeight,
                       SDL_Surface* output = nullptr);
    // Stretched copies of pictures kept from one replay to the next; lists
    // replayed in turn share one, so each finds what the other made.
    void shareStretchedCopies(std::shared_ptr<softblit::StretchCache> copies) {
        stretched_ = std::move(copies);
    }
    const std::shared_ptr<softblit::StretchCache>& stretchedCopies() const { return stretched_; }
    // A frame that replays nothing: the copies the last replay used go.
    void skipReplay() { stretched_->endFrame(); }
    // Makes the stretched copies that a replay of this list onto `output` would make, side by
    // side on worker threads (all joined before it returns), in the copies it shares, where the
    // next replay finds them. Those of opaque pictures too, which a replay at full alpha copies
    // without one: a cross-fade draws them faded. None where its replay would leave the drawing
    // to the renderer (replayOnto).
    void makeStretchedCopiesAhead(SDL_Surface* output);

  private:
    enum class Kind : std::uint8_t { Quad, Triangles };
    struct Command {
        Kind kind;
        bool opaqueTexture;  // every pixel of the texture is opaque
        SDL_BlendMode blend;
        // Textures are told apart by serial: a freed texture's address can return.
        std::uint64_t serial;
        // The renderer's own texture is asked of it (Texture::get) only where the renderer
        // draws the command itself.
        const Texture* source;
        std::uint32_t first, count;  // vertices in `vertices_`
        const PixelRuns* runs;       // drawn from these instead of a texture
        ImageData* letGo;            // decoded by the replay into `source`, where it shows
        bool operator==(const Command&) const = default;
    };
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    PixelRect bounds(const Command& c) const;
    bool hidesWhatLiesBelow(const Command& c, PixelRect& covered) const;
    // What of `r` the opaque commands found so far above leave to be seen,
    // as far as it stays one rectangle.
    PixelRect uncovered(PixelRect r) const;
    void drawQuad(SDL_Renderer* renderer, const Command& c, int outputWidth, int outputHeight);
    // A stretched unturned quad reaching past the output, clipped to it;
    // false if nothing of it is left.
    bool clipStretched(const Command& c, SDL_Vertex (&v)[4], int outputWidth,
                       int outputHeight) const;
    // Fills the command onto `target` itself; false if it is not one that can be.
    bool fillDirectly(SDL_Renderer* renderer, const Command& c, const PixelTarget& target);
    // A faded fill (a cross-fade draws one over the whole window) blended
    // onto `output` itself with the renderer's arithmetic, or an unturned
    // quad at alpha 0 passed over; false if it is not one of those.
    bool blendFaded(SDL_Renderer* renderer, const Command& c, SDL_Surface* output);
    // Where an unturned picture that the list blends itself lands on `output`, and the part of
    // its texture it takes, rounded and clipped as the renderer's path is.
    struct PictureDraw {
        int dx, dy, dw, dh;  // on the output
        int sx, sy, sw, sh;  // in the texture
        bool copied;         // opaque at full alpha: copied, not blended
    };
    enum class Picture : std::uint8_t { NotOne, ClippedAway, Drawn };
    // Where an unturned picture `sourceWidth` x `sourceHeight` pixels lands and what of it it
    // takes, from the quad's vertices (already clipped), rounded as the renderer rounds.
    static bool placeOf(const SDL_Vertex (&v)[4], int sourceWidth, int sourceHeight,
                        PictureDraw& d);
    // A quad of runs drawn onto `output`, or for a replay that does not draw onto it, through
    // a texture unpacked for this draw.
    void drawRuns(SDL_Renderer* renderer, const Command& c, SDL_Surface* output, bool direct);
    // `faded`: as if drawn at an alpha below 1.
    Picture pictureDraw(const Command& c, SDL_Surface* output, PictureDraw& d,
                        bool faded = false) const;
    // An unturned picture, stretched or not, at full alpha or faded, blended
    // onto `output` itself as the renderer would; false if it is not one.
    // An opaque one at full alpha is copied where `visible` (nothing opaque above it).
    bool blendPicture(SDL_Renderer* renderer, const Command& c, const PixelRect& visible,
                      SDL_Surface* output);

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    // The runs its commands draw: a picture drawn twice in a frame may be unpacked by its
    // second draw, which lets go of its runs.
    std::vector<std::shared_ptr<const PixelRuns>> runs_;
    std::vector<std::shared_ptr<ImageData>> letGo_;
    std::vector<std::uint8_t> hidden_;
    std::vector<PixelRect> occluders_;
    std::vector<PixelRect> visible_;
    std::vector<SDL_Vertex> scratch_, layerVertices_;
    std::vector<std::uint32_t> layer_;
    bool layerUsed_ = false;  // by the replay under way
    int layerUnused_ = 0;     // replays in a row that have not used it
    std::shared_ptr<softblit::StretchCache> stretched_ = std::make_shared<softblit::StretchCache>();
    bool rendererPending_ = false;
    bool replaysDirectly_ = true;  // what replayOnto found
    std::size_t blendedHere_ = 0;  // commands queued in SDL since the last flush
};

}  // namespace engine
