#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace Wexmoral {
class Component;
}

namespace Wexmoral::TwoD {

class GunPlayer2D;
class MapBunker2D;

/// A fighter's side of sitting in a bunker: while it does, its own sprites and colliders are put away.
class BunkerSeat {
public:
    explicit BunkerSeat(GunPlayer2D& owner) : gun(owner) {}

    MapBunker2D* Bunker() const;
    bool TryClaim(MapBunker2D& claimed);
    void ClearClaim(const MapBunker2D& claimed);

private:
    void Suppress(Component& component);

    GunPlayer2D& gun;
    Ref<MapBunker2D> bunker;
    std::vector<Ref<Component>> suppressed;
};

} // namespace Wexmoral::TwoD
