/*
 * Draws the current frame to a texture and compares textures, either exactly or by their largest
 * colour difference. A picture that keeps its compressed data goes through Readable first, which
 * unpacks it into a plain copy.
 */
#include "support/pictures.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace Wexmoral {

std::shared_ptr<Texture> DrawPicture(std::string_view name) {
    Window::EnsureOffscreenContext();
    const auto picture = Renderer::Get().DrawToTexture();
    if (const char* folder = std::getenv("QUENBRISK_PICTURES"); folder && !name.empty()) {
        EXPECT_TRUE(WriteFileAtomically((ToPath(folder) / ToPath(name)) += ".png", picture->EncodePng()));
    }
    return picture;
}

std::shared_ptr<const Texture> Readable(std::shared_ptr<const Texture> picture) {
    if (!picture->KeepsCompressed()) return picture;
    const auto copy = std::make_shared<Texture>(picture->name, picture->Width(), picture->Height(), picture->Format());
    copy->filter = picture->filter;
    CompressedTexels rows(*picture);
    // Rows are unpacked from the highest y down to 0: a height of 3 fills rows 2, 1 and 0.
    for (int y = picture->Height(); y-- > 0;) rows.Next(copy->EditTexels(y));
    return copy;
}

bool SamePicture(const Texture& a, const Texture& b) {
    // Texels kept alike are the same where their bytes are.
    if (a.Format() == b.Format()) return std::ranges::equal(a.Texels(), b.Texels());
    // Textures of different formats are compared row by row. The bounds come from a, so b must
    // have the same size.
    for (int y = 0; y < a.Height(); ++y) {
        if (!std::ranges::equal(a.Row(y), b.Row(y))) return false;
    }
    return true;
}

int MostApart(const Texture& a, const Texture& b) {
    int most = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Pixel p = a.At(x, y), q = b.At(x, y);
            // Takes the largest single channel, not a sum: differences of 3, 5 and 1 count as 5.
            // Alpha is left out.
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    return most;
}

} // namespace Wexmoral
