#include "core/hotupdate/hot_update_manifest.h"
#include "fuzz/readers.h"

namespace Wexmoral::Fuzz {

void ReadManifest(Bytes bytes) {
    std::string error;
    const auto manifest = HotUpdate::ParseManifest(Text(bytes), "fuzz", error);
    if (manifest.has_value() == !error.empty()) std::abort();
    if (manifest) HotUpdate::EnumerateBootstrapFiles(*manifest);
}

} // namespace Wexmoral::Fuzz
