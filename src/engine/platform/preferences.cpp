#include "engine/platform/preferences.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace Wexmoral {

Preferences::Preferences(std::string_view dataFolder) {
    if (!dataFolder.empty()) {
        filePath = ToUtf8(ToPath(dataFolder) / FileName);
        Load();
    }
    savedText = Serialize(values);
}

void Preferences::Load() {
    std::error_code ignored;
    if (!std::filesystem::exists(ToPath(filePath), ignored)) return;
    const std::optional<std::string> text = ReadWholeFile(ToPath(filePath));
    if (std::optional<Values> parsed = text ? Parse(*text) : std::nullopt) {
        values = std::move(*parsed);
    } else {
        SetAsideDamagedFile();
    }
}

void Preferences::SetAsideDamagedFile() {
    std::error_code error;
    std::string aside = filePath + ".damaged";
    for (int copy = 2; std::filesystem::exists(ToPath(aside), error); ++copy) {
        aside = filePath + ".damaged-" + std::to_string(copy);
    }
    std::filesystem::rename(ToPath(filePath), ToPath(aside), error);
    mayOverwrite = !error;
    Log::Warning("[Preferences] The preferences file is damaged; starting from the defaults. It is kept as {}.",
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
    const auto document = nlohmann::json::parse(text, nullptr, false);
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
            return std::nullopt;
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

void Preferences::Save() {
    Preferences& store = Get();
    if (store.filePath.empty()) return;
    std::string text = Serialize(store.values);
    if (text == store.savedText) return;

    if (store.mayOverwrite && WriteFileAtomically(ToPath(store.filePath), text)) {
        store.savedText = std::move(text);
    } else if (!std::exchange(store.warnedOfFailure, true)) {
        Log::Warning("[Preferences] Cannot write {}; settings and progress will not be kept.", store.filePath);
    }
}

} // namespace Wexmoral
