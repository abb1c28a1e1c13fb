#pragma once

#include "core/diagnostics/game_diagnostics.h"
#include "core/session/game_config.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

class CampaignManager2D;
class RoundManager2D;

/// Tells the diagnostics recorder what the arena is playing, for as long as the arena lives.
class GameDiagnosticsContext2D final : public Component {
public:
    /// Called by the round manager at the end of its start. Does nothing where diagnostics are unavailable.
    static void Attach(RoundManager2D& rounds);

    /// The last reading stands while the round manager or the campaign director is missing.
    Core::DiagnosticGameplayContext Read();

private:
    void OnDestroy() override;

    Ref<RoundManager2D> rounds;
    Ref<CampaignManager2D> campaign;
    Core::DiagnosticGameplayProvider provider;
    Core::DiagnosticGameplayContext lastContext;
    bool hasContext = false;
    Core::GameMode mode = Core::GameMode::LocalVersus;
};

} // namespace Wexmoral::TwoD
