/*
 * Switches a shared frame between the level page, the player count page and the ready room, and
 * passes the final choice to the host's callbacks. ShowPage is the one way onto a page and Hide
 * the way back to the home page. A start first sets launchPending on the frame, which stays set
 * until CancelSceneTransition clears it. The arena's resources are prepared on the way in and
 * dropped on Hide.
 */
#include "ui/menus/selection/main_menu_selection_panels.h"

#include "core/progress/campaign_progress_service.h"
#include "core/session/game_config.h"
#include "core/startup/scene_router.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "ui/menus/home/main_menu.h"
#include "ui/menus/selection/campaign_level_page.h"
#include "ui/menus/selection/player_count_page.h"
#include "ui/menus/selection/player_silhouette.h"
#include "ui/menus/selection/ready_room_page.h"
#include "ui/screens/campaign_selection_catalog.h"

namespace Wexmoral::UI {

using namespace Core;

namespace {

/// Where the player heads for the arena, from the pages that lead there: its programs, then the ways that a fight
/// first draws in late, while the menu holds far less than a fight would.
void PrepareArenaAhead(bool withPictures) {
    withPictures ? SceneRouter::PrewarmSceneDependencies(ArenaSceneName)
                 : SceneRouter::PrepareScenePrograms(ArenaSceneName);
}

} // namespace

MainMenuSelectionPanels::MainMenuSelectionPanels() = default;
MainMenuSelectionPanels::~MainMenuSelectionPanels() = default;

void MainMenuSelectionPanels::Initialize(Callbacks hostCallbacks,
                                         std::shared_ptr<const CampaignSelectionCatalog> catalog) {
    host = std::move(hostCallbacks);
    // A null catalog becomes a default one, so the pages below can be given a reference to it.
    selectionCatalog = catalog ? std::move(catalog) : std::make_shared<const CampaignSelectionCatalog>();
    frame = SelectionFrame::Create();
    campaignLevels = std::make_unique<CampaignLevelPage>(
        *frame, *selectionCatalog, [this](int chapter, int level) { StartCampaign(chapter, level); });
    playerCount = std::make_unique<PlayerCountPage>(*frame, [this](int count) {
        // The member is read when a count is chosen, not here, so the ready room may be created
        // after this page.
        readyRoom->Reset(count);
        ShowPage(*readyRoom);
    });
    readyRoom = std::make_unique<ReadyRoomPage>(*frame, *selectionCatalog, [this](int count) {
        PrepareForSceneTransition();
        host.startVersus(count);
    });

    frame->backButton->clicked.Connect(*this, [this] { NavigateBack(); });
    GameLocalization::LanguageChanged().Connect(*this, [this] {
        if (currentPage) currentPage->Rebuild();
    });
    Application::Get().lowMemory.Connect(*this, [] { SceneRouter::CancelSceneDependencyPreload(ArenaSceneName); });
    Application::Get().focusChanged.Connect(*this, [this](bool focused) {
        // Losing the application's focus in the ready room takes back the players' ready state.
        if (!focused && currentPage == readyRoom.get()) readyRoom->ClearReady();
    });
}

void MainMenuSelectionPanels::ShowCampaignLevels(bool preserveSelection) {
    if (IsInputBlocked()) return;
    PrepareArenaAhead(true);
    // The level is selected before ShowPage, whose Rebuild then finds the selection in place.
    preserveSelection ? campaignLevels->SelectLastPlayedLevel() : campaignLevels->SelectFurthestLevel();
    ShowPage(*campaignLevels);
}

void MainMenuSelectionPanels::ShowMultiplayerSetup() {
    if (IsInputBlocked() || !CampaignProgressService::IsLocalMultiplayerUnlocked()) return;
    PrepareArenaAhead(false);
    ShowPage(*playerCount);
}

void MainMenuSelectionPanels::StartRoguelikeFromMenu() {
    if (IsInputBlocked() || frame->launchPending || !MainMenu::RoguelikeEntryEnabled()) return;
    PrepareArenaAhead(true);
    PrepareSoloStart();
    if (host.startRoguelike) host.startRoguelike();
}

void MainMenuSelectionPanels::ShowChapterUnlockSequence(int chapter) {
    // The first chapter has no unlock to play, and a chapter that is still locked must not be
    // shown breaking open.
    if (chapter <= CampaignProgressService::ChapterOne || !CampaignProgressService::IsChapterUnlocked(chapter)) return;
    if (currentPage != campaignLevels.get()) ShowPage(*campaignLevels);
    campaignLevels->PlayChapterUnlock(chapter);
}

void MainMenuSelectionPanels::ShowPage(SelectionPage& page) {
    // Leave also runs when the same page is shown again, so each Rebuild here follows a Leave of
    // whatever was open.
    if (currentPage) currentPage->Leave();
    currentPage = &page;
    host.setHomePageVisible(false);
    UiEvents::Select(nullptr);
    frame->Open();
    page.Rebuild();
    frame->PlayHeaderIntro();
}

void MainMenuSelectionPanels::Hide() {
    // The exchange clears currentPage before Leave runs, so IsOpen already answers false during
    // that call.
    if (currentPage) std::exchange(currentPage, nullptr)->Leave();
    SceneRouter::CancelSceneDependencyPreload(ArenaSceneName);
    frame->CancelContentMotion();
    frame->Close();
    UiEvents::Select(nullptr);
    host.setHomePageVisible(true);
}

void MainMenuSelectionPanels::NavigateBack() {
    if (!frame->AcceptsInput() || currentPage->IsCovered()) return;
    // The level page and the count page lead back to the home page. Only the ready room goes back
    // one step, to the count page, and gives up its seats first.
    if (currentPage != readyRoom.get()) return Hide();
    readyRoom->ReleaseSeats();
    ShowPage(*playerCount);
}

void MainMenuSelectionPanels::OnUpdate() {
    if (!currentPage) return;
    // Stands ahead of the input check, so the level page is updated even while the frame accepts
    // no input, whichever page is open.
    campaignLevels->Update();
    // The count page is laid out by its anchors alone.
    if (!frame->launchPending && frame->RefreshSafeArea() && currentPage != playerCount.get()) currentPage->Rebuild();
    if (!frame->AcceptsInput()) return;

    // Returning here keeps the ready room from updating in the frame in which Escape was pressed.
    if (Input::Pressed(Key::Escape)) return currentPage->IsCovered() ? campaignLevels->CloseCover() : NavigateBack();
    if (currentPage == readyRoom.get()) readyRoom->Update();
}

void MainMenuSelectionPanels::StartCampaign(int chapter, int level) {
    // The host's callback receives only the level, so the chapter has to be in GameConfig before
    // it is called.
    GameConfig::SetSelectedCampaignChapter(chapter);
    PrepareSoloStart();
    // If the chapter's last level were 10, a level of 0 would start 1 and a level of 14 would
    // start 10.
    host.startCampaign(Clamp(level, 1, CampaignProgressService::MaxLevelForChapter(chapter)));
}

void MainMenuSelectionPanels::PrepareSoloStart() {
    GameConfig::SetPlayerCount(1);
    readyRoom->ReleaseSeats();
    PrepareForSceneTransition();
}

void MainMenuSelectionPanels::PrepareForSceneTransition() {
    // While this is set, OnUpdate skips the rebuild for a changed safe area and a roguelike start
    // is refused.
    frame->launchPending = true;
    UiEvents::Select(nullptr);
    // A roguelike start can come straight from the home page, with no ShowPage to have hidden it.
    host.setHomePageVisible(false);
}

void MainMenuSelectionPanels::CancelSceneTransition() {
    frame->launchPending = false;
    // A room that is still all ready would start again at once.
    if (currentPage == readyRoom.get()) return readyRoom->ClearReady();
    if (currentPage) currentPage->FocusInitialControl();
}

void MainMenuSelectionPanels::OnDisable() {
    // There is no frame until Initialize has run, and then nothing to stop.
    if (!frame) return;
    // The current page stays set, so the panels still count as open after being disabled.
    if (currentPage == campaignLevels.get()) campaignLevels->Leave();
    frame->CancelMotion();
}

void MainMenuSelectionPanels::OnDestroy() {
    // After a launch the preload is the arena's to claim.
    if (!frame || !frame->launchPending) SceneRouter::CancelSceneDependencyPreload(ArenaSceneName);
}

bool MainMenuSelectionPanels::IsInputBlocked() const {
    return frame->IsInputBlocked();
}

void MainMenuSelectionPanels::SetInputBlocked(bool blocked) {
    frame->SetHostBlocked(blocked);
}

bool MainMenuSelectionPanels::CampaignCustomizationOpen() const {
    return campaignLevels->IsCovered();
}

SpritePtr MainMenuSelectionPanels::GetPlayerSilhouetteSprite() {
    return PlayerSilhouetteSprite();
}

} // namespace Wexmoral::UI
