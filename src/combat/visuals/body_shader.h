#pragma once

#include "engine/render/property_block.h"

namespace Wexmoral::TwoD {

/// Switches all shield shading off, in a material or for one renderer.
inline void ClearShieldShading(PropertyBlock& properties) {
    constexpr PropertyId Amounts[] = {"_ShieldAmount",        "_ShieldReady",          "_ShieldProgress",
                                      "_ShieldBreakAmount",   "_ShieldBreakStrength",  "_ShieldImpactAmount",
                                      "_ShieldAcquireAmount", "_ShieldAcquireProgress"};
    for (const PropertyId amount : Amounts) properties.SetFloat(amount, 0);
}

} // namespace Wexmoral::TwoD
