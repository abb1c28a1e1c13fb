/*
 * Formats a system clock time in UTC by splitting it into days, whole seconds and ticks of 100
 * nanoseconds.
 */
#include "engine/base/utc_time.h"

#include <fmt/format.h>

namespace Wexmoral {

std::string RoundTripUtc(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Floor rather than a cast, which rounds towards zero: one tick before 1970 must give
    // 23:59:59.9999999 of the day before, not negative parts.
    const auto ticks = floor<Ticks>(time);
    const auto day = floor<days>(ticks);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(ticks - day)};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), (ticks - floor<seconds>(ticks)).count());
}

} // namespace Wexmoral
