#pragma once

#include <vector>

#include "engine/overlay/gui_overlay.h"

namespace Wexmoral {
class Collider;
}

namespace Wexmoral::TwoD {

/// Outlines every collider of every fighter in the arena, solid ones and triggers apart, while F7 has it on. It lives
/// across scenes, and only with the debug switch.
class WeaponColliderDebug2D final : public GuiOverlay {
public:
    static constexpr double CacheRefreshInterval = 0.2;
    static constexpr int CurvedShapeSegments = 32;
    static constexpr Color SolidColliderColor{0.08f, 1, 0.95f, 0.96f};
    static constexpr Color TriggerColliderColor{1, 0.52f, 0.08f, 0.96f};

    /// Start-up hook.
    static void ResetStatics();
    /// After the first scene has loaded.
    static void EnsureInstance();
    static bool Visible();

    /// The outline of a collider in world units: its closed paths.
    static std::vector<std::vector<Vec2>> WorldOutlines(const Collider& collider);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnGui() override;

    void Hide();
    void RefreshColliders();

    bool visible = false;
    std::vector<Ref<Collider>> colliders;
    double nextCacheRefreshTime = 0;
};

} // namespace Wexmoral::TwoD
