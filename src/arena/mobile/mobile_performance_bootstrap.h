#pragma once

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// On phones, keeps the quality and frame-rate settings in force: the system may drop them while the game is away.
class MobilePerformanceBootstrap2D final : public Component {
public:
    /// Start-up hook. Anywhere but on a phone it does nothing.
    static void EnsureInitialized();

private:
    static void ApplySettings();

    void OnCreate() override;
};

} // namespace Wexmoral::TwoD
