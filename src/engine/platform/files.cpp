#include "engine/platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/base/strings.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Wexmoral {
namespace {

/// The error that the system last gave.
std::error_code LastError() {
#ifdef _WIN32
    return {static_cast<int>(GetLastError()), std::system_category()};
#else
    return {errno, std::generic_category()};
#endif
}

FileRead Failed(int systemError) {
    if (systemError == ENOENT || systemError == ENOTDIR) return {.failure = FileReadFailure::Missing};
    return {.failure = FileReadFailure::Unreadable, .systemError = systemError ? systemError : EIO};
}

/// The bytes of an opened file, at most `maximumBytes` of them.
FileRead ReadWithin(const ReadableFile& file, std::uintmax_t maximumBytes) {
    constexpr auto TooLarge = [] { return FileRead{.failure = FileReadFailure::TooLarge}; };
    // One byte past the limit is what tells a file that is too large from one that fills it exactly.
    const std::size_t limit = std::min<std::uintmax_t>(maximumBytes, std::numeric_limits<std::size_t>::max() - 1);
    // The size the file claims is only a first guess: it may grow while it is read.
    if (file.ClaimedSize() > limit) return TooLarge();

    constexpr std::size_t Chunk = std::size_t{64} << 10;
    std::string bytes(file.ClaimedSize() + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) bytes.resize(std::min(limit + 1, bytes.size() + std::max(bytes.size(), Chunk)));
        errno = 0;
        const std::size_t read = std::fread(bytes.data() + filled, 1, bytes.size() - filled, file.Stream());
        filled += read;
        if (filled > limit) return TooLarge();
        if (std::ferror(file.Stream())) return Failed(errno);
        if (std::feof(file.Stream())) break;
    }
    bytes.resize(filled);
    return {.bytes = std::move(bytes)};
}

bool FlushToDisk(std::FILE* file) {
#ifdef _WIN32
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
#else
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
#endif
}

std::error_code WriteDurably(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    const FileStream file = CreateDraft(path, error);
    if (!file) return error;
    // A short write leaves its reason, a full disk's, say.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() && FlushToDisk(file.get())) return {};
    return {errno ? errno : EIO, std::generic_category()};
}

/// The file that writing to `path` must replace: a symbolic link stays, and the file it points to gets the bytes.
std::filesystem::path FollowLinks(std::filesystem::path path) {
    // As many as the system follows before it calls it a loop.
    constexpr int MostLinks = 40;
    std::error_code error;
    for (int link = 0; link < MostLinks && std::filesystem::is_symlink(path, error); ++link) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

/// Puts the draft in the file's place, and returns once the folder's new entry is on disk: until then a power cut
/// can bring the old file back.
FileWrite ReplaceDurably(const std::filesystem::path& draft, const std::filesystem::path& path) {
    using enum FileWrite::Outcome;
#ifdef _WIN32
    // Write-through returns only once the move is on disk, which is what syncing the folder does elsewhere.
    if (MoveFileExW(draft.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return {Failed, LastError()};
    return {};
#else
    std::error_code error;
    std::filesystem::rename(draft, path, error);
    if (error) return {Failed, error};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return {NotSynced, LastError()};
    // A file system that cannot sync a folder says so; its renames are as durable as it makes them.
    const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    if (!synced) error = LastError();
    close(descriptor);
    return synced ? FileWrite{} : FileWrite{NotSynced, error};
#endif
}

/// Gives the owner back the right to write in a folder, and to enter and read it, that removing what it holds needs.
/// Never through a link. On Windows a read-only file cannot be deleted either, so there files get it back too.
void GiveBackWriteRight(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const std::filesystem::file_status status = entry.symlink_status(error);
#ifndef _WIN32
    // A file's mode never keeps it from being deleted, and a hard link's target may lie outside the folder.
    if (!std::filesystem::is_directory(status)) return;
#else
    if (std::filesystem::is_symlink(status) || std::filesystem::is_other(status)) return;
#endif
    using std::filesystem::perms;
    if ((status.permissions() & perms::owner_all) == perms::owner_all) return;
    std::filesystem::permissions(entry.path(), perms::owner_all,
                                 std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, error);
}

} // namespace

std::string SystemReason(const std::error_code& error) {
    std::string reason = error.message();
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

FileStream CreateDraft(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    // The entry itself goes, not what a link there points to; a folder stays, and is then in the way.
#ifdef _WIN32
    DeleteFileW(path.c_str());
    // A link at the name counts as something there, so the file is new or nothing is opened.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        error = std::make_error_code(std::errc::too_many_files_open);
        CloseHandle(handle);
        return nullptr;
    }
    FileStream file(_fdopen(descriptor, "wb"));
    if (!file) {
        error = {errno ? errno : EMFILE, std::generic_category()};
        _close(descriptor);
    }
    return file;
#else
    const int removal = unlink(path.c_str()) == 0 ? 0 : errno;
    // Made here and now, so it is a plain file: no pipe that would hold the write, no link to write through.
    constexpr mode_t ReadableAndWritableByAll = 0666; // as fopen makes it, less the umask
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, ReadableAndWritableByAll);
    if (descriptor < 0) {
        // What is there still is what could not be removed, and why it could not says more: "is a directory".
        error = LastError();
        if (error == std::errc::file_exists && removal != 0 && removal != ENOENT) error = {removal, error.category()};
        return nullptr;
    }
    FileStream file(fdopen(descriptor, "wb"));
    if (!file) {
        error = LastError();
        close(descriptor);
    }
    return file;
#endif
}

std::filesystem::path ToPath(std::string_view utf8) {
    return std::u8string(utf8.begin(), utf8.end());
}

std::string ToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

std::string FileRead::Reason() const {
    switch (failure) {
        case FileReadFailure::None: return {};
        case FileReadFailure::Missing: return "it does not exist";
        case FileReadFailure::TooLarge: return "it is far larger than such a file can be";
        case FileReadFailure::Unreadable: break;
    }
    if (systemError == 0) return "it is not an ordinary file";
    return SystemReason({systemError, std::generic_category()});
}

ReadableFile::ReadableFile(const std::filesystem::path& path) {
#ifdef _WIN32
    errno = 0;
    FileStream opened(_wfopen(path.c_str(), L"rb"));
    struct _stat64 status {};
    if (!opened || _fstat64(_fileno(opened.get()), &status) != 0) {
        failure = Failed(errno);
        return;
    }
    const unsigned type = status.st_mode & _S_IFMT;
    const bool folder = type == _S_IFDIR, plain = type == _S_IFREG;
#else
    // Opening a pipe waits for a writer, and a device may wait for its hardware. Without blocking each opens at once,
    // to be refused below.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        failure = Failed(errno);
        return;
    }
    const auto fail = [&](int reason) {
        close(descriptor);
        failure = Failed(reason);
    };
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        fail(errno);
        return;
    }
    const bool folder = S_ISDIR(status.st_mode), plain = S_ISREG(status.st_mode);
    FileStream opened;
    if (plain) {
        // A plain file's reads never wait anyway; the flag goes so that none can take a slow disk for "try again".
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        errno = 0;
        opened.reset(fdopen(descriptor, "rb"));
        if (!opened) {
            fail(errno);
            return;
        }
    } else {
        close(descriptor);
    }
