#pragma once

#include "core/appearance/player_face_animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Wexmoral::UI {

struct CampaignSelectionCatalog;

/// A player's gun on their ready card, with its living face.
class ReadyGunPreview final : public UiElement {
public:
    /// Centred on `parent`, as large as fits into `room`.
    static ReadyGunPreview& Create(UiRect& parent, const CampaignSelectionCatalog& catalog, Vec2 room);

    Color Tint() const { return body->color; }
    void SetTint(Color color) { body->color = grip->color = color; }
    /// Faces with different seeds idle out of step.
    void SetFace(Core::PlayerFaceStyle style, int seed);

    /// A twitch to one side and back.
    void Nudge(float distance);
    void CancelNudge();

private:
    void OnUpdate() override { AnimateFace(); }
    void AnimateFace();
    /// Shows a sprite centred on a point of the gun.
    void Show(Image& image, SpritePtr sprite, Vec2 point, float scale = 1) const;

    Ref<Image> body, grip, face;
    float units = 1; ///< canvas units to one of the gun's
    Vec2 drawOffset;
    Core::PlayerFaceStyle faceStyle = Core::PlayerFaceStyle::None;
    Core::PlayerFaceAnimator animator;
    Tween nudge;
};

} // namespace Wexmoral::UI
