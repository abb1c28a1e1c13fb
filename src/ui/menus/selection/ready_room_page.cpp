/*
 * Runs the room where players take seats, choose their look and report ready. Reset sets the
 * player count that Build lays the cards out by, so it comes first. The cards stand in a row on
 * the desktop and in regions of the screen on touch. Update reads the input and changes the seats,
 * and after a change RefreshReadyCards redraws the cards and the title from them. Once everyone is
 * ready and the ready inputs are released, the start callback gets the player count.
 */
#include "ui/menus/selection/ready_room_page.h"

#include "core/appearance/local_player_appearance.h"
#include "core/session/gameplay_audio_requests.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/foundation/runtime_ui_platform.h"

namespace Wexmoral::UI {
namespace {

using namespace Core;

/// For two, three and four players.
constexpr float SlotWidths[] = {410, 340, 286};
constexpr float SlotHeight = 480, SlotGap = 24;
constexpr float RegionInset = 4;

void ConfigureMobileReadyChrome(SelectionFrame& frame, float u) {
    frame.surface->color = Palette::Ink;
    PortraitMenuLayout::Place(frame.title->Layout(), Align::Top, {20, -7}, {300, 54}, u);
    PortraitMenuLayout::Font(*frame.title, 18, u, true);
    PortraitMenuLayout::Button(*frame.backButton, Align::TopLeft, {8, -10}, {48, 48}, u);
    frame.content->Stretch(Insets{.left = 8, .bottom = 10, .right = 8, .top = 76} * u);
}

const char* TitleKey(const ReadyRoomSeats& seats) {
    if (seats.AllPlayersReady()) return "selection.releaseToStart";
    return seats.JoinedCount() > 0 ? "selection.joinRoomTitle" : "selection.playerJoin";
}

} // namespace

ReadyRoomPage::ReadyRoomPage(SelectionFrame& owner, const CampaignSelectionCatalog& gunSprites,
                             std::function<void(int)> onStart)
    : SelectionPage(owner), catalog(gunSprites), start(std::move(onStart)), touch(RuntimeUiPlatform::UsesTouchUi()) {}

void ReadyRoomPage::Reset(int playerCount) {
    seats.Reset(playerCount);
    // A press made in the frame of the reset can't take a seat, as Update ignores that frame.
    acceptInputFrame = Time::Frame() + 1;
}

void ReadyRoomPage::ClearReady() {
    seats.ClearReady();
    RefreshReadyCards();
}

void ReadyRoomPage::Leave() {
    // The list is emptied first, so later refreshes touch no card of a page that was left.
    for (ReadyCard* card : std::exchange(cards, {})) card->CancelMotion();
}

void ReadyRoomPage::Build() {
    cards.clear();
    touch ? BuildTouchRoom() : BuildDesktopRoom();
    RefreshReadyCards();
}

void ReadyRoomPage::BuildDesktopRoom() {
    const int count = seats.PlayerCount();
    const float width = SlotWidths[count - GameConfig::MinVersusPlayers];
    for (int seat = 0; seat < count; ++seat) {
        // Four cards of 286 with gaps of 24 stand at -465, -155, 155 and 465.
        const Vec2 position{(seat - (count - 1) / 2.0f) * (width + SlotGap), 0};
        AddCard(Widgets::CreateRect(*frame->content, fmt::format("PlayerSlot_{}", seat + 1),
                                    {.size{width, SlotHeight}, .position = position}),
                1);
    }
}

void ReadyRoomPage::BuildTouchRoom() {
    const float u = frame->PhoneUnit();
    ConfigureMobileReadyChrome(*frame, u);
    Image& arena = Widgets::CreateBackdrop(*frame->content, "MobileJoinArena", Palette::Ink);
    arena.raycastTarget = false;
    const Vec2 inset = Vec2::Splat(RegionInset * u);
    for (int spawn = 0; spawn < seats.PlayerCount(); ++spawn) {
        const Rect area = ReadyRoomSeats::MobileJoinRegion(seats.PlayerCount(), spawn);
        UiRect& region = arena.Layout().CreateChild(fmt::format("MobileJoinRegion_{}", spawn + 1));
        // The region gets its anchors and offsets before AddCard, because the card measures the
        // panel as it is created.
        AddCard(region.SetAnchors(area.Min(), area.Max()).SetOffsets(inset, -inset), u);
    }
}

void ReadyRoomPage::AddCard(UiRect& panel, float unit) {
    ReadyCard& card = ReadyCard::Create(panel, catalog, touch, unit);
    card.readyClicked.Connect(*this, [this](int player) { TogglePlayerReady(player); });
    // std::ref binds this very card; the signal supplies the player, part and direction.
    card.appearanceStepped.Connect(*this, std::bind_front(&ReadyRoomPage::ChangeAppearance, this, std::ref(card)));
    cards.emplace_back(card);
}

void ReadyRoomPage::PlayIntro() {
    for (int index = 0; ReadyCard * card : cards) {
        if (touch) {
            frame->PlayContentIntro(card->Layout(), {}, 0.22f, 0.025f * index++);
        } else {
            frame->PlayContentIntro(card->Layout(), {0, -16}, 0.24f, 0.035f * index++);
        }
    }
}

void ReadyRoomPage::RefreshReadyCards() {
    for (int seat = 0; seat < std::ssize(cards); ++seat) {
        // On the desktop, seats fill from the left in joining order: with two joined, cards 0 and
        // 1 have owners. On touch, the region a player tapped decides.
        const std::optional<int> inOrder = seat < seats.JoinedCount() ? std::optional(seat) : std::nullopt;
        cards[seat]->Refresh(seats, touch ? seats.OwnerOfMobileJoinRegion(seat) : inOrder);
    }
    frame->title->text = GameLocalization::Get(TitleKey(seats));
}

void ReadyRoomPage::Update() {
    if (Time::Frame() < acceptInputFrame) return;
    // Ready presses are read before joins, so the press that takes a seat isn't also read as that
    // player's ready press in the same frame.
    if (Application::HasFocus()) CaptureReadyInput();
    touch ? CaptureMobilePlayerJoinInput() : CapturePlayerJoinInput();
    if (!Application::HasFocus() || !seats.AllPlayersReady() || !seats.ReadyInputsReleased()) return;
    LocalPlayerAppearance::SetShowJoinRegionHints(touch);
    start(seats.PlayerCount());
}

void ReadyRoomPage::CaptureReadyInput() {
    for (int player = 0; player < seats.JoinedCount(); ++player) {
        const InputButton* control = seats.TakeReadyPress(player);
        // A click over a claimed card or the back button is left to the control there; otherwise
        // one click on the ready button would toggle twice and cancel itself.
        if (!control || (control->device->kind == DeviceKind::Mouse && IsOverJoinControl(Input::Pointer().position)))
            continue;
        TogglePlayerReady(player);
    }
}

void ReadyRoomPage::CapturePlayerJoinInput() {
    const Mouse& mouse = Input::Pointer();
    if (!IsOverJoinControl(mouse.position)) TryJoin(LocalPlayerInputSource::Mouse, mouse[MouseButton::Left]);
    // With the back button selected, the south button is a press on it and must not take a seat.
    if (UiEvents::Selected() != &frame->backButton->Object()) {
        for (const Gamepad* pad : Input::Gamepads()) TryJoin(LocalPlayerInputSource::Gamepad, (*pad)[PadButton::South]);
    }
    for (const InputButton& key : Input::Keys().buttons) {
        if (ReadyRoomSeats::CanUseAsJoinKey(key)) TryJoin(LocalPlayerInputSource::Keyboard, key);
    }
}

void ReadyRoomPage::TryJoin(LocalPlayerInputSource source, const InputButton& control) {
    if (control.pressed && seats.TryJoinNextPlayer(source, control)) RefreshReadyCards();
}

void ReadyRoomPage::CaptureMobilePlayerJoinInput() {
    for (const Touch& finger : Input::Fingers().touches) {
        if (!finger.press->pressed || IsOverBackButton(finger.startPosition)) continue;
        const auto card = std::ranges::find_if(
            cards, [&](const ReadyCard* it) { return it->Layout().ContainsScreenPoint(finger.startPosition); });
        // A claimed region takes no second player, and a touch outside the cards is ignored.
        if (card == cards.end() || (*card)->Owner()) continue;
        // AddCard ran in spawn order, so the card's index is also the region's number.
        if (seats.TryJoinMobileRegion(static_cast<int>(card - cards.begin()), *finger.press)) {
            GameplayAudioRequests::RequestUiConfirm();
            RefreshReadyCards();
        } else {
            GameplayAudioRequests::RequestUiLocked();
        }
    }
}

bool ReadyRoomPage::IsOverBackButton(Vec2 point) const {
    return frame->backButton->Layout().ContainsScreenPoint(point);
}

// Unclaimed cards don't count, so a click on one can still join.
bool ReadyRoomPage::IsOverJoinControl(Vec2 point) const {
    return IsOverBackButton(point) || std::ranges::any_of(cards, [&](const ReadyCard* card) {
               return card->Owner() && card->Layout().ContainsScreenPoint(point);
           });
}

void ReadyRoomPage::TogglePlayerReady(int player) {
    // Reached from input capture and from a card's button alike, so the frame's check covers both.
    if (!frame->AcceptsInput()) return;
    seats.ToggleReady(player);
    RefreshReadyCards();
}

void ReadyRoomPage::ChangeAppearance(ReadyCard& card, int player, AppearancePart part, int direction) {
    // A ready player's look is fixed until they cancel.
    if (!frame->AcceptsInput() || seats.IsReady(player)) return;
    if (part == AppearancePart::Color) {
        LocalPlayerAppearance::CycleColor(player, direction);
    } else {
        LocalPlayerAppearance::CycleFace(player, direction);
    }
    RefreshReadyCards();
    card.PlaySelectionFeedback(direction);
}

} // namespace Wexmoral::UI
