/*
 * Supplies the diagnostics recorder with a snapshot of the running match. Attach() adds the
 * component to the round manager's object, takes a first reading and registers a provider that
 * calls Read() on demand. Read() builds a fresh snapshot while its sources exist and otherwise
 * repeats the last one. OnDestroy() withdraws the provider.
 */
#include "versus/game_diagnostics_context_2d.h"

#include "campaign/director/campaign_flow_state.h"
#include "campaign/director/campaign_manager.h"
#include "engine/scene/time.h"
#include "versus/round_manager.h"

namespace Wexmoral::TwoD {

void GameDiagnosticsContext2D::Attach(RoundManager2D& rounds) {
    Core::GameDiagnostics::EnsureStarted();
    SceneObject& object = rounds.Object();
    // A second call for the same object ends here, so one arena never registers two providers.
    if (!Core::GameDiagnostics::IsAvailable() || object.Get<GameDiagnosticsContext2D>()) return;

    GameDiagnosticsContext2D& context = object.Add<GameDiagnosticsContext2D>();
    context.rounds = rounds;
    context.mode = Core::GameConfig::Mode();
    // The recorder outlives the arena: the provider looks its component up again and reads nothing once it is gone.
    context.provider = std::make_shared<const std::function<Core::DiagnosticGameplayContext()>>(
        [component = Ref<GameDiagnosticsContext2D>(context)]() {
            return component ? component->Read() : Core::DiagnosticGameplayContext{};
        });
    // Taken for its side effect: it fills lastContext while the round manager is still there, so
    // later readings have something to fall back on.
    context.Read();
    Core::GameDiagnostics::SetGameplayProvider(context.provider);
}

Core::DiagnosticGameplayContext GameDiagnosticsContext2D::Read() {
    using Core::GameMode;
    const bool solo = mode == GameMode::Campaign || mode == GameMode::Roguelike;
    // Looked up again on each reading until it is found, since the campaign manager may join the
    // object after Attach().
    if (solo && !campaign) campaign = Object().Get<CampaignManager2D>();
    // Without an earlier reading there is nothing to repeat, so the first one is built from what
    // exists, with an empty map name and index -1 if the round manager is missing. That partial
    // reading then counts as the last one.
    if (hasContext && (!rounds || (solo && !campaign))) return lastContext;

    Core::DiagnosticGameplayContext context{.mode = mode == GameMode::Campaign    ? "Campaign"
                                                    : mode == GameMode::Roguelike ? "Roguelike"
                                                                                  : "LocalVersus",
                                            .map = rounds ? rounds->DebugCurrentMapName() : "",
                                            .flow = Time::Scale() == 0 ? "Paused" : "Versus",
                                            .mapIndex = rounds ? rounds->DebugCurrentMapIndex() : -1};
    if (solo && campaign) {
        context.chapter = campaign->DiagnosticChapter();
        context.level = campaign->CurrentLevel();
        context.remainingEnemies = campaign->RemainingEnemies();
        // In the solo modes the campaign's own state replaces the "Paused" or "Versus" set above.
        context.flow = std::string(NameOf(campaign->FlowState()));
    }
    lastContext = context;
    hasContext = true;
    return context;
}

void GameDiagnosticsContext2D::OnDestroy() {
    Core::GameDiagnostics::ClearGameplayProvider(provider);
}

} // namespace Wexmoral::TwoD
