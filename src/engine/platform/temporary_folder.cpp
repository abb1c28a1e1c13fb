#include "engine/platform/temporary_folder.h"

#include <random>

#include "engine/platform/files.h"

namespace Wexmoral {

TemporaryFolder::TemporaryFolder() {
    do {
        path = ToUtf8(std::filesystem::temp_directory_path() / ("quenbrisk-" + std::to_string(std::random_device{}())));
    } while (!std::filesystem::create_directory(ToPath(path)));
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(ToPath(path), ignored);
}

} // namespace Wexmoral
