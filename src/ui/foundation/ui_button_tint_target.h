#pragma once

#include "engine/ui/graphic.h"

namespace Wexmoral::UI {

/// Marks a graphic inside a button, such as an icon, that takes the colour of the button's labels.
class UiButtonTintTarget final : public Component {
public:
    Ref<Graphic> targetGraphic; ///< none is the graphic on its own object

    Graphic* TargetGraphic() const { return targetGraphic ? targetGraphic.Get() : Object().Get<Graphic>(); }
};

} // namespace Wexmoral::UI
