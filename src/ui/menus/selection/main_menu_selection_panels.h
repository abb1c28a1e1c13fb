#pragma once

#include <functional>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Wexmoral::UI {

class CampaignLevelPage;
struct CampaignSelectionCatalog;
class PlayerCountPage;
class ReadyRoomPage;
class SelectionFrame;
class SelectionPage;

/// The full-screen layer of the main menu on which the player chooses what to play. It switches between its pages,
/// and hands the choice to its host.
class MainMenuSelectionPanels final : public Component {
public:
    struct Callbacks {
        std::function<void(int level)> startCampaign;
        std::function<void(int playerCount)> startVersus;
        std::function<void()> startRoguelike;
        std::function<void(bool visible)> setHomePageVisible;
    };

    MainMenuSelectionPanels();
    ~MainMenuSelectionPanels() override;

    /// Builds the overlay, hidden. Call it once, before anything else.
    void Initialize(Callbacks hostCallbacks, std::shared_ptr<const CampaignSelectionCatalog> catalog);

    /// Opens on the furthest level reached, or with `preserveSelection` on the one played last.
    void ShowCampaignLevels(bool preserveSelection = false);
    void ShowMultiplayerSetup();
    /// Only where the build offers the roguelike.
    void StartRoguelikeFromMenu();
    /// Breaks the lock on that chapter's tab, then turns to the chapter.
    void ShowChapterUnlockSequence(int chapter);
    void Hide();
    /// The arena failed to load: the page can be used again.
    void CancelSceneTransition();

    bool IsOpen() const { return currentPage != nullptr; }
    /// The loadout screen or the face chooser lies over the level page.
    bool CampaignCustomizationOpen() const;
    /// By the host, or by a chapter's reveal or switch.
    bool IsInputBlocked() const;
    void SetInputBlocked(bool blocked);

    static SpritePtr GetPlayerSilhouetteSprite();

private:
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowPage(SelectionPage& page);
    void NavigateBack();
    void StartCampaign(int chapter, int level);
    /// One player, with no claims left over from a versus room.
    void PrepareSoloStart();
    void PrepareForSceneTransition();

    Callbacks host;
    std::shared_ptr<const CampaignSelectionCatalog> selectionCatalog;
    Ref<SelectionFrame> frame;
    std::unique_ptr<CampaignLevelPage> campaignLevels;
    std::unique_ptr<PlayerCountPage> playerCount;
    std::unique_ptr<ReadyRoomPage> readyRoom;
    SelectionPage* currentPage = nullptr; ///< one of those three; none while hidden
};

} // namespace Wexmoral::UI
