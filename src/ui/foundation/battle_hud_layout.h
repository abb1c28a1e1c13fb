#pragma once

#include <span>

#include "engine/math/vec2.h"

namespace Wexmoral {
class Button;
class Label;
class UiRect;
} // namespace Wexmoral

/// Where the top buttons and the pause panel lie, in versus and in the campaign.
namespace Wexmoral::TwoD::BattleHudLayout2D {

/// On a phone. Slot 0 is the rightmost.
void ApplyTopButton(Button& button, const UiRect& safeArea, int slot);
/// On a phone, with the buttons from the top down.
void ApplyPausePanel(const UiRect& safeArea, UiRect& panel, UiRect& accent, Label& title,
                     std::span<Button* const> buttons);
/// From the top-right corner.
void RestoreDesktopButton(Button& button, Vec2 size, Vec2 position, float fontSize);
/// Undoes the face and the size that a phone layout gave it.
void RestoreDesktopFont(Label& label, float fontSize);

} // namespace Wexmoral::TwoD::BattleHudLayout2D
