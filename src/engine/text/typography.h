#pragma once

#include <string>
#include <vector>

#include "engine/base/service.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace Wexmoral {

/// What all text shares: the default font, the fallbacks, the language and the glyph atlas.
class Typography : public Service<Typography> {
public:
    static constexpr std::string_view DefaultFamily = "Inter";

    /// Tried in order for a character that a text's own font lacks, before the default font.
    const std::vector<FontPtr>& Fallbacks() const { return fallbacks; }
    /// A font that is there already is not added again.
    void AddFallback(const FontPtr& font) {
        if (std::ranges::count(fallbacks, font) > 0) return;
        fallbacks.push_back(font);
        ++revision;
    }

    /// Picks the regional forms of Chinese characters: "zh-Hans", "zh-Hant", "ja", "ko".
    const std::string& Language() const { return language; }
    void SetLanguage(std::string tag) {
        language = std::move(tag);
        ++revision;
    }

    /// Rises when laid-out text must be laid out again.
    int Revision() const { return revision; }

    GlyphAtlas atlas;

private:
    std::vector<FontPtr> fallbacks;
    std::string language = "en";
    int revision = 0;
};

} // namespace Wexmoral
