/*
 * Describes the machine from SDL, the current OpenGL context and, on Linux, the system's own
 * files, and reads and trims glibc's heap. What a platform or driver does not tell stays empty or
 * zero, and without glibc the heap functions do nothing.
 */
#include "engine/platform/device_info.h"

#include <fstream>

#include <SDL.h>
#include <epoxy/gl.h>

#ifdef __linux__
#include <malloc.h>
#include <sys/utsname.h>
#endif

namespace Wexmoral {
namespace {

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string must not be built from that.
    return text ? text : "";
}

/// Video memory, where the driver tells it (NVIDIA's and AMD's extensions).
int GraphicsMemoryMB() {
    constexpr GLenum NvidiaTotalKilobytes = 0x9048, AtiFreeKilobytes = 0x87FC;
    // The AMD query writes four integers, so a single one would be overrun. The zeros are the
    // answer when neither extension is there.
    GLint kilobytes[4] = {};
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(NvidiaTotalKilobytes, kilobytes);
    } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        glGetIntegerv(AtiFreeKilobytes, kilobytes);
    }
    return kilobytes[0] / 1024;
}

std::string OperatingSystem() {
#ifdef __linux__
    utsname name{};
    if (uname(&name) == 0) return fmt::format("{} {}", name.sysname, name.release);
#endif
    return SDL_GetPlatform();
}

std::string Model() {
#ifdef __linux__
    std::string name;
    std::getline(std::ifstream("/sys/class/dmi/id/product_name"), name);
    return name;
#else
    return {};
#endif
}

std::string Processor() {
#ifdef __linux__
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (!line.starts_with("model name")) continue;
        const std::size_t colon = line.find(':');
        // A missing colon and a blank name both end as npos, so the one check below covers them.
        const std::size_t name = colon == std::string::npos ? colon : line.find_first_not_of(" \t", colon + 1);
        return name == std::string::npos ? std::string() : line.substr(name);
    }
#endif
    return {};
}

} // namespace

DeviceInfo DescribeDevice() {
    DeviceInfo device{.model = Model(),
                      .operatingSystem = OperatingSystem(),
                      .platform = SDL_GetPlatform(),
                      .processor = Processor(),
                      .systemMemoryMB = SDL_GetSystemRAM(),
                      .logicalProcessors = SDL_GetCPUCount()};
    // OpenGL can only be asked while a context is current on the calling thread.
    if (SDL_GL_GetCurrentContext()) {
        device.graphicsDevice = GlString(GL_RENDERER);
        device.graphicsApi = "OpenGL " + GlString(GL_VERSION);
        device.graphicsMemoryMB = GraphicsMemoryMB();
    }
    return device;
}

ProcessMemory ReadProcessMemory() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // Blocks that malloc maps on their own are counted in hblkhd alone, so both sums add it.
    return {.allocatedBytes = static_cast<std::int64_t>(info.uordblks + info.hblkhd),
            .reservedBytes = static_cast<std::int64_t>(info.arena + info.hblkhd)};
#else
    return {};
#endif
}

void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // Setting it also stops glibc from raising it each time such a block is freed.
    constexpr int LargeBlockBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
#endif
}

void ReturnFreeMemoryToTheSystem() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Wexmoral
