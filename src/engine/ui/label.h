#pragma once

#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace Wexmoral {

/// Text with markup. Set the fields at will: it is laid out again when it is next drawn or measured.
class Label final : public Graphic {
public:
    explicit Label(std::string initialText = {}, float size = 24) : text(std::move(initialText)) { style.size = size; }

    std::string text;
    TextStyle style;
    Insets margin;
    int page = 0; ///< which one shows, with TextOverflow::Page

    /// The text as it lies in the rect now.
    const TextLayout& Lines() const;
    /// The rect's size that would hold the text at its largest size, when wrapped to that width.
    Vec2 PreferredSize(float width = Infinity) const;

    void Paint(const Context& context) override;

private:
    struct Request {
        std::string text;
        TextStyle style;
        Vec2 box;
        int revision = -1;
    };

    Rect Box() const { return margin.Inside(Layout().LocalRect()); }

    mutable Request laidOut;
    mutable TextLayout layout;
};

} // namespace Wexmoral
