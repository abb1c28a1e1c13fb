/*
 * Paints the laser's pictures in code and hands out the renderers that show them. Each line style
 * has a material with its own painted mask, and sprites take a separate mask through SpriteMaskOf.
 * Materials and sprites are cached by name, so Prewarm, the Create functions and DrawAhead share
 * them, and LetGoOfPictures finds them again by the same names. A caller creates a renderer once,
 * hidden, then poses it with the matching setter, which also decides whether it shows.
 */
#include "combat/weapon/laser/laser_look.h"

#include <fmt/core.h>

#include "combat/fighter/combat_team.h"
#include "combat/projectiles/bullet.h"
#include "engine/content/content.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float LaserIdentityAccentBlend = 0.12f;
constexpr float Invisible = 0.001f;
// Larger than Invisible on purpose of the setters: a width of 0.002 still counts as visible and is
// drawn at 0.005.
constexpr float MinWidth = 0.005f;

/// A white picture. Its alpha is a function of a point that runs 0..1 from the first pixel to the last.
struct Mask {
    const char* name;
    int width, height;
    float (*alpha)(Vec2 at);
};

/// 1 along the middle of a strip, 0 at its two edges.
float Middle(Vec2 at) {
    return 1 - 2 * std::abs(at.y - 0.5f);
}

// A higher corePower lowers the alpha, since the base lies below 1. With 1.35 the exponent is
// about 0.74, and alpha runs from about 0.21 at the edges to 0.62 in the middle.
float StripAlpha(Vec2 at, float corePower) {
    const float middle = SmoothStep(Middle(at));
    return std::pow(Lerp(0.18f * middle, 1, Lerp(0.12f, 0.42f, middle)), std::max(0.55f * corePower, 0.2f));
}

// Fades to 0 at both ends as well as at both edges, because along * (1 - along) is a factor of the
// product.
float SparkAlpha(Vec2 at) {
    const float along = SmoothStep(at.x);
    return std::pow(SmoothStep(Middle(at)), 1.15f) * 0.2f * along * (1 - Lerp(0.62f, 1, along));
}

/// 0 at the centre of a dot of 64 pixels, easing to 1 at its rim.
float Outwards(Vec2 at) {
    // Coordinates 0..1 span 63 pixel steps, so the factor 63 turns the distance into pixels and 32
    // is the radius: the middle of a side lies 31.5 pixels out, at 0.98 before easing.
    return SmoothStep(Distance(at, Vec2::Half) * 63 / 32);
}

// Keeps 0.62 at the rim, unlike the Orb mask, which falls to 0 there.
float DotAlpha(Vec2 at) {
    return 1 - 0.38f * Outwards(at) + 0.55f * (1 - Lerp(0.1f, 1, Outwards(at)));
}

// The name is part of the material's cache key, so two styles must not share one; the three
// numbers go to the shader as they are.
struct Style {
    const char* name;
    float intensity, alphaBoost, corePower;
    Mask mask;
};

/// In the order of LaserLineStyle.
constexpr Style Styles[] = {
    {"Beam", 2.15f, 1, 1.12f, {"RuntimeLaserBeamStrip2D", 256, 36, [](Vec2 at) { return StripAlpha(at, 1.35f); }}},
    {"Core", 3, 1, 0.72f, {"RuntimeLaserCoreStrip2D", 256, 32, [](Vec2 at) { return StripAlpha(at, 2.3f); }}},
    {"Glow", 0.95f, 0.68f, 1.7f, {"RuntimeLaserGlowStrip2D", 192, 48, [](Vec2 at) { return StripAlpha(at, 0.86f); }}},
    {"Spark", 2.4f, 1.15f, 0.85f, {"RuntimeLaserSparkStrip2D", 96, 16, SparkAlpha}},
    {"Dot", 2.6f, 1, 0.8f, {"RuntimeLaserDotTexture2D", 64, 64, DotAlpha}},
};

// Dividing by 0.28 makes the strip solid early: it is full from 14% of the height inwards, which
// leaves the middle 72% opaque.
constexpr Mask SolidStrip{"RuntimeLaserSolidStrip2D", 32, 32, [](Vec2 at) { return SmoothStep(Middle(at) / 0.28f); }};
constexpr Mask GlowStrip{"RuntimeLaserGlowStripSprite2D", 32, 32,
                         [](Vec2 at) { return std::pow(SmoothStep(Middle(at)), 1.65f); }};
