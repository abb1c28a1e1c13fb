#pragma once

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// A hazard or moving piece that runs only while its map is the live one.
class MapPlaytestMechanism2D : public Component {
public:
    bool IsMapActive() const { return mapActive; }
    /// Also enables or disables the component, so a sleeping mechanic gets no updates and no contacts.
    void SetMapActive(bool active) {
        if (active == mapActive && active == Enabled()) return;
        mapActive = active;
        OnMapActiveChanged(active);
        SetEnabled(active);
    }

private:
    /// May come before OnCreate: the mechanics of a hidden variant are switched off without ever having woken.
    virtual void OnMapActiveChanged(bool active) = 0;

    bool mapActive = false;
};

} // namespace Wexmoral::TwoD
