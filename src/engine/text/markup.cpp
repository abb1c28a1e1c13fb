/*
 * Markup becomes two parallel arrays, characters and their styles. ParseMarkup decodes the text,
 * offers what stands between `<` and `>` to OpenTags and drops the tags it accepts; other
 * characters are stored with the style that the open tags give at that point. Sizes stay rules
 * here, and are applied to a base size during layout.
 */
#include "engine/text/markup.h"

#include <charconv>

#include "engine/text/utf8.h"

namespace Wexmoral {
namespace {

constexpr std::size_t MaxTagLength = 24;
constexpr float MaxSizeNumber = 1000;

// The size is base * scale + offset: `65%` is {0.65, 0}, `+4` is {1, 4} and `20` is {0, 20}.
struct SizeRule {
    float scale, offset;
};

std::optional<Color> ParseColor(std::string_view hex) {
    std::uint32_t value = 0;
    const char* end = hex.data() + hex.size();
    if ((hex.size() != 6 && hex.size() != 8) || std::from_chars(hex.data(), end, value, 16).ptr != end) return {};
    // Eight digits hold the alpha in the low byte: FF000080 is FF0000 with an alpha of 128/255.
    return hex.size() == 6 ? Color::FromHex(value) : Color::FromHex(value >> 8).WithAlpha((value & 255) / 255.0f);
}

std::optional<SizeRule> ParseSize(std::string_view text) {
    const bool percent = text.ends_with('%');
    const bool relative = text.starts_with('+') || text.starts_with('-');
    if (percent) text.remove_suffix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    // from_chars leaves this untouched when it finds no number or one out of range, so Infinity
    // makes the limit below reject `size=` and `size=1e99`.
    float number = Infinity;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data(), end, number).ptr != end || !(std::abs(number) <= MaxSizeNumber)) return {};
    return percent ? SizeRule{number / 100, 0} : SizeRule{relative ? 1.0f : 0.0f, number};
}

// Nested colours and sizes do not combine: the innermost counts, and closing it brings back the
// one around it.
class OpenTags {
public:
    /// False when it is no tag of ours.
    bool Apply(std::string_view tag) {
        if (tag == "b" || tag == "/b") {
            boldDepth = std::max(0, boldDepth + (tag == "b" ? 1 : -1));
            return true;
        }
        if (tag == "/color") return Close(colors);
        if (tag == "/size") return Close(sizes);
        if (tag.starts_with("color=#")) return Open(colors, ParseColor(tag.substr(tag.find('#') + 1)));
        return tag.starts_with("size=") && Open(sizes, ParseSize(tag.substr(tag.find('=') + 1)));
    }

    CharacterStyle Style() const {
        const SizeRule size = sizes.empty() ? SizeRule{1, 0} : sizes.back();
        return {boldDepth > 0, colors.empty() ? std::nullopt : std::optional(colors.back()), size.scale, size.offset};
    }

private:
    template <class T>
    static bool Open(std::vector<T>& stack, const std::optional<T>& value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Close(std::vector<T>& stack) {
        // A closing tag with nothing open is still accepted, so it vanishes from the text.
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    int boldDepth = 0;
    std::vector<Color> colors;
    std::vector<SizeRule> sizes;
};

} // namespace

StyledText ParseMarkup(std::string_view text) {
    const std::u32string source = DecodeUtf8(text);
    StyledText styled;
    OpenTags tags;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '<') {
            const auto rest = std::u32string_view(source).substr(i + 1, MaxTagLength);
            if (const std::size_t length = rest.find('>');
                length != rest.npos && tags.Apply(EncodeUtf8(rest.substr(0, length)))) {
                // Lands on the `>`, which the loop's own step then passes.
                i += length + 1;
                continue;
            }
        }
        styled.characters += source[i];
        styled.styles.push_back(tags.Style());
    }
    return styled;
}

StyledText Unstyled(std::string_view text) {
    StyledText styled{DecodeUtf8(text)};
    styled.styles.resize(styled.characters.size());
    return styled;
}

} // namespace Wexmoral
