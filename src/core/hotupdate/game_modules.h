#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Wexmoral::HotUpdate {

/// Writes a verified module's bytes below the data folder for the loader, or finds them there already: where they
/// are, or nothing when the folder cannot keep them (read-only, full, or a file in the way). It syncs what it
/// writes, so it runs on a disk thread, away from the frame.
std::optional<std::filesystem::path> KeepGameModule(const std::string& bytes, const std::string& dataFolder);
/// Loads a verified module of game code from the copy that was kept of its bytes, else from a private copy of them,
/// and starts it. Throws std::runtime_error.
void LoadGameModule(const std::string& name, const std::string& bytes,
                    const std::optional<std::filesystem::path>& kept);

/// Accepts verified metadata for the code. Native modules need none, so there is nothing to load; 0 is success.
int LoadCodeMetadata(const std::string& bytes);

} // namespace Wexmoral::HotUpdate
