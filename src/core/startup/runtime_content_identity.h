#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Wexmoral::Core {

/// Which release of the content is loaded, as the name of its catalog tells.
struct RuntimeContentIdentity {
    /// Nothing unless a catalog that delivers the main menu is loaded and well named.
    static std::optional<RuntimeContentIdentity> TryRead();
    /// From a path or address that ends in "catalog_vVERSION-bBUILD-gCOMMIT.json".
    static std::optional<RuntimeContentIdentity> TryParseCatalogId(std::string_view locatorId);

    std::string version;
    std::string shortCommit; ///< eight hexadecimal digits, in lower case
};

} // namespace Wexmoral::Core
