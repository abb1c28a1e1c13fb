#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/polygon.h"

namespace Wexmoral {
class PolygonCollider;
}

namespace Wexmoral::TwoD {

class GunBody;
class GunPlayer2D;
class WeaponColliderPart2D;

/// A fighter's solid shape: named parts on child objects, either the standard two or an enemy's own.
class GunColliders {
public:
    GunColliders(GunPlayer2D& owner, GunBody& ownerBody) : gun(owner), body(ownerBody) {}

    void UseStandardProfile();
    void ClearProfile();
    PolygonCollider* ConfigureCustomPart(std::string_view partId, std::vector<Path> paths, bool solid);
    void FitGrip(Vec2 size, Vec2 offset);
    void SetMirrored(bool mirrored);

    void BeginBatch() { ++batchDepth; }
    void EndBatch();
    /// Refreshes now, or at the end of the open batch.
    void RequestRefresh();
    void Refresh();

    PolygonCollider* Find(std::string_view partId) const;
    std::optional<Rect> SolidBounds() const;

private:
    std::vector<WeaponColliderPart2D*> Parts() const;

    GunPlayer2D& gun;
    GunBody& body;
    int batchDepth = 0;
    bool refreshPending = false;
};

} // namespace Wexmoral::TwoD
