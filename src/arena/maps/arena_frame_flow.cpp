#include "arena/maps/arena_frame_flow.h"

#include "engine/math/polygon.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

/// What a comet may leave out: it adds less than this anywhere else.
constexpr float HalfStep = 0.5f / 255;
/// Of a comet's tail, from where it first shows to its head, each as wide as its brighter end needs.
constexpr int TailStretches = 8;

/// A comet's light where a pixel lies that far along its tail, short of the last of its head, which fades.
float Comet(const FrameTube& tube, float lap) {
    return std::pow(lap, static_cast<float>(tube.falloff));
}

/// The most that a comet of that strength adds, on the tube's core.
float Brightest(const FrameTube& tube, float comet, CometLights lights) {
    return comet * (tube.tubeLight + tube.glowLight) * lights.flow +
           std::pow(comet, static_cast<float>(tube.hotFalloff)) * tube.hotLight * lights.hot;
}

/// How far from the tube a comet of that strength adds half a step: the tube itself, and its glow as far as that
/// fades to it. None when it adds less anywhere.
std::optional<float> ReachOf(const FrameTube& tube, float comet, CometLights lights, float pixel) {
    if (Brightest(tube, comet, lights) < HalfStep) return std::nullopt;
    float reach = tube.halfWidth + pixel;
    // The glow falls off as a power of what is left of its reach.
    const float glowNeeded = HalfStep / (tube.glowLight * lights.flow * comet);
    const float glowRoot = 1.0f / static_cast<float>(tube.glowFalloff);
    if (glowNeeded < 1) reach = std::max(reach, tube.glowReach * (1 - std::pow(glowNeeded, glowRoot)));
    return std::min(reach, tube.glowReach) + pixel;
}

/// Where a comet first shows along its lap: below it, it adds less than half a step.
float FirstShown(const FrameTube& tube, CometLights lights) {
    float low = 0, high = 1;
    for (int i = 0; i < 24; ++i) {
        const float middle = (low + high) / 2;
        (Brightest(tube, Comet(tube, middle), lights) < HalfStep ? low : high) = middle;
    }
    return low;
}

/// The frame's way round, as the shader measures it: from the middle of the bottom edge, counter-clockwise, along the
/// tube's rectangle.
class WayRound {
public:
    WayRound(Vec2 halfSize, float cornerRadius) : half(halfSize), cornerRadius(cornerRadius) {}

    float Length() const { return 4 * (half.x + half.y); }

    /// Covers [from, to] of the way round, as far as `reach` either side of the tube: each side's stretch, and the
    /// corners near it, where the shader may measure a pixel from either side.
    void Cover(float from, float to, float reach, std::vector<Rect>& parts) const {
        if (from < 0) {
            Cover(from + Length(), Length(), reach, parts);
            return Cover(0, to, reach, parts);
        }
        if (to > Length()) {
            Cover(from, Length(), reach, parts);
            return Cover(0, to - Length(), reach, parts);
        }
        const float ends[] = {0,       half.x, half.x + 2 * half.y, 3 * half.x + 2 * half.y, 3 * half.x + 4 * half.y,
                              Length()};
        for (int side = 0; side < 5; ++side) {
            const float low = std::max(from, ends[side]), high = std::min(to, ends[side + 1]);
            if (low > high) continue;
            parts.push_back(
                Rect::FromCorners(Min(At(low), At(high)), Max(At(low), At(high))).Expanded(Vec2::Splat(reach)));
        }
        const float nearCorner = 2 * reach + cornerRadius;
        for (int corner = 1; corner < 5; ++corner) {
            if (ends[corner] < from - nearCorner || ends[corner] > to + nearCorner) continue;
            parts.push_back(Rect::FromCenter(At(ends[corner]), Vec2::Splat(2 * (reach + cornerRadius))));
        }
    }

private:
    Vec2 At(float along) const {
        const auto [x, y] = half;
        if (along <= x) return {along, -y};
        if (along <= x + 2 * y) return {x, along - x - y};
        if (along <= 3 * x + 2 * y) return {2 * (x + y) - along, y};
        if (along <= 3 * x + 4 * y) return {-x, 3 * (x + y) - along};
        return {along - Length(), -y};
    }

    Vec2 half;
    float cornerRadius;
};

float Brightest(Vec4 colour, Color tint) {
    return std::max({colour.x * tint.r, colour.y * tint.g, colour.z * tint.b, 0.0f});
}

} // namespace

