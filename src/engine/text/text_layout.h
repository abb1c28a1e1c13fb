#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/text/font.h"

namespace Wexmoral {

/// Points of a box as fractions of its size, for aligning, anchoring and pivoting.
namespace Align {
constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
} // namespace Align

enum class TextOverflow {
    Overflow, ///< runs out of its box
    Page,     ///< goes on on further pages
    Truncate, ///< is cut where its box ends
    Ellipsis, ///< is cut, and ends in "…"
};

struct TextStyle {
    FontPtr font; ///< none is the default font
    float size = 24;
    bool bold = false;
    Vec2 alignment = Align::Center;
    bool wrap = true;
    /// Off for texts from outside the game, whose tags show as they are.
    bool richText = true;
    TextOverflow overflow = TextOverflow::Overflow;

    /// Takes the largest size between these two at which the text fits, and leaves `size` as it was asked for.
    bool autoSize = false;
    float minSize = 12;
    float maxSize = 72;

    // In hundredths of the size.
    float characterSpacing = 0;
    float lineSpacing = 0;
    float paragraphSpacing = 0;

    void FitBetween(float smallest, float largest) {
        autoSize = true;
        minSize = smallest;
        maxSize = largest;
    }

    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    const FontFace* face;
    std::uint32_t id;
    Vec2 pen; ///< from the box's lower-left corner
    float size;
    std::optional<Color> color;
    int page;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float fittedSize = 0;
    Vec2 extent; ///< of all its lines together
    int lineCount = 0;
    int pageCount = 1;
    bool fits = true;

    /// Whether a face had every character, where a box stands in for one that none had.
    bool DrawsEveryCharacter() const {
        return std::ranges::none_of(glyphs, [](const PlacedGlyph& glyph) { return glyph.id == 0; });
    }
};

/// Shapes, wraps, sizes and aligns a text with markup in a box.
TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 box);

} // namespace Wexmoral