#endif
    if (folder) {
        failure = {.failure = FileReadFailure::Unreadable, .systemError = EISDIR};
    } else if (!plain) {
        failure = {.failure = FileReadFailure::Unreadable};
    } else {
        file.reset(opened.release());
        claimedSize = static_cast<std::uintmax_t>(status.st_size);
    }
}

FileRead ReadFileWithin(const std::filesystem::path& path, std::uintmax_t maximumBytes) {
    const ReadableFile file(path);
    return file ? ReadWithin(file, maximumBytes) : file.Failure();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maximumBytes) {
    FileRead read = ReadFileWithin(path, maximumBytes);
    if (!read) return std::nullopt;
    return std::move(read.bytes);
}

bool ReadFileInPieces(const std::filesystem::path& path, std::uintmax_t maximumBytes,
                      const std::function<bool(std::string_view piece)>& take) {
    const ReadableFile file(path);
    if (!file) return false;
    constexpr std::size_t Piece = std::size_t{1} << 20;
    std::string piece(Piece, '\0');
    for (std::uintmax_t total = 0;;) {
        const std::size_t read = std::fread(piece.data(), 1, piece.size(), file.Stream());
        total += read;
        if (total > maximumBytes || std::ferror(file.Stream())) return false;
        if (read > 0 && !take(std::string_view(piece).substr(0, read))) return false;
        if (std::feof(file.Stream())) return true;
    }
}

FileWrite WriteFileAtomically(const std::filesystem::path& link, std::string_view bytes) {
    const std::filesystem::path path = FollowLinks(link);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Beside the file itself, so that the rename stays within one file system.
    const std::filesystem::path draft = std::filesystem::path(path) += ToPath(DraftSuffix);
    error = WriteDurably(draft, bytes);
    const FileWrite written = error ? FileWrite{FileWrite::Outcome::Failed, error} : ReplaceDurably(draft, path);
    if (written.outcome == FileWrite::Outcome::Failed) {
        std::error_code ignored;
        std::filesystem::remove(draft, ignored);
    }
    return written;
}

std::error_code RemoveOwnFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::directory_entry top(folder, error);
    if (!std::filesystem::exists(top.symlink_status(error))) return {};
    // Each folder is given its right back as it is met, before the walk enters it. The walk follows no link.
    GiveBackWriteRight(top);
    if (std::filesystem::is_directory(top.symlink_status(error))) {
        // What cannot be entered even so is left for `remove_all` to report.
        for (auto walk = std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, error);
             !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
            GiveBackWriteRight(*walk);
        }
    }
    error.clear();
    std::filesystem::remove_all(folder, error);
    return error;
}

bool IsPortableFileName(std::string_view name) {
    // Windows refuses these characters, and drops a trailing dot or space, so that "a." would be "a".
    constexpr std::string_view Refused = "<>:\"|?*/\\";
    if (name.empty() || name.ends_with('.') || name.ends_with(' ')) return false;
    if (std::ranges::any_of(
            name, [&](char c) { return static_cast<unsigned char>(c) < 0x20 || Refused.find(c) != Refused.npos; }))
        return false;
    // A device's name stands for the device, whatever follows it after a dot: "nul.json" is no file.
    std::string_view stem = name.substr(0, name.find('.'));
    while (stem.ends_with(' ')) stem.remove_suffix(1);
    for (const std::string_view device : {"con", "prn", "aux", "nul", "conin$", "conout$"}) {
        if (EqualsIgnoreCase(stem, device)) return false;
    }
    if (stem.size() >= 4 &&
        (EqualsIgnoreCase(stem.substr(0, 3), "com") || EqualsIgnoreCase(stem.substr(0, 3), "lpt"))) {
        const std::string_view number = stem.substr(3);
        if ((number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xc2\xb9" ||
            number == "\xc2\xb2" || number == "\xc2\xb3")
            return false;
    }
    return true;
}

bool IsSafeRelativePath(std::string_view path) {
    constexpr std::string_view Separators = "/\\";
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find_first_of(Separators, start), path.size());
        if (!IsPortableFileName(path.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

} // namespace Wexmoral
