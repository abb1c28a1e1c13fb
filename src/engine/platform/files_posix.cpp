#ifndef _WIN32

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/files.h"
#include "engine/platform/native_files.h"

namespace Wexmoral {
namespace {

/// Why an open to write failed, where the system's own reason would mislead: a link that was not followed is "too
/// many levels of symbolic links", a pipe without a reader "no such device or address".
std::error_code WhyNotOpened(const std::filesystem::path& path, int openError, int removalError) {
    // What is there still is what could not be removed, and why it could not says more: "is a directory".
    if (openError == EEXIST)
        return {removalError != 0 && removalError != ENOENT ? removalError : EEXIST, std::generic_category()};
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) {
        if (S_ISLNK(status.st_mode)) return NameRefusal::SymbolicLink;
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return NameRefusal::NotPlainFile;
    }
    return {openError, std::generic_category()};
}

} // namespace

std::error_code NativeFiles::LastError() {
    return {errno, std::generic_category()};
}

bool NativeFiles::FlushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

FileWrite NativeFiles::ReplaceDurably(const std::filesystem::path& draft, const std::filesystem::path& path) {
    using enum FileWrite::Outcome;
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
}

std::filesystem::path NativeFiles::FollowLinks(const std::filesystem::path& link) {
    // As many as the system follows before it calls it a loop.
    constexpr int MostLinks = 40;
    std::filesystem::path path = link;
    std::error_code error;
    for (int followed = 0; followed < MostLinks && std::filesystem::is_symlink(path, error); ++followed) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

ReadableFile::ReadableFile(const std::filesystem::path& path) {
    // Opening a pipe waits for a writer, and a device may wait for its hardware. Without blocking each opens at once,
    // to be refused below.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        failure = NativeFiles::ReadFailure(errno);
        return;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        failure = NativeFiles::ReadFailure(errno);
    } else if (S_ISDIR(status.st_mode)) {
        failure = {.failure = FileReadFailure::Unreadable, .systemError = EISDIR};
    } else if (!S_ISREG(status.st_mode)) {
        failure = {.failure = FileReadFailure::Unreadable};
    } else {
        // A plain file's reads never wait anyway; the flag goes so that none can take a slow disk for "try again".
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        errno = 0;
        file.reset(fdopen(descriptor, "rb"));
        if (file) {
            claimedSize = static_cast<std::uintmax_t>(status.st_size);
            return;
        }
        failure = NativeFiles::ReadFailure(errno);
    }
    close(descriptor);
}

std::error_code RefusalAt(const std::filesystem::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return {};
    if (S_ISLNK(status.st_mode)) return NameRefusal::SymbolicLink;
    if (S_ISREG(status.st_mode) && status.st_nlink > 1) return NameRefusal::HardLink;
    return {};
}

WritableFile OpenToWrite(const std::filesystem::path& path, WriteOpening opening, std::error_code& error) {
    error.clear();
    const bool fresh = opening == WriteOpening::Fresh, made = fresh || opening == WriteOpening::New;
    // The entry itself goes, not what a link there points to.
    const int removal = fresh && unlink(path.c_str()) != 0 ? errno : 0;
    // Never through a link at the name. Without blocking, a pipe opens at once, to be refused, rather than wait for a
    // reader; a new file is made here and now, so it is a plain one.
    constexpr mode_t ReadableAndWritableByAll = 0666; // as fopen makes it, less the umask
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (made ? O_EXCL : 0);
    const int descriptor = open(path.c_str(), flags, ReadableAndWritableByAll);
    if (descriptor < 0) {
        error = WhyNotOpened(path, errno, removal);
        return {};
    }
    WritableFile file(descriptor);

    // A second name shares the file with somebody else's, wherever that lies.
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        error = NativeFiles::LastError();
    } else if (!S_ISREG(status.st_mode)) {
        error = NameRefusal::NotPlainFile;
    } else if (status.st_nlink > 1) {
        error = NameRefusal::HardLink;
    } else if (opening == WriteOpening::HeldAlone && flock(descriptor, LOCK_EX | LOCK_NB) != 0 &&
               errno == EWOULDBLOCK) {
        error = std::make_error_code(std::errc::device_or_resource_busy);
    }
    if (error) return {};
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return file;
}

WritableFile::~WritableFile() {
    if (handle != Closed) close(static_cast<int>(handle));
}

std::error_code WritableFile::Empty() {
    return ftruncate(static_cast<int>(handle), 0) == 0 ? std::error_code() : NativeFiles::LastError();
}

FileStream WritableFile::TakeStream(std::error_code& error) {
    errno = 0;
    FileStream stream(fdopen(static_cast<int>(handle), "wb"));
    if (!stream) {
        error = {errno ? errno : EMFILE, std::generic_category()};
        return nullptr;
    }
    handle = Closed;
    return stream;
}

} // namespace Wexmoral

#endif
