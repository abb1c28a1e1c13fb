/*
 * Connects the scene to a `CampaignRun`, which does the work. `InitializeRuntime` creates the run
 * and begins it, and from then on each frame's input goes to one listener: a presentation shuts it
 * out, an eliminated player gets the spectator's controls, and otherwise the result screen comes
 * before the fight. Most other methods pass a question or a debug shortcut on to a member of the
 * run, so they need `InitializeRuntime` to have been called. The static methods work without a run
 * and tell what the opening level will need.
 */
#include "campaign/director/campaign_manager.h"

#include "arena/maps/arena_map_manager.h"
#include "campaign/director/campaign_run.h"
#include "campaign/director/enemy_spawning.h"
#include "campaign/enemies/campaign_enemy_ai.h"
#include "campaign/levels/campaign_level_generator.h"
#include "campaign/levels/roguelike_level_generator.h"
#include "campaign/screens/campaign_debug_panel.h"
#include "campaign/screens/campaign_runtime_ui.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/fighter/gun_player.h"
#include "combat/visuals/player_visual.h"
#include "core/progress/roguelike_run_config.h"
#include "core/session/game_config.h"
#include "core/settings/scopes.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "feel/effects/death_grenade_explosion_vfx.h"

namespace Wexmoral::TwoD {

// Defined here and not in the header, where `CampaignRun` is only declared: the `unique_ptr` needs
// the complete type to destroy it.
CampaignManager2D::CampaignManager2D() = default;
CampaignManager2D::~CampaignManager2D() = default;

std::vector<std::string> CampaignManager2D::OpeningBackdrops() {
    const std::optional<CampaignLevel2D> level = CampaignRun::OpeningLevel();
    if (!level) return {};
    return ArenaMapManager2D::CampaignOpeningBackdrops(level->mapIndex, Core::GameConfig::SelectedCampaignChapter(),
                                                       level->number);
}

std::optional<ShaderUses> CampaignManager2D::LevelShaders() {
    // The level or stage being played, or before the scene is built the one that it will open on.
    const CampaignManager2D* running = World::FindFirst<CampaignManager2D>();
    // A component that has not been initialised has no run to ask, so it counts as absent and the
    // session's choice is used instead.
    if (running && !running->run) running = nullptr;
    // Chapter 0 stands for a roguelike run and selects the generator in the loop below.
    int chapter = 0, level = 0;
    if (RoguelikeFlow::IsRoguelike()) {
        // A run that has yet to begin draws its seed then.
        if (!Core::RoguelikeRunConfig::IsActive()) return std::nullopt;
        level = running ? running->CurrentLevel() : Core::RoguelikeRunConfig::CurrentStage();
    } else if (running) {
        chapter = running->run->Chapter();
        level = running->CurrentLevel();
    } else if (const std::optional<CampaignLevel2D> opening = CampaignRun::OpeningLevel()) {
        chapter = Core::GameConfig::SelectedCampaignChapter();
        level = opening->number;
    } else {
        return std::nullopt;
    }

    ShaderUses uses;
    // While level 4 is played, this gathers the needs of levels 4 and 5. Roguelike stages pass
    // through `ClampStage` first, so that the one after the last still names a stage of the run.
    for (const int each : {level, level + 1}) {
        const CampaignLevel2D record =
            chapter == 0 ? RoguelikeLevelGenerator2D::GetLevel(Core::RoguelikeRunConfig::ClampStage(each),
                                                               Core::RoguelikeRunConfig::Seed())
                         : CampaignLevelGenerator2D::GetLevel(chapter, each);
        uses.Add(ArenaMapManager2D::CampaignMapShaders(record.mapIndex, chapter, record.number));
        uses.Add(PlayerVisual2D::BodyShaders(!record.enemies.empty()));
        for (const CampaignEnemySpawn2D& enemy : record.enemies) {
            if (CampaignEnemyAI2D::IsGrenade(enemy.type)) uses.Add(DeathGrenadeExplosionVfx2D::BlastShaderName);
        }
    }
    return uses;
}

// A roguelike run does not look at its stages here but takes the pictures of every shipped kind,
// one list after the other; a picture shared by two kinds would appear twice. A campaign without a
// playable opening level gives an empty list.
std::vector<std::string> CampaignManager2D::OpeningEnemyPictures() {
    if (RoguelikeFlow::IsRoguelike()) {
        std::vector<std::string> every;
        for (const CampaignEnemyType2D kind : ShippedEnemyKinds)
            std::ranges::copy(EnemyArchetype2D::PicturesOf(kind), std::back_inserter(every));
        return every;
    }
    const std::optional<CampaignLevel2D> level = CampaignRun::OpeningLevel();
    return level ? EnemyPicturesOf(*level) : std::vector<std::string>();
}

void CampaignManager2D::InitializeRuntime(ObjectTemplate playerTemplate, Label* hudText, Label& messageText,
                                          ArenaMapManager2D& mapManager, PowerupSpawner2D& powerupSpawner) {
    // Checked before anything is touched, so a second call throws and leaves the running campaign
    // as it was.
    if (run) throw std::logic_error("The campaign has already begun.");
    if (hudText) hudText->Object().SetActive(false);
    run = std::make_unique<CampaignRun>(
        *this, CampaignStage{std::move(playerTemplate), messageText, mapManager, powerupSpawner});
    // Connected only once `run` is set, since both callbacks use it. Losing focus or being paused
    // can swallow the release of a button, so whatever is held is dropped; getting focus back does
    // nothing.
    Application::Get().focusChanged.Connect(*this, [this](bool focused) {
        if (!focused) run->CancelHeldInput();
    });
    Application::Get().pauseChanged.Connect(*this, [this](bool paused) {
        if (paused) run->CancelHeldInput();
    });
    // Beginning is a step of its own after construction, so calls that come back to this component
    // while the first level is being built already find `run` set.
    run->Begin();
    // Comes after `Begin`, which builds the screens that the panel is attached to.
    if (Core::RuntimeDebugPolicy::Enabled() && !IsRoguelike()) {
        run->screens.Ui().SafeAreaRoot().Object().Add<CampaignDebugPanel2D>().Initialize(*this);
    }
}

// The start is completed only for a level that did load; after a failed load the start gate is
// left alone.
void CampaignManager2D::LoadLevel(int level, bool trackProgress) {
    if (run->loader.LoadLevel(level, trackProgress)) run->startGate.CompleteLevelStart();
}

CampaignFlowState CampaignManager2D::FlowState() const {
    return run->FlowState();
}

bool CampaignManager2D::IsRoguelike() const {
    return run->IsRoguelike();
}

bool CampaignManager2D::IsReleasedCampaign() const {
    return run->IsReleasedCampaign();
}

int CampaignManager2D::ActiveCampaignChapter() const {
    return run->Chapter();
}

int CampaignManager2D::MaxLevel() const {
    return run->MaxLevel();
}

int CampaignManager2D::CurrentLevel() const {
    return run->loader.CurrentLevel();
}

int CampaignManager2D::RemainingEnemies() const {
    return run->actors.RemainingEnemies();
}

GunPlayer2D* CampaignManager2D::CurrentPlayer() const {
    return run->actors.Player();
}

bool CampaignManager2D::AwaitingStartInput() const {
    return run->startGate.IsWaiting();
}

bool CampaignManager2D::FirstLevelIntroActive() const {
    return run->intro.IsActive();
}

bool CampaignManager2D::CloneRevealActive() const {
    return run->clones.IsRevealing();
}

bool CampaignManager2D::FaceRewardActive() const {
    return run->ending.IsFaceRewardPending();
}

bool CampaignManager2D::OutcomePending() const {
    return run->outcome.IsPending();
}

bool CampaignManager2D::IsTournamentEncounter() const {
    return run->loader.IsTournamentEncounter();
}

// Ends as soon as the level is ending, although the player is still eliminated then.
bool CampaignManager2D::TournamentSpectating() const {
    return run->spectator.IsEliminated() && !run->outcome.IsLevelEnding();
}

std::optional<Vec2> CampaignManager2D::ListenerPosition() const {
    const GunPlayer2D* player = CurrentPlayer();
    return player ? std::optional(player->Object().Position()) : std::nullopt;
}

void CampaignManager2D::DebugGoToLevel(int level) {
    run->debug.GoToLevel(level);
}

void CampaignManager2D::DebugReloadCurrentLevel() {
    run->debug.ReloadCurrentLevel();
}

void CampaignManager2D::DebugNextLevel() {
    run->debug.NextLevel();
}

void CampaignManager2D::DebugGivePowerup(PowerupType2D type) {
    run->debug.GivePowerup(type);
}

void CampaignManager2D::DebugDamagePlayer() {
    run->debug.DamagePlayer();
}

bool CampaignManager2D::DebugRepulsorRangeVisible() const {
    return run->debug.RepulsorRangeVisible();
}

void CampaignManager2D::DebugSetRepulsorRangeVisible(bool visible) {
    run->debug.SetRepulsorRangeVisible(visible);
}

void CampaignManager2D::DebugRefreshLoadoutUi() {
    run->debug.RefreshLoadoutUi();
}

void CampaignManager2D::OnUpdate() {
    // Watched before the early return below: a pending face reward itself counts as presenting, so
    // any later in the method it would never be reached while it matters.
    run->ending.WatchFaceReward();
    if (run->IsPresenting() || run->IsLeaving()) return run->fire.Cancel(CurrentPlayer());

    if (AwaitingStartInput() && !run->screens.Ui().PauseVisible()) run->startGate.UpdateStartInput();
    if (run->spectator.IsEliminated()) {
        UpdateSpectatorInput();
    } else {
        UpdatePlayerInput();
    }
}

// The player's fire is cancelled every frame. Retry input is read only while the game is not
// paused, and Escape is handled here only while it is.
void CampaignManager2D::UpdateSpectatorInput() {
    run->fire.Cancel(CurrentPlayer());
    if (FlowState() != CampaignFlowState::Paused) return run->spectator.UpdateRetryInput();
    if (Input::Pressed(Key::Escape)) run->pause.HandleBackPressed();
}

void CampaignManager2D::UpdatePlayerInput() {
    // A result that waits for input takes the whole frame, so Escape does not reach the pause
    // handling below.
    if (run->result.IsAwaitingInput()) {
        run->fire.Cancel(CurrentPlayer());
        return run->result.UpdateInput();
    }
    // Handled before the flow state is read, so a pause that it brings about stops the player's
    // fire in the same frame.
    if (Input::Pressed(Key::Escape)) run->pause.HandleBackPressed();

    GunPlayer2D* player = CurrentPlayer();
    // A time scale of zero also counts as not fighting, even when the state is still Playing.
    const bool fighting =
        FlowState() == CampaignFlowState::Playing && !run->outcome.IsLevelEnding() && Time::Scale() > 0;
    if (fighting && player && !player->ControlsLocked()) {
        run->fire.Update(*player);
    } else {
        run->fire.Cancel(player);
        if (run->transition.InProgress()) run->startGate.WatchTransitionInput();
    }
}

void CampaignManager2D::OnDisable() {
    // Only when this component alone is switched off: a scene that is going has nothing to be handed back.
    if (Enabled()) return;
    if (run->spectator.IsEliminated()) run->CancelPendingLevelFlow();
    run->ending.SkipFaceReward();
    // Noted before the reveal is cancelled, because the answer is needed afterwards: a level whose
    // reveal was cut short goes on to wait for its start, and would otherwise be left without that
    // step.
    const bool wasRevealing = CloneRevealActive();
    run->clones.Cancel();
    if (wasRevealing) run->startGate.BeginWaitingForStart();
}

// A component destroyed before `InitializeRuntime` has no run to cancel.
void CampaignManager2D::OnDestroy() {
    if (run) run->CancelPendingLevelFlow();
}

} // namespace Wexmoral::TwoD
