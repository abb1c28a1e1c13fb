#pragma once

#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

struct CampaignSelectionCatalog;
class LocalReadyButton;
class ReadyGunPreview;
class ReadyRoomSeats;

enum class AppearancePart { Color, Face };

/// One seat of the ready room: a waiting figure until it is claimed, then the player's gun and their choices.
class ReadyCard final : public UiElement {
public:
    /// On a panel that has its size already. `unit` is 1 on the desktop.
    static ReadyCard& Create(UiRect& panel, const CampaignSelectionCatalog& catalog, bool touch, float unit);

    /// Animates whatever changed, except on the first call.
    void Refresh(const ReadyRoomSeats& seats, std::optional<int> player);
    std::optional<int> Owner() const { return owner; }
    /// A ready card stands still.
    void PlaySelectionFeedback(int direction);
    /// Jumps to the end of everything that moves.
    void CancelMotion();

    Signal<int> readyClicked;                           ///< the player
    Signal<int, AppearancePart, int> appearanceStepped; ///< the player, and -1 or 1

private:
    struct Metrics;
    struct Selector {
        Ref<UiRect> row;
        Ref<LocalReadyButton> previous, next;
        Ref<Label> value;
    };

    void BuildWaiting(const Metrics& metrics);
    void BuildHeading(const Metrics& metrics);
    void BuildPreview(const Metrics& metrics, const CampaignSelectionCatalog& catalog);
    void BuildControls(const Metrics& metrics);
    Selector CreateSelector(std::string name, AppearancePart part, Placement placement);
    LocalReadyButton& CreateButton(Widgets::Parent parent, std::string name, std::string text, Placement placement,
                                   ButtonTheme theme = ButtonTheme::Secondary);
    Label& CreateText(Widgets::Parent parent, std::string name, Placement placement, float fontSize,
                      Color color = Color::White) const;
    Placement Scaled(Placement placement) const;

    void ShowPlayer(const ReadyRoomSeats& seats);
    std::string HintText() const;
    void AnimateState(bool justClaimed);
    void AnimateColor();
    void ApplyColor(Color value);

    bool touch = false;
    float unit = 1;

    Ref<Image> statusLine, swatch;
    Ref<CanvasGroup> waiting, details, options;
    Ref<Label> playerLabel, hint;
    Ref<UiRect> preview;
    Ref<ReadyGunPreview> gun;
    Vec2 previewRestPosition;
    Selector colorSelector, faceSelector;
    Ref<LocalReadyButton> readyButton;

    bool initialized = false;
    std::optional<int> owner;
    bool ready = false;
    Color color;
    Tween stateTween, colorTween;
};

} // namespace Wexmoral::UI
