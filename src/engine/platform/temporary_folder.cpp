#include "engine/platform/temporary_folder.h"

#include <random>
#include <stdexcept>
#include <string>

#include "engine/platform/files.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// It needs what windows.h declares.
#include <sddl.h>
#else
#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

namespace Wexmoral {
namespace {

#ifdef _WIN32

/// "D:P(A;OICI;FA;;;SID)": full access for this user alone, inherited by all the folder holds, and nothing from the
/// folder above it.
std::wstring OwnerOnlyAccess() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    std::wstring access;
    LPWSTR sid = nullptr;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        access = L"D:P(A;OICI;FA;;;" + std::wstring(sid) + L")";
        LocalFree(sid);
    }
    CloseHandle(token);
    return access;
}

#endif

} // namespace

std::filesystem::path CreatePrivateFolder(std::string_view prefix) {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
#ifdef _WIN32
    const std::wstring access = OwnerOnlyAccess();
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (access.empty() ||
        !ConvertStringSecurityDescriptorToSecurityDescriptorW(access.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        throw std::runtime_error("Cannot describe a folder of this user's alone (system error " +
                                 std::to_string(GetLastError()) + ").");
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    std::random_device random;
    // A name that is taken, even by another user, is passed over: the folder must be new.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder =
            parent / ToPath(std::string(prefix) + std::to_string(random()) + std::to_string(random()));
        if (CreateDirectoryW(folder.c_str(), &attributes)) {
            LocalFree(descriptor);
            return folder;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    const DWORD error = GetLastError();
    LocalFree(descriptor);
    throw std::runtime_error("Cannot make a private folder in " + ToUtf8(parent) + " (system error " +
                             std::to_string(error) + ").");
#else
    // mkdtemp makes the folder new, and the user's alone, in one step.
    std::string name = (parent / ToPath(std::string(prefix) + "XXXXXX")).string();
    if (!mkdtemp(name.data())) {
        throw std::runtime_error("Cannot make a private folder in " + ToUtf8(parent) + ": " + std::strerror(errno));
    }
    return name;
#endif
}

TemporaryFolder::TemporaryFolder() : path(ToUtf8(CreatePrivateFolder("quenbrisk-"))) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(ToPath(path), ignored);
}

} // namespace Wexmoral
