#pragma once

#include <chrono>
#include <string>

namespace Wexmoral {

/// ISO 8601 in UTC to the tenth of a microsecond, seven fractional digits and "Z": "2026-12-28T19:50:00.1234560Z".
std::string RoundTripUtc(std::chrono::system_clock::time_point time);

} // namespace Wexmoral
