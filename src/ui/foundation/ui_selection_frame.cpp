#include "ui/foundation/ui_selection_frame.h"

namespace Wexmoral::UI {

void UiSelectionFrame::BuildMesh(Mesh& mesh) const {
    const Rect outer = Layout().LocalRect();
    // A thinner line than a pixel can fall between two rows of them and vanish.
    const float onePixel = 1 / std::abs(Object().WorldScale().x);
    const float thickness = std::min({outer.width / 2, outer.height / 2, std::max(LineThickness, onePixel)});
    const Rect inner = Insets::All(thickness).Inside(outer);
    const Rect sides[] = {{outer.x, inner.Top(), outer.width, thickness},
                          {outer.x, outer.y, outer.width, thickness},
                          {outer.x, inner.y, thickness, inner.height},
                          {inner.Right(), inner.y, thickness, inner.height}};
    for (const Rect& side : sides) {
        if (!side.IsEmpty()) mesh.AddRect(side, color);
    }
}

} // namespace Wexmoral::UI