constexpr Mask Orb{"RuntimeLaserDot2D", 64, 64, [](Vec2 at) { return std::pow(Clamp01(1 - Outwards(at)), 1.45f); }};

TexturePtr Paint(const Mask& mask) {
    const auto texture = std::make_shared<Texture>(mask.name, mask.width, mask.height);
    texture->filter = TextureFilter::Bilinear;
    // Dividing by the size minus one puts the last pixel exactly at 1: in a 32 pixel row, pixel 31
    // gives 31 / 31.
    const Vec2 last = texture->Size() - Vec2::One;
    for (int y = 0; y < mask.height; ++y) {
        const std::span<Pixel> row = texture->EditRow(y);
        for (int x = 0; x < mask.width; ++x) {
            const Vec2 pixel{static_cast<float>(x), static_cast<float>(y)};
            row[x] = Pixel::From(Color::White.WithAlpha(mask.alpha(pixel / last)));
        }
    }
    return texture;
}

/// One unit square.
SpritePtr SpriteOf(const Mask& mask) {
    // The width serves as pixels per unit, so 32 pixels at 32 per unit measure one unit. The
    // setters rely on this when they use a world length as the scale. The painting runs when the
    // name is not cached yet, so a name must stand for one picture.
    return Content::Get().Cached<const Sprite>(
        mask.name, [&] { return Sprite::Create(mask.name, Paint(mask), static_cast<float>(mask.width)); });
}

/// What a layer drawn as a sprite reads in place of its material's picture.
const Mask& SpriteMaskOf(LaserLineStyle style) {
    if (style == LaserLineStyle::Dot) return Orb;
    return style == LaserLineStyle::Glow ? GlowStrip : SolidStrip;
}

std::string MaterialName(const Style& style) {
    return fmt::format("RuntimeLaser{}2D", style.name);
}

MaterialPtr MaterialOf(const Style& style) {
    return Content::Get().Cached<Material>(MaterialName(style), [&] {
        // Without the beam shader a plain neon sprite still glows.
        ShaderPtr shader = Shader::Find(LaserLook::BeamShaderName);
        // The fallback has two steps: neon if the beam shader is not found, then the default
        // shader if neon is not found either.
        if (!shader) shader = Shader::Find(NeonMaterials::NeonShaderName);
        const auto material = std::make_shared<Material>(shader ? shader : Shader::Default());
        material->SetTexture(MainTextureId, Paint(style.mask));
        material->SetFloat("_Intensity", style.intensity);
        material->SetFloat("_AlphaBoost", style.alphaBoost);
        material->SetFloat("_CorePower", style.corePower);
        return material;
    });
}

template <class Renderer>
Renderer& CreateHidden(SceneObject& parent, std::string name, int sortingOrder, LaserLineStyle style) {
    auto& renderer = parent.CreateChild(std::move(name)).Add<Renderer>();
    renderer.sortingOrder = sortingOrder;
    // The enum value is the index into Styles, so a new style needs its entry at the same position
    // in both.
    renderer.material = MaterialOf(Styles[static_cast<int>(style)]);
    renderer.SetEnabled(false);
    return renderer;
}

// The smallest of the three decides: a long, wide line with alpha 0 is hidden.
bool IsVisible(float length, float width, Color color) {
    return std::min({length, width, color.a}) > Invisible;
}

/// The same hue with no channel above 1.
Color WithoutOverdrive(Color color) {
    return color.Brightened(1 / std::max(color.MaxChannel(), 1.0f));
}

} // namespace

