/*
 * Builds the HUD at once and the pause card, result card and showcase on first use, then passes
 * calls on to them. `Initialize` must come first, as many methods use `hud` unchecked. The actions
 * handed to it reach their buttons through `Gated`, which looks at the showcase and the settings
 * when a button is clicked. The mode, the loadout flag and the language come together in
 * `RefreshLanguage` and `ConfigureResult`, which update whichever cards exist. `OnUpdate` compares
 * the screen with the last one laid out for and lays out again on a change.
 */
#include "campaign/screens/campaign_runtime_ui.h"

#include "campaign/screens/campaign_hud.h"
#include "campaign/screens/campaign_result_card.h"
#include "campaign/screens/unlock_showcase.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/safe_area_fitter.h"
#include "ui/screens/pause/pause_card.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;
using Core::CampaignAttachmentType;

struct ChapterReward {
    CampaignAttachmentType attachment;
    std::string_view textKey;
};

// Chapter 1 and every number outside 2 to 4 share the default, so an unknown chapter yields the
// bayonet rather than a failure.
ChapterReward RewardOf(int chapter) {
    switch (chapter) {
        case 2: return {CampaignAttachmentType::Traction, "selection.chapterTwoReward"};
        case 3: return {CampaignAttachmentType::RapidFire, "selection.chapterThreeReward"};
        case 4: return {CampaignAttachmentType::AdvancedShield, "selection.chapterFourReward"};
        default: return {CampaignAttachmentType::Bayonet, "selection.chapterOneReward"};
    }
}

// The rows lie 68 apart, so one that grows to that height touches its neighbour.
constexpr PauseCard::Layout PauseLayout{
    .cardSize{500, 482},
    .title{Align::Top, {420, 58}, {0, -55}},
    .rows{{{{350, 58}, {0, -146}, 22},
           {{350, 54}, {0, -214}, 20},
           {{350, 54}, {0, -282}, 20},
           {{350, 54}, {0, -350}, 20}}},
};

} // namespace

// The actions are stored before the HUD is made because `Gated` copies the action it is given:
// replacing `actions` later does not reach a button already built.
void CampaignRuntimeUi2D::Initialize(Actions buttonActions, SceneObject* settingsOwner) {
    actions = std::move(buttonActions);
    settingsParent = settingsOwner ? settingsOwner : &Object();
    hud = Widgets::CreateSafeArea(*this, "CampaignSafeArea").Add<CampaignHud>(Gated(actions.pause));
    // May lay out at once, which uses `hud`, so it has to follow the HUD's creation.
    ApplySafeArea();
    RefreshLanguage();
}

CampaignRuntimeUi2D::Action CampaignRuntimeUi2D::Gated(Action action) {
    // The tests run at each click, not when the button is built, so one made while nothing was
    // showing is still held back later. An empty action becomes a callable that does nothing. The
    // lambda keeps `this` and must not outlive this component.
    return [this, action = std::move(action)] {
        if (action && !IsUnlockAnimationPlaying() && !PauseSettingsVisible()) action();
    };
}

void CampaignRuntimeUi2D::SetRoguelikeMode(bool value) {
    roguelikeMode = value;
    RefreshLanguage();
}

void CampaignRuntimeUi2D::SetCampaignLoadoutAvailable(bool value) {
    // `std::exchange` hands back the old value, so setting the same value twice leaves the result
    // card alone.
    if (std::exchange(campaignLoadoutAvailable, value) != value) ConfigureResult();
}

void CampaignRuntimeUi2D::SetHud(int level, int levelCount, std::string mapName, std::string objective,
                                 std::string runStatus) {
    hud->SetLines({level, levelCount, std::move(mapName), std::move(objective), std::move(runStatus)});
    hud->RefreshText(roguelikeMode);
}

bool CampaignRuntimeUi2D::HudVisible() const {
    return hud->Visible();
}

