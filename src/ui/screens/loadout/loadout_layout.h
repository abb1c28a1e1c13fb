#pragma once

#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// What the primary button is for.
enum class LoadoutMode {
    Browse,   ///< there is none
    Start,    ///< it starts the level
    Continue, ///< it is the only way out
};

/// The measures that the parts of the loadout screen share.
struct LoadoutLayout {
    enum class Form { Landscape, Portrait, Phone };

    static constexpr Vec2 WeaponSize{760, 420};

    Form form = Form::Landscape;
    LoadoutMode mode = LoadoutMode::Browse;
    Vec2 safeSize; ///< canvas units

    bool IsPhone() const { return form == Form::Phone; }
    bool IsPortrait() const { return form == Form::Portrait; }
    bool HasPrimaryButton() const { return mode != LoadoutMode::Browse; }

    /// Of the gun, from the middle of its parent. In landscape it makes room for the side panel.
    Vec2 WeaponPosition(bool slotSelected) const;
    float WeaponScale() const;
    Placement DesktopPanel() const;

    /// Canvas units to a phone unit. It follows the width, unless the panel would then cover the gun.
    float Unit() const;
    // In phone units.
    float PhoneContentWidth() const;
    float PhonePanelBottom() const;
    float PhonePanelHeight() const;
};

} // namespace Wexmoral::UI
