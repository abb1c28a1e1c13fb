#pragma once

#include <array>

#include "engine/math/polygon.h"
#include "engine/ui/graphic.h"

namespace Wexmoral {
class Label;
}

namespace Wexmoral::TwoD {

/// A faint fill and outline of one touch zone.
class MobileTouchZoneGraphic2D final : public Graphic {
public:
    Path polygon; ///< in fractions of its rect

private:
    void BuildMesh(Mesh& mesh) const override;
};

/// Shows each player their part of the screen for the first moments of a match, then goes for good.
class TouchZoneHints final : public Component {
public:
    struct Zone {
        const Path& polygon;
        Color color;
        bool playable;
        bool held;
    };

    static TouchZoneHints& Create(SceneObject& parent);

    /// For each frame of play in which every player is there. The others show nothing.
    void Show(std::span<const Zone> zones);
    void Hide();

private:
    struct View {
        Ref<MobileTouchZoneGraphic2D> graphic;
        Ref<Label> label;
    };

    std::array<View, 4> views;
    float localJoinHintElapsed = 0;
};

} // namespace Wexmoral::TwoD
