#pragma once

#include <array>
#include <limits>
#include <string_view>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral {
class SpriteRenderer;
}

namespace Wexmoral::TwoD {

/// The bar of ten segments on a gun's grip: the rounds left, or the reload's progress. It pulses on unscaled time.
class MagazineIndicator {
public:
    struct Reading {
        float fill; ///< 0..1
        bool reloading;
        /// A magazine attachment's grip has windows, which are filled in behind the bar.
        bool onAttachmentGrip;
        Color ownerColor;
    };

    /// Null when the gun has no grip or it is hidden.
    static SpriteRenderer* VisibleGrip(const SceneObject& gun);
    /// What shows behind the bar on a magazine attachment's grip: the grip, its windows filled in, in colour.
    static SpritePtr MakeSurface(const Sprite& grip);
    /// Forgets the surface made for the grip of that name where no indicator shows it: it is kept for the grip, and
    /// made again where the grip shows again.
    static void LetGoOfSurfaceOf(std::string_view gripName);
    /// Forgets the bar's picture where no indicator holds it.
    static void LetGoOfBar();

    void Show(const SceneObject& gun, const Reading& reading);
    void Hide();

    void PulseShot();
    void PulseReloadStarted();
    void PulseReady();
    void ClearPulses() { shotAt = reloadStartedAt = readyAt = Never; }

private:
    static constexpr int SegmentCount = 10;
    static constexpr double Never = -std::numeric_limits<double>::infinity();

    struct Slot {
        Ref<SpriteRenderer> track;
        Ref<SpriteRenderer> round;
    };

    void Build(const SceneObject& gun, const SpriteRenderer& grip);
    void ShowSurface(const SpriteRenderer& grip) const;
    void ShowSlot(int index, const Reading& reading) const;

    Ref<SceneObject> root;
    Ref<SpriteRenderer> surface;
    std::array<Slot, SegmentCount> slots;
    double shotAt = Never;
    double reloadStartedAt = Never;
    double readyAt = Never;
};

} // namespace Wexmoral::TwoD
