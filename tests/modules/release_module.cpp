// A module of game code as a release ships it, for the tests of the hot update.
#include <stdlib.h>

#include "core/hotupdate/game_module_api.h"

extern "C" QUENBRISK_MODULE_EXPORT int QuenbriskGameModuleStart(const QuenbriskGameHost* host) {
    if (host->apiVersion != QUENBRISK_GAME_MODULE_API_VERSION) return 1;
    // Lets a test break a release that has started before, as a change on the device would.
    if (getenv("QUENBRISK_TEST_MODULE_REFUSES")) return 2;
    host->log("The release's own code is running.");
    return 0;
}
