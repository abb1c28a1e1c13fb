/*
 * Assembles field pieces on a given root: each builder adds the mechanism component, gives it a
 * collider and creates its sprites from shared piece art. The sprites and objects that the
 * mechanism works with are stored in its fields, so a builder's result is wired up when it
 * returns. Sizes are in the root's own space, and art drawn at a fixed radius is scaled to the
 * requested one.
 */
#include "arena/mechanics/bumper.h"
#include "arena/mechanics/map_bullet_curtain.h"
#include "arena/mechanics/map_bullet_deflector.h"
#include "arena/mechanics/map_force_field.h"
#include "arena/mechanics/map_gravity_well.h"
#include "arena/mechanics/map_kinetic_pulse.h"
#include "arena/mechanics/map_time_lens.h"
#include "arena/mechanics/piece_art.h"
#include "arena/mechanics/piece_builders.h"
#include "engine/physics/collider.h"

namespace Wexmoral::TwoD {

using namespace PieceArt;

namespace {

// Radii of the art at scale 1. Dividing a wanted radius by them gives the sprite's scale, so a
// bumper of radius 0.8 is drawn at 1.6.
constexpr float BumperArtRadius = 0.5f;
constexpr float OrbitRingArtRadius = 0.9375f;
constexpr float CurtainThickness = 0.4f;
constexpr int PulseArrowCount = 8;

// The callers count on an arrow that points along +x at 0 degrees: 90 makes it point up, and its
// own polar angle makes it point away from the centre.
SpriteRenderer& AddArrow(SceneObject& parent, Vec2 position, float degrees, Color color, float scale) {
    SpriteRenderer& arrow = AddSprite(parent, "Arrow", ChevronSprite, color, BlockOrder, position, scale);
    arrow.Object().SetLocalRotation(degrees);
    return arrow;
}

} // namespace

Bumper2D& BuildBumper(SceneObject& root, float radius, Color color) {
    const float scale = radius / BumperArtRadius;
    root.Add<CircleCollider>(radius, true);
    auto& bumper = root.Add<Bumper2D>();
    bumper.pulseRenderers = {
        AddSprite(root, "Disc", BumperSprite, color, BlockOrder, {}, scale),
        AddSprite(root, "Cap", DotSprite, Lerp(color, Color::White, 0.5f), DetailOrder, {}, scale)};
    return bumper;
}

MapBulletCurtain2D& BuildCurtain(SceneObject& root, float length, Color color) {
    const Vec2 size{length, CurtainThickness};
    auto& curtain = root.Add<MapBulletCurtain2D>();
    curtain.triggerCollider = root.Add<BoxCollider>(size, true);
    curtain.visualRenderers = {
        AddBlock(root.CreateChild("Sheet"), size, color, SharedMaterial(AreaShader), FieldOrder)};
    // The arrows point along local +y, which is the curtain's default allowed direction. A curtain
    // given another direction needs its arrows turned to match.
    for (const float x : SpreadAlong(length, 0.42f))
        curtain.visualRenderers.emplace_back(AddArrow(root, {x, 0}, 90, color, 1));
    return curtain;
}

MapBulletDeflector2D& BuildDeflector(SceneObject& root, Vec2 size, Color color) {
    // The mechanism and its collider sit on the rail, not on the root, so it is the rail's up axis
    // that decides which way projectiles are deflected.
    SceneObject& rail = root.CreateChild("Rail");
    auto& deflector = rail.Add<MapBulletDeflector2D>();
    deflector.surfaceCollider = rail.Add<BoxCollider>(size);
    deflector.visualRenderers = {AddBlock(rail.CreateChild("Surface"), size, color, BlockMaterial(Pattern::Mirror))};
    for (const float x : SpreadAlong(size.x, 0.45f)) {
        deflector.visualRenderers.emplace_back(
            AddSprite(rail, "Facet", NodeSprite, color.Brightened(0.8f), DetailOrder, {x, 0}, 0.6f));
    }
    return deflector;
}

MapGravityWell2D& BuildGravityWell(SceneObject& root, float radius, Color color) {
    auto& well = root.Add<MapGravityWell2D>();
    well.radius = radius;
    well.gravityColor = color;
    well.triggerCollider = root.Add<CircleCollider>(radius, true);
    well.fieldRenderer = AddRoundField(root, radius, color, GravityWellShader);

    const Color accent = color.Brightened(0.6f).WithAlpha(0.6f);
    for (const float share : {0.3f, 0.55f}) {
        // For a radius of 3 the inner ring is 0.9 wide from its centre, so its scale is 0.9 /
        // 0.9375 = 0.96; the outer one gets 1.65 / 0.9375 = 1.76.
        const float scale = share * radius / OrbitRingArtRadius;
        SpriteRenderer& ring = AddSprite(root, "OrbitRing", OrbitRingSprite, accent, BlockOrder, {}, scale);
        well.orbitRings.emplace_back(ring.Object());
        well.accentRenderers.emplace_back(ring);
    }
    // Six arrows at 30, 90 and so on up to 330 degrees; the added 180 turns each one towards the
    // centre.
    for (float degrees = 30; degrees < 360; degrees += 60) {
        const Vec2 position = Vec2::FromAngle(degrees) * (0.84f * radius);
        well.accentRenderers.emplace_back(AddArrow(root, position, degrees + 180, accent, 0.9f));
    }
    well.centerNode = AddSprite(root, "Core", CoreSprite, color.Brightened(0.8f), DetailOrder);
    well.centerDot = AddSprite(root, "Dot", DotSprite, Lerp(color, Color::White, 0.6f), HighlightOrder, {}, 0.7f);
    return well;
}

MapKineticPulse2D& BuildKineticPulse(SceneObject& root, float radius, Color color) {
    auto& pulse = root.Add<MapKineticPulse2D>();
    pulse.radius = radius;
    pulse.pulseArea = root.Add<CircleCollider>(radius, true);
    pulse.pulseRing = AddRoundField(root, radius, color, KineticPulseShader);

    const Color resting = color.Brightened(0.55f).WithAlpha(0.7f);
    for (int i = 0; i < PulseArrowCount; ++i) {
        const float degrees = 360.0f * i / PulseArrowCount;
        const Vec2 position = Vec2::FromAngle(degrees) * (0.48f * radius);
        // Arrows stand 45 degrees apart, and each is stored together with the position it was
        // built at, 1.92 from the centre for a radius of 4.
        pulse.outwardArrows.push_back({AddArrow(root, position, degrees, resting, 1.25f), position});
    }
    pulse.centerNode = AddSprite(root, "Core", CoreSprite, resting, DetailOrder);
    pulse.centerDot = AddSprite(root, "Dot", DotSprite, resting, HighlightOrder);
    return pulse;
}

MapTimeLens2D& BuildTimeLens(SceneObject& root, float radius, Color color) {
    auto& lens = root.Add<MapTimeLens2D>();
    lens.triggerCollider = root.Add<CircleCollider>(radius, true);
    lens.fieldRenderer = AddRoundField(root, radius, color, TimeLensShader);
    return lens;
}

MapForceField2D& BuildForceField(SceneObject& root, Vec2 size, Color color) {
    auto& field = root.Add<MapForceField2D>();
    field.triggerCollider = root.Add<BoxCollider>(size, true);
    field.visualRenderers = {AddBlock(root, size, color, SharedMaterial(AreaShader), FieldOrder)};
    // Rows are one slide apart, so that the arrows' jump back reads as an unbroken flow.
    const int rows = std::max(1, FloorToInt(size.y / MapForceField2D::ArrowTravel) - 1);
    for (const float x : SpreadAlong(size.x, 1.4f)) {
        // The span is a whole number of slides and at least one shorter than the field, as long as
        // the field is two slides high or more: five slides of height give a span of four.
        for (const float y : SpreadAlong(rows * MapForceField2D::ArrowTravel, MapForceField2D::ArrowTravel)) {
            // Arrows fade out towards the upper and lower edges, where they would otherwise be
            // seen to jump. The factor is 1 at mid-height, 0.75 halfway to an edge and 0 on it.
            const float fade = 1 - Square(2 * y / size.y);
            SpriteRenderer& arrow = AddArrow(root, {x, y}, 90, color.WithAlpha(0.6f * fade), 1.2f);
            // Each arrow is listed twice: its object among the arrows that flow, its sprite among
            // the visuals.
            field.flowArrows.emplace_back(arrow.Object());
            field.visualRenderers.emplace_back(arrow);
        }
    }
    return field;
}

} // namespace Wexmoral::TwoD
