/*
 * Makes a sprite for a weapon part, either by masking a copy of a picture of the whole weapon or,
 * without a picture, by filling the part's outlines with flat colours. Both ways end in
 * NormalizeHealthTintBase, and the lookup functions keep the result in a cache keyed by picture
 * and part. GetRuntimePartSprites touches that cache on the calling thread alone and leaves only
 * the pixel work to background jobs. The coverage tests work from the outlines and need no
 * texture.
 */
#include "feel/art/special_enemy_weapon_art_2d.h"

#include <map>

#include <fmt/core.h>

#include "engine/content/content.h"
#include "engine/platform/background_job.h"
#include "engine/render/painter.h"

namespace Wexmoral::TwoD::SpecialEnemyWeaponArt2D {
namespace {

using enum SpecialEnemyWeaponPart2D;

constexpr Color GrooveColor = Color::FromBytes(58, 39, 27);
constexpr Color LaserAccent = Color::FromBytes(181, 42, 32);
constexpr Color LaserEmitterCore = Color::FromBytes(255, 196, 32);
constexpr Color HeavyCoreAccent = Color::FromBytes(191, 143, 22);
constexpr Color YellowAccent = Color::FromBytes(255, 210, 30);
constexpr Color OrangeAccent = Color::FromBytes(255, 126, 20);

struct Detail {
    Color color;
    Path outline;
};

// Shapes that DrawPart paints over the base colour, in list order, so a later one covers an
// earlier one. Coordinates are pixels of the reference picture with y down: box(658,288, 674,316)
// spans x 0.228 to 0.253 and y 0.006 to 0.05 in local units.
std::vector<Detail> DetailsOf(SpecialEnemyWeaponPart2D part) {
    const auto polygon = ReferencePolygon;
    const auto box = ReferenceRectangle;
    // clang-format off
    switch (part) {
        case LaserReceiver: return {
            {YellowAccent, polygon({340,282, 462,282, 486,306, 486,344, 462,368, 340,368, 316,344, 316,306})},
            {LaserAccent, polygon({210,366, 486,366, 458,394, 226,394})}};
        case LaserRails: return {
            {LaserAccent, box(540,318, 870,332)},
            {YellowAccent, box(910,284, 948,300)},
            {YellowAccent, box(910,350, 948,366)}};
        case LaserCrystal: return {
            {LaserEmitterCore, polygon({795,245, 803,245, 809,254, 803,263, 795,263, 789,254})}};
        case HeavyCoreReceiver: return {
            {OrangeAccent, polygon({442,274, 650,274, 678,302, 678,350, 650,378, 442,378, 414,350, 414,302})}};
        case HeavyCoreBarrel: return {
            {HeavyCoreAccent, polygon({914,258, 948,286, 948,364, 914,392})}};
        case HeavyCoreMagazine: return {
            {Color::Clear, polygon({490,438, 640,438, 666,462, 666,486, 640,506, 494,506, 470,484, 470,460})},
            {HeavyCoreAccent, polygon({520,440, 548,440, 562,486, 540,494, 522,466})}};
        case HeavyCoreGrip: return {
            {WoodColor, polygon({284,430, 444,430, 460,454, 424,570, 404,586, 238,586, 232,570, 264,448})},
            {HeavyCoreAccent, box(240,586, 418,610)}};
        case ShotgunPump: return {
            {GrooveColor, box(658,288, 674,316)},
            {GrooveColor, box(684,288, 700,316)},
            {GrooveColor, box(710,288, 726,316)}};
        default: return {};
    }
    // clang-format on
}

// The edit gets the pixel by reference, so it may change it or just measure it. Fully transparent
// pixels are skipped and keep their stored colour.
template <class Edit>
void EditVisiblePixels(Texture& texture, Edit edit) {
    for (int y = 0; y < texture.Height(); ++y) {
        for (Pixel& pixel : texture.EditRow(y)) {
            if (pixel.a > 0) edit(pixel);
        }
    }
}

float Luminance(Pixel pixel) {
    return pixel.ToColor().Luminance();
}

/// The brightest pixel becomes white.
void NormalizeVisiblePixelsToGrayscale(Texture& texture) {
    float brightest = 0;
    EditVisiblePixels(texture, [&](Pixel pixel) { brightest = std::max(brightest, Luminance(pixel)); });
    // A picture that is empty or black has nothing to scale by, and the division below would blow
    // up.
    if (brightest <= 0.001f) return;
    EditVisiblePixels(texture, [&](Pixel& pixel) {
        // No pixel is brighter than the brightest, so the result stays within 0 to 255 and the
        // cast cannot wrap. With a brightest luminance of 0.8, a pixel of 0.2 becomes 64. Alpha is
        // left alone.
        pixel.r = pixel.g = pixel.b = static_cast<std::uint8_t>(RoundToInt(255 * Luminance(pixel) / brightest));
    });
}

void NormalizeIdentityAccentPixelsToWhite(Texture& texture) {
    EditVisiblePixels(texture, [](Pixel& pixel) {
        const Hsv hsv = pixel.ToColor().ToHsv();
        // Hue is a fraction of a turn. The heavy core's yellow lies near 0.13 and its accent near
        // 0.12, so both turn white, while WoodColor lies near 0.07 and keeps its brown.
        const bool orangeToYellow = hsv.hue > 0.085f && hsv.hue < 0.19f && hsv.saturation > 0.2f && hsv.value > 0.2f;
        if (orangeToYellow) pixel = {255, 255, 255, pixel.a};
    });
}

/// Opaque where `source` shows the part. Painting it is far quicker than testing every pixel against every edge.
void PaintMask(Texture& mask, const Sprite& source, SpecialEnemyWeaponPart2D part) {
    constexpr Brush Inside = Brush::Hard(Color::White);
    // Takes the scale and pivot of the source, so that outlines in local units land on the pixels
    // that show the part.
    Painter painter(mask, source.pixelsPerUnit, source.pivot * mask.Size());
    for (const Path& path : ColliderPathsFor(part)) {
        painter.Polygon(path, Inside);
        for (std::size_t i = 0; i < path.size(); ++i) {
            // A stroke along each edge widens the filled shape by the padding, which is 0.00625
            // units at 320 pixels a unit. The modulo closes the outline from the last point back
            // to the first.
            painter.Capsule(path[i], path[(i + 1) % path.size()], VisualSplitPaddingPixels / source.pixelsPerUnit,
                            Inside);
        }
    }
}

bool PointInVisualMask(Vec2 point, const Path& path) {
    // Starting at the last point tests the closing edge as well. The path must not be empty.
    Vec2 from = path.back();
    for (const Vec2 to : path) {
        if (Distance(point, ClosestPointOnSegment(point, from, to)) <= VisualSplitPaddingPixels / PixelsPerUnit)
            return true;
        from = to;
    }
    return PointInPolygon(point, path);
}

SpritePtr CreateDrawnPart(SpecialEnemyWeaponPart2D part) {
    const auto texture =
        std::make_shared<Texture>(fmt::format("{}Texture_Runtime", NameOf(part)), TextureWidth, TextureHeight);
    texture->filter = TextureFilter::Point;
    DrawPart(*texture, part);
    NormalizeHealthTintBase(part, *texture);
    return Sprite::Create(fmt::format("{}Sprite_Runtime", NameOf(part)), texture, PixelsPerUnit);
}

/// Where the part made from that picture is kept, for the life of the engine.
SpritePtr& RuntimeSpriteSlot(SpecialEnemyWeaponPart2D part, const SpritePtr& source, const SpritePtr& pump) {
    using Cache = std::map<std::pair<SpritePtr, SpecialEnemyWeaponPart2D>, SpritePtr>;
    Cache& cache = *Content::Get().Cached<Cache>("SpecialEnemyWeaponParts", [] { return std::make_shared<Cache>(); });
    // The first request inserts a null entry, which the caller fills. References into a std::map
    // stay valid while other entries are added. A null picture is a key like any other and holds
    // the drawn part.
    return cache[{part == ShotgunPump ? pump : source, part}];
}

/// Safe from any thread.
SpritePtr CreateRuntimeSprite(SpecialEnemyWeaponPart2D part, const SpritePtr& source, const SpritePtr& pump) {
    // Must choose as RuntimeSpriteSlot does, or a sprite would be kept under a picture it was not
    // made from.
    const SpritePtr& picture = part == ShotgunPump ? pump : source;
    return picture ? CreatePartFromProductionSprite(picture, part) : CreateDrawnPart(part);
}

} // namespace

std::vector<SpritePtr> GetRuntimePartSprites(CampaignEnemyType2D type, const SpritePtr& source, const SpritePtr& pump,
                                             std::span<const SpritePtr> productionParts) {
    const auto parts = GetParts(type);
    std::vector<SpritePtr> sprites(parts.size());
    // Each new one is a pass or two over a whole picture: they are made side by side, on other threads.
    std::vector<std::pair<std::size_t, BackgroundJob<SpritePtr>>> making;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i < productionParts.size()) sprites[i] = productionParts[i];
        // For the laser a missing production sprite stays null instead of being cut or drawn.
        if (sprites[i] || type == CampaignEnemyType2D::Laser) continue;
        const SpecialEnemyWeaponPart2D part = parts[i].part;
        if (SpritePtr& made = RuntimeSpriteSlot(part, source, pump)) {
            sprites[i] = made;
        } else {
            // Captures by value, so the job owns its copies of the pointers and uses neither the
            // cache nor the loop's variables.
            making.emplace_back(i, BackgroundJob<SpritePtr>([=] { return CreateRuntimeSprite(part, source, pump); }));
        }
    }
    // The cache is written here, back on the calling thread, because the map has no lock of its
    // own.
    for (auto& [i, job] : making) sprites[i] = RuntimeSpriteSlot(parts[i].part, source, pump) = job.Take();
    return sprites;
}

