/*
 * Text is laid out in two stages. Shape turns styled characters into glyphs whose advances are
 * still independent of size, so it runs once per text; Paragraphs then breaks and measures those
 * glyphs at one size, and Place aligns them in the box, pages them or cuts them. For automatic
 * sizes FitSize builds Paragraphs again and again over the same glyphs. Glyphs point into the
 * StyledText they came from, which must outlive them. Heights run upwards from the box's lower
 * edge.
 */
#include "engine/text/text_layout.h"

#include <linebreak.h>

#include "engine/text/markup.h"
#include "engine/text/typography.h"

namespace Wexmoral {
namespace {

// Every font gets the same line, so that a label sits alike in all languages. These centre the capitals.
constexpr float Ascent = 0.96f;
constexpr float Descent = 0.24f;
// Absorbs rounding, so that a text which measures exactly as wide as its box is not wrapped or
// cut.
constexpr float FitTolerance = 0.01f;
constexpr float SizePrecision = 0.1f;

enum class BreakAfter { Never, Allowed, Always };

// Owns nothing: the face belongs to its font, and the style to the StyledText that was shaped.
struct Glyph {
    const FontFace* face;
    FontFace::ShapedGlyph shape;
    const CharacterStyle* style;
    BreakAfter breakAfter;
    bool blank;
};

struct Line {
    std::span<const Glyph> glyphs;
    float width = 0;
    float size = 0; ///< of its largest glyph
    float gapBelow = 0;
    bool endsParagraph = false;

    float Height() const { return size * (Ascent + Descent); }
    bool IsBlank() const { return std::ranges::all_of(glyphs, &Glyph::blank); }
};

// Covers control characters too, the newline among them. Blanks take up room but are not drawn,
// and do not count at a line's end.
bool IsBlankCharacter(char32_t character) {
    return character <= ' ' || character == U'\u3000';
}
bool IsHangul(char32_t character) {
    return character >= U'가' && character <= U'힣';
}

// Element i tells whether a line may end after character i. Only a newline forces a break.
std::vector<BreakAfter> FindBreaks(const std::u32string& text) {
    [[maybe_unused]] static const bool indexed = (init_linebreak(), true);
    std::string classes(text.size(), LINEBREAK_NOBREAK);
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), nullptr, classes.data());
    std::vector<BreakAfter> breaks(text.size(), BreakAfter::Never);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Korean is written with spaces, and reads badly when broken inside a word.
        const bool insideWord = IsHangul(text[i + 1]) && !IsBlankCharacter(text[i]);
        // For the last character `text[i + 1]` reads the string's terminating null, which is no
        // Hangul.
        if (classes[i] == LINEBREAK_ALLOWBREAK && !insideWord) breaks[i] = BreakAfter::Allowed;
        if (text[i] == '\n') breaks[i] = BreakAfter::Always;
    }
    return breaks;
}

// The order is the order of preference. The standard font may be listed twice, which changes
// nothing, as the first match wins. Without any font the chain is empty, and Shape yields no
// glyphs.
std::vector<FontPtr> FontChain(const TextStyle& style) {
    const FontPtr standard = Font::Find(Typography::DefaultFamily);
    std::vector<FontPtr> fonts{style.font ? style.font : standard};
    std::ranges::copy(Typography::Get().Fallbacks(), std::back_inserter(fonts));
    fonts.push_back(standard);
    std::erase(fonts, nullptr);
    return fonts;
}

std::vector<Glyph> Shape(const StyledText& text, const TextStyle& style) {
    const std::vector<FontPtr> fonts = FontChain(style);
    if (fonts.empty() || text.characters.empty()) return {};
    const auto faceAt = [&](std::size_t index) {
        const bool bold = style.bold || text.styles[index].bold;
        const auto font =
            std::ranges::find_if(fonts, [&](auto& it) { return it->Face(bold).HasGlyph(text.characters[index]); });
        return &(font == fonts.end() ? fonts.front() : *font)->Face(bold);
    };

    const std::vector<BreakAfter> breaks = FindBreaks(text.characters);
    std::vector<Glyph> glyphs;
    for (std::size_t start = 0, end = 0; start < text.characters.size(); start = end) {
        const FontFace* face = faceAt(start);
        // A run is the longest stretch of one style and one face. The first step is unconditional,
        // so each run holds at least one character and the loop moves on.
        for (++end; end < text.characters.size() && text.styles[end] == text.styles[start] && faceAt(end) == face;)
            ++end;

        const auto run =
            face->Shape(std::u32string_view(text.characters).substr(start, end - start), Typography::Get().Language());
        for (std::size_t i = 0; i < run.size(); ++i) {
            const std::size_t first = start + run[i].cluster;
            // One glyph may stand for several characters, or several glyphs for one. In a run
            // starting at 10 with clusters 0, 0, 2, the first glyph gets no break, since its next
            // is also 10, and the second takes `breaks[11]`, that of the last character in its
            // cluster.
            const std::size_t next = i + 1 < run.size() ? start + run[i + 1].cluster : end;
            glyphs.push_back({face, run[i], &text.styles[first], next > first ? breaks[next - 1] : BreakAfter::Never,
                              IsBlankCharacter(text.characters[first])});
        }
    }
    return glyphs;
}

