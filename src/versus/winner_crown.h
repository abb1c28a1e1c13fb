#pragma once

#include "combat/projectiles/shootable_crown.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class LineRenderer;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// The crown over the last round's winner. It follows its wearer in unscaled time, until that one dies or an opponent
/// shoots it off.
class WinnerCrown2D final : public Component, public ShootableCrown {
public:
    /// Without a picture it is drawn as a zig-zag line.
    static WinnerCrown2D& Create(SceneObject& wearer, Color wearerColor, SpritePtr picture);

    bool HasLiveTarget() const;
    /// Never by its wearer, and only once.
    bool CanBeHitBy(const SceneObject* shooter) const override;
    bool TryHitByBullet(const SceneObject* shooter, Vec2 direction, Vec2 hitPoint) override;
    /// Removes it at once.
    void Dismiss();

private:
    void OnLateUpdate() override;

    void Initialize(SceneObject& wearer, Color wearerColor, SpritePtr picture);
    void Follow();
    void KnockLoose(Vec2 direction);

    Ref<SceneObject> target; ///< none once it has been shot off or dismissed
    Ref<SpriteRenderer> spriteRenderer;
    Ref<LineRenderer> outline;
    Color crownColor = Color::White;
    double spawnedAt = 0;
    bool knockedLoose = false;
};

} // namespace Wexmoral::TwoD