SpritePtr GetRuntimeSprite(SpecialEnemyWeaponPart2D part, const SpritePtr& source, const SpritePtr& pump) {
    SpritePtr& sprite = RuntimeSpriteSlot(part, source, pump);
    if (!sprite) sprite = CreateRuntimeSprite(part, source, pump);
    return sprite;
}

SpritePtr CreatePartFromProductionSprite(const SpritePtr& source, SpecialEnemyWeaponPart2D part) {
    if (!source) return nullptr;
    const Texture& whole = *source->texture;
    const std::string name = fmt::format("{}_{}", source->name, NameOf(part));
    // As large as the source, so that pixels match one to one and the source's pivot still fits.
    const auto texture = std::make_shared<Texture>(name + "Texture_Runtime", whole.Width(), whole.Height());
    texture->filter = whole.filter;

    PaintMask(*texture, *source, part);
    // Pixel by pixel, as a grey picture keeps its luminance and coverage alone.
    for (int y = 0; y < whole.Height(); ++y) {
        int x = 0;
        for (Pixel& pixel : texture->EditRow(y)) {
            // The mask only decides which pixels are copied. The source's own alpha replaces it,
            // so holes in the picture stay open inside the outline.
            if (pixel.a > 0) pixel = whole.At(x, y);
            ++x;
        }
    }
    // Has to follow the copy, as until then the texture holds just the white mask.
    NormalizeHealthTintBase(part, *texture);
    return Sprite::Create(name + "_Runtime", texture, source->pixelsPerUnit, source->pivot);
}