/// The lines of shaped text at one size.
class Paragraphs {
public:
    Paragraphs(std::span<const Glyph> shaped, const TextStyle& textStyle, float baseSize, Vec2 boxSize)
        : glyphs(shaped), style(textStyle), size(baseSize), box(boxSize) {
        // LineEnd returns more than `first`, so every line holds a glyph and this ends.
        for (std::size_t first = 0; first < glyphs.size(); first += lines.back().glyphs.size()) {
            lines.push_back(Measure(glyphs.subspan(first, LineEnd(first) - first)));
        }
        for (const Line& line : lines)
            extent = {std::max(extent.x, line.width), extent.y + line.Height() + line.gapBelow};
        if (!lines.empty()) extent.y -= lines.back().gapBelow;
    }

    // A word split for lack of room counts as not fitting, which drives FitSize to a smaller size.
    // Height does not matter when further pages can take the rest.
    bool Fits() const {
        const bool fitsHeight = style.overflow == TextOverflow::Page || extent.y <= box.y + FitTolerance;
        return !splitAWord && extent.x <= box.x + FitTolerance && fitsHeight;
    }

    /// `ending` follows the last glyph of a line that is cut.
    TextLayout Place(std::span<const Glyph> ending) const {
        TextLayout layout{
            .fittedSize = size, .extent = extent, .lineCount = static_cast<int>(lines.size()), .fits = Fits()};
        const bool cuts = style.overflow == TextOverflow::Truncate || style.overflow == TextOverflow::Ellipsis;
        for (std::size_t first = 0, page = 0; first < lines.size(); ++page) {
            const auto [end, height] = PageFrom(first);
            float top = height + (box.y - height) * style.alignment.y;
            for (; first < end; ++first) {
                const Line& line = lines[first];
                // The last line that shows is cut even if it fits, so that the ending can tell of
                // the lines left out.
                const bool hidesTheRest = first + 1 == end && end < lines.size();
                if (cuts && (hidesTheRest || line.width > box.x + FitTolerance)) {
                    PlaceCutLine(line, ending, top, layout.glyphs);
                } else {
                    PlaceLine(line, top, static_cast<int>(page), layout.glyphs);
                }
                top -= line.Height() + line.gapBelow;
            }
            if (cuts) break;
            layout.pageCount = static_cast<int>(page) + 1;
            // No page begins with the gap between two paragraphs, or holds nothing else.
            while (first < lines.size() && lines[first].IsBlank()) ++first;
        }
        return layout;
    }

private:
    // A tag such as `<size=-20>` can take a small base size below zero.
    float SizeOf(const Glyph& glyph) const { return std::max(0.0f, glyph.style->SizeAt(size)); }
    float Tracking() const { return size * style.characterSpacing / 100; }
    float AdvanceOf(const Glyph& glyph) const { return glyph.shape.advance * SizeOf(glyph) + Tracking(); }

    // Fills the line greedily and returns one past its last glyph. In a box 50 wide with advances
    // of 10, "abc defg" overflows at "e", and the line ends after the space, at 4. Blanks never
    // cause a wrap but hang over the edge. Without an earlier break the word itself is split.
    std::size_t LineEnd(std::size_t first) {
        std::size_t lastBreak = first;
        float pen = 0;
        for (std::size_t i = first; i < glyphs.size(); ++i) {
            pen += AdvanceOf(glyphs[i]);
            if (style.wrap && i > first && !glyphs[i].blank && pen - Tracking() > box.x + FitTolerance) {
                splitAWord |= lastBreak == first;
                return lastBreak == first ? i : lastBreak;
            }
            if (glyphs[i].breakAfter == BreakAfter::Always) return i + 1;
            if (glyphs[i].breakAfter == BreakAfter::Allowed) lastBreak = i + 1;
        }
        return glyphs.size();
    }

    Line Measure(std::span<const Glyph> run) const {
        Line line{run};
        float pen = 0;
        for (const Glyph& glyph : run) {
            pen += AdvanceOf(glyph);
            if (!glyph.blank) line.width = pen - Tracking();
            // A blank counts only while no size is known, so that an empty line keeps its height.
            if (!glyph.blank || line.size == 0) line.size = std::max(line.size, SizeOf(glyph));
        }
        line.endsParagraph = !run.empty() && run.back().breakAfter == BreakAfter::Always;
        // Gaps follow the base size, not the tags: at 24, a line spacing of 10 and a paragraph
        // spacing of 50 give 14.4 after a paragraph and 2.4 elsewhere.
        line.gapBelow = size * (style.lineSpacing + (line.endsParagraph ? style.paragraphSpacing : 0)) / 100;
        return line;
    }

