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

    /// Keeps the file open and reads from it only the tables and glyphs that are asked for: a CJK face holds far less
    /// than its file. The descriptor keeps reading the file that it opened when another is put at its name; cut short
    /// in place, the file gives missing glyphs. Throws ContentError.
    explicit FontFace(std::string_view contentPath);
    /// Of a font file's bytes, which it keeps; `name` is for the message. Throws ContentError.
    FontFace(std::string_view name, std::string fileBytes);
    ~FontFace();

    bool HasGlyph(char32_t character) const;
    /// `language` is a tag such as "ja" or "zh-Hant", which picks the regional forms.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, const std::string& language) const;
    Bitmap Rasterize(std::uint32_t glyph, int pixelsPerEm) const;

    /// The bytes read from the face's file so far, counted again each time they are read; all of them for a face
    /// made of bytes. What the face holds of its file is at most this.
    std::uintmax_t BytesRead() const;

private:
    struct Handles;

    /// Sets up FreeType's face and HarfBuzz's over it, whose tables it reads through FreeType.
    void Open(std::string_view name);

    /// The file's bytes, for a face made of them.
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
