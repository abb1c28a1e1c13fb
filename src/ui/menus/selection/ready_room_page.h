#pragma once

#include "ui/menus/selection/ready_card.h"
#include "ui/menus/selection/ready_room_seats.h"
#include "ui/menus/selection/selection_page.h"

namespace Wexmoral::UI {

/// Where each player claims a seat with a control of their own, picks a look and says that they are ready. The match
/// starts by itself. On the desktop the seats are a row of cards; on a phone each is a region of the screen.
class ReadyRoomPage final : public SelectionPage {
public:
    /// The catalogue outlives the page.
    ReadyRoomPage(SelectionFrame& owner, const CampaignSelectionCatalog& gunSprites,
                  std::function<void(int playerCount)> onStart);

    /// An empty room, which reads input from the next frame on.
    void Reset(int playerCount);
    void ReleaseSeats() { seats.ReleaseAll(); }
    /// Everybody has to say again that they are ready.
    void ClearReady();

    /// Once a frame, while the page may take input.
    void Update();
    void Leave() override;

private:
    void Build() override;
    void PlayIntro() override;
    void BuildDesktopRoom();
    void BuildTouchRoom();
    void AddCard(UiRect& panel, float unit);
    void RefreshReadyCards();

    void CaptureReadyInput();
    void CapturePlayerJoinInput();
    void CaptureMobilePlayerJoinInput();
    void TryJoin(Core::LocalPlayerInputSource source, const InputButton& control);
    bool IsOverBackButton(Vec2 point) const;
    /// Whether a click there belongs to the back button or to a claimed card.
    bool IsOverJoinControl(Vec2 point) const;

    void TogglePlayerReady(int player);
    void ChangeAppearance(ReadyCard& card, int player, AppearancePart part, int direction);

    const CampaignSelectionCatalog& catalog;
    std::function<void(int)> start;
    const bool touch;
    ReadyRoomSeats seats;
    /// By player on the desktop, by spawn point on a phone.
    std::vector<Ref<ReadyCard>> cards;
    std::int64_t acceptInputFrame = 0;
};

} // namespace Wexmoral::UI
