#include "engine/platform/preferences.h"

#include <cmath>
#include <limits>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/json_parse.h"
#include "engine/base/log.h"
#include "engine/platform/disk_writer.h"
#include "engine/platform/files.h"
#include "engine/scene/clock.h"

namespace Wexmoral {
namespace {

void WarnOfAnotherCopy(std::string_view dataFolder) {
    Log::Warning(
        "[Preferences] Another copy of the game is running on {}; this one plays on, but its settings and "
        "progress will not be kept.",
        dataFolder);
}

void WarnOfUnreadableEntry(std::string_view key) {
    // A hand-edited entry of a kind the store never writes costs that entry, not the whole save.
    Log::Warning("[Preferences] Ignoring '{}': a preference holds a number or a text.", key);
}

} // namespace

/// Replaces the file with the newest text it was given, one write at a time, while it holds the folder's lock.
class Preferences::Writer {
public:
    Writer(std::string filePath, std::string dataFolder, std::unique_ptr<FolderLock> lock)
        : path(std::move(filePath)), folder(std::move(dataFolder)), folderLock(std::move(lock)) {}

    void Write(std::string text) {
        {
            const std::scoped_lock lock(mutex);
            failed = false;
            // A write that has not begun yet takes the newest text.
            if (std::exchange(pending, std::move(text))) return;
        }
        disk.Write([this] { WritePending(); });
    }

    void Flush() { disk.Flush(); }

    /// The last write failed, so that the same text is worth trying again.
    bool Failed() {
        const std::scoped_lock lock(mutex);
        return failed;
    }

    /// Whether the last write that ended reached the file; none before the first. Unlike `Failed`, a new text that
    /// waits to be written leaves it as it was.
    std::optional<bool> LastWriteSucceeded() {
        const std::scoped_lock lock(mutex);
        return lastWriteSucceeded;
    }

    /// Whether the last write that ended put the file in place but could not sync its folder.
    bool LastWriteNotSynced() {
        const std::scoped_lock lock(mutex);
        return lastWriteNotSynced;
    }

    /// Whether another copy of the game took the folder after this one had locked it. It then holds values that this
    /// one never saw, so nothing more is written, even once it is gone.
    bool FolderTakenElsewhere() {
        const std::scoped_lock lock(mutex);
        return takenElsewhere;
    }

private:
    /// On the disk's thread.
    void WritePending() {
        std::string text;
        bool wasTaken = false;
        {
            const std::scoped_lock lock(mutex);
            text = std::move(*std::exchange(pending, std::nullopt));
            wasTaken = takenElsewhere;
        }
        const Outcome outcome = wasTaken ? Outcome::TakenElsewhere : WriteInOwnFolder(text);
        if (outcome == Outcome::TakenElsewhere && !wasTaken) WarnOfAnotherCopy(folder);
        const std::scoped_lock lock(mutex);
        takenElsewhere = outcome == Outcome::TakenElsewhere;
        // The same text is worth writing again: the next write may sync the folder as well.
        failed = outcome == Outcome::Failed || outcome == Outcome::NotSynced;
        lastWriteSucceeded = outcome == Outcome::Written;
        lastWriteNotSynced = outcome == Outcome::NotSynced;
    }

    enum class Outcome { Written, NotSynced, Failed, TakenElsewhere };

    Outcome WriteInOwnFolder(const std::string& text) {
        if (!OwnsFolder()) {
            if (folderLock->GetState() == FolderLock::State::HeldElsewhere) return Outcome::TakenElsewhere;
            WarnOnce(warnedOfFailure, "[Preferences] {}; settings and progress will not be kept.", WhyNotLocked());
            return Outcome::Failed;
        }
        // A link at the file's name, to a file kept in a synced folder say, is the player's own doing.
        const FileWrite written = WriteFileAtomically(ToPath(path), text, LinkAtName::Followed);
        switch (written.outcome) {
            case FileWrite::Outcome::Written: return Outcome::Written;
            case FileWrite::Outcome::NotSynced:
                WarnOnce(warnedOfNotSynced,
                         "[Preferences] {} was written, but its folder could not be synced to the disk ({}); settings "
                         "and progress may not be kept.",
                         path, SystemReason(written.error));
                return Outcome::NotSynced;
            case FileWrite::Outcome::Failed: break;
        }
        // What stood in the draft's way is no fault of the file's.
        if (written.inDraft) {
            WarnOnce(warnedOfFailure,
                     "[Preferences] Cannot make {}, the draft of {}: {}; settings and progress will not be kept.",
                     ToUtf8(written.failedAt), path, SystemReason(written.error));
        } else {
            // Through the player's link, the file that failed is the one that it points to.
            WarnOnce(warnedOfFailure, "[Preferences] Cannot write {}: {}; settings and progress will not be kept.",
                     ToUtf8(written.failedAt), SystemReason(written.error));
        }
        return Outcome::Failed;
    }

