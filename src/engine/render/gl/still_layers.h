#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl/drawn_tiles.h"
#include "engine/render/gl/render_target.h"

namespace Wexmoral::Gl {

class Device;

/// Draws a draw list, keeping its still backdrop in a picture of its own. The leading layers that have not changed
/// since the frame before are drawn there once and then copied, which costs one plain pass however many of them there
/// are. Into several samples, only layers that show no edge are kept, and the rest is drawn on no colour, resolved,
/// and laid over the kept picture: premultiplied blending composes so in either order, and the kept layers never
/// reach the samples, whose average over the kept picture is what drawing it into each of them would have given.
/// The samples are then resolved only in the tiles that the rest was drawn in: elsewhere they are clear, and the kept
/// picture shows as it is.
class StillLayers {
public:
    /// Layers that cover less of the view than this many times over are cheaper to draw than to copy.
    static constexpr float FewestViews = 1.5f;
    /// Whether a layer that shows an edge may be kept, drawn into that many samples. Into several, the samples at an
    /// edge would hold what the kept picture, resolved, has lost.
    static constexpr bool KeepsWhatShowsEdges(int samples) { return samples <= 1; }

    void Draw(Device& device, const DrawList& list, const Surface& target, Format format, int samples,
              Color background);
    /// After a `Draw` into several samples, resolves them, under them the kept layers if that left them out: in one
    /// pass where the device can.
    void Resolve(Device& device, const RenderTarget& samples, const Surface& resolved) const;
    /// How many of the list's batches the last `Draw` took from the kept picture.
    std::size_t Kept() const { return kept; }
    void Release();
    /// What the kept picture holds on the card.
    std::size_t Bytes() const { return picture.Bytes(); }

    /// All that decides what a batch draws, kept from one frame to the next.
    struct Layer {
        const Material* material = nullptr;
        ShaderPtr shader;
        PropertyBlock values;
        PropertyBlock overrides;
        /// Held, so that its address stays its own.
        std::shared_ptr<const Texture> texture;
        std::uint64_t revision = 0;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        float views = 0; ///< how many times over it covers the view

        bool operator==(const Layer&) const = default;
    };

private:
    /// The list's leading batches that could be kept, as far as the first that could not.
    static std::vector<Layer> Candidates(const DrawList& list, const Surface& target, int samples);
    /// How many of them are as they were in the frame before.
    std::size_t Unchanged(const std::vector<Layer>& layers, const DrawList& list, Color background) const;
    void Keep(Device& device, const DrawList& list, std::size_t count, const Surface& target, Format format,
              Color background);

    /// Which samples the last `Draw` laid over the kept picture drew into, clear outside `drawn`.
    struct Samples {
        unsigned framebuffer = 0;
        int width = 0, height = 0;
        Format format = Format::Bytes;
        int count = 0;

        bool operator==(const Samples&) const = default;
    };
    static Samples SamplesOf(const Surface& target, Format format, int samples) {
        return {target.framebuffer, target.width, target.height, format, samples};
    }

    std::vector<Layer> seen; ///< the last frame's candidates
    Rect seenView;
    Color seenBackground;
    RenderTarget picture;
    Format pictureFormat = Format::Bytes;
    std::size_t kept = 0;   ///< of the leading layers, drawn in `picture`
    bool keptUnder = false; ///< left out of the last `Draw`, for `Resolve`
    DrawnTiles drawn;       ///< by the last `Draw` over which the layers are to be laid, on samples clear elsewhere
    Samples samplesDrawn;
};

} // namespace Wexmoral::Gl
