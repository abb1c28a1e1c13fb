#pragma once

#include <string>

namespace Wexmoral {

/// The longest name that every platform keeps whole: Linux keeps 15 bytes of a thread's name.
constexpr std::size_t LongestThreadName = 15;

/// The names of the threads that the game starts, each at most `LongestThreadName` long.
namespace ThreadNames {
constexpr const char* MusicDecoder = "Music decoder"; ///< `StreamFeeder`'s, which fills the streamed stems' rings
constexpr const char* ClipLoader = "Clip loader";     ///< each of `ClipLoader`'s
constexpr const char* DiskWriter = "Disk writer";     ///< each `DiskWriter`'s
constexpr const char* Loader = "Loader";              ///< each `BackgroundJob`'s
constexpr const char* HttpTransfer = "HTTP transfer"; ///< each `HttpTransfer`'s
} // namespace ThreadNames

/// Names the calling thread, so that a debugger or a profiler tells the game's threads apart. Each thread that the
/// game starts names itself with this first; docs/threads.md lists them.
void NameThisThread(const char* name);
/// The calling thread's name as the system keeps it; empty where the system cannot say.
std::string ThisThreadName();

} // namespace Wexmoral
