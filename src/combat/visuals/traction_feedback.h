#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class LineRenderer;
}

namespace Wexmoral::TwoD {

class AttachmentInstance2D;
class Weapon2D;

/// The traction module's jet, and the four sparks with which the module comes off. Scaled time.
class TractionFeedback2D final : public Component {
public:
    /// The fighter's own, made at first use.
    static TractionFeedback2D& Of(SceneObject& fighter);

    /// A jet follows its module, and a detach pulse stays where it began. Either replaces the other.
    void Play(AttachmentInstance2D& module, Weapon2D& sourceWeapon, Vec2 forward, float charge01, bool isDetach);
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsDetachPulse() const { return playing && detached; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { Stop(); }

    bool HasModule() const;
    Vec2 RearOfModule() const;
    void Draw();
    void DrawLine(std::size_t index, Vec2 from, Vec2 to, float width, Color color);

    std::array<Ref<LineRenderer>, 4> lines;
    Ref<AttachmentInstance2D> attachment;
    Ref<Weapon2D> weapon;
    Vec2 origin, backward;
    float elapsed = 0;
    float length = 0;
    bool detached = false;
    bool playing = false;
};

} // namespace Wexmoral::TwoD
