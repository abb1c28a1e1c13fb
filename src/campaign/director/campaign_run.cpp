/*
 * Picks the chapter and level to open on, starts them, and answers the questions that involve
 * several members of the run. The constructor settles the chapter; `Begin` then resets time,
 * builds the screens, loads the level and hands over to the intro or the start gate. State changes
 * go through `SetFlowState`, and `CancelPendingLevelFlow` calls off whatever is still under way.
 */
#include "campaign/director/campaign_run.h"

#include "arena/maps/arena_map_manager.h"
#include "campaign/levels/campaign_level_generator.h"
#include "core/progress/campaign_progress_service.h"
#include "core/progress/roguelike_run_config.h"
#include "core/session/game_config.h"
#include "core/settings/scopes.h"
#include "engine/scene/world.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"
#include "ui/foundation/scene_transition.h"

namespace Wexmoral::TwoD {
namespace {

namespace GameConfig = Core::GameConfig;
namespace Progress = Core::CampaignProgressService;

// Returns 0 for a roguelike run. A chapter that is not playable is replaced in the session too, so
// that later readers of the selection agree with this run.
int ChooseChapter() {
    if (RoguelikeFlow::IsRoguelike()) return 0;
    const int selected = GameConfig::SelectedCampaignChapter();
    if (Progress::IsChapterPlayable(selected)) return selected;
    Log::Warning("[CampaignManager2D] Rejected locked or unknown campaign chapter {}; falling back to chapter one.",
                 selected);
    GameConfig::SetSelectedCampaignChapter(Progress::ChapterOne);
    return Progress::ChapterOne;
}

// With a highest level of 7, a selected level of 12 opens on 7 and one of 0 opens on 1.
int FirstLevelOf(int chapter) {
    return Clamp(GameConfig::SelectedCampaignLevel(), 1, Progress::HighestLevel(chapter));
}

} // namespace

CampaignRun::CampaignRun(Component& owner, CampaignStage scene)
    : director(owner), stage(std::move(scene)), chapter(ChooseChapter()) {}

void CampaignRun::Begin() {
    GameplayTimeController2D::ForceNormal();
    SlowMotion2D::ResetToNormal();
    entryFade = World::FindFirst<UI::SceneTransition>();
    // Taken before anything can fail, so the request is used up even when the load is aborted or
    // another level opens.
    const bool introRequested = GameConfig::ConsumeFirstCampaignIntroRequest();
    screens.Build();
    if (!stage.mapManager->ValidateTemplateConfiguration()) return exit.AbortLevelLoadFailure();

    const int level = ChooseLevel();
    if (!loader.LoadLevel(level, !IsRoguelike())) return;
    // The intro path returns without completing the level's start and leaves the entry fade in
    // place.
    if (introRequested && chapter == Progress::ChapterOne && level == 1) return intro.Begin();
    // A fade that is being held for an intro would otherwise stay for good.
    if (entryFade && entryFade->HeldForFirstCampaignIntro()) DropEntryFade();
    startGate.CompleteLevelStart();
}

int CampaignRun::ChooseLevel() const {
    if (IsRoguelike()) {
        // The run has to be active before its stage is read.
        Core::RoguelikeRunConfig::EnsureActive();
        return Core::RoguelikeRunConfig::CurrentStage();
    }
    return FirstLevelOf(chapter);
}

// Unlike the constructor, this does not fall back to chapter one: a chapter that is not playable
// gives nothing, and the session is left unchanged.
std::optional<CampaignLevel2D> CampaignRun::OpeningLevel() {
    const int chapter = GameConfig::SelectedCampaignChapter();
    if (RoguelikeFlow::IsRoguelike() || !Progress::IsChapterPlayable(chapter)) return std::nullopt;
    return CampaignLevelGenerator2D::GetLevel(chapter, FirstLevelOf(chapter));
}

int CampaignRun::MaxLevel() const {
    if (IsRoguelike()) return Core::RoguelikeRunConfig::MaxStage;
    return Progress::MaxLevelForChapter(chapter);
}

int CampaignRun::ShownLevelCount() const {
    const bool previewed = Core::PortraitPreviewScope::Active() && !IsRoguelike() && chapter == Progress::ChapterOne;
    return previewed ? Core::PortraitPreviewScope::MaxCampaignStage : MaxLevel();
}

bool CampaignRun::IsAtPortraitPreviewEnd() const {
    return Core::PortraitPreviewScope::Active() && !IsRoguelike() && chapter == Progress::ChapterOne &&
           loader.CurrentLevel() >= Core::PortraitPreviewScope::MaxCampaignStage;
}

bool CampaignRun::IsReleasedCampaign() const {
    return !IsRoguelike() && Progress::IsChapterPlayable(chapter);
}

// Asking for the current state succeeds without a warning. On a refusal the state has not moved,
// so the log shows the old state and the one asked for.
bool CampaignRun::SetFlowState(CampaignFlowState state) {
    if (flow.TryEnter(state)) return true;
    Log::Warning("[CampaignManager2D] Ignored invalid flow transition {} -> {}.", NameOf(FlowState()), NameOf(state));
    return false;
}

UI::SceneTransition* CampaignRun::EntryFade() const {
    return entryFade;
}

void CampaignRun::DropEntryFade() {
    if (entryFade) entryFade->RevealImmediately();
    // Forgotten once revealed, so a second call does nothing.
    entryFade = nullptr;
}

bool CampaignRun::IsPresenting() const {
    return intro.IsActive() || clones.IsRevealing() || ending.IsFaceRewardPending();
}

bool CampaignRun::IsLevelInterruptible() const {
    using enum CampaignFlowState;
    const bool inLevel = FlowState() == WaitingForStart || FlowState() == TutorialHold || FlowState() == Playing;
    return inLevel && !loadout.IsOpen() && !outcome.IsPending() && !outcome.IsLevelEnding();
}

void CampaignRun::CancelHeldInput() {
    fire.Cancel(actors.Player());
    startGate.CancelTutorialHold();
}

// Leaves the flow state and the loaded level alone; it only calls off what is waiting or running
// on top of them.
void CampaignRun::CancelPendingLevelFlow() {
    spectator.Clear();
    ending.CancelFaceReward();
    clones.Cancel();
    outcome.Cancel();
    intro.Cancel();
    startGate.Stop();
    CancelHeldInput();
    result.ClearInput();
    transition.Cancel();
    // Comes last, so time ends up normal whatever the cancellations before it did to it.
    GameplayTimeController2D::ForceNormal();
}

} // namespace Wexmoral::TwoD
