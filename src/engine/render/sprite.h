#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/polygon.h"
#include "engine/render/texture.h"

namespace Wexmoral {

struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;

    static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
    constexpr Insets operator*(float s) const { return {left * s, bottom * s, right * s, top * s}; }
    constexpr Rect Inside(const Rect& rect) const {
        return Rect::FromCorners(rect.Min() + Vec2{left, bottom}, rect.Max() - Vec2{right, top});
    }
};

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

/// A texture with a size in the world, a pivot and, for some, slicing borders and a physics outline.
struct Sprite {
    /// A baked sprite such as "art/fighter/GunFull2D", loaded once. Throws ContentError. Whether its pixels stay
    /// after it is drawn is the sprite's own fact, `drawOnly` (`PixelUse`): the same for all who load it.
    static SpritePtr Load(std::string_view address);
    /// Nothing when the content has no such sprite.
    static SpritePtr TryLoad(std::string_view address);
    /// Reads and decodes a baked sprite afresh, without the cache: safe from any thread. Throws ContentError.
    static SpritePtr Read(std::string_view address);
    /// A baked sprite from the text of its facts and the bytes of its picture. Throws ContentError.
    static SpritePtr Parse(const std::string& address, std::string_view facts, std::string_view png);
    /// The name of the baked sprite at that address: its file's, "GunFull2D" for "art/fighter/GunFull2D".
    static std::string NameOf(std::string_view address);
    static std::shared_ptr<Sprite> Create(std::string name, TexturePtr texture, float pixelsPerUnit,
                                          Vec2 pivot = Vec2::Half);

    Vec2 Size() const { return texture->Size() / pixelsPerUnit; }
    /// In units, with the pivot at the origin.
    Rect Bounds() const { return BoundsAt(Size()); }
    Rect BoundsAt(Vec2 size) const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

    /// Fills `physicsShapes` with the outlines of the opaque islands.
    void TracePhysicsShapes();

    std::string name;
    TexturePtr texture;
    float pixelsPerUnit = 100;
    Vec2 pivot = Vec2::Half; ///< as a fraction of the size
    Insets border;           ///< pixels that keep their size when sliced
    std::vector<Path> physicsShapes;
};

} // namespace Wexmoral