// Does not clear the texture first, which lets DrawCombined lay several parts into one.
void DrawPart(Texture& texture, SpecialEnemyWeaponPart2D part) {
    Painter painter(texture, PixelsPerUnit, texture.Size() / 2);
    for (const Path& path : ColliderPathsFor(part)) painter.Polygon(path, Brush::Hard(BaseColorFor(part)));
    for (const Detail& detail : DetailsOf(part)) painter.Polygon(detail.outline, Brush::Hard(detail.color));
}

// Paints in the order of GetParts, without regard to sortingOrder, and leaves the colours as
// drawn.
void DrawCombined(Texture& texture, CampaignEnemyType2D type) {
    for (const auto& definition : GetParts(type)) DrawPart(texture, definition.part);
}

void NormalizeHealthTintBase(SpecialEnemyWeaponPart2D part, Texture& texture) {
    if (UsesNeutralHealthTintBase(part)) NormalizeVisiblePixelsToGrayscale(texture);
    if (UsesWhiteTintOnly(part)) NormalizeIdentityAccentPixelsToWhite(texture);
}

bool IsCoveredByVisiblePart(CampaignEnemyType2D type, Vec2 point) {
    return IsCoveredBySpriteLayer(type, point, false) || IsCoveredBySpriteLayer(type, point, true);
}

bool IsCoveredBySpriteLayer(CampaignEnemyType2D type, Vec2 point, bool shotgunPumpLayer) {
    for (const auto& definition : GetParts(type)) {
        // A type without a pump has nothing in the pump layer, so that layer covers no point of
        // it.
        if ((definition.part == ShotgunPump) != shotgunPumpLayer) continue;
        for (const Path& path : definition.colliderPaths) {
            if (PointInVisualMask(point, path)) return true;
        }
    }
    return false;
}

} // namespace Wexmoral::TwoD::SpecialEnemyWeaponArt2D