    /// Why the folder's lock could not be had where no one else holds it.
    std::string WhyNotLocked() const {
        // Where the folder cannot hold its lock, as on NFS, a file in it does, and then it is that file which failed.
        const std::filesystem::path lockFile = folderLock->LockFile();
        if (lockFile.empty()) return fmt::format("Cannot write {}", path);
        return fmt::format("Cannot lock {}, as the file that holds its lock, {}, cannot be had: {}", folder,
                           ToUtf8(lockFile), folderLock->LockFileReason());
    }

    template <class... Arguments>
    static void WarnOnce(bool& warned, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        if (!std::exchange(warned, true)) Log::Warning(format, std::forward<Arguments>(arguments)...);
    }

    /// Whether the folder at its path is still this copy's to write in. Where it has been deleted or replaced, the
    /// folder there now is made and locked: it may be another copy's by now.
    bool OwnsFolder() {
        if (folderLock->HoldsTheFolderAtItsPath()) return true;
        // Let go first, lest a lock on the same folder refuse its successor.
        folderLock.reset();
        std::error_code ignored;
        std::filesystem::create_directories(ToPath(folder), ignored);
        folderLock = std::make_unique<FolderLock>(ToPath(folder));
        return folderLock->GetState() == FolderLock::State::Held;
    }

    const std::string path;
    const std::string folder;
    std::unique_ptr<FolderLock> folderLock; ///< touched by the disk's thread only, once it writes
    std::mutex mutex;
    std::optional<std::string> pending;
    bool failed = false;
    std::optional<bool> lastWriteSucceeded;
    bool lastWriteNotSynced = false;
    bool takenElsewhere = false;
    // Touched by the disk's thread only.
    bool warnedOfFailure = false, warnedOfNotSynced = false;
    /// Last, so that its thread, and with it the last write, ends before the rest goes.
    DiskWriter disk;
};

Preferences::Preferences(std::string_view dataFolder) {
    if (!dataFolder.empty()) {
        filePath = ToUtf8(ToPath(dataFolder) / FileName);
        std::unique_ptr<FolderLock> folderLock = TakeFolder(dataFolder);
        Load();
        writer = std::make_unique<Writer>(filePath, std::string(dataFolder), std::move(folderLock));
    }
    savedText = Serialize(values);
}

Preferences::~Preferences() {
    Save();
}

std::unique_ptr<FolderLock> Preferences::TakeFolder(std::string_view dataFolder) {
    // A folder that cannot be made or locked, such as a read-only one, is known not to keep anything until a save
    // finds it can be after all.
    std::error_code ignored;
    std::filesystem::create_directories(ToPath(dataFolder), ignored);
    auto folderLock = std::make_unique<FolderLock>(ToPath(dataFolder));
    folderTakesFiles = folderLock->GetState() == FolderLock::State::Held;
    if (folderLock->GetState() == FolderLock::State::HeldElsewhere) {
        mayOverwrite = false;
        folderOwnedElsewhere = true;
        warnedOfFailure = true;
        WarnOfAnotherCopy(dataFolder);
    }
    return folderLock;
}

void Preferences::Load() {
    FileRead read = ReadFileWithin(ToPath(filePath), LargestFile);
    switch (read.failure) {
        case FileReadFailure::Missing: return;
        case FileReadFailure::Unreadable:
            // Nothing is known of what it holds, so it may be the player's progress: it is left for a later start.
            mayOverwrite = false;
            warnedOfFailure = true;
            Log::Warning(
                "[Preferences] Cannot read {}: {}. It is left as it is and the game starts from the defaults; "
                "settings and progress will not be kept.",
                filePath, read.Reason());
            return;
        case FileReadFailure::TooLarge: SetAsideDamagedFile(" (" + read.Reason() + ")"); return;
        case FileReadFailure::None: break;
    }
    if (std::optional<Values> parsed = Parse(read.bytes)) {
        values = std::move(*parsed);
    } else {
        SetAsideDamagedFile("");
    }
}

void Preferences::SetAsideDamagedFile(std::string_view why) {
    if (!mayOverwrite) {
        Log::Warning("[Preferences] The preferences file is damaged{}; starting from the defaults.", why);
        return;
    }
    std::error_code error;
    std::string aside = filePath + ".damaged";
    for (int copy = 2; std::filesystem::exists(ToPath(aside), error); ++copy) {
        aside = filePath + ".damaged-" + std::to_string(copy);
    }
    std::filesystem::rename(ToPath(filePath), ToPath(aside), error);
    mayOverwrite = !error;
    damagedFileKeptAs = error ? filePath : aside;
    Log::Warning("[Preferences] The preferences file is damaged{}; starting from the defaults. It is kept as {}.", why,
                 damagedFileKeptAs);
}

// JSON has no NaN or infinity. Such a float is written as null and comes back as NaN.
std::string Preferences::Serialize(const Values& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        document[key] = std::visit([](const auto& held) { return nlohmann::json(held); }, value);
    }
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

std::optional<Preferences::Values> Preferences::Parse(const std::string& text) {
    const auto [document, tooDeep] = ParseJsonEntriesOrDiscarded(text);
    if (!document.is_object()) return std::nullopt;
    for (const std::string& key : tooDeep) WarnOfUnreadableEntry(key);

    Values parsed;
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) {
            using Limits = std::numeric_limits<int>;
            parsed[key] = static_cast<int>(std::clamp<double>(value.get<double>(), Limits::min(), Limits::max()));
        } else if (value.is_number_float()) {
            parsed[key] = value.get<float>();
        } else if (value.is_null()) {
            parsed[key] = std::numeric_limits<float>::quiet_NaN();
        } else if (value.is_string()) {
            parsed[key] = value.get<std::string>();
        } else {
            WarnOfUnreadableEntry(key);
        }
    }
    return parsed;
}

