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
#include <utility>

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

/// Why a file of the game's own is not written at a name: what stands there is somebody else's, and writing it would
/// reach whatever it leads to.
enum class NameRefusal {
    SymbolicLink = 1, ///< "it is a symbolic link"
    HardLink,         ///< "it is a second name of a file that has another": its bytes are shared with that name
    NotPlainFile,     ///< "it is not an ordinary file": a pipe, a device, ...
};
std::error_code make_error_code(NameRefusal refusal);

/// Why what stands at `path` is no file of the game's own to write or to trust: a symbolic link, or a plain file
/// with a second name. Nothing when the name is free, or holds a plain file of one name (or a folder, which is
/// in the way of a write anyway).
std::error_code RefusalAt(const std::filesystem::path& path);

/// How `OpenToWrite` opens a file at its name. None follows a link there, or writes a file with a second name.
enum class WriteOpening {
    /// A new, empty file in place of whatever was at the name: an old draft, a pipe or a link is removed first (a
    /// link's target stays as it was). A folder there stays, and is in the way.
    Fresh,
    /// A new, empty file at a name that nothing holds. What holds it stays, and the opening fails with `file_exists`.
    New,
    /// The plain file at the name, or a new one, with its bytes, held by this opening alone while it is open: another
    /// opening finds it busy (`device_or_resource_busy`). Where the file system locks nothing, as some network ones,
    /// it is held all the same.
    HeldAlone,
    /// The plain file at the name, or a new one, with its bytes, which others may open to write as well: for a file
    /// that holds a lock.
    Shared,
};

/// A file opened to write by `OpenToWrite`, closed when it goes.
class WritableFile {
public:
    WritableFile() = default;
    WritableFile(WritableFile&& other) noexcept : handle(std::exchange(other.handle, Closed)) {}
    WritableFile& operator=(WritableFile&& other) noexcept;
    ~WritableFile();

    explicit operator bool() const { return handle != Closed; }
    /// The system's handle, a descriptor or on Windows a HANDLE, which stays this file's.
    std::intptr_t Handle() const { return handle; }
    /// Hands the handle over, to be closed by whoever took it.
    std::intptr_t Release() { return std::exchange(handle, Closed); }
    /// Cuts the file to nothing.
    std::error_code Empty();
    /// Hands the file over to a stream that writes from where it stands, its start. Nothing, and why in `error`, when
    /// none can be had.
    FileStream TakeStream(std::error_code& error);

private:
    friend WritableFile OpenToWrite(const std::filesystem::path& path, WriteOpening opening, std::error_code& error);
    explicit WritableFile(std::intptr_t opened) : handle(opened) {}

    static constexpr std::intptr_t Closed = -1;
    std::intptr_t handle = Closed;
};

/// Opens a file of the game's own to write. Every file that the game writes is opened through this, which never
/// waits (a pipe is refused at once) and never writes through a link or into a file with a second name. Nothing,
/// and why in `error`, when it cannot be opened: a `NameRefusal`, or the system's reason, "is a directory" say.
WritableFile OpenToWrite(const std::filesystem::path& path, WriteOpening opening, std::error_code& error);

/// A new, empty file of the game's own at `path`, open to write, for a draft that is then put in its file's place:
/// what was at the name is removed first (`WriteOpening::Fresh`). Nothing, and why in `error`, when it cannot be
/// made: a folder at the name, say.
FileStream CreateDraft(const std::filesystem::path& path, std::error_code& error);

/// Copies a file into a new one of the game's own at `to`, made as a draft is. Why it could not be, if it could not.
std::error_code CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to);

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
    /// Where a write failed: the file's own name, or its draft's.
    std::filesystem::path failedAt;
    /// Whether that was the draft's, which could not be made or written.
    bool inDraft = false;

    /// Written, and on the disk.
    explicit operator bool() const { return outcome == Outcome::Written; }
};

/// What a write does with a symbolic link at the file's own name.
enum class LinkAtName {
    Refused,  ///< the write fails, and the link and what it points to stay as they were
    Followed, ///< the file that it points to is replaced, and the link kept
};

/// Writes a file, and its folders, so that a crash or a power cut leaves either the old bytes or the new ones, and
/// once it returns `Written`, the new ones. The bytes go to a draft beside it first, under its name and
/// `DraftSuffix`, made afresh by `CreateDraft`. A second name of the file refuses the write, and so does a symbolic
/// link unless it is to be followed: beside the file that a link points to, where every name is somebody else's,
/// the draft takes a name that nothing holds, and removes nothing.
constexpr std::string_view DraftSuffix = ".tmp";
[[nodiscard]] FileWrite WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                            LinkAtName link = LinkAtName::Refused);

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

template <>
struct std::is_error_code_enum<Wexmoral::NameRefusal> : std::true_type {};