    /// One past the last line of the page that starts there, and that page's height.
    std::pair<std::size_t, float> PageFrom(std::size_t first) const {
        // The first line is taken whatever its height; otherwise a low box would never get past
        // it.
        float height = lines[first].Height();
        std::size_t end = first + 1;
        for (; end < lines.size(); ++end) {
            const float taller = height + lines[end - 1].gapBelow + lines[end].Height();
            if (style.overflow != TextOverflow::Overflow && taller > box.y + FitTolerance) break;
            height = taller;
        }
        if (style.overflow != TextOverflow::Page || end == lines.size()) return {end, height};
        const std::size_t kept = KeepHeadingsWithText(first, end);
        // Each line goes together with the gap above it, as the loop above added them.
        for (; end > kept; --end) height -= lines[end - 2].gapBelow + lines[end - 1].Height();
        return {end, height};
    }

    /// A page that would end on a heading, or on the short lines under it, leaves them to the next page with the
    /// text that follows them, unless they are all the page holds.
    std::size_t KeepHeadingsWithText(std::size_t first, std::size_t end) const {
        // A blank line next means that the short lines do not lead into what follows.
        if (lines[end].IsBlank()) return end;
        std::size_t kept = end;
        while (kept > first && IsOneLineParagraph(kept - 1)) --kept;
        return kept > first ? kept : end;
    }

    bool IsOneLineParagraph(std::size_t index) const {
        return lines[index].endsParagraph && !lines[index].IsBlank() && (index == 0 || lines[index - 1].endsParagraph);
    }

    void PlaceLine(const Line& line, float top, int page, std::vector<PlacedGlyph>& placed) const {
        Vec2 pen{(box.x - line.width) * style.alignment.x, top - line.size * Ascent};
        for (const Glyph& glyph : line.glyphs) {
            const Vec2 offset = Vec2{glyph.shape.offsetX, glyph.shape.offsetY} * SizeOf(glyph);
            if (!glyph.blank)
                placed.push_back({glyph.face, glyph.shape.id, pen + offset, SizeOf(glyph), glyph.style->color, page});
            pen.x += AdvanceOf(glyph);
        }
    }

    void PlaceCutLine(Line line, std::span<const Glyph> ending, float top, std::vector<PlacedGlyph>& placed) const {
        // The last glyph's tracking does not count towards the width, so it is added to the room
        // once.
        float room = box.x + Tracking() + FitTolerance;
        for (const Glyph& glyph : ending) room -= AdvanceOf(glyph);
        std::vector<Glyph> kept;
        for (const Glyph& glyph : line.glyphs) {
            if ((room -= AdvanceOf(glyph)) < 0) break;
            kept.push_back(glyph);
        }
        while (!kept.empty() && kept.back().blank) kept.pop_back();
        kept.insert(kept.end(), ending.begin(), ending.end());

        // `kept` backs the span until PlaceLine returns. The line keeps its old size, so cutting
        // off its largest glyph does not move the baseline.
        line.glyphs = kept;
        line.width = Measure(kept).width;
        PlaceLine(line, top, 0, placed);
    }

    std::span<const Glyph> glyphs;
    const TextStyle& style;
    float size;
    Vec2 box;
    std::vector<Line> lines;
    Vec2 extent;
    bool splitAWord = false;
};

// Bisects between a size taken to fit and one known not to, and relies on smaller sizes fitting
// whenever larger ones do. From 12 to 72 that takes ten halvings. The smallest size is never
// tested: it is returned even when the text overflows there, and the layout's `fits` then says so.
float FitSize(std::span<const Glyph> glyphs, const TextStyle& style, Vec2 box) {
    float fitting = std::min(style.minSize, style.maxSize), tooLarge = style.maxSize;
    if (Paragraphs(glyphs, style, tooLarge, box).Fits()) return tooLarge;
    while (tooLarge - fitting > SizePrecision) {
        const float middle = (fitting + tooLarge) / 2;
        (Paragraphs(glyphs, style, middle, box).Fits() ? fitting : tooLarge) = middle;
    }
    return fitting;
}

} // namespace

// Both styled texts are locals here because the glyphs point into them until Place has copied out
// what it needs.
TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 box) {
    const StyledText styled = style.richText ? ParseMarkup(text) : Unstyled(text);
    const StyledText ending = Unstyled(style.overflow == TextOverflow::Ellipsis ? "…" : "");
    const std::vector<Glyph> glyphs = Shape(styled, style);
    const float size = style.autoSize ? FitSize(glyphs, style, box) : style.size;
    return Paragraphs(glyphs, style, size, box).Place(Shape(ending, style));
}

} // namespace Wexmoral
