#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Wexmoral {

/// What a mesh is drawn with. What it points at must live until the frame is drawn.
struct DrawState {
    const Material* material = nullptr;       ///< none is the default shader
    const PropertyBlock* overrides = nullptr; ///< wins over the material's values
    const Texture* texture = nullptr;         ///< wins over the material's; none at all is white
    std::optional<Rect> clip;
};

/// Collects meshes, back to front, into as few batches as give the same picture.
class DrawList {
public:
    struct Batch {
        DrawState state;
        Mesh mesh;
        std::vector<Rect> covered; ///< the bounds of each mesh in it
    };

    /// Starts over. Whatever lies outside `visibleArea` is dropped. `pixels` is the size that it is drawn at, when
    /// known.
    void Reset(const Rect& visibleArea, Vec2 pixels = {});
    const Rect& View() const { return view; }
    /// How many of the view's units a pixel spans, or nothing when the size drawn at is not known.
    std::optional<Vec2> UnitsPerPixel() const;

    /// Lets go of the memory that the batches of earlier frames kept for the next, as when the scene that filled them
    /// has gone.
    void GiveBackRoom();
    /// An empty mesh to build in, which keeps its memory from use to use.
    Mesh& Scratch();

    void Add(const Mesh& mesh, const Affine& transform, DrawState state);

    std::span<const Batch> Batches() const { return {batches.data(), batchCount}; }
    /// Whether the first thing drawn paints every pixel of the view, so that what lay there before cannot show: an
    /// upright rectangle that holds the view, unclipped, of an opaque shader that never discards.
    bool FirstCoversView() const;
    /// Whether each mesh of the batch is one quad of an upright rectangle, unclipped, as a sprite makes one.
    static bool IsUprightQuads(const Batch& batch);
    /// Whether the batch's `quad`th mesh, of those that `IsUprightQuads`, holds the view.
    bool QuadHoldsView(const Batch& batch, std::size_t quad) const;

private:
    Batch& BatchFor(const DrawState& state, const Rect& bounds);
    static bool IsUprightQuad(const Batch& batch, std::size_t quad);

    Rect view;
    Vec2 pixelSize;
    Mesh scratch;
    std::vector<Batch> batches; ///< those past `batchCount` only keep their memory
    std::size_t batchCount = 0;
};

} // namespace Wexmoral
