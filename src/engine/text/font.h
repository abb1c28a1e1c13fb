#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/service.h"

namespace Wexmoral {

class Font;
class GlyphAtlas;
class Typeface;
using FontPtr = std::shared_ptr<const Font>;

/// A family in two weights.
class Font {
public:
    static constexpr std::string_view Latin = "fonts/Inter";
    static constexpr std::string_view Cjk = "fonts/NotoSansCJK";

    Font(std::string fontName, std::shared_ptr<const Typeface> regularFace, std::shared_ptr<const Typeface> boldFace);

    /// The baked font at an address; nothing when its files are missing or damaged.
    static FontPtr Find(std::string_view address);
    /// What a text with no font of its own is set in.
    static FontPtr Default() { return Find(Latin); }

    const std::string& Name() const { return name; }
    bool IsUsable() const { return regular && bold; }

    // These two look at this font alone, not at any fallback.
    bool HasGlyph(char32_t character) const;
    /// The characters of `text` that it cannot draw, each once. Control characters need no glyph.
    std::u32string MissingCharacters(std::string_view text) const;

    /// Only of a usable font.
    const Typeface& Face(bool isBold) const { return isBold ? *bold : *regular; }

private:
    std::string name;
    std::shared_ptr<const Typeface> regular;
    std::shared_ptr<const Typeface> bold;
};

/// What all texts share. A character is drawn with the first font that has it: the text's own, the fallbacks in
/// their order, the default font.
class Fonts : public Service<Fonts> {
public:
    Fonts();
    ~Fonts();

    static const std::vector<FontPtr>& Fallbacks() { return Get().fallbacks; }
    /// Appends a font, unless the list holds it already.
    static void AddFallback(FontPtr font);

    /// A tag such as "ja" or "zh-HK". It picks the regional forms of the ideographs, and the line-breaking rules.
    static const std::string& Language() { return Get().language; }
    static void SetLanguage(std::string_view tag);

    /// Rises with every change of the two above: a layout made under another revision is out of date.
    static int Revision() { return Get().revision; }

    static GlyphAtlas& Atlas() { return *Get().atlas; }

    void BeginFrame();

private:
    std::vector<FontPtr> fallbacks;
    std::string language = "en";
    int revision = 0;
    std::unique_ptr<GlyphAtlas> atlas;
};

} // namespace Wexmoral
