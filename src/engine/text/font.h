#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Wexmoral {

/// One font file. Lengths are in ems unless they say pixels.
class FontFace {
public:
    struct ShapedGlyph {
        std::uint32_t id;
        std::uint32_t cluster; ///< the index of its first character
        float advance, offsetX, offsetY;
    };

    /// Coverage, top row first. It lasts until the next call.
    struct Bitmap {
        const std::uint8_t* rows;
        int width, height, pitch;
        int left, top; ///< pixels from the pen to its upper-left corner
    };

    /// Throws ContentError.
    explicit FontFace(std::string_view contentPath);
    /// Of a font file's bytes; `name` is for the message. Throws ContentError.
    FontFace(std::string_view name, std::string fileBytes);
    ~FontFace();

    bool HasGlyph(char32_t character) const;
    /// `language` is a tag such as "ja" or "zh-Hant", which picks the regional forms.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, const std::string& language) const;
    Bitmap Rasterize(std::uint32_t glyph, int pixelsPerEm) const;

private:
    struct Handles;

    /// Read whole rather than mapped: a file rewritten in place under a mapping faults at the next glyph read from it.
    std::string bytes;
    std::unique_ptr<Handles> handles;
};

class Font;
using FontPtr = std::shared_ptr<const Font>;

/// A family's regular and bold faces.
class Font {
public:
    /// From "fonts/FAMILY-Regular.otf" and "-Bold.otf", loaded once. Throws ContentError, which says why, when they
    /// are missing, cannot be read, are too large or are no font.
    static FontPtr Load(std::string_view family);
    /// As `Load`, but nothing when they are missing or damaged.
    static FontPtr Find(std::string_view family);

    explicit Font(const std::string& family);

    const FontFace& Face(bool isBold) const { return isBold ? bold : regular; }
    /// Those of the characters that this font alone cannot show.
    std::u32string MissingGlyphs(std::u32string_view characters) const;

private:
    FontFace regular;
    FontFace bold;
};

} // namespace Wexmoral
