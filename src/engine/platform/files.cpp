#include "engine/platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "engine/platform/native_files.h"

namespace Wexmoral {

FileRead NativeFiles::ReadFailure(int systemError) {
    if (systemError == ENOENT || systemError == ENOTDIR) return {.failure = FileReadFailure::Missing};
    return {.failure = FileReadFailure::Unreadable, .systemError = systemError ? systemError : EIO};
}

namespace {

using NativeFiles::ReadFailure;

class NameRefusalCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "name refusal"; }
    std::string message(int refusal) const override {
        switch (static_cast<NameRefusal>(refusal)) {
            case NameRefusal::SymbolicLink: return "it is a symbolic link";
            case NameRefusal::HardLink: return "it is a second name of a file that has another";
            case NameRefusal::NotPlainFile: return "it is not an ordinary file";
        }
        return "it is no file of the game's own";
    }
};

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
        if (std::ferror(file.Stream())) return ReadFailure(errno);
        if (std::feof(file.Stream())) break;
    }
    bytes.resize(filled);
    return {.bytes = std::move(bytes)};
}

/// Writes the bytes into the draft and syncs it to the disk.
std::error_code WriteDurably(const FileStream& draft, std::string_view bytes) {
    // A short write leaves its reason, a full disk's, say.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), draft.get()) == bytes.size() &&
        NativeFiles::FlushToDisk(draft.get()))
        return {};
    return {errno ? errno : EIO, std::generic_category()};
}

/// A new draft beside a file that a link points to. Every name there is somebody else's, so it takes one that
/// nothing holds, made anew at each write, and removes nothing.
FileStream CreateDraftAmongOthers(const std::filesystem::path& file, std::filesystem::path& draft,
                                  std::error_code& error) {
    // A few tries, in case somebody's file has one of the names.
    constexpr int Tries = 8;
    std::random_device entropy;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        const std::uint64_t mark = (std::uint64_t{entropy()} << 32) | entropy();
        draft = std::filesystem::path(file) += ToPath(fmt::format(".{:016x}{}", mark, DraftSuffix));
        WritableFile made = OpenToWrite(draft, WriteOpening::New, error);
        if (!made && error == std::errc::file_exists) continue;
        FileStream stream = made ? made.TakeStream(error) : nullptr;
        if (stream) return stream;
        if (made) {
            made = {};
            std::error_code ignored;
            std::filesystem::remove(draft, ignored);
        }
        break;
    }
    return nullptr;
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

std::error_code make_error_code(NameRefusal refusal) {
    static const NameRefusalCategory category;
    return {static_cast<int>(refusal), category};
}

WritableFile& WritableFile::operator=(WritableFile&& other) noexcept {
    if (this != &other) {
        WritableFile closing(std::exchange(handle, std::exchange(other.handle, Closed)));
    }
    return *this;
}

FileStream CreateDraft(const std::filesystem::path& path, std::error_code& error) {
    WritableFile file = OpenToWrite(path, WriteOpening::Fresh, error);
    return file ? file.TakeStream(error) : nullptr;
}

std::error_code CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    const FileStream copy = CreateDraft(to, error);
    if (!copy) return error;
    errno = 0;
    const bool copied = ReadFileInPieces(from, std::numeric_limits<std::uintmax_t>::max(), [&](std::string_view piece) {
        return std::fwrite(piece.data(), 1, piece.size(), copy.get()) == piece.size();
    });
    if (copied && std::fflush(copy.get()) == 0) return {};
    return {errno ? errno : EIO, std::generic_category()};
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

FileWrite WriteFileAtomically(const std::filesystem::path& name, std::string_view bytes, LinkAtName link) {
    using enum FileWrite::Outcome;
    // What stands at the name is looked at first, so that a write that is refused leaves no draft.
    std::filesystem::path path = name;
    std::error_code refusal = RefusalAt(path);
    const bool throughLink = refusal == NameRefusal::SymbolicLink && link == LinkAtName::Followed;
    if (throughLink) {
        path = NativeFiles::FollowLinks(name);
        refusal = RefusalAt(path);
    }
    if (refusal) return {Failed, refusal, path};

    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Beside the file itself, so that the rename stays within one file system.
    std::filesystem::path draft = std::filesystem::path(path) += ToPath(DraftSuffix);
    FileStream file = throughLink ? CreateDraftAmongOthers(path, draft, error) : CreateDraft(draft, error);
    if (!file) return {Failed, error, draft, true};
    error = WriteDurably(file, bytes);
    // Closed before it is moved, which Windows refuses for a file that is open.
    file.reset();
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(draft, ignored);
        return {Failed, error, draft, true};
    }
    FileWrite written = NativeFiles::ReplaceDurably(draft, path);
    if (written.outcome == Failed) {
        std::error_code ignored;
        std::filesystem::remove(draft, ignored);
        written.failedAt = path;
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
