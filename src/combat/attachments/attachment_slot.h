#pragma once

namespace Wexmoral::TwoD {

/// No attachment goes over the barrel.
enum class AttachmentSlot2D { Underbarrel, Overbarrel, Optic, Magazine };

} // namespace Wexmoral::TwoD
