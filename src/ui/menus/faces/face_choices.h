/*
 * Lists the faces that can be chosen, with the object name and text key of each one's card, and
 * finds a style's place in that list.
 */
#pragma once

#include <algorithm>
#include <array>

#include "core/appearance/player_face.h"

namespace Wexmoral::UI {

struct FaceChoice {
    Core::PlayerFaceStyle style;
    const char* cardName;
    const char* labelKey;
};

/// In the order of the chooser's cards.
inline constexpr std::array<FaceChoice, Core::PlayerFaceStyleCount> FaceChoices{{
    {Core::PlayerFaceStyle::Happy, "Face_Happy", "face.happy"},
    {Core::PlayerFaceStyle::Focused, "Face_Focused", "face.focused"},
    {Core::PlayerFaceStyle::Wink, "Face_Wink", "face.wink"},
    {Core::PlayerFaceStyle::Sleepy, "Face_Sleepy", "face.sleepy"},
    {Core::PlayerFaceStyle::Surprised, "Face_Surprised", "face.surprised"},
    {Core::PlayerFaceStyle::None, "Face_None", "face.none"},
}};

// Happy gives 0 and None gives 5. A style that has no row gives the size of the array, which is
// not a valid index, so each new style needs a row above.
constexpr std::size_t FaceCardIndex(Core::PlayerFaceStyle style) {
    return std::ranges::find(FaceChoices, style, &FaceChoice::style) - FaceChoices.begin();
}

} // namespace Wexmoral::UI
