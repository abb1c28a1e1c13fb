#pragma once

#include <memory>

namespace Wexmoral {

class Font;
using FontPtr = std::shared_ptr<const Font>;

/// Left, Center and Right are in the vertical middle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// What becomes of a text that is too large for its box.
enum class TextOverflow {
    Overflow, ///< it is drawn beyond the box
    Ellipsis, ///< it is cut, and ends in "…"
    Truncate, ///< it is cut
    Pages,    ///< it is split into pages, of which one shows
};

/// All that decides where a text's glyphs go. Sizes are the em, in the units of the box.
struct TextStyle {
    FontPtr font; ///< none is the default font
    float size = 36;
    bool bold = false;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    int page = 1; ///< the one that shows, from 1; clamped to those there are

    /// Sets the text at the largest size from `minSize` to `maxSize` at which it fits, in place of `size`.
    bool autoSize = false;
    float minSize = 18;
    float maxSize = 72;

    // Extra room, in hundredths of the em.
    float characterSpacing = 0;
    float lineSpacing = 0;
    float paragraphSpacing = 0;

    /// Reads `<b>`, `<color=#RRGGBB>` (or with alpha), `<size=65%>` and `<size=20>`. Any other `<` is a character.
    bool richText = true;

    bool operator==(const TextStyle&) const = default;
};

} // namespace Wexmoral
