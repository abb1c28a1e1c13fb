#include "engine/text/font.h"

#include "engine/content/content.h"
#include "engine/platform/files.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

using FontTest = EngineTest;

/// How much ink the face draws for the characters.
int InkOf(const FontFace& face, std::u32string_view text, const std::string& language) {
    int ink = 0;
    for (const FontFace::ShapedGlyph& glyph : face.Shape(text, language)) {
        const FontFace::Bitmap bitmap = face.Rasterize(glyph.id, 32);
        for (int row = 0; row < bitmap.height; ++row) {
            const std::uint8_t* line = bitmap.rows + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (int column = 0; column < bitmap.width; ++column) ink += line[column];
        }
    }
    return ink;
}

// An installer or a sync tool that rewrites a font in place, or a network file system, can cut the file short under
// the running game; the glyphs that it shows next must still come.
TEST_F(FontTest, AFaceCutShortUnderTheGameStillDraws) {
    const TemporaryFolder folder;
    std::map<std::string, std::filesystem::path, std::less<>> copies;
    for (const char* weight : {"Regular", "Bold"}) {
        const std::string path = fmt::format("fonts/NotoSansCJK-{}.otf", weight);
        copies[path] = ToPath(folder.Path()) / ToPath(fmt::format("{}.otf", weight));
        ASSERT_TRUE(WriteFileAtomically(copies[path], Content::Get().Read(path)));
    }
    Content::Get().SetReleaseFiles(copies);
    const Font font("NotoSansCJK");
    Content::Get().ClearReleaseFiles();
    EXPECT_GT(InkOf(font.Face(false), U"Ready?", "en"), 0);

    for (const auto& [path, copy] : copies) std::filesystem::resize_file(copy, 0);
    // Korean, which no text had shown yet, from both faces.
    for (const bool isBold : {false, true}) EXPECT_GT(InkOf(font.Face(isBold), U"\uD55C\uAD6D\uC5B4", "ko"), 0);
}

} // namespace
} // namespace Wexmoral
