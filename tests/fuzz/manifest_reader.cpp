/*
 * Parses a manifest and checks that every file it lists resolves to a path inside the release's
 * folder.
 */
#include "core/hotupdate/hot_update_manifest.h"
#include "core/hotupdate/release_paths.h"
#include "fuzz/readers.h"

namespace Wexmoral::Fuzz {

void ReadManifest(Bytes bytes) {
    std::string error;
    const auto manifest = HotUpdate::ParseManifest(Text(bytes), "fuzz", error);
    // Exactly one of the two must be there: a manifest, or an error saying why not.
    if (manifest.has_value() == !error.empty()) std::abort();
    if (!manifest) return;
    // Every file of a manifest that was taken is stored below its release's folder.
    const std::filesystem::path root = "/releases/fuzz";
    for (const HotUpdate::HotUpdateFileEntry* entry : HotUpdate::EnumerateBootstrapFiles(*manifest)) {
        const std::optional<std::filesystem::path> path = HotUpdate::SafeLocalPath(root, entry->path);
        if (!path) std::abort();
        const std::filesystem::path below = path->lexically_relative(root);
        // "/releases/other" would give "../other", and the root itself gives ".".
        if (below.empty() || *below.begin() == ".." || *below.begin() == ".") std::abort();
    }
}

} // namespace Wexmoral::Fuzz
