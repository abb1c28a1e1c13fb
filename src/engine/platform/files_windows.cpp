#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "engine/platform/files.h"
#include "engine/platform/native_files.h"

namespace Wexmoral {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

/// Why an open to write failed, in the words that the other platforms use where Windows has its own.
std::error_code WhyNotOpened(const std::filesystem::path& path, WriteOpening opening, DWORD reason) {
    if (reason == ERROR_SHARING_VIOLATION && opening == WriteOpening::HeldAlone)
        return std::make_error_code(std::errc::device_or_resource_busy);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return NameRefusal::SymbolicLink;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return std::make_error_code(std::errc::is_a_directory);
    }
    if (reason == ERROR_FILE_EXISTS || reason == ERROR_ALREADY_EXISTS)
        return std::make_error_code(std::errc::file_exists);
    return {static_cast<int>(reason), std::system_category()};
}

/// Why the file that a handle holds is none of the game's own: a link, what is no file on a disk, or a file with a
/// second name.
std::error_code Refusal(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return NameRefusal::NotPlainFile;
    if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return NameRefusal::SymbolicLink;
    if (information.nNumberOfLinks > 1) return NameRefusal::HardLink;
    return {};
}

} // namespace

std::error_code NativeFiles::LastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

bool NativeFiles::FlushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

FileWrite NativeFiles::ReplaceDurably(const std::filesystem::path& draft, const std::filesystem::path& path) {
    // Write-through returns only once the move is on disk, which is what syncing the folder does elsewhere. A link at
    // the name is replaced itself, never followed.
    if (MoveFileExW(draft.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return {FileWrite::Outcome::Failed, LastError()};
    return {};
}

std::filesystem::path NativeFiles::FollowLinks(const std::filesystem::path& link) {
    // The system follows the whole chain, and names the file at its end; a link to nothing has none, and stays, to be
    // refused.
    const HANDLE handle =
        CreateFileW(link.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return link;
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
    if (length >= target.size()) {
        target.resize(length);
        length = GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
    }
    CloseHandle(handle);
    if (length == 0 || length >= target.size()) return link;
    target.resize(length);
    return target;
}

ReadableFile::ReadableFile(const std::filesystem::path& path) {
    errno = 0;
    FileStream opened(_wfopen(path.c_str(), L"rb"));
    struct _stat64 status {};
    if (!opened || _fstat64(_fileno(opened.get()), &status) != 0) {
        failure = NativeFiles::ReadFailure(errno);
        return;
    }
    const unsigned type = status.st_mode & _S_IFMT;
    if (type == _S_IFDIR) {
        failure = {.failure = FileReadFailure::Unreadable, .systemError = EISDIR};
    } else if (type != _S_IFREG) {
        failure = {.failure = FileReadFailure::Unreadable};
    } else {
        file = std::move(opened);
        claimedSize = static_cast<std::uintmax_t>(status.st_size);
    }
}

std::error_code RefusalAt(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return NameRefusal::SymbolicLink;
    // Its attributes alone are read, so that a file open elsewhere is looked at all the same.
    const HANDLE handle =
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION information{};
    const bool secondName = GetFileInformationByHandle(handle, &information) && information.nNumberOfLinks > 1;
    CloseHandle(handle);
    return secondName ? std::error_code(NameRefusal::HardLink) : std::error_code();
}

WritableFile OpenToWrite(const std::filesystem::path& path, WriteOpening opening, std::error_code& error) {
    error.clear();
    const bool fresh = opening == WriteOpening::Fresh, made = fresh || opening == WriteOpening::New;
    // The entry itself goes, not what a link there points to; a folder stays, and is then in the way.
    if (fresh) DeleteFileW(path.c_str());
    // A new file is shared with nobody until it is in place; a held one may be read as it is written.
    const DWORD sharing = made                              ? 0
                          : opening == WriteOpening::Shared ? FILE_SHARE_READ | FILE_SHARE_WRITE
                                                            : FILE_SHARE_READ;
    // A link at the name is opened as itself: it counts as something there for a new file, and is refused below.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, sharing, nullptr, made ? CREATE_NEW : OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = WhyNotOpened(path, opening, GetLastError());
        return {};
    }
    WritableFile file(reinterpret_cast<std::intptr_t>(handle));
    if (error = Refusal(handle); error) return {};
    return file;
}

WritableFile::~WritableFile() {
    if (handle != Closed) CloseHandle(AsHandle(handle));
}

std::error_code WritableFile::Empty() {
    const LARGE_INTEGER start{};
    if (SetFilePointerEx(AsHandle(handle), start, nullptr, FILE_BEGIN) && SetEndOfFile(AsHandle(handle))) return {};
    return NativeFiles::LastError();
}

FileStream WritableFile::TakeStream(std::error_code& error) {
    const int descriptor = _open_osfhandle(handle, _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        error = std::make_error_code(std::errc::too_many_files_open);
        return nullptr;
    }
    // The descriptor owns the handle from here: closing it closes both.
    handle = Closed;
    errno = 0;
    FileStream stream(_fdopen(descriptor, "wb"));
    if (!stream) {
        error = {errno ? errno : EMFILE, std::generic_category()};
        _close(descriptor);
    }
    return stream;
}

} // namespace Wexmoral

#endif
