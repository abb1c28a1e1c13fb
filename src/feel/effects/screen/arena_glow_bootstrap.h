#pragma once

#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// Keeps the bloom of its object's camera and the picture's quality in step with the player's visual settings.
class ArenaGlowBootstrap2D final : public Component {
public:
    /// Leaves the renderer alone until the player has chosen a quality.
    static void ApplyQualityPreferences();
    /// The samples that the renderer draws the arena in once its camera has applied the settings.
    static int AntiAliasingSamples();

private:
    void OnEnable() override;
    void OnDisable() override { settingsChanged.Disconnect(); }

    void ApplyPreferences();

    Connection settingsChanged;
};

} // namespace Wexmoral::TwoD