LaserColorPalette LaserColorPalette::Resolve(const SceneObject& owner, float charge01,
                                             ProjectileColorSemantic2D semantic) {
    const LaserColorPalette standard;
    // Without a versus colour for this owner the standard palette is returned whole, whatever the
    // semantic.
    const auto primary =
        Bullet2D::TryResolveVersusIdentityPrimaryColor(&owner, CombatTeam2D::ResolveTeamId(&owner), charge01);
    if (!primary) return standard;

    const Color accent =
        semantic == ProjectileColorSemantic2D::Identity ? standard.core : Bullet2D::FunctionalAccentColorFor(semantic);
    // Scales the accent to the primary's brightness before mixing, so the blend shifts the hue
    // rather than the strength: with a primary peak of 0.8 and an accent peak of 1 the factor is
    // 0.8.
    const Color matched = accent.Brightened(primary->MaxChannel() / accent.MaxChannel()).WithAlpha(primary->a);
    // The fields are warning, outer, core and impact, in that order; just the core carries the 12%
    // of accent.
    return {*primary, *primary, Lerp(*primary, matched, LaserIdentityAccentBlend), *primary};
}

void LaserLook::Prewarm() {
    // The results are dropped because the call is made to fill the cache.
    for (const Style& style : Styles) MaterialOf(style);
    for (const Mask& mask : {SolidStrip, GlowStrip, Orb}) SpriteOf(mask);
}

void LaserLook::LetGoOfPictures() {
    for (const Style& style : Styles) Content::Get().ReleaseIfUnused<Material>(MaterialName(style));
    for (const Mask& mask : {SolidStrip, GlowStrip, Orb}) Content::Get().ReleaseIfUnused<const Sprite>(mask.name);
}

void LaserLook::DrawAhead(Renderer::SceneKind scene) {
    Prewarm();
    // Lines read their material's own picture; the strips that phones draw and the dot read their sprites'.
    for (int style = 0; style < std::ssize(Styles); ++style) {
        const MaterialPtr material = MaterialOf(Styles[style]);
        Renderer::Get().DrawAhead(material, nullptr, scene);
        Renderer::Get().DrawAhead(material, SpriteOf(SpriteMaskOf(LaserLineStyle(style)))->texture, scene);
    }
}

LineRenderer& LaserLook::CreateLine(SceneObject& parent, std::string name, int sortingOrder, LaserLineStyle style) {
    auto& line = CreateHidden<LineRenderer>(parent, std::move(name), sortingOrder, style);
    line.capVertices = 10;
    return line;
}

SpriteRenderer& LaserLook::CreateStrip(SceneObject& parent, std::string name, int sortingOrder, LaserLineStyle style) {
    auto& strip = CreateHidden<SpriteRenderer>(parent, std::move(name), sortingOrder, style);
    strip.sprite = SpriteOf(SpriteMaskOf(style));
    return strip;
}

SpriteRenderer& LaserLook::CreateDot(SceneObject& parent, std::string name, int sortingOrder) {
    auto& dot = CreateHidden<SpriteRenderer>(parent, std::move(name), sortingOrder, LaserLineStyle::Dot);
    dot.sprite = SpriteOf(SpriteMaskOf(LaserLineStyle::Dot));
    return dot;
}

void LaserLook::SetLine(LineRenderer& line, Vec2 start, Vec2 end, float width, Color color) {
    line.SetEnabled(IsVisible(Distance(start, end), width, color));
    line.points = {start, end};
    line.SetWidth(std::max(width, MinWidth));
    line.SetColor(color);
}

void LaserLook::SetStrip(SpriteRenderer& strip, Vec2 start, Vec2 end, float width, Color color) {
    strip.SetEnabled(IsVisible(Distance(start, end), width, color));
    // The unit square is centred between the ends, turned and stretched: from (0, 0) to (4, 0) at
    // width 0.2 it sits at (2, 0) with scale (4, 0.2).
    strip.Object().SetPose((start + end) / 2, (end - start).Angle());
    strip.Object().SetLocalScale({Distance(start, end), std::max(width, MinWidth)});
    // Sprites get their colour scaled down, (2, 1, 0.5) to (1, 0.5, 0.25), whereas SetLine passes
    // channels above 1 on.
    strip.color = WithoutOverdrive(color);
}

void LaserLook::SetDot(SpriteRenderer& dot, Vec2 position, float diameter, Color color) {
    dot.SetEnabled(IsVisible(diameter, diameter, color));
    dot.Object().SetPosition(position);
    dot.Object().SetLocalScale(diameter);
    dot.color = WithoutOverdrive(color);
}

} // namespace Wexmoral::TwoD
