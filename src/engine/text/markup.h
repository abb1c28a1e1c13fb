#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace Wexmoral {

struct CharacterStyle {
    float SizeAt(float baseSize) const { return baseSize * sizeScale + sizeOffset; }

    bool bold = false;
    std::optional<Color> color;
    float sizeScale = 1;
    float sizeOffset = 0;

    bool operator==(const CharacterStyle&) const = default;
};

struct StyledText {
    std::u32string characters;
    std::vector<CharacterStyle> styles; ///< one for each character
};

/// Reads `<b>`, `<color=#RRGGBB[AA]>` and `<size=65%>`, `<size=+4>` or `<size=20>`, with their closing tags.
/// Anything else, a lone `<` included, is text.
StyledText ParseMarkup(std::string_view text);

/// Every character is text.
StyledText Unstyled(std::string_view text);

} // namespace Wexmoral
