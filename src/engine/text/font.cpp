#include "engine/text/font.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <ft2build.h>
#include <hb.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "engine/content/content.h"

namespace Wexmoral {

struct FontFace::Handles {
    ~Handles() {
        hb_buffer_destroy(buffer);
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }

    /// FreeType's read of `count` bytes at `offset`, which it takes for a failure when fewer come: so a file cut short
    /// under the face gives errors, never a fault. No bytes wanted is a seek, where anything but 0 is a failure.
    static unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);
    /// A table for HarfBuzz, read through FreeType, which knows where the file holds it; empty when it holds none.
    static hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* freeTypeFace);

    /// Where the face was made from a file: a plain file, which a seek and a read at any offset serve.
    std::optional<ReadableFile> file;
    FT_StreamRec stream{};
    std::uintmax_t bytesRead = 0;
    FT_Library library = nullptr; ///< owns the face
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
};

unsigned long FontFace::Handles::ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                                        unsigned long count) {
    if (count == 0) return offset <= stream->size ? 0 : 1;
    Handles& handles = *static_cast<Handles*>(stream->descriptor.pointer);
    std::FILE* file = handles.file->Stream();
    // A failed read leaves its mark on the stream, and the next may go well.
    std::clearerr(file);
    // FreeType keeps the offset within the size that the file claimed when it opened, at most a font's largest.
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return 0;
    const std::size_t read = std::fread(buffer, 1, count, file);
    handles.bytesRead += read;
    return read;
}

hb_blob_t* FontFace::Handles::ReferenceTable(hb_face_t*, hb_tag_t tag, void* freeTypeFace) {
    const auto face = static_cast<FT_Face>(freeTypeFace);
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0) return hb_blob_get_empty();
    auto* table = static_cast<FT_Byte*>(std::malloc(length));
    if (!table || FT_Load_Sfnt_Table(face, tag, 0, table, &length) != 0) {
        std::free(table);
        return hb_blob_get_empty();
    }
    return hb_blob_create(reinterpret_cast<const char*>(table), static_cast<unsigned>(length), HB_MEMORY_MODE_WRITABLE,
                          table, std::free);
}

FontFace::FontFace(std::string_view contentPath) : handles(std::make_unique<Handles>()) {
    handles->file.emplace(Content::Get().Open(contentPath));
    handles->stream.size = static_cast<unsigned long>(handles->file->ClaimedSize());
    handles->stream.descriptor.pointer = handles.get();
    handles->stream.read = &Handles::ReadAt;
    Open(contentPath);
}

FontFace::FontFace(std::string_view name, std::string fileBytes)
    : bytes(std::move(fileBytes)), handles(std::make_unique<Handles>()) {
    handles->stream.base = reinterpret_cast<unsigned char*>(bytes.data());
    handles->stream.size = static_cast<unsigned long>(bytes.size());
    handles->bytesRead = bytes.size();
    Open(name);
}

void FontFace::Open(std::string_view name) {
    // The stream is the face's, which FreeType neither closes nor frees.
    FT_Open_Args source{};
    source.flags = FT_OPEN_STREAM;
    source.stream = &handles->stream;
    if (FT_Init_FreeType(&handles->library) || FT_Open_Face(handles->library, &source, 0, &handles->face))
        throw ContentError("The font '" + std::string(name) + "' is damaged.");
    // HarfBuzz's own font functions over the tables, not FreeType's, which round advances otherwise.
    hb_face_t* face = hb_face_create_for_tables(&Handles::ReferenceTable, handles->face, nullptr);
    handles->shaper = hb_font_create(face);
    hb_face_destroy(face);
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

std::uintmax_t FontFace::BytesRead() const {
    return handles->bytesRead;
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
