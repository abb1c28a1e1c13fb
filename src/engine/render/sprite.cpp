/*
 * Builds sprites from a baked JSON description and a PNG picture, either through the content cache
 * or afresh. Both ways end in Parse, which reads the facts before decoding the picture, then sets
 * the border and, where wanted, the physics outline. That outline comes from walking pixel edges,
 * simplifying the loops in pixels and then converting them to units round the pivot.
 */
#include "engine/render/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/base/json_parse.h"
#include "engine/content/content.h"
#include "engine/content/field_reader.h"
#include "engine/render/png_decoder.h"

namespace Wexmoral {
namespace {

constexpr std::uint8_t OpaqueFrom = 128;
constexpr float OutlineTolerancePixels = 1.5f;
/// How far from its picture a pivot may lie, in pictures: the baked ones lie within one.
constexpr float FarthestPivot = 10;

/// Follows the pixel edges round each island of opaque pixels, with the island on the left.
class OutlineTracer {
public:
    explicit OutlineTracer(const Texture& source) : texture(source), visited(source.Width() * source.Height()) {}

    std::vector<Path> TraceAll() {
        std::vector<Path> outlines;
        for (int y = 0; y < texture.Height(); ++y) {
            for (int x = 0; x < texture.Width(); ++x) {
                // Every loop, round an island or a hole, has a bottom edge to start from. The mark
                // stops it being traced again from its other bottom edges.
                if (Solid(x, y) && !Solid(x, y - 1) && !visited[y * texture.Width() + x])
                    outlines.push_back(Trace(x, y));
            }
        }
        return outlines;
    }

private:
    bool Solid(int x, int y) const {
        return x >= 0 && y >= 0 && x < texture.Width() && y < texture.Height() && texture.At(x, y).a >= OpaqueFrom;
    }

    Path Trace(int startX, int startY) {
        Path corners;
        int x = startX, y = startY, dx = 1, dy = 0;
        // A loop can pass its first corner twice where pixels touch diagonally, so it ends only
        // when heading right there again.
        do {
            corners.push_back({static_cast<float>(x), static_cast<float>(y)});
            if (dx == 1) visited[y * texture.Width() + x] = true;
            x += dx;
            y += dy;
            // These are the two pixels beyond the corner just reached. Heading right from (0,0) to
            // (1,0), they are (1,0) on the left and (1,-1) on the right.
            const bool aheadLeft = Solid(x + (dx - dy - 1) / 2, y + (dy + dx - 1) / 2);
            const bool aheadRight = Solid(x + (dx + dy - 1) / 2, y + (dy - dx - 1) / 2);
            // Left is tested first, so pixels that touch only at a corner are not joined there.
            if (!aheadLeft) {
                dx = -std::exchange(dy, dx);
            } else if (aheadRight) {
                dy = -std::exchange(dx, dy);
            }
        } while (x != startX || y != startY || dx != 1);
        return corners;
    }

    const Texture& texture;
    std::vector<bool> visited; ///< pixels whose bottom edge has been walked
};

SpritePtr ReadSprite(const std::string& address) {
    const Content& content = Content::Get();
    return Sprite::Parse(address, content.Read(address + ".json"), content.Read(address + ".png"));
}

} // namespace

SpritePtr Sprite::Load(std::string_view address) {
    return Content::Get().Cached<const Sprite>(address, [&] { return ReadSprite(std::string(address)); });
}

SpritePtr Sprite::Read(std::string_view address) {
    return ReadSprite(std::string(address));
}

std::string Sprite::NameOf(std::string_view address) {
    // Without a slash, rfind gives npos and adding one wraps to 0, so the whole address is the
    // name.
    return std::string(address.substr(address.rfind('/') + 1));
}

SpritePtr Sprite::Parse(const std::string& address, std::string_view factsText, std::string_view png) {
    const std::string name = NameOf(address);
    const auto damaged = [&](const std::exception& error) {
        return ContentError("The sprite '" + address + "' is damaged: " + error.what());
    };
    try {
        const nlohmann::json document = ParseJson(factsText);
        FieldReader facts(document, "");
        const float pixelsPerUnit = facts.InRange("pixelsPerUnit", 1, MaxPictureSide);
        const std::vector<float> pivot = facts.NumbersInRange("pivot", 2, -FarthestPivot, FarthestPivot);
        const std::vector<float> border = facts.NumbersInRange("border", 4, 0, MaxPictureSide);
        const bool outline = facts.Flag("outline");
        const PixelUse use = facts.Flag("drawOnly", false) ? PixelUse::DrawOnly : PixelUse::Kept;
        // One whose outline is traced needs its pixels for that, and holds them until the card has them.
        const TexturePtr texture =
            outline ? Texture::OfDecodedPng(name, DecodePngPixels(name, png), use) : Texture::DecodePng(name, png, use);
        const auto sprite = Sprite::Create(name, texture, pixelsPerUnit, {pivot[0], pivot[1]});
        sprite->border = {border[0], border[1], border[2], border[3]};
        // Must happen before the texture is drawn, as a draw-only one gives its pixels back once
        // they are sent.
        if (outline) sprite->TracePhysicsShapes();
        return sprite;
    } catch (const nlohmann::json::exception& error) {
        throw damaged(error);
    } catch (const std::invalid_argument& error) {
        throw damaged(error);
    }
}

SpritePtr Sprite::TryLoad(std::string_view address) {
    // Only the picture is looked for: one without its facts goes on to Load instead of giving
    // null.
    return Content::Get().Has(std::string(address) + ".png") ? Load(address) : nullptr;
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, TexturePtr texture, float pixelsPerUnit, Vec2 pivot) {
    return std::make_shared<Sprite>(Sprite{std::move(name), std::move(texture), pixelsPerUnit, pivot});
}

void Sprite::TracePhysicsShapes() {
    physicsShapes.clear();
    for (const Path& outline : OutlineTracer(*texture).TraceAll()) {
        Path shape = Simplify(outline, OutlineTolerancePixels);
        // Islands are walked counter-clockwise and holes clockwise, so the sign of the area tells
        // them apart.
        if (SignedArea(shape) <= 0) continue; // a hole or a speck
        // At 100 pixels per unit, a 200 by 100 picture with a central pivot has its minimum at
        // (-1, -0.5), so corner (200, 100) becomes (1, 0.5).
        for (Vec2& point : shape) point = point / pixelsPerUnit + Bounds().Min();
        physicsShapes.push_back(std::move(shape));
    }
}

} // namespace Wexmoral
