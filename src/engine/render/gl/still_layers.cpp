#include "engine/render/gl/still_layers.h"

#include "engine/render/gl/device.h"

namespace Wexmoral::Gl {
namespace {

bool IsPictureCorner(const Vertex& vertex) {
    return (vertex.uv.x == 0 || vertex.uv.x == 1) && (vertex.uv.y == 0 || vertex.uv.y == 1);
}

/// Whether each mesh of the batch is an upright rectangle that either holds the view or shows the whole of a picture
/// that is clear further in from its edges than its filtering reaches at the size drawn. Either way no edge of it
/// shows.
bool ShowsNoEdge(const DrawList& list, const DrawList::Batch& batch, const Texture* texture, const Surface& target) {
    if (!DrawList::IsUprightQuads(batch)) return false;
    const Vec2 pixelsPerUnit =
        Vec2{static_cast<float>(target.width), static_cast<float>(target.height)} / list.View().Size();
    for (std::size_t quad = 0; quad < batch.covered.size(); ++quad) {
        if (list.QuadHoldsView(batch, quad)) continue;
        if (!texture) return false;
        const std::span<const Vertex> corners = std::span(batch.mesh.vertices).subspan(4 * quad, 4);
        const bool wholePicture = std::ranges::all_of(corners, IsPictureCorner) && corners[0].uv != corners[2].uv;
        const Vec2 drawn = batch.covered[quad].Size() * pixelsPerUnit;
        const float texelsPerPixel = std::max(texture->Size().x / drawn.x, texture->Size().y / drawn.y);
        if (!wholePicture || texture->ClearMargin() <= texture->FilterReach(texelsPerPixel)) return false;
    }
    return true;
}

/// What a byte keeps: a negative colour, as one above 1, needs a float.
bool IsWithinOne(Vec4 colour) {
    return std::min({colour.x, colour.y, colour.z, colour.w}) >= 0 &&
           std::max({colour.x, colour.y, colour.z, colour.w}) <= 1;
}

/// Whether its shader mixes only what it is given, and none of that lies outside 0 to 1.
bool HoldsNoColourAboveOne(const StillLayers::Layer& layer) {
    if (!layer.shader->bounded) return false;
    for (const Vertex& vertex : layer.vertices) {
        const Color& colour = vertex.color;
        if (!IsWithinOne({colour.r, colour.g, colour.b, colour.a})) return false;
    }
    for (const Shader::Property& property : layer.shader->properties) {
        if (property.type != Shader::Type::Vec4) continue;
        const PropertyBlock::Value& value = ValueOf(property.id, &layer.overrides, layer.values, *layer.shader);
        if (!std::ranges::all_of(value.array, IsWithinOne) || !IsWithinOne(value.vector)) return false;
    }
    return true;
}

/// Bytes where the layers hold no colour above 1 that half floats would keep for the glow: half the memory, and
/// within a colour step of the picture that they would give.
Format KeptFormat(std::span<const StillLayers::Layer> layers, Format format, Color background) {
    const bool withinOne = IsWithinOne({background.r, background.g, background.b, background.a}) &&
                           std::ranges::all_of(layers, HoldsNoColourAboveOne);
    return withinOne ? Format::Bytes : format;
}

float ViewsOf(std::span<const StillLayers::Layer> layers) {
    float views = 0;
    for (const StillLayers::Layer& layer : layers) views += layer.views;
    return views;
}

} // namespace

void StillLayers::Draw(Device& device, const DrawList& list, const Surface& target, Format format, int samples,
                       Color background) {
    // Keep what has not changed, drawn anew only when something that it holds has.
    std::vector<Layer> layers = Candidates(list, target, samples);
    const std::size_t unchanged = Unchanged(layers, list, background);
    const std::span<const Layer> still = std::span(layers).first(unchanged);
    const Format keptFormat = KeptFormat(still, format, background);
    const Surface held = picture.AsSurface();
    const bool fits = held.width == target.width && held.height == target.height && pictureFormat == keptFormat;
    if (kept == 0 || kept > unchanged || !fits) {
        if (ViewsOf(still) >= FewestViews) {
            Keep(device, list, unchanged, target, keptFormat, background);
        } else if (ViewsOf(layers) >= FewestViews) {
            // They changed, as when the camera shakes, and may well be still again in the next frame: making the
            // picture anew would cost more than holding it.
            kept = 0;
        } else {
            Release();
        }
    }
    seen = std::move(layers);
    seenView = list.View();
    seenBackground = background;

    // Then the rest over it, or on nothing to be laid over it once resolved.
    const DeviceTraits& traits = device.Traits();
    const bool clearOutsideDrawn = keptUnder && samplesDrawn == SamplesOf(target, format, samples);
    keptUnder = kept > 0 && samples > 1;
    if (keptUnder && clearOutsideDrawn && !traits.clearSamplesWhole) {
        // They are clear but where the last frame drew.
        const Mesh area = drawn.Area(true);
        device.ClearToTransparent(target, &area);
    } else if (kept > 0) {
        keptUnder ? device.ClearToTransparent(target) : device.CopyExact(picture, target);
    }
    // The rasteriser's threads clear or copy while the rest is sent to them, which takes the program a millisecond.
    if (kept > 0 && traits.flushAfterKeptBackdrop) device.Flush();
    if (kept == 0 && !list.FirstCoversView()) {
        // What the first thing drawn hides needs no clearing, which costs as much as drawing on every pixel.
        device.Clear(target, background);
    }
    const std::span<const DrawList::Batch> rest = list.Batches().subspan(kept);
    device.Draw(list, rest, target);

    // Remember where, for the resolve.
    if (!keptUnder) return;
    drawn.Reset(target.width, target.height);
    drawn.Mark(list, rest);
    samplesDrawn = SamplesOf(target, format, samples);
}

void StillLayers::Resolve(Device& device, const RenderTarget& samples, const Surface& resolved) const {
    if (keptUnder && Device::CanResolveUnder(samples)) {
        // The samples are clear outside the tiles drawn in, and there the kept picture shows as it is.
        if (drawn.All() || !device.Traits().resolveDrawnTilesOnly)
            return device.ResolveUnder(samples, picture, resolved);
        // The resolve first: reading the samples, it waits for the card's work on them, so the kept picture is read
        // only by the work that follows, which the software rasteriser takes from its first idle batch and takes again
        // first in the next frame. Copied before it, the picture was read by a batch behind the samples' that the
        // frames of a moving scene never reached, and stayed in memory for the whole of an arena's slide after it
        // was given back. The two write apart, so the picture is the same.
        if (!drawn.None()) {
            const Mesh area = drawn.Area(true);
            device.ResolveUnder(samples, picture, resolved, &area);
        }
        const Mesh clear = drawn.Area(false);
        return device.CopyExact(picture, resolved, &clear);
    }
    samples.ResolveTo(resolved);
    if (keptUnder) device.CopyUnder(picture, resolved);
}

void StillLayers::Release() {
    picture.Release();
    kept = 0;
}

std::vector<StillLayers::Layer> StillLayers::Candidates(const DrawList& list, const Surface& target, int samples) {
    std::vector<Layer> layers;
    for (const DrawList::Batch& batch : list.Batches()) {
        const DrawState& state = batch.state;
        const ShaderPtr shader = state.material ? state.material->shader : Shader::Default();
        // A shader that reads the clocks or another texture may change what it draws on its own.
        if (shader->animated || std::ranges::any_of(shader->properties, [](const Shader::Property& property) {
                return property.type == Shader::Type::Texture;
            })) {
            break;
        }
        const Texture* texture = Device::MainTextureOf(state);
        std::shared_ptr<const Texture> held = texture ? texture->weak_from_this().lock() : nullptr;
        if ((texture && !held) || (!KeepsWhatShowsEdges(samples) && !ShowsNoEdge(list, batch, texture, target))) break;
        float views = 0;
        for (const Rect& bounds : batch.covered) {
            const Rect shown = bounds.Intersection(list.View());
            if (!shown.IsEmpty()) views += shown.width * shown.height / (list.View().width * list.View().height);
        }
        // Only what the shader reads: a renderer may carry values for another of its materials, such as a clock.
        const auto read = [&](PropertyId id) { return shader->HasProperty(id); };
        layers.push_back({
            .material = state.material,
            .shader = shader,
            .values = state.material ? state.material->Where(read) : PropertyBlock{},
            .overrides = state.overrides ? state.overrides->Where(read) : PropertyBlock{},
            .texture = std::move(held),
            .revision = texture ? texture->Revision() : 0,
            .vertices = batch.mesh.vertices,
            .indices = batch.mesh.indices,
            .views = views,
        });
    }
    return layers;
}

std::size_t StillLayers::Unchanged(const std::vector<Layer>& layers, const DrawList& list, Color background) const {
    if (list.View() != seenView || background != seenBackground) return 0;
    const auto [mismatch, _] = std::ranges::mismatch(layers, seen);
    return static_cast<std::size_t>(mismatch - layers.begin());
}

void StillLayers::Keep(Device& device, const DrawList& list, std::size_t count, const Surface& target, Format format,
                       Color background) {
    picture.Resize(target.width, target.height, format);
    pictureFormat = format;
    if (!list.FirstCoversView()) device.Clear(picture.AsSurface(), background);
    device.Draw(list, list.Batches().first(count), picture.AsSurface());
    kept = count;
}

} // namespace Wexmoral::Gl
