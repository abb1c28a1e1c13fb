// Preloaded into a program that shows its pictures on an X server through Xlib, as Mesa's software rasteriser and
// SDL's framebuffer do, it writes a line to the descriptor that PICTURE_PROBE_FD names for each picture sent. The
// peers' measurement counts them: the first picture's time and each frame's share of the CPU, for games that report
// neither themselves. Xlib's own declarations are left out, so that no development package is needed.
#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

namespace {

void Count() {
    static const int descriptor = [] {
        const char* named = std::getenv("PICTURE_PROBE_FD");
        return named ? std::atoi(named) : -1;
    }();
    if (descriptor >= 0) [[maybe_unused]]
        const auto written = write(descriptor, "picture\n", 8);
}

template <class Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

using PutImage = int(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
using ShmPutImage = int(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned, int);

int XPutImage(void* display, unsigned long drawable, void* context, void* image, int fromX, int fromY, int toX, int toY,
              unsigned width, unsigned height) {
    static PutImage* const next = Next<PutImage>("XPutImage");
    Count();
    return next(display, drawable, context, image, fromX, fromY, toX, toY, width, height);
}

int XShmPutImage(void* display, unsigned long drawable, void* context, void* image, int fromX, int fromY, int toX,
                 int toY, unsigned width, unsigned height, int sendEvent) {
    static ShmPutImage* const next = Next<ShmPutImage>("XShmPutImage");
    Count();
    return next(display, drawable, context, image, fromX, fromY, toX, toY, width, height, sendEvent);
}
}
