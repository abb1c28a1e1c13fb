#pragma once

#include <cstdint>
#include <string>

namespace Wexmoral {

/// The machine the game runs on, as a report describes it. Unknown figures are 0 and unknown names empty.
struct DeviceInfo {
    std::string model;
    std::string operatingSystem;
    std::string platform;
    std::string processor;
    std::string graphicsDevice;
    std::string graphicsApi;
    int graphicsMemoryMB = 0;
    int systemMemoryMB = 0;
    int logicalProcessors = 0;
};

/// On the main thread: the graphics figures come from the current context.
DeviceInfo DescribeDevice();

struct ProcessMemory {
    /// In use by the game's allocations.
    std::int64_t allocatedBytes = 0;
    /// Taken from the system for them, free parts included.
    std::int64_t reservedBytes = 0;
};

/// Safe from any thread; 0 where the platform does not tell.
ProcessMemory ReadProcessMemory();

/// Has the allocator take every large block, such as a picture's pixels, from the system and give it back when it is
/// freed, where it would otherwise keep ever larger ones for reuse, which left resident memory 10 to 30 MB higher
/// after scene changes, and by how much depended on the threads' timing.
void ReturnLargeBlocksToTheSystem();
/// Gives the system back the free pages that the allocator holds between smaller blocks, as after a scene's pictures
/// have gone: each thread that decoded some keeps its own heap, and keeps what was freed in it.
void ReturnFreeMemoryToTheSystem();

} // namespace Wexmoral