void CampaignRuntimeUi2D::SetHudVisible(bool visible, bool animate) {
    hud->SetVisible(visible, animate);
}

void CampaignRuntimeUi2D::SetTopControlsVisible(bool visible) {
    hud->SetPauseButtonVisible(visible);
}

void CampaignRuntimeUi2D::RegisterLoadoutButton(Button& button) {
    hud->SetLoadoutButton(button);
    // `ApplySafeArea` lays out only when the screen changes, so without this call a newly
    // registered button would wait unplaced until then.
    ApplyResponsiveLayout();
}

UiRect& CampaignRuntimeUi2D::SafeAreaRoot() const {
    return hud->Layout();
}

void CampaignRuntimeUi2D::RegisterSafeAreaRect(UiRect& rect) {
    // Registering a rect again reuses its fitter and only refreshes it.
    rect.Object().GetOrAdd<SafeAreaFitter>().RefreshNow();
}

bool CampaignRuntimeUi2D::PauseVisible() const {
    return pauseCard && pauseCard->Visible();
}

void CampaignRuntimeUi2D::ShowPause() {
    if (IsUnlockAnimationPlaying()) return;
    if (!pauseCard) {
        pauseCard = Widgets::CreateStretched(*this, "CampaignPauseOverlay").Add<PauseCard>();
        pauseCard->Build("PauseCard", {Gated(actions.resume), Gated(actions.restart), Gated(actions.mainMenu)},
                         *settingsParent);
        ApplyResponsiveLayout();
    }
    // `RefreshLanguage` skips a card that does not exist yet, so a new card gets its restart and
    // menu texts only here, before it appears.
    RefreshLanguage();
    pauseCard->Show();
}

void CampaignRuntimeUi2D::HidePause() {
    if (pauseCard) pauseCard->Hide();
}

void CampaignRuntimeUi2D::HidePauseImmediate() {
    if (pauseCard) pauseCard->HideImmediate();
}

bool CampaignRuntimeUi2D::PauseSettingsVisible() const {
    return pauseCard && pauseCard->SettingsVisible();
}

void CampaignRuntimeUi2D::OpenPauseSettings() {
    if (pauseCard) pauseCard->OpenSettings();
}

bool CampaignRuntimeUi2D::TryHandlePauseSettingsBack() {
    return pauseCard && pauseCard->TryHandleSettingsBack();
}

// Leaves the card unconfigured; `ShowResult` does that next. The showcase needs the card too,
// because its overlay is the showcase's parent.
void CampaignRuntimeUi2D::EnsureResultCard() {
    if (resultCard) return;
    resultCard = Widgets::CreateStretched(*this, "CampaignResultOverlay").Add<CampaignResultCard>();
    resultCard->Build({Gated(actions.resultPrimary), Gated(actions.resultLoadout), Gated(actions.resultSelect)});
}

void CampaignRuntimeUi2D::ConfigureResult() {
    // Before the card exists the mode and the loadout flag simply wait in their fields, and
    // `ShowResult` applies them.
    if (!resultCard) return;
    resultCard->Configure(roguelikeMode, campaignLoadoutAvailable);
    resultCard->ApplyLayout(Screen::IsPortrait());
}

bool CampaignRuntimeUi2D::ResultVisible() const {
    return resultCard && resultCard->Visible();
}

void CampaignRuntimeUi2D::ShowResult(ResultKind kind, int level) {
    if (IsUnlockAnimationPlaying()) return;
    EnsureResultCard();
    resultCard->SetResult(kind, level);
    ConfigureResult();
    resultCard->Show();
}

void CampaignRuntimeUi2D::HideResult() {
    if (resultCard) resultCard->Hide();
}

