#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/text/text_style.h"

namespace Wexmoral {

class Typeface;

struct PlacedGlyph {
    const Typeface* face; ///< lives as long as the engine
    std::uint32_t index;  ///< in that typeface; 0 is the box of a missing glyph
    char32_t character;
    Vec2 origin; ///< on the baseline
    float size;
    std::optional<Color> color; ///< from a tag; none is the text's own
};

/// A text set in a box. It depends on neither the colour nor the scale, so keep it until the text, the style, the
/// box or `Fonts::Revision` changes.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs; ///< those that show; blanks have none
    Rect bounds;                     ///< of the lines that show
    float fontSize = 0;              ///< the fitted size of an auto-sized text, else the style's
    int lineCount = 0;               ///< of the whole text
    int pageCount = 1;
    bool overflows = false; ///< the whole text does not fit the box
};

/// Needs no graphics context.
TextLayout LayOutText(std::string_view text, const TextStyle& style, const Rect& box);

/// The room that the whole text asks for (at `maxSize` when auto-sized), wrapped at `maxWidth` if the style wraps.
Vec2 PreferredTextSize(std::string_view text, const TextStyle& style, float maxWidth = Infinity);

/// The text without its rich-text tags.
std::string PlainText(std::string_view richText);

} // namespace Wexmoral
