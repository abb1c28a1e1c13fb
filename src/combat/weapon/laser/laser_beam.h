#pragma once

#include <memory>

#include "combat/weapon/laser/laser_look.h"
#include "combat/weapon/shot.h"
#include "engine/scene/component.h"
#include "feel/effects/muzzle_pulse.h"

namespace Wexmoral {
class AudioSource;
}

namespace Wexmoral::TwoD {

struct LaserVisualFrame2D;
struct LaserVolley;

/// One beam: a warning line on game time, one frame in which it hits, then a harmless afterglow on unscaled time. It
/// stays where it was released, however the gun moves.
class LaserBeam2D final : public Component {
public:
    struct Presentation {
        /// Of the beams of one release, only one is heard and felt.
        bool leading;
        float muzzleScale;
        MuzzlePulse2D::BurstStyle muzzleStyle;
    };

    static LaserBeam2D& Spawn(Weapon2D& weapon, const Shot& shot, Presentation presentation,
                              std::shared_ptr<LaserVolley> volley);

    /// Removes it now, in whichever phase it is.
    void End();

private:
    struct Layer {
        void Build(SceneObject& parent, const std::string& name, int sortingOrder, LaserLineStyle style);
        void Show(Vec2 start, Vec2 end, float width, Color color) const;

        Ref<LineRenderer> line;
        Ref<SpriteRenderer> strip; ///< on phones only
    };

    void OnDisable() override;

    Routine Run();
    bool CanFire() const;
    void BeginCharge();
    void SetChargeSoundPaused(bool paused);
    void ShowTelegraph(float progress) const;
    void Fire();
    void Show(const LaserVisualFrame2D& frame, float length, Color glowColor, Color outerColor) const;
    std::optional<float> DistanceToGate(float width) const;
    void Resolve(bool fired);

    Ref<Weapon2D> weapon;
    Shot shot;
    Presentation presentation{};
    std::shared_ptr<LaserVolley> volley;
    LaserColorPalette palette;
    float telegraphWidth = 0;
    float firedLength = 0;
    bool resolved = false;

    Layer glow, outer, core;
    Ref<SpriteRenderer> orb;
    Ref<AudioSource> chargeSound;
    bool chargeSoundPaused = false;
};

} // namespace Wexmoral::TwoD