void CampaignRuntimeUi2D::HideResultImmediate() {
    // The showcase goes before the overlay it stands on. The pause button is handed back last,
    // since `ShowUnlockShowcase` took it away, and `hud` is tested because `OnDisable` can call
    // this before `Initialize`.
    if (showcase) showcase->Stop();
    if (resultCard) resultCard->HideImmediate();
    if (hud) hud->SetPauseButtonInteractable(true);
}

bool CampaignRuntimeUi2D::IsUnlockAnimationPlaying() const {
    return showcase && showcase->IsPlaying();
}

void CampaignRuntimeUi2D::ShowCampaignCompletionSequence(Action onComplete, int chapter, SpritePtr rewardAppearance) {
    const auto [attachment, textKey] = RewardOf(chapter);
    ShowUnlockShowcase(std::move(onComplete), attachment, textKey, std::move(rewardAppearance));
}

void CampaignRuntimeUi2D::ShowUnlockShowcase(Action onComplete, CampaignAttachmentType reward,
                                             std::string_view rewardTextKey, SpritePtr rewardAppearance) {
    if (IsUnlockAnimationPlaying()) return;
    EnsureResultCard();
    if (!showcase) {
        showcase = Widgets::CreateStretched(*resultCard, "UnlockShowcase").Add<UnlockShowcase>();
        showcase->Build();
    }
    HidePauseImmediate();
    hud->SetPauseButtonInteractable(false);
    // Clears the selection, so that no control behind the showcase stays selected.
    UiEvents::Select(nullptr);

    resultCard->ShowOverlayAlone();
    showcase->Play(reward, rewardTextKey, std::move(rewardAppearance), [this, onComplete = std::move(onComplete)] {
        // Hiding comes before the callback: in the other order, a result card opened by
        // `onComplete` would be hidden again at once.
        HideResultImmediate();
        if (onComplete) onComplete();
    });
}

void CampaignRuntimeUi2D::RefreshLanguage() {
    // The language signal is connected in `OnEnable`, so it can arrive before `Initialize` has
    // made the HUD.
    if (!hud) return;
    hud->RefreshText(roguelikeMode);
    hud->RefreshTopControls();
    if (pauseCard)
        pauseCard->RefreshText(
            {roguelikeMode ? "rogue.restartRun" : "campaign.restartLevel", "campaign.returnMainMenu"});
    ConfigureResult();
}

void CampaignRuntimeUi2D::RefreshTopControls() {
    hud->RefreshTopControls();
}

void CampaignRuntimeUi2D::ApplyResponsiveLayout() {
    UiEvents::ForceLayout();
    // The phone layouts are measured from the safe area, whose own update may come later in the frame.
    RegisterSafeAreaRect(SafeAreaRoot());
    hud->ApplyLayout(Screen::IsPortrait());
    if (pauseCard) pauseCard->ApplyLayout(Screen::IsPortrait(), SafeAreaRoot(), PauseLayout);
    if (resultCard) resultCard->ApplyLayout(Screen::IsPortrait());
}

void CampaignRuntimeUi2D::ApplySafeArea() {
    // Without a usable screen size the remembered values stay as they are, so the next real size
    // is still compared with the last one laid out for.
    if (Screen::Width() <= 0 || Screen::Height() <= 0) return;
    if (lastSafeArea == Screen::SafeArea() && lastScreenSize == Screen::Size()) return;
    lastSafeArea = Screen::SafeArea();
    lastScreenSize = Screen::Size();
    ApplyResponsiveLayout();
}

void CampaignRuntimeUi2D::OnEnable() {
    languageChanged = GameLocalization::LanguageChanged().Connect([this] { RefreshLanguage(); });
}

void CampaignRuntimeUi2D::OnUpdate() {
    if (hud) ApplySafeArea();
}

// Disconnecting ends the calls into this object. A showcase cut short here never reports
// completion to its caller.
void CampaignRuntimeUi2D::OnDisable() {
    languageChanged.Disconnect();
    HidePauseImmediate();
    HideResultImmediate();
}

} // namespace Wexmoral::TwoD
