#pragma once

#include <string>

#include "core/appearance/player_face_animator.h"
#include "engine/base/ref.h"
#include "engine/render/sprite.h"

namespace Wexmoral {
class SceneObject;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// The sprite of a face or of eyes on a fighter's slide. It flashes with the gun, but keeps its own colours and
/// shows no shield.
class FaceMarker {
public:
    /// Does nothing when it exists already.
    void Create(SceneObject& fighter, std::string name);
    /// Null until it is created.
    SceneObject* Object() const;

    /// It exists, and its fighter is alive and in sight.
    bool CanShow() const;
    /// The pose is given as the gun faces +x.
    void Show(SpritePtr sprite, const Core::PlayerFacePose& pose = {});
    void Hide();

private:
    Ref<SpriteRenderer> renderer;
    Ref<SpriteRenderer> body;
};

} // namespace Wexmoral::TwoD
