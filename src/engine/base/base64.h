#pragma once

#include <string>
#include <string_view>

namespace Wexmoral {

/// The standard alphabet, padded.
std::string ToBase64(std::string_view bytes);

} // namespace Wexmoral
