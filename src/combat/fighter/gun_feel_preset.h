#pragma once

#include "engine/base/signal.h"

namespace Wexmoral::TwoD {

enum class GunFeelPreset2D { Featherlight = 0, Agile = 1, Balanced = 2, Weighty = 3, HeavyImpact = 4 };

/// How heavy all guns feel. Only a debug panel leaves the balanced preset.
namespace GunFeelPresetRuntime2D {

inline Signal<> Changed;

GunFeelPreset2D Current();
void Set(GunFeelPreset2D preset);

float MassMultiplier();
float RecoilMultiplier();
float DragMultiplier();
float TorqueMultiplier();

} // namespace GunFeelPresetRuntime2D
} // namespace Wexmoral::TwoD
