#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral {
class LineRenderer;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// A line scans the player's gun, and ghosts of it fly to the clones and take on their look. A clone is hidden until
/// its ghost lands, or until this is disposed of.
class CampaignCloneReveal2D {
public:
    /// Unscaled seconds.
    static constexpr float Duration = 2.2f;
    static constexpr std::size_t MaximumGhosts = 3;

    /// The progress at which that ghost has come that far.
    static float ProgressForFlight(int index, float flight01);

    CampaignCloneReveal2D(GunPlayer2D& sourceGun, const std::vector<GunPlayer2D*>& targets);
    CampaignCloneReveal2D(const CampaignCloneReveal2D&) = delete;
    ~CampaignCloneReveal2D() { Dispose(); }

    float Progress() const { return progress; }
    int GhostCount() const { return progress < 1 ? static_cast<int>(ghosts.size()) : 0; }
    SceneObject* Root() const { return root; }

    /// Disposes of it when one of its guns has gone.
    void Sample(float progress01);
    void Dispose();

private:
    struct Part {
        Ref<SpriteRenderer> renderer;
        Color color;
        bool isCloneLook; ///< otherwise it has the player's shape
    };

    struct Ghost {
        Ref<SceneObject> target;
        Ref<SceneObject> object;
        Vec2 position;
        float rotation;
        std::vector<Part> parts;
    };

    void AddGhost(SceneObject& target, const MaterialPtr& material);
    void CreateScan(const MaterialPtr& material);
    void DrawGhost(int index) const;
    void DrawScan() const;

    Ref<SceneObject> source;
    Vec2 sourcePosition;
    float sourceRotation;
    Color sourceColor;
    Rect sourceBounds; ///< in the gun's unrotated frame
    Ref<SceneObject> root;
    Ref<LineRenderer> scan;
    std::vector<Ghost> ghosts;
    float progress = 0;
};

} // namespace Wexmoral::TwoD
