#pragma once

#include "ui/menus/faces/animated_face.h"

namespace Wexmoral::UI {

/// The player's gun, wearing a face.
class FaceGunPreview {
public:
    explicit FaceGunPreview(UiRect& parent);

    /// Without a body nothing shows. The next `Place` sizes them.
    void SetSprites(SpritePtr bodySprite, SpritePtr gripSprite);
    /// The body fits into `bodySize`.
    void Place(Vec2 position, Vec2 bodySize);

    AnimatedFace& Face() { return face; }
    void Update() { face.Update(units); }

    void PlayIntro() const;
    /// The face pops in and the gun pulses.
    void PlayPick() const;
    void StopMotion() const;

private:
    Ref<UiRect> root;
    Ref<Image> body;
    Ref<Image> grip;
    Ref<UiRect> faceReveal;
    AnimatedFace face;
    float units = 1; ///< canvas units to a world unit of the gun
};

} // namespace Wexmoral::UI
