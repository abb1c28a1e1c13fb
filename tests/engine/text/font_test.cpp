#include "engine/text/font.h"

#include "engine/content/content.h"
#include "engine/platform/files.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

using FontTest = EngineTest;

constexpr std::u32string_view Korean = U"\uD55C\uAD6D\uC5B4";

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

/// The CJK family read from copies of its files in a folder of the test's, which it may cut or replace.
class CopiedCjkFont {
public:
    CopiedCjkFont() {
        std::map<std::string, std::filesystem::path, std::less<>> copies;
        for (const char* weight : {"Regular", "Bold"}) {
            const std::string path = fmt::format("fonts/NotoSansCJK-{}.otf", weight);
            copies[path] = ToPath(folder.Path()) / ToPath(fmt::format("{}.otf", weight));
            EXPECT_TRUE(WriteFileAtomically(copies[path], Content::Get().Read(path)));
            files.push_back(copies[path]);
        }
        Content::Get().SetReleaseFiles(copies);
        font.emplace("NotoSansCJK");
        Content::Get().ClearReleaseFiles();
    }

    const TemporaryFolder folder;
    std::vector<std::filesystem::path> files; ///< the regular face's, then the bold's
    std::optional<Font> font;
};

// An English game asks the CJK faces for a few glyphs, if any: they read what those need (a quarter of the file: the
// tables and the shared pieces of outlines), not their 0.7 MB files.
TEST_F(FontTest, AFaceReadsOfItsFileOnlyWhatItIsAskedFor) {
    const Font font("NotoSansCJK");
    const std::uintmax_t fileSize = Content::Get().Read("fonts/NotoSansCJK-Regular.otf").size();
    const FontFace& face = font.Face(false);
    EXPECT_GT(InkOf(face, U"Ready? 3x4", "en"), 0);
    EXPECT_GT(InkOf(face, Korean, "ko"), 0);
    EXPECT_GT(InkOf(face, U"\u6F22\u5B57\u3068\u304B\u306A", "ja"), 0);
    EXPECT_LT(face.BytesRead(), fileSize / 3);

    const FontFace inMemory("NotoSansCJK-Regular.otf", Content::Get().Read("fonts/NotoSansCJK-Regular.otf"));
    EXPECT_EQ(inMemory.BytesRead(), fileSize);
}

// An installer or a sync tool that rewrites a font in place, or a network file system, can cut the file short under
// the running game: the glyphs that it had not read yet are missing, and nothing faults.
TEST_F(FontTest, AFaceCutShortUnderTheGameGivesMissingGlyphs) {
    for (const double kept : {0.0, 0.5}) {
        SCOPED_TRACE(kept);
        const CopiedCjkFont copy;
        EXPECT_GT(InkOf(copy.font->Face(false), U"Ready?", "en"), 0);
        for (const std::filesystem::path& file : copy.files) {
            std::filesystem::resize_file(file, static_cast<std::uintmax_t>(std::filesystem::file_size(file) * kept));
        }
        // Korean, which no text had shown yet, from both faces: cut within the outlines, some may still come.
        for (const bool isBold : {false, true}) {
            const int ink = InkOf(copy.font->Face(isBold), Korean, "ko");
            if (kept == 0.0) {
                EXPECT_EQ(ink, 0);
            }
        }
        EXPECT_FALSE(copy.font->Face(false).Shape(U"Ready?", "en").empty());
    }
}

// A new release or an update puts a new file at the name; the face goes on reading the one it opened.
TEST_F(FontTest, AFaceReadsTheFileItOpenedWhenAnotherTakesItsName) {
    const CopiedCjkFont copy;
    const int ink = InkOf(Font("NotoSansCJK").Face(true), Korean, "ko");
    for (const std::filesystem::path& file : copy.files) ASSERT_TRUE(WriteFileAtomically(file, "no font"));
    EXPECT_EQ(InkOf(copy.font->Face(true), Korean, "ko"), ink);
}

} // namespace
} // namespace Wexmoral
