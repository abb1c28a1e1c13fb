#pragma once

#include "arena/mechanics/tinted_sprite.h"

namespace Wexmoral::TwoD {

/// On a map's root: remembers the look of the pieces along the map's edge, so that a slide can fade them.
class MapStationaryPerimeter2D final : public Component {
public:
    /// Records the frames of the deflector rails, and every "OuterGuide_" and "CornerMarker_" object.
    void Initialize();
    void AddPart(SceneObject& part);
    void SetSlideAppearance(float opacity);

private:
    struct Recorded {
        TintedSprite sprite;
        bool visible;
    };

    void AddNamedParts(SceneObject& object);

    std::vector<Ref<SceneObject>> parts;
    std::vector<Recorded> renderers;
};

} // namespace Wexmoral::TwoD
