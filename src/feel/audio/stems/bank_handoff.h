#pragma once

#include <optional>

#include "feel/audio/stems/stem_timeline.h"

namespace Wexmoral::TwoD {

/// The old bank's exit ahead of a change to an unrelated one: its layers leave one after another in the last half
/// beat, so that two keys never sound together.
class BankHandoff {
public:
    void Begin(int slot, double now, double switchAt, double sixteenth) { exit = Exit{slot, now, switchAt, sixteenth}; }
    /// The change is off: the layers come back from wherever they are.
    void Cancel(double now);
    void Clear() { *this = {}; }

    float Gain(int layer, int slot, bool slotIsActive, double now) const;

private:
    struct Exit {
        int slot;
        double plannedAt;
        double switchAt;
        double beat;

        float Gain(int layer, double now) const;
    };

    std::optional<Exit> exit;
    double recoveryStart = LongAgo;
    PerLayer<float> recoveryFrom{};
};

} // namespace Wexmoral::TwoD
