#pragma once

#include <vector>

#include "engine/overlay/gui_overlay.h"

namespace Wexmoral::TwoD {

class Weapon2D;

/// Draws a weapon's repulsor cone over the arena: how far the charge now held would reach, where walls would cut it
/// short, and the last spray. Its weapon adds it while the debug range is on.
class RepulsorRangeDebug2D final : public GuiOverlay {
public:
    static constexpr int RaySamples = 49;
    static constexpr double RefreshInterval = 0.05;
    static constexpr Color NominalColor{0.08f, 0.9f, 1, 0.34f};
    static constexpr Color CurrentColor{0.08f, 1, 1, 0.9f};
    static constexpr Color LastShotColor{1, 0.08f, 0.78f, 0.96f};

    /// The origin, the arc from one edge to the other, and the origin again. With `clip` each ray ends at the first
    /// blocker of `owner`'s spray. Empty for no range or no direction.
    static std::vector<Vec2> BuildSector(const SceneObject* owner, Vec2 origin, Vec2 direction, float range,
                                         float halfAngle, bool clip);

    const std::vector<Vec2>& NominalSector() const { return nominal; }
    const std::vector<Vec2>& CurrentSector() const { return current; }
    const std::vector<Vec2>& LastShotSector() const { return lastShot; }
    void Clear();

private:
    void OnCreate() override;
    void OnDisable() override { Clear(); }
    void OnGui() override;

    void Refresh();
    float HalfAngle() const;
    void DrawSector(const std::vector<Vec2>& sector, Color color, float width);

    Ref<Weapon2D> weapon;
    std::vector<Vec2> nominal, current, lastShot;
    double nextRefreshTime = 0;
};

} // namespace Wexmoral::TwoD
