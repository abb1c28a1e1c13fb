/*
 * Runs a local versus match as a loop of rounds. A death in a live round starts ResolveRound,
 * which counts the survivors, records the score, crowns the winner, shows the standings when they
 * are due and slides to the next map, where BeginRound makes the round live again. The shared
 * phase gates all this: deaths are ignored while it is Over, and a routine starts only when it
 * leaves Live. OnDisable and the debug map load can stop that routine midway, so both also clear
 * the crown and the standings it may have left behind.
 */
#include "versus/round_manager.h"

#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_map_manager.h"
#include "arena/maps/slide_easing.h"
#include "arena/mobile/mobile_performance_bootstrap.h"
#include "arena/mobile/mobile_touch_controls.h"
#include "campaign/director/campaign_manager.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/fighter/gun_player.h"
#include "combat/projectiles/bullet.h"
#include "combat/weapon/repulsor_particle_burst.h"
#include "core/session/game_config.h"
#include "core/settings/scopes.h"
#include "core/startup/scene_names.h"
#include "engine/content/content.h"
#include "engine/render/picture_in_reach.h"
#include "engine/render/shader.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/battle_feedback.h"
#include "feel/time/first_kill_focus.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/scene_transition.h"
#include "ui/foundation/ui_motion.h"
#include "ui/foundation/widgets.h"
#include "versus/game_diagnostics_context_2d.h"
#include "versus/map_mechanic_debug_panel.h"
#include "versus/standings/standings_interlude.h"
#include "versus/versus_pause_menu.h"
#include "versus/versus_roster.h"
#include "versus/versus_score_hud.h"
#include "versus/winner_crown.h"

