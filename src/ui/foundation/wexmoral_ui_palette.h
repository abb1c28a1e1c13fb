#pragma once

#include "engine/math/color.h"

/// The colours that every screen shares. The interface is dark: Paper is written on its surfaces, and Ink on Accent.
namespace Wexmoral::UI::WexmoralUiPalette {

constexpr Color Paper{0.94f, 0.93f, 0.89f, 1};
constexpr Color PaperMuted{0.72f, 0.73f, 0.71f, 1};
constexpr Color Ink{0.018f, 0.02f, 0.024f, 1};
constexpr Color HoverInk{0.002f, 0.004f, 0.008f, 0.995f};
constexpr Color Panel{0.018f, 0.024f, 0.031f, 0.985f};
constexpr Color RaisedPanel{0.032f, 0.042f, 0.052f, 0.97f};
constexpr Color Control{0.072f, 0.087f, 0.093f, 1};
constexpr Color SelectedControl{0.025f, 0.14f, 0.15f, 1};
constexpr Color ControlEdge{0.19f, 0.23f, 0.24f, 0.62f};
constexpr Color CampaignTile = Control;
constexpr Color CampaignSelectedTile = SelectedControl;
constexpr Color CampaignTileEdge = ControlEdge;
constexpr Color Backdrop{0.006f, 0.018f, 0.032f, 1};
constexpr Color Overlay{0.002f, 0.005f, 0.01f, 0.86f};
constexpr Color Accent{0.08f, 0.78f, 0.88f, 1};
constexpr Color DisabledBackground = RaisedPanel;
constexpr Color DisabledContent{0.48f, 0.49f, 0.48f, 1};
constexpr Color PrintedShadow{0, 0, 0, 0.62f};
/// Says that something the player counts on is not working, such as saving.
constexpr Color Warning{1, 0.71f, 0.24f, 1};

/// Whichever of Ink and Paper can be read on that background.
constexpr Color ContentFor(Color background) {
    constexpr float LightFrom = 0.52f;
    return background.Luminance() >= LightFrom ? Ink : Paper;
}

} // namespace Wexmoral::UI::WexmoralUiPalette

namespace Wexmoral::UI {
namespace Palette = WexmoralUiPalette;
}
