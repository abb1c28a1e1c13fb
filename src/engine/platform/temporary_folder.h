#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Wexmoral {

/// A fresh folder below the system's temporary one, named from the prefix, that only this user may enter: mode 0700,
/// or on Windows an access list of this user alone. Throws std::runtime_error when none can be made.
std::filesystem::path CreatePrivateFolder(std::string_view prefix);

/// A fresh private folder that is deleted, with all it holds, at the end of the scope.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return path; }

private:
    std::string path;
};

} // namespace Wexmoral