namespace Wexmoral::TwoD {
namespace {

namespace GameConfig = Core::GameConfig;
namespace GameLocalization = UI::GameLocalization;

constexpr int MaxRoundsPerStandings = 20;
constexpr float MessageHideDuration = 0.14f;
constexpr int DebugPanelSortingOrder = 95;

} // namespace

RoundManager2D::RoundManager2D() : crownPicture(std::make_unique<PictureInReach>(std::string(CrownPicture))) {}

void RoundManager2D::DrawCrownAhead(Renderer::SceneKind scene) {
    // The crown has no material of its own.
    Renderer::Get().DrawAheadOver(std::make_shared<Material>(Shader::Default()), std::string(CrownPicture), scene);
}
RoundManager2D::~RoundManager2D() = default;

void RoundManager2D::CleanupTransientObjects() {
    Bullet2D::CleanupAllActiveBullets();
    RepulsorParticleBurst2D::ClearAll();
}

// The scene may set standingsRoundCount to anything: 0 becomes 1 and 50 becomes 20 before the
// score session is built with it.
int RoundManager2D::RoundsPerStandings() const {
    return Clamp(standingsRoundCount, 1, MaxRoundsPerStandings);
}

bool RoundManager2D::IsStandingsVisible() const {
    return standings && standings->IsVisible();
}

bool RoundManager2D::IsStandingsInputReady() const {
    return standings && standings->IsInputReady();
}

const VersusScoreSummary2D* RoundManager2D::CurrentStandings() const {
    return standings ? standings->Snapshot() : nullptr;
}

// Empties activeCrown before dismissing, so a repeated call does nothing. Callers need not know
// whether a crown is worn.
void RoundManager2D::ClearWinnerCrown() {
    if (WinnerCrown2D* crown = std::exchange(activeCrown, nullptr)) crown->Dismiss();
}

void RoundManager2D::OnStart() {
    MobilePerformanceBootstrap2D::EnsureInitialized();
    SlowMotion2D::ResetToNormal();
    BattleFeedback2D::Warmup();
    MobileTouchControls2D::EnsureExists();
    // The lower bound is 55 percent of the label's own size, with a floor of 16: a size of 40
    // gives 22, while 24 gives 16 rather than 13.2.
    winText->style.FitBetween(std::max(16.0f, 0.55f * winText->style.size), winText->style.size);
    HideMessageAtOnce();

    // Checked before the mode is looked at, because the campaign dereferences the map manager just
    // as the match does.
    if (!ValidateMapManager()) return AbandonMatch();
    GameConfig::IsSoloMode() ? HandOverToCampaign() : StartMatchOrAbandon();
    // A match that could not be set up has already left for the menu, and has nothing to report.
    if (!exitFade) GameDiagnosticsContext2D::Attach(*this);
}

void RoundManager2D::OnLateUpdate() {
    crownPicture->TakeIfRead();
    // A crown that has been dismissed, or has fallen, is gone by now; one that is worn holds its own picture, and a
    // winner who is yet to be crowned needs it in a moment. After a draw nothing shows one until the next round is won,
    // which reads it again: held, it stood through the slide.
    if (!activeCrown && !crownDue) crownPicture->GiveBack();
}

// Over makes OnPlayerDied ignore deaths that are still reported, so none of them starts a routine
// here. The standings need Cancel because their Run, once stopped, can no longer lift the pause it
// set.
void RoundManager2D::OnDisable() {
    phase = Phase::Over;
    StopAllRoutines();
    crownDue = false;
    if (standings) standings->Cancel();
    ClearWinnerCrown();
}

/// The players keep their controls and corners until the scene really ends, in case the menu fails to load.
void RoundManager2D::OnDestroy() {
    // The reference is empty if no exit was started here, or if its fade has gone again after a
    // failed load. The assignments and corners then stay as they are.
    if (!exitFade) return;
    GameConfig::ResetLocalInputAssignments();
    GameConfig::ResetLocalSpawnSelections();
}

bool RoundManager2D::ValidateMapManager() {
    if (mapManager) return mapManager->ValidateTemplateConfiguration();
    Log::Error("[RoundManager2D] The scene's configured map manager is missing; template-only mode requires it.");
    return false;
}

// The roster, score session and standings are not built in this mode, so the accessors that use
// them test for null.
void RoundManager2D::HandOverToCampaign() {
    Object().Add<CampaignManager2D>().InitializeRuntime(playerTemplate, hudText, *winText, *mapManager,
                                                        *powerupSpawner);
    SetEnabled(false);
}

/// A fighter that cannot be built ends the match, as a map that cannot be built does.
void RoundManager2D::StartMatchOrAbandon() {
    // StartMatch can throw with the roster built but no HUD or standings. AbandonMatch works from
    // any such point, since the clean-up tests those parts before it uses them. Other kinds of
    // exception pass through.
    try {
        StartMatch();
    } catch (const ContentError& error) {
        Log::Error("[RoundManager2D] The match could not be built: {}", error.what());
        AbandonMatch();
    }
}

// The order matters: the map is built around the roster's spawn targets, fighters are spawned only
// once that map stands, and the HUD and standings are tied to the session and roster. BeginRound
// comes last because it uses the map, the roster and the HUD.
void RoundManager2D::StartMatch() {
    const int playerCount = GameConfig::VersusPlayerCount();
    arenaShrink->ResetInstant();
    scoreSession.emplace(playerCount, RoundsPerStandings());
    roster =
        std::make_unique<VersusRoster>(playerCount, playerTemplate, [this](GunPlayer2D& gun) { OnPlayerDied(gun); });
    // Leaving here keeps standings null, which also makes DebugLoadMapMechanic refuse to run.
    if (!mapManager->BuildCurrentMap(roster->Spawns().Targets(), playerCount)) return AbandonMatch();
    PlayMusic();
    roster->SpawnAll();

    Canvas* canvas = HudCanvas();
    if (hudText) {
        // The campaign's label: versus shows its scores in the corners instead.
        hudText->text.clear();
        hudText->Object().SetActive(false);
    }
    if (canvas) {
        hud = std::make_unique<VersusScoreHud>(*canvas, *scoreSession, roster->Spawns());
    } else {
        Log::Warning("[RoundManager2D] Canvas not found; versus score HUD was not created.");
    }
    // The interlude keeps plain references to the session and the roster, so neither may be
    // replaced while it lives. Members are destroyed in reverse order of declaration, which takes
    // it down before both.
    standings = std::make_unique<StandingsInterlude>(Object(), canvas, *scoreSession, *roster, hud.get());
    // Both callbacks read the phase when the menu calls them, so the roster learns with each pause
    // or resume whether a round is live at that moment.
    Object().Add<VersusPauseMenu2D>([this] { return IsRoundLive(); },
                                    [this](bool paused) { roster->SetPaused(paused, !IsRoundLive()); });
    if (Core::RuntimeDebugPolicy::Enabled()) CreateMapMechanicDebugPanel();
    BeginRound();
}

Canvas* RoundManager2D::HudCanvas() const {
    // The label's own canvas is preferred; the first one found in the world serves only if the
    // label is missing or lies on none.
    Canvas* canvas = hudText ? hudText->Object().GetInParents<Canvas>() : nullptr;
    return canvas ? canvas : World::FindFirst<Canvas>();
}

void RoundManager2D::RefreshHud() {
    if (hud) hud->Refresh();
}

/// On a canvas of its own: the HUD's is smaller than the panel, and bent by the arcade display.
void RoundManager2D::CreateMapMechanicDebugPanel() {
    Canvas& canvas = UI::Widgets::CreateScreenCanvas("MapMechanicDebugCanvas", DebugPanelSortingOrder);
    mapMechanicDebugPanel =
        UI::Widgets::CreateStretched(canvas, "MapMechanicDebugPanel2D").Add<MapMechanicDebugPanel2D>();
    mapMechanicDebugPanel->Initialize(*this);
}

// Starts the first round, each round after a slide and each debug load. Callers must have a built
// map and spawned fighters by now.
void RoundManager2D::BeginRound() {
    phase = Phase::Live;
    powerupSpawner->BeginSpawning(mapManager->PowerupSpawnArea());
    mapManager->BeginVersusRound(arenaShrink, roster->Count());
    BattleFeedback2D::Clear();
    RefreshHud();
}

void RoundManager2D::OnPlayerDied(GunPlayer2D& gun) {
    if (phase == Phase::Over) return;
    GameplayAudio2D::NotifyMusicParticipantDefeated(gun.Object().Position());
    // Only the death that finds the phase Live starts a routine. If two fighters die in the same
    // frame, the second finds OutcomePending and starts nothing, and ResolveRound then sees both
    // as gone.
    if (std::exchange(phase, Phase::OutcomePending) == Phase::Live) StartRoutine(ResolveRound());
}

/// Takes the match from a death back to a live round: this one, or the next.
Routine RoundManager2D::ResolveRound() {
    co_await NextFrame(); // so that two who kill each other make a draw
    const std::vector<GunPlayer2D*> survivors = roster->Survivors();
    // With three players, the first death leaves two survivors: the phase goes back to Live and
    // the next death starts a new routine. One survivor wins the round, and none makes a draw.
    if (survivors.size() > 1) {
        phase = Phase::Live;
        co_return;
    }
    // Held as a Ref because it is used over many frames, in which the fighter could go;
    // CelebrateVictory tests it again after its wait.
    const Ref<GunPlayer2D> winner = survivors.empty() ? nullptr : survivors.front();
    EndRound(winner);
    while (FirstKillFocus2D::IsActive()) co_await NextFrame();
    co_await CelebrateVictory(winner);
    CleanupTransientObjects();

    if (scoreSession->SummaryDue()) {
        HideMessageAtOnce();
        // Run lifts the standings pause before it returns. The slide below counts scaled time, so
        // it relies on that.
        co_await standings->Run();
        if (standings->PlayersChoseToLeave()) {
            // This routine ends with the scene. It outlasts the fade only if the load failed: then the match goes on.
            LeaveForMainMenu();
            while (exitFade) co_await NextFrame();
        }
    }
    co_await SlideToNextMap(winner);
}

// Once the phase is Over, a later death, even the winner's, cannot change the result. A draw is
// recorded too, without a player index.
void RoundManager2D::EndRound(GunPlayer2D* winner) {
    phase = Phase::Over;
    mapManager->EndVersusRound(roster->Count());
    powerupSpawner->StopSpawning();
    scoreSession->RecordRound(winner ? std::optional(winner->PlayerIndex()) : std::nullopt);
    RefreshHud();
    // A draw takes an earlier crown away at once. After a win the old crown stays until
    // CelebrateVictory replaces it.
    if (!winner) return ClearWinnerCrown();
    VersusRoster::PrepareWinnerForVictoryHold(*winner);
    // It shows a moment later, once the win has been announced.
    crownDue = true;
    crownPicture->ReadAhead();
}

Routine RoundManager2D::CelebrateVictory(Ref<GunPlayer2D> winner) {
    ShowMessage(winner ? GameLocalization::Format("versus.winner", winner->PlayerIndex() + 1)
                       : GameLocalization::Get("versus.draw"),
                winner ? winner->PlayerColor() : Color::White, 28, 0.3f);
    co_await RealSeconds(crownPopDelay);
    if (winner) {
        ClearWinnerCrown();
        activeCrown = WinnerCrown2D::Create(winner->Object(), winner->PlayerColor(), crownPicture->Take());
    }
    // Cleared after a draw or a vanished winner as well, so that OnLateUpdate may give the picture
    // back when no crown is worn.
    crownDue = false;
    // The two waits add up to restartDelay: by default 0.22 and then 1.45 - 0.22 = 1.23 seconds.
    // Both run on real time, so slow motion does not stretch them.
    co_await RealSeconds(restartDelay - crownPopDelay);
}

Routine RoundManager2D::SlideToNextMap(Ref<GunPlayer2D> winner) {
    // Must succeed before anything starts to slide, as the distance for the roster is read from
    // the map manager afterwards.
    if (!mapManager->PrepareNextMapForSlide(roster->Spawns().Targets(), roster->Count())) {
        Log::Error("[RoundManager2D] Preparing the next map failed; the round transition has been stopped.");
        co_return AbandonMatch();
    }
    arenaShrink->BeginResetTransition();
    GameplayAudio2D::PlayMapSlide({});
    roster->BeginSlide(winner, mapManager->SlideDistance());
    ShowMessage(GameLocalization::Get("versus.nextArena"), Color::White, 22, 0.24f);

    // One progress value drives the map, the arena bounds and the fighters, which keeps them
    // together. The last step may pass slideDuration, and CompleteSlide then sets the final state.
    // A duration of 0 skips the loop, and with it the division.
    for (float elapsed = 0; elapsed < slideDuration;) {
        elapsed += Time::Delta();
        const float progress = EaseInOutPower(elapsed / slideDuration, slideEasePower);
        mapManager->SetSlideProgress(progress);
        arenaShrink->SetResetTransitionProgress(progress);
        roster->SetSlideProgress(progress);
        co_await NextFrame();
    }
    CompleteSlide();

    co_await Seconds(readyDelay);
    // No wait lies between giving control back and BeginRound. A frame in between would let
    // fighters act while the phase is still Over, and their deaths would be ignored.
    roster->SetAllReady(true);
    UI::UiMotion::HideText(*winText, MessageHideDuration);
    SlowMotion2D::ResetToNormal();
    BeginRound();
}

// The map is completed before the music is chosen, because PlayMusic goes by the current map
// index.
void RoundManager2D::CompleteSlide() {
    arenaShrink->ResetInstant();
    mapManager->CompleteSlideMap(roster->Spawns().Targets());
    PlayMusic();
    RefreshHud();
    GameplayAudio2D::PlayPlayerRespawn(roster->CompleteSlide());
    ShowMessage(GameLocalization::Get("versus.fight"), Color::White, 18, 0.22f);
}

// The rise is passed on as a negative vertical offset: 28 becomes {0, -28}.
void RoundManager2D::ShowMessage(std::string text, Color color, float rise, float duration) {
    winText->text = std::move(text);
    winText->color = color;
    UI::UiMotion::ShowText(*winText, {0, -rise}, duration);
}

void RoundManager2D::HideMessageAtOnce() {
    // Ends a motion that may still be running on the label before the label is switched off.
    UI::UiMotion::Kill(winText, true);
    winText->Object().SetActive(false);
}

void RoundManager2D::PlayMusic() const {
    GameplayAudio2D::PlayVersusMusic(mapManager->CurrentMapIndex() == MapRotation::TournamentGateMapIndex);
}

/// With no map there is no round to pause, and so no other way out of the scene.
void RoundManager2D::AbandonMatch() {
    GameConfig::CancelFirstCampaignIntroRequest();
    // Must come before LeaveForMainMenu, which creates a SceneTransition of its own: searched for
    // afterwards, the new fade would be found and revealed as well.
    for (UI::SceneTransition* arrival : World::FindAll<UI::SceneTransition>()) arrival->RevealImmediately();
    LeaveForMainMenu();
    SetEnabled(false);
}

void RoundManager2D::LeaveForMainMenu() {
    ClearWinnerCrown();
    GameConfig::SetOpenCampaignLevelSelectOnMenu(false);
    GameplayTimeController2D::ForceNormal();
    // A set exitFade is the sign that the scene is leaving: OnStart then attaches no diagnostics,
    // ResolveRound waits on it, and OnDestroy resets the local inputs.
    exitFade = UI::SceneTransition::CreateAndStart(Core::MainMenuSceneName);
}

int RoundManager2D::DebugCurrentMapIndex() const {
    return mapManager ? mapManager->CurrentMapIndex() : -1;
}

int RoundManager2D::DebugCurrentVariantIndex() const {
    return mapManager ? mapManager->DebugCurrentVariantIndex() : -1;
}

std::string RoundManager2D::DebugCurrentMapName() const {
    return mapManager ? mapManager->CurrentMapName() : "未加载";
}

// Can cut in at any moment of a match, so it first undoes whatever ResolveRound or the standings
// were in the middle of, then rebuilds from the map onwards as StartMatch does. The session,
// roster, HUD and standings objects are kept.
void RoundManager2D::DebugLoadMapMechanic(int mapIndex, int variantIndex) {
    // Standings exist only after StartMatch has built a map, and an abandoned match leaves this
    // component disabled.
    if (!standings || !IsActiveAndEnabled()) return;
    if (!ArenaMapManager2D::IsVersusMapEligible(mapIndex, roster->Count())) {
        return Log::Warning("[RoundManager2D] Map index {} is not available for {} local players.", mapIndex,
                            roster->Count());
    }
    // Set before the fighters are destroyed, so that OnPlayerDied ignores anything reported during
    // the teardown.
    phase = Phase::Over;
    StopAllRoutines();
    crownDue = false;
    standings->Cancel();
    scoreSession->CompleteSummary();
    // The standings hide the progress while they are shown, and only the end of Run brings it
    // back. Run has just been stopped, so it is done here.
    if (hud) hud->SetProgressVisible(true);
    SlowMotion2D::ResetToNormal();
    arenaShrink->ResetInstant();
    powerupSpawner->StopSpawning();
    CleanupTransientObjects();
    ClearWinnerCrown();
    HideMessageAtOnce();
    roster->DestroyAll();

    if (!mapManager->DebugBuildMapByIndex(mapIndex, variantIndex, roster->Spawns().Targets(), roster->Count())) {
        Log::Error("[RoundManager2D] Debug map-mechanic load failed.");
        return AbandonMatch();
    }
    PlayMusic();
    roster->SpawnAll();
    roster->SetAllReady(true);
    BeginRound();
}

bool RoundManager2D::DebugPlayersInvincible() const {
    return roster && roster->DebugInvincible();
}

void RoundManager2D::DebugSetPlayersInvincible(bool active) {
    // Without the debug policy, a request to switch invincibility on is passed on as off;
    // switching off works either way.
    if (roster) roster->SetDebugInvincible(active && Core::RuntimeDebugPolicy::Enabled(), phase == Phase::Over);
}

} // namespace Wexmoral::TwoD
