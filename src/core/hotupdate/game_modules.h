#pragma once

#include <string>

namespace Wexmoral::HotUpdate {

/// Loads a verified module of game code from its bytes and starts it. Throws std::runtime_error.
void LoadGameModule(const std::string& name, const std::string& bytes);

/// Accepts verified metadata for the code. Native modules need none, so there is nothing to load; 0 is success.
int LoadCodeMetadata(const std::string& bytes);

} // namespace Wexmoral::HotUpdate
