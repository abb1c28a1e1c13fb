/*
 * Builds a sliced mesh or a single quad for the rect, and nothing when it is empty.
 */
#include "engine/ui/image.h"

namespace Wexmoral {

void Image::BuildMesh(Mesh& mesh) const {
    constexpr float ReferencePixelsPerUnit = 100;
    Rect rect = Layout().LocalRect();
    if (rect.IsEmpty()) return;
    if (sprite && sliced) {
        return mesh.AddSliced(rect, color, *sprite, sprite->border * (ReferencePixelsPerUnit / sprite->pixelsPerUnit));
    }
    if (sprite && preserveAspect) {
        const Vec2 room = rect.Size() / sprite->Size();
        // A 200 by 100 rect and a 100 by 100 sprite give room (2, 1) and shrink (0.5, 1), so the
        // picture becomes 100 by 100.
        const Vec2 shrink = Vec2::Splat(std::min(room.x, room.y)) / room;
        rect = Rect::FromCorners(rect.Min() * shrink, rect.Max() * shrink);
    }
    mesh.AddRect(rect, color);
}

} // namespace Wexmoral