FrameTube FrameTube::Of(const Shader& shader) {
    const auto number = [&](std::string_view name) { return static_cast<float>(shader.Constant(name)[0]); };
    const auto whole = [&](std::string_view name) { return RoundToInt(number(name)); };
    const Shader::Numbers numbers = shader.Constant("ArenaRoom");
    const Vec2 room{static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
    return {
        .room = room,
        // As the shader works it out: half the room, and as far as the tube runs inside the arena.
        .inset = 0.5f * room + Vec2::Splat(number("TubeInsideArena")),
        .halfWidth = number("TubeHalfWidth"),
        .cornerRadius = number("CornerRadius"),
        .glowReach = number("GlowReach"),
        .comets = whole("Comets"),
        .cometSpeed = shader.Constant("CometSpeed")[0],
        .tubeLight = number("CometTubeLight"),
        .glowLight = number("CometGlowLight"),
        .hotLight = number("CometHotLight"),
        .falloff = whole("CometFalloff"),
        .hotFalloff = whole("CometHotFalloff"),
        .glowFalloff = whole("GlowFalloff"),
    };
}

FrameTube FrameTube::Of(const SpriteRenderer& frame) {
    return Of(frame.material ? *frame.material->shader : *Shader::Default());
}

std::vector<Rect> CometStretches(const FrameTube& tube, Vec2 halfSize, float time, CometLights lights, float pixel) {
    std::vector<Rect> parts;
    if (!(halfSize.x > 0 && halfSize.y > 0) || tube.comets < 1) return parts;
    const WayRound way(halfSize, tube.cornerRadius);
    const float first = FirstShown(tube, lights);
    // The shader works the clock out in floats; a pixel of slack more than covers their rounding.
    const double head = std::fmod(static_cast<double>(time) * tube.cometSpeed, 1.0);
    for (int comet = 0; comet < tube.comets; ++comet) {
        for (int stretch = 0; stretch < TailStretches; ++stretch) {
            const float from = first + (1 - first) * static_cast<float>(stretch) / TailStretches;
            const float to = first + (1 - first) * static_cast<float>(stretch + 1) / TailStretches;
            const std::optional<float> reach = ReachOf(tube, Comet(tube, to), lights, pixel);
            if (!reach) continue;
            const double start = std::fmod(head + (comet + from) / tube.comets, 1.0) * way.Length();
            const float length = (to - from) / tube.comets * way.Length();
            way.Cover(static_cast<float>(start) - pixel, static_cast<float>(start) + length + pixel, *reach, parts);
        }
    }
    return parts;
}

ArenaFrameFlow2D::ArenaFrameFlow2D() : MaterialRenderer(AfterGameExecutionOrder) {
    material = Material::Create(NeonMaterials::FrameFlowShaderName);
    still = Material::Create(NeonMaterials::FrameStillShaderName);
    tube = FrameTube::Of(*material->shader);
}

void ArenaFrameFlow2D::OnLateUpdate() {
    SpriteRenderer* frame = Object().Get<SpriteRenderer>();
    if (!frame) return;
    if (frame->material != still) whole = frame->material;
    split = whole && MovesOnlyInItsComets(*frame);
    frame->material = split ? still : whole;
}

MaterialPtr ArenaFrameFlow2D::WholeMaterialOf(const SpriteRenderer& frame) {
    const ArenaFrameFlow2D* flow = frame.Object().Get<ArenaFrameFlow2D>();
    return flow && flow->whole && frame.material == flow->still ? flow->whole : frame.material;
}

void ArenaFrameFlow2D::OnDisable() {
    SpriteRenderer* frame = Object().Get<SpriteRenderer>();
    if (frame && frame->material == still) frame->material = whole;
    split = false;
}

bool ArenaFrameFlow2D::MovesOnlyInItsComets(const SpriteRenderer& frame) const {
    // Its still part is worth drawing apart only where it is kept, which the frame's band, with its edges, may not be.
    if (!Renderer::Exists() || !Renderer::Get().KeepsWhatShowsEdges()) return false;
    if (whole->shader->name != NeonMaterials::FrameShaderName || frame.flipX || frame.flipY) return false;
    // The two parts draw what the whole does while what it reads and they do not, such as its second style, the intro
    // or the walls' warning, is at its default.
    const Shader& shader = *whole->shader;
    return std::ranges::all_of(shader.properties, [&](const Shader::Property& property) {
        if (still->HasProperty(property.id) || material->HasProperty(property.id)) return true;
        const PropertyBlock::Value& value = whole->ValueOf(property.id, &frame.properties);
        const PropertyBlock::Value& fallback = ValueOf(property.id, nullptr, {}, shader);
        // A number's default fills every component, as in GLSL, where one that is set fills the first.
        const bool number = property.type == Shader::Type::Float || property.type == Shader::Type::Int;
        return number ? value.vector.x == fallback.vector.x : value == fallback;
    });
}

void ArenaFrameFlow2D::Draw(DrawList& list) {
    SpriteRenderer* frame = Object().Get<SpriteRenderer>();
    if (!split || !frame || !frame->IsActiveAndEnabled() || !frame->sprite || frame->color.a <= 0) return;

    // The same values as the whole frame, the clock included, set this frame.
    static_cast<PropertyBlock&>(*still) = *whole;
    static_cast<PropertyBlock&>(*material) = *whole;
    properties = frame->properties;
    const auto value = [&](PropertyId id) { return whole->ValueOf(id, &properties).vector; };
    const Color tint = frame->color;
    const float coverage = Clamp01(tint.a * value("_AlphaBoost").x) * value("_FlowIntensity").x;
    const CometLights lights{Brightest(value("_FlowColor"), tint) * coverage,
                             Brightest(value("_HotColor"), tint) * coverage};

    // Over the frame's band alone, its shape's coordinates running across the whole sprite as there.
    const Affine transform = Object().LocalToWorld();
    const Rect shape = frame->sprite->BoundsAt(frame->LocalSize());
    const Vec2 scale{transform.xAxis.Length(), transform.yAxis.Length()};
    const Rect band = frame->hollowEdges ? Rect::FromCorners(shape.Min() + frame->hollowMargin / scale,
                                                             shape.Max() - frame->hollowMargin / scale)
                                         : shape;
    const std::optional<Vec2> unitsPerPixel = list.UnitsPerPixel();
    const float pixel =
        unitsPerPixel ? std::max(unitsPerPixel->x, unitsPerPixel->y) / std::min(scale.x, scale.y) : tube.glowReach;
    std::vector<Rect> parts =
        CometStretches(tube, 0.5f * Abs(shape.Size()) - tube.inset, value("_FrameVisualTime").x, lights, pixel);
    for (Rect& part : parts) part = part.Moved(shape.Center()).Intersection(band);
    // Each pixel once, as the light adds up.
    Mesh& mesh = list.Scratch();
    for (const Rect& part : DisjointUnion(parts)) mesh.AddPartOfRect(shape, part, tint);
    Submit(list, mesh, transform, frame->sprite->texture.get());
}

} // namespace Wexmoral::TwoD
