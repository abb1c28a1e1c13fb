#include "engine/content/content.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/files.h"

namespace Wexmoral {

bool Content::Has(std::string_view path) const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(ToPath(folder) / ToPath(path), ignored);
}

std::string Content::Read(std::string_view path) const {
    std::optional<std::string> bytes = ReadWholeFile(ToPath(folder) / ToPath(path));
    if (!bytes) throw ContentError("The content file '" + std::string(path) + "' cannot be read.");
    return std::move(*bytes);
}

std::vector<std::string> Content::List(std::string_view subfolder) const {
    const std::filesystem::path root = ToPath(folder);
    std::vector<std::string> paths;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / ToPath(subfolder), ignored)) {
        if (entry.is_regular_file(ignored)) paths.push_back(ToUtf8(entry.path().lexically_relative(root)));
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace Wexmoral
