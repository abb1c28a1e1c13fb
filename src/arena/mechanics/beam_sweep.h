#pragma once

namespace Wexmoral {
class BoxCollider;
}

namespace Wexmoral::TwoD {

/// Whether turning a beam by `degrees` about its body's origin would bring it within `clearance` of a living fighter.
/// One that it already touches does not count while the beam turns away from it.
bool WouldSweepIntoLivingGun(const BoxCollider& beam, float degrees, float clearance);

} // namespace Wexmoral::TwoD
