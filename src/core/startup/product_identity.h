#pragma once

namespace Wexmoral::Core {

/// The names under which the game keeps its data.
constexpr const char* CompanyName = "Vask";
constexpr const char* ProductName = "Quenbrisk";

} // namespace Wexmoral::Core
