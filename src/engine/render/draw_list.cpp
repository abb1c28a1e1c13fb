/*
 * Gathers meshes into batches that share a draw state, leaving out those beyond the view or their
 * clip. Reset opens a frame, Add moves each mesh into the view's units and appends it to the batch
 * that BatchFor picks, and Batches gives the result in drawing order. Each batch holds one
 * rectangle in covered per mesh, in the order added, on which both the overlap test and the quad
 * queries rest.
 */
#include "engine/render/draw_list.h"

namespace Wexmoral {
namespace {

/// How many batches back a mesh looks for one to join.
constexpr std::size_t MaxLookBack = 24;

bool SameState(const DrawState& a, const DrawState& b) {
    // Two blocks are compared by their contents, while a missing one equals only another missing
    // one.
    const bool sameOverrides = a.overrides && b.overrides ? *a.overrides == *b.overrides : a.overrides == b.overrides;
    return a.material == b.material && a.texture == b.texture && a.clip == b.clip && sameOverrides;
}

bool IsAdditive(const DrawState& state) {
    return state.material && state.material->shader->blend == Blend::Additive;
}

/// Whether a mesh may be drawn before a batch that was meant to lie under it.
bool CanPass(const DrawState& state, const Rect& bounds, const DrawList::Batch& batch) {
    // Additive light sums to the same in either order, so overlap does not matter here.
    if (IsAdditive(state) && IsAdditive(batch.state)) return true;
    return std::ranges::none_of(batch.covered, [&](const Rect& other) { return other.Overlaps(bounds); });
}

} // namespace

void DrawList::Reset(const Rect& visibleArea, Vec2 pixels) {
    view = visibleArea;
    pixelSize = pixels;
    // Only the count falls: the old batches keep their vectors, which BatchFor clears and fills
    // again.
    batchCount = 0;
}

void DrawList::GiveBackRoom() {
    batches = {};
    batchCount = 0;
    scratch = {};
}

std::optional<Vec2> DrawList::UnitsPerPixel() const {
    if (!(pixelSize.x > 0 && pixelSize.y > 0)) return std::nullopt;
    return view.Size() / pixelSize;
}

Mesh& DrawList::Scratch() {
    scratch.Clear();
    return scratch;
}

void DrawList::Add(const Mesh& mesh, const Affine& transform, DrawState state) {
    if (mesh.indices.empty()) return;
    // Starting at a vertex keeps the origin out of the bounds; a mesh with indices must therefore
    // have a vertex.
    Rect local = Rect::FromCenter(mesh.vertices[0].position, {});
    for (const Vertex& vertex : mesh.vertices) local = local.Including(vertex.position);
    const Rect bounds = transform.Bounds(local);
    if (!bounds.Overlaps(view) || (state.clip && !bounds.Overlaps(*state.clip))) return;
    // An empty block changes nothing, and as null it lets the mesh join batches without overrides.
    if (state.overrides && state.overrides->IsEmpty()) state.overrides = nullptr;

    Batch& batch = BatchFor(state, bounds);
    batch.covered.push_back(bounds);
    // Taken before the vertices go in: with 8 already there, the mesh's index 2 becomes 10.
    const auto first = static_cast<std::uint32_t>(batch.mesh.vertices.size());
    const Vec2 scale{transform.xAxis.Length(), transform.yAxis.Length()};
    for (Vertex vertex : mesh.vertices) {
        vertex.position = transform.Point(vertex.position);
        vertex.size = vertex.size * scale;
        batch.mesh.vertices.push_back(vertex);
    }
    for (const std::uint32_t index : mesh.indices) batch.mesh.indices.push_back(first + index);
}

bool DrawList::FirstCoversView() const {
    if (batchCount == 0) return false;
    const Batch& first = batches[0];
    const Shader& shader = first.state.material ? *first.state.material->shader : *Shader::Default();
    if (shader.blend != Blend::Opaque || shader.discards || first.state.clip) return false;
    return IsUprightQuad(first, 0) && QuadHoldsView(first, 0);
}

bool DrawList::IsUprightQuads(const Batch& batch) {
    const std::size_t meshes = batch.covered.size();
    // Three meshes need 12 vertices and 18 indices; unlike meshes could add up to the same, so
    // each is checked below too.
    if (batch.state.clip || batch.mesh.vertices.size() != 4 * meshes || batch.mesh.indices.size() != 6 * meshes) {
        return false;
    }
    for (std::size_t i = 0; i < meshes; ++i) {
        if (!IsUprightQuad(batch, i)) return false;
    }
    return true;
}

bool DrawList::QuadHoldsView(const Batch& batch, std::size_t quad) const {
    const Rect& bounds = batch.covered[quad];
    return bounds.Left() <= view.Left() && bounds.Right() >= view.Right() && bounds.Bottom() <= view.Bottom() &&
           bounds.Top() >= view.Top();
}

bool DrawList::IsUprightQuad(const Batch& batch, std::size_t quad) {
    // A quad as Mesh::AddQuad makes one, whose corners are those of the mesh's bounds.
    const Mesh& mesh = batch.mesh;
    const std::size_t first = 4 * quad;
    // FirstCoversView comes here without the count checks of IsUprightQuads, so the reads below
    // need this one.
    if (mesh.vertices.size() < first + 4 || mesh.indices.size() < 6 * quad + 6) return false;
    constexpr std::uint32_t QuadIndices[] = {0, 1, 2, 2, 3, 0};
    for (std::size_t i = 0; i < 6; ++i) {
        if (mesh.indices[6 * quad + i] != first + QuadIndices[i]) return false;
    }
    const Rect& bounds = batch.covered[quad];
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 corner = mesh.vertices[first + i].position, next = mesh.vertices[first + (i + 1) % 4].position;
        const bool onCorner = (corner.x == bounds.Left() || corner.x == bounds.Right()) &&
                              (corner.y == bounds.Bottom() || corner.y == bounds.Top());
        // Round the rectangle, each side upright or level, not across it.
        if (!onCorner || (corner.x != next.x) == (corner.y != next.y)) return false;
    }
    return true;
}

DrawList::Batch& DrawList::BatchFor(const DrawState& state, const Rect& bounds) {
    // Newest first, since joining an older batch draws the mesh before all those stepped over,
    // each of which must let it pass. The batch joined needs no such test, as the mesh goes in
    // last there.
    for (std::size_t back = 1; back <= std::min(batchCount, MaxLookBack); ++back) {
        Batch& batch = batches[batchCount - back];
        if (SameState(batch.state, state)) return batch;
        if (!CanPass(state, bounds, batch)) break;
    }
    // Growing may move the batches, so a reference returned earlier does not outlast this.
    if (batchCount == batches.size()) batches.emplace_back();
    Batch& batch = batches[batchCount++];
    batch.state = state;
    batch.mesh.Clear();
    batch.covered.clear();
    return batch;
}

} // namespace Wexmoral
