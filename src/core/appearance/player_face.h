#pragma once

namespace Wexmoral::Core {

/// The values are saved.
enum class PlayerFaceStyle { None = 0, Happy = 1, Focused = 2, Wink = 3, Sleepy = 4, Surprised = 5 };
/// None included.
constexpr int PlayerFaceStyleCount = 6;

/// Which of a style's pictures shows.
enum class PlayerFaceExpression { Rest = 0, Blink = 1, Firing = 2, Proud = 3, Hurt = 4, Clash = 5 };

/// What combat reports to a face. `Hit` is a hit landed, `Hurt` one taken.
enum class PlayerFaceReaction { None = 0, Fired = 1, Hit = 2, Hurt = 3, Clash = 4 };

} // namespace Wexmoral::Core
