#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/service.h"
#include "engine/platform/folder_lock.h"

namespace Wexmoral {

/// The player's persisted key-value store: one JSON file in the data folder.
///
/// A value of another type than the one asked for reads as the fallback.
class Preferences : public Service<Preferences> {
public:
    static constexpr std::string_view FileName = "preferences.json";
    /// A real file holds a few kilobytes: one past this is damaged, whatever it holds.
    static constexpr std::uintmax_t LargestFile = std::uintmax_t{1} << 20;
    /// Reads the file, setting a damaged one aside. One that is there but cannot be read is left alone, and the store
    /// lives in memory, as it does with no folder and when another copy of the game owns the folder.
    ///
    /// The copy of the game that owns the folder holds its lock, and writes only while it does: each save writes the
    /// whole store, so a second copy on the same folder would undo the first one's progress with its own older values.
    explicit Preferences(std::string_view dataFolder);
    /// Saves, and waits for the file.
    ~Preferences();

    static bool Has(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    /// A flag is stored as an int.
    static bool GetBool(std::string_view key, bool fallback = false) { return GetInt(key, fallback) != 0; }
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void Delete(std::string_view key);
    static void DeleteAll();

    /// Replaces the file if anything changed: on a thread of its own, since a disk that is slow to sync must not hold
    /// up a frame, but at once under a virtual clock. When it cannot, it warns once and the values stay in memory.
    /// Where the folder was deleted or replaced since it was locked, the folder now there is locked first, and when
    /// another copy of the game has taken it, this one keeps nothing from then on.
    static void Save();
    static void SaveInt(std::string_view key, int value) {
        SetInt(key, value);
        Save();
    }

    /// Empty for a store in memory.
    static const std::string& FilePath() { return Get().filePath; }

    /// Whether what is stored outlives this run, as far as the store can tell: not in memory, nor while it may not
    /// replace its file, nor while its last write failed or, before any, its folder could not be made or locked.
    static bool KeepsValues();
    /// Whether the last save is in the file, but a power cut may yet undo it: its folder could not be synced to the
    /// disk after. It does not keep values then, and the next save tries again.
    static bool LastSaveMayNotBeKept();
    /// Whether it keeps nothing because another copy of the game owns the folder, from the start or since then.
    static bool IsFolderOwnedElsewhere();
    /// Where the file that was found damaged at the start was set aside (or, when it could not be moved, its own
    /// path), until `ForgetDamagedFile`; empty when there was none.
    static const std::string& DamagedFileKeptAs() { return Get().damagedFileKeptAs; }
    /// The player has been told of it.
    static void ForgetDamagedFile() { Get().damagedFileKeptAs.clear(); }

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    static std::string Serialize(const Values& values);
    static std::optional<Values> Parse(const std::string& text);

    template <class T>
    T ValueOr(std::string_view key, T fallback) const;
    /// The folder's lock, which the writer then holds.
    std::unique_ptr<FolderLock> TakeFolder(std::string_view dataFolder);
    void Load();
    /// `why` follows "damaged" in the warning.
    void SetAsideDamagedFile(std::string_view why);

    class Writer;

    std::string filePath;
    Values values;
    std::string savedText; ///< what the file holds or is about to, to tell whether a save has anything to write
    std::string damagedFileKeptAs;
    bool mayOverwrite = true;
    bool folderOwnedElsewhere = false;
    bool folderTakesFiles = true;
    bool warnedOfFailure = false;
    std::unique_ptr<Writer> writer;
};

} // namespace Wexmoral