template <class T>
T Preferences::ValueOr(std::string_view key, T fallback) const {
    const auto entry = values.find(key);
    const T* held = entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
    return held ? *held : fallback;
}

bool Preferences::Has(std::string_view key) {
    return Get().values.contains(key);
}
int Preferences::GetInt(std::string_view key, int fallback) {
    return Get().ValueOr(key, fallback);
}
float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get().ValueOr(key, fallback);
}
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get().ValueOr(key, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) {
    Get().values[std::string(key)] = value;
}
void Preferences::SetFloat(std::string_view key, float value) {
    Get().values[std::string(key)] = value;
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Get().values[std::string(key)] = std::string(value);
}
void Preferences::Delete(std::string_view key) {
    Get().values.erase(std::string(key));
}
void Preferences::DeleteAll() {
    Get().values.clear();
}

bool Preferences::KeepsValues() {
    Preferences& store = Get();
    if (!store.writer || !store.mayOverwrite) return false;
    return store.writer->LastWriteSucceeded().value_or(store.folderTakesFiles);
}

bool Preferences::LastSaveMayNotBeKept() {
    const Preferences& store = Get();
    return store.writer && store.writer->LastWriteNotSynced();
}

bool Preferences::IsFolderOwnedElsewhere() {
    const Preferences& store = Get();
    return store.folderOwnedElsewhere || (store.writer && store.writer->FolderTakenElsewhere());
}

void Preferences::Save() {
    Preferences& store = Get();
    // The writer warned when it found that another copy had taken the folder.
    if (!store.writer || store.writer->FolderTakenElsewhere()) return;
    std::string text = Serialize(store.values);
    if (text == store.savedText && !store.writer->Failed()) return;

    if (store.mayOverwrite) {
        store.savedText = text;
        store.writer->Write(std::move(text));
        // A replay or a test must find the file as it left it.
        if (Clock::Get().isVirtual) store.writer->Flush();
    } else if (!std::exchange(store.warnedOfFailure, true)) {
        Log::Warning("[Preferences] Cannot write {}; settings and progress will not be kept.", store.filePath);
    }
}

} // namespace Wexmoral
