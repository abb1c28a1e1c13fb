#include "engine/text/font.h"

#include <ft2build.h>
#include <hb.h>
#include FT_FREETYPE_H

#include "engine/content/content.h"

namespace Wexmoral {

struct FontFace::Handles {
    ~Handles() {
        hb_buffer_destroy(buffer);
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }

    FT_Library library = nullptr; ///< owns the face
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
};

FontFace::FontFace(std::string_view contentPath) : FontFace(contentPath, Content::Get().Read(contentPath)) {}

FontFace::FontFace(std::string_view name, std::string fileBytes)
    : bytes(std::move(fileBytes)), handles(std::make_unique<Handles>()) {
    const auto size = static_cast<unsigned>(bytes.size());
    if (FT_Init_FreeType(&handles->library) ||
        FT_New_Memory_Face(handles->library, reinterpret_cast<const FT_Byte*>(bytes.data()), size, 0, &handles->face)) {
        throw ContentError("The font '" + std::string(name) + "' is damaged.");
    }
    hb_blob_t* blob = hb_blob_create(bytes.data(), size, HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    handles->shaper = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

FontFace::~FontFace() = default;

bool FontFace::HasGlyph(char32_t character) const {
    return FT_Get_Char_Index(handles->face, character) != 0;
}

std::vector<FontFace::ShapedGlyph> FontFace::Shape(std::u32string_view text, const std::string& language) const {
    hb_buffer_t* buffer = handles->buffer;
    const int length = static_cast<int>(text.size());
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), length, 0, length);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string(language.c_str(), -1));
    hb_buffer_guess_segment_properties(buffer);
    // Left on, these would turn "3x4" into a multiplication and "<-" into an arrow.
    const hb_feature_t noAlternates{HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(handles->shaper, buffer, &noAlternates, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float unit = 1.0f / handles->face->units_per_EM;
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, places[i].x_advance * unit, places[i].x_offset * unit,
                          places[i].y_offset * unit});
    }
    return glyphs;
}

FontFace::Bitmap FontFace::Rasterize(std::uint32_t glyph, int pixelsPerEm) const {
    const FT_Face face = handles->face;
    if (face->size->metrics.y_ppem != pixelsPerEm) FT_Set_Pixel_Sizes(face, 0, pixelsPerEm);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return {};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    return {bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
            bitmap.pitch,  face->glyph->bitmap_left,       face->glyph->bitmap_top};
}

Font::Font(const std::string& family)
    : regular("fonts/" + family + "-Regular.otf"), bold("fonts/" + family + "-Bold.otf") {}

FontPtr Font::Load(std::string_view family) {
    return Content::Get().Cached<const Font>(family, [&] { return std::make_shared<Font>(std::string(family)); });
}

FontPtr Font::Find(std::string_view family) {
    try {
        return Load(family);
    } catch (const ContentError&) {
        return nullptr;
    }
}

std::u32string Font::MissingGlyphs(std::u32string_view characters) const {
    std::u32string missing(characters);
    std::erase_if(missing,
                  [this](char32_t character) { return regular.HasGlyph(character) && bold.HasGlyph(character); });
    return missing;
}

} // namespace Wexmoral
