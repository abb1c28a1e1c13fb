#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/polygon.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class PolygonCollider;
class SpriteRenderer;
struct Sprite;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// One named, solid part of a gun's own structure. Its shape follows either a sprite's outline or given paths.
class WeaponColliderPart2D final : public Component {
public:
    const std::string& PartId() const { return partId; }
    SpriteRenderer* SourceRenderer() const;
    bool IsSpriteDriven() const { return spriteDriven; }
    PolygonCollider& Collider() const;

    /// A blank id becomes the object's name. The outline is fitted to the box.
    void ConfigureSpritePart(std::string_view id, SpriteRenderer& renderer, Vec2 alphaBoundsSize,
                             Vec2 alphaBoundsOffset, bool solid, bool isMirrored);
    /// Whether configuring it so would change nothing.
    bool MatchesSpritePart(std::string_view id, const SpriteRenderer& renderer, Vec2 alphaBoundsSize,
                           Vec2 alphaBoundsOffset, bool solid, bool isMirrored) const;
    /// Paths of fewer than three points are dropped.
    void ConfigureCustomPart(std::string_view id, std::vector<Path> paths, bool solid, bool isMirrored);

    void SetMirrored(bool isMirrored);
    /// A part without a shape stays off.
    void SetPartEnabled(bool solid);
    void ClearShape();
    void RebuildShape();

private:
    void SetIdentity(std::string_view id, bool isMirrored);
    void RebuildFromSprite();

    std::string partId = "Part";
    bool spriteDriven = false;
    bool mirrored = false;

    Ref<SpriteRenderer> sourceRenderer;
    /// What the shape was fitted to, not held: a gun lets go of an attachment's grip where nothing shows it.
    std::weak_ptr<const Sprite> appliedSprite;
    Vec2 fitSize;
    Vec2 fitOffset;

    std::vector<Path> customUnmirroredPaths;
};

} // namespace Wexmoral::TwoD
