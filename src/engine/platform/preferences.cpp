#include "engine/platform/preferences.h"

#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/base/json_parse.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/scene/clock.h"

namespace Wexmoral {

/// Replaces the file with the newest text it was given, one write at a time.
class Preferences::Writer {
public:
    explicit Writer(std::string filePath) : path(std::move(filePath)) {}
    ~Writer() {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    void Write(std::string text) {
        {
            const std::scoped_lock lock(mutex);
            pending = std::move(text);
            failed = false;
        }
        changed.notify_all();
    }

    void Flush() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !pending && !writing; });
    }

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

private:
    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return pending || stopping; });
            if (!pending) return;
            const std::string text = std::move(*std::exchange(pending, std::nullopt));
            writing = true;
            lock.unlock();
            const bool written = WriteFileAtomically(ToPath(path), text);
            if (!written && !std::exchange(warned, true))
                Log::Warning("[Preferences] Cannot write {}; settings and progress will not be kept.", path);
            lock.lock();
            writing = false;
            failed = !written;
            lastWriteSucceeded = written;
            changed.notify_all();
        }
    }

    const std::string path;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> pending;
    bool writing = false;
    bool failed = false;
    std::optional<bool> lastWriteSucceeded;
    bool stopping = false;
    bool warned = false; ///< touched by the writing thread only
    std::thread thread{[this] { Run(); }};
};

Preferences::Preferences(std::string_view dataFolder) {
    if (!dataFolder.empty()) {
        filePath = ToUtf8(ToPath(dataFolder) / FileName);
        TakeFolder(dataFolder);
        Load();
        writer = std::make_unique<Writer>(filePath);
    }
    savedText = Serialize(values);
}

Preferences::~Preferences() {
    Save();
}

void Preferences::TakeFolder(std::string_view dataFolder) {
    // A folder that cannot be made or locked is left to fail, or not, at the first save, as it always has. Until
    // then, one that takes no file, such as a read-only one, is known not to keep anything.
    std::error_code ignored;
    std::filesystem::create_directories(ToPath(dataFolder), ignored);
    folderLock = std::make_unique<FileLock>(ToPath(dataFolder) / LockFileName);
    folderTakesFiles = std::filesystem::is_directory(ToPath(dataFolder), ignored) &&
                       folderLock->GetState() != FileLock::State::Unwritable;
    if (folderLock->GetState() != FileLock::State::HeldElsewhere) return;
    mayOverwrite = false;
    folderOwnedElsewhere = true;
    warnedOfFailure = true;
    Log::Warning(
        "[Preferences] Another copy of the game is running on {}; this one plays on, but its settings and "
        "progress will not be kept.",
        dataFolder);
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
    Log::Warning("[Preferences] The preferences file is damaged{}; starting from the defaults. It is kept as {}.", why,
                 error ? filePath : aside);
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
    const auto document = ParseJsonOrDiscarded(text);
    if (!document.is_object()) return std::nullopt;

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
            // A hand-edited entry of a kind the store never writes costs that entry, not the whole save.
            Log::Warning("[Preferences] Ignoring '{}': a preference holds a number or a text.", key);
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

void Preferences::Save() {
    Preferences& store = Get();
    if (!store.writer) return;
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
