/*
 * Creates the default tuning once and shares it read-only.
 */
#include "combat/fighter/tuning.h"

namespace Wexmoral::TwoD {

std::shared_ptr<const TwoDTuning> TwoDTuning::Shipped() {
    static const auto shipped = std::make_shared<const TwoDTuning>();
    return shipped;
}

} // namespace Wexmoral::TwoD
