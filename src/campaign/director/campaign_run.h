#pragma once

#include "campaign/director/campaign_debug.h"
#include "campaign/director/campaign_screens.h"
#include "campaign/director/chapter_ending.h"
#include "campaign/director/clone_presenter.h"
#include "campaign/director/desktop_fire.h"
#include "campaign/director/first_level_intro.h"
#include "campaign/director/level_actors.h"
#include "campaign/director/level_loader.h"
#include "campaign/director/level_outcome.h"
#include "campaign/director/level_transition.h"
#include "campaign/director/loadout_flow.h"
#include "campaign/director/pause_flow.h"
#include "campaign/director/result_flow.h"
#include "campaign/director/roguelike_flow.h"
#include "campaign/director/scene_exit.h"
#include "campaign/director/start_gate.h"
#include "campaign/director/tournament_spectator.h"
#include "campaign/enemies/enemy_archetype.h"

namespace Wexmoral::UI {
class SceneTransition;
} // namespace Wexmoral::UI

namespace Wexmoral::TwoD {

class ArenaMapManager2D;
class PowerupSpawner2D;

/// What the arena scene lends to the campaign.
struct CampaignStage {
    ObjectTemplate playerTemplate;
    Ref<Label> messageText;
    Ref<ArenaMapManager2D> mapManager;
    Ref<PowerupSpawner2D> powerupSpawner;
};

/// One chapter being played: its flow state, and the collaborators that share the director's jobs and reach each
/// other through it. Each keeps the handles of its own routines, and stops them when its level is given up.
class CampaignRun {
public:
    CampaignRun(Component& owner, CampaignStage scene);

    /// Builds the screens and the selected level.
    void Begin();
    /// What `Begin` will build: the chapter and level selected, once they have been checked; nothing in a roguelike
    /// run or for a chapter that cannot be played.
    static std::optional<CampaignLevel2D> OpeningLevel();

    /// 0 in a roguelike run.
    int Chapter() const { return chapter; }
    bool IsRoguelike() const { return RoguelikeFlow::IsRoguelike(); }
    int MaxLevel() const;
    /// The level count that the HUD shows: a portrait preview build ends chapter one early.
    int ShownLevelCount() const;
    /// A portrait preview build has reached the last level it shows.
    bool IsAtPortraitPreviewEnd() const;
    bool IsReleasedCampaign() const;

    CampaignFlowState FlowState() const { return flow.Current(); }
    bool IsLeaving() const { return FlowState() == CampaignFlowState::Leaving; }
    /// A refusal is logged, and the caller abandons its step.
    bool SetFlowState(CampaignFlowState state);

    /// The fade that brought the scene in, until it has lifted.
    UI::SceneTransition* EntryFade() const;
    void DropEntryFade();
    /// The intro, the clone reveal or the face reward has the screen.
    bool IsPresenting() const;
    /// The level waits or runs, undecided, with nothing in front of it: the pause card or the loadout may open.
    bool IsLevelInterruptible() const;

    /// Drops a shot that is being charged, and a tutorial hold.
    void CancelHeldInput();
    /// Stops everything that is under way, and lets time run normally.
    void CancelPendingLevelFlow();

    Component& director; ///< owns the routines and the subscriptions
    const CampaignStage stage;
    /// Those of the kinds that the levels played have spawned.
    EnemyArchetypes2D enemyArchetypes;

    CampaignScreens screens{*this};
    DesktopFire fire;
    LevelLoader loader{*this};
    LevelActors actors{*this};
    FirstLevelIntro intro{*this};
    ClonePresenter clones{*this};
    StartGate startGate{*this};
    PauseFlow pause{*this};
    LoadoutFlow loadout{*this};
    LevelOutcome outcome{*this};
    TournamentSpectator spectator{*this};
    ResultFlow result{*this};
    ChapterEnding ending{*this};
    LevelTransition transition{*this};
    SceneExit exit{*this};
    CampaignDebug debug{*this};
    RoguelikeFlow roguelike{*this};

private:
    int ChooseLevel() const;

    const int chapter;
    CampaignFlowStateController2D flow;
    Ref<UI::SceneTransition> entryFade;
};

} // namespace Wexmoral::TwoD
