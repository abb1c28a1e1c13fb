#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Wexmoral {

// Paths travel through the game as UTF-8 strings, whatever the platform uses.
std::filesystem::path ToPath(std::string_view utf8);
std::string ToUtf8(const std::filesystem::path& path);

/// The system's reason for a failure, to follow a colon in a message: "permission denied", "no space left on device".
std::string SystemReason(const std::error_code& error);

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
/// An open file, closed when it goes.
using FileStream = std::unique_ptr<std::FILE, FileCloser>;

/// Why a file's bytes did not come.
enum class FileReadFailure {
    None,
    Missing,    ///< nothing is there, or a folder on the way is a file
    TooLarge,   ///< more bytes than the reader allows; none of them were kept
    Unreadable, ///< something is there that the system would not give: refused, a folder, a pipe, an I/O error, ...
};

/// A file's bytes, or why they could not be had.
struct FileRead {
    std::string bytes;
    FileReadFailure failure = FileReadFailure::None;
    /// The system's reason for `Unreadable`, as an errno value; 0 otherwise, and for what is no plain file at all.
    int systemError = 0;

    explicit operator bool() const { return failure == FileReadFailure::None; }
    /// For a message: "permission denied", "the file is larger than 64 KiB", ...
    std::string Reason() const;
};

/// A plain file opened to read, for a reader that reads it its own way, or why it could not be. Opening never waits:
/// what is no plain file, such as a pipe (which would wait for a writer) or a device, is refused at once as
/// `Unreadable` and left as it is, and so is a folder. Every reader of files opens them through this.
class ReadableFile {
public:
    explicit ReadableFile(const std::filesystem::path& path);

    explicit operator bool() const { return file != nullptr; }
    std::FILE* Stream() const { return file.get(); }
    /// The size that the file claimed as it was opened: it may grow or shrink while it is read.
    std::uintmax_t ClaimedSize() const { return claimedSize; }
    /// Why it did not open.
    const FileRead& Failure() const { return failure; }

private:
    FileStream file;
    std::uintmax_t claimedSize = 0;
    FileRead failure;
};

/// Reads a file of at most `maximumBytes`, never holding more than that in memory, whatever size the file claims or
/// grows to while it is read. Every reader of bytes from outside goes through a limit that suits its kind of file.
FileRead ReadFileWithin(const std::filesystem::path& path, std::uintmax_t maximumBytes);
/// The file's bytes; nothing when it is missing, cannot be read or holds more than `maximumBytes`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maximumBytes);
/// Hands a file's bytes to `take` a piece at a time, for a file too large to hold. False when it is missing, cannot
/// be read, holds more than `maximumBytes` (the pieces before that have been taken) or `take` refused a piece.
bool ReadFileInPieces(const std::filesystem::path& path, std::uintmax_t maximumBytes,
                      const std::function<bool(std::string_view piece)>& take);

/// A new, empty file of the game's own at `path`, open to write, for a draft that is then put in its file's place.
/// Whatever was at the name, an old draft, a pipe or a symbolic link, is removed first and never written through (a
/// link's target stays as it was), so that the bytes go nowhere but into this file. Nothing, and why in `error`, when
/// it cannot be made: a folder at the name, say.
FileStream CreateDraft(const std::filesystem::path& path, std::error_code& error);

/// How a write of a file ended.
struct FileWrite {
    enum class Outcome {
        Written,
        /// The new bytes are in the file's place, but its folder's new entry could not be synced to the disk: until
        /// it is, a power cut may bring the old file back.
        NotSynced,
        Failed, ///< the file is as it was
    };
    Outcome outcome = Outcome::Written;
    /// The system's reason for the other two.
    std::error_code error;

    /// Written, and on the disk.
    explicit operator bool() const { return outcome == Outcome::Written; }
};

/// Writes a file, and its folders, so that a crash or a power cut leaves either the old bytes or the new ones, and
/// once it returns `Written`, the new ones. The bytes go to a draft beside it first, under its name and `DraftSuffix`,
/// made afresh by `CreateDraft`. Through a symbolic link at the file's own name, the file it points to is replaced and
/// the link kept.
constexpr std::string_view DraftSuffix = ".tmp";
[[nodiscard]] FileWrite WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Removes a folder of the game's own with all that it holds, where `remove_all` alone would fail because a backup or
/// sync tool restored modes that took the owner's right to write: each folder in it gets that right back first. A
/// symbolic link in it is removed itself, never followed, so nothing outside the folder changes. Why it still could
/// not be removed, if it could not; nothing to remove is no failure.
std::error_code RemoveOwnFolder(const std::filesystem::path& folder);

/// A name that is the same file's, and an ordinary file's, on every platform: not empty, "." or "..", with no slash,
/// character that Windows refuses, trailing dot or space, and not a device's name such as "NUL" or "com1.txt".
bool IsPortableFileName(std::string_view name);
/// A path that names something below the folder it is read against, whatever the platform: parts between either kind
/// of slash that are each a portable file name, so no absolute path, drive, stream, empty part, "." or "..". For paths
/// that arrive from outside.
bool IsSafeRelativePath(std::string_view path);

} // namespace Wexmoral
