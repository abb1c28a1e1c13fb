#include "engine/content/field_reader.h"

#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/base/json_number.h"

namespace Wexmoral {

namespace {

bool IsNumber(const nlohmann::json& value) {
    return value.is_number() && std::isfinite(value.get<float>());
}

bool IsNumbers(const nlohmann::json& value, std::size_t count) {
    return value.is_array() && value.size() == count && std::all_of(value.begin(), value.end(), IsNumber);
}

} // namespace

FieldReader::FieldReader(const nlohmann::json& json, std::string objectPath)
    : object(&json), path(std::move(objectPath)) {
    if (!json.is_object()) throw std::invalid_argument(fmt::format("{} must be an object", path.empty() ? "it" : path));
}

bool FieldReader::Has(std::string_view key) const {
    return object->contains(key);
}

std::string FieldReader::Text(std::string_view key, std::optional<std::string> fallback) {
    const nlohmann::json* value = Find(key, !fallback);
    if (!value) return *fallback;
    if (!value->is_string()) Refuse(key, "must be a text");
    return value->get<std::string>();
}

bool FieldReader::Flag(std::string_view key, std::optional<bool> fallback) {
    const nlohmann::json* value = Find(key, !fallback);
    if (!value) return *fallback;
    if (!value->is_boolean()) Refuse(key, "must be true or false");
    return value->get<bool>();
}

float FieldReader::Number(std::string_view key, std::optional<float> fallback) {
    const nlohmann::json* value = Find(key, !fallback);
    if (!value) return *fallback;
    if (!IsNumber(*value)) Refuse(key, "must be a number");
    return value->get<float>();
}

float FieldReader::Positive(std::string_view key, std::optional<float> fallback) {
    const float value = Number(key, fallback);
    if (value <= 0) Refuse(key, "must be a number above 0");
    return value;
}

float FieldReader::InRange(std::string_view key, float min, float max, std::optional<float> fallback) {
    const float value = Number(key, fallback);
    if (value < min || value > max) Refuse(key, fmt::format("must be a number from {} to {}", min, max));
    return value;
}

int FieldReader::Integer(std::string_view key, int min, int max, std::optional<int> fallback) {
    const nlohmann::json* value = Find(key, !fallback);
    if (!value) return *fallback;
    const std::optional<int> number = WholeNumber<int>(*value);
    if (!number || *number < min || *number > max)
        Refuse(key, fmt::format("must be a whole number from {} to {}", min, max));
    return *number;
}

Vec2 FieldReader::Point(std::string_view key, std::optional<Vec2> fallback) {
    const nlohmann::json* value = Find(key, !fallback);
    if (!value) return *fallback;
    if (!IsNumbers(*value, 2)) Refuse(key, "must be a list of two numbers");
    return {value->at(0).get<float>(), value->at(1).get<float>()};
}

std::vector<float> FieldReader::NumbersInRange(std::string_view key, std::size_t count, float min, float max) {
    const nlohmann::json& value = *Find(key, true);
    const auto inRange = [&](const nlohmann::json& number) {
        return IsNumber(number) && number.get<float>() >= min && number.get<float>() <= max;
    };
    if (!value.is_array() || value.size() != count || !std::all_of(value.begin(), value.end(), inRange))
        Refuse(key, fmt::format("must be a list of {} numbers from {} to {}", count, min, max));
    return value.get<std::vector<float>>();
}

Vec2 FieldReader::Size(std::string_view key, std::optional<Vec2> fallback) {
    const Vec2 size = Point(key, fallback);
    if (size.x <= 0 || size.y <= 0) Refuse(key, "must be a list of two numbers above 0");
    return size;
}

Color FieldReader::Tint(std::string_view key, std::optional<Color> fallback) {
    const nlohmann::json* value = Find(key, !fallback);
    if (!value) return *fallback;
    if (!IsNumbers(*value, 3) && !IsNumbers(*value, 4)) Refuse(key, "must be [r, g, b] or [r, g, b, a]");
    const auto channel = [value](std::size_t index) {
        return index < value->size() ? value->at(index).get<float>() : 1.0f;
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

FieldReader FieldReader::Object(std::string_view key) {
    return {*Find(key, true), PathOf(key)};
}

std::vector<FieldReader> FieldReader::Objects(std::string_view key) {
    const nlohmann::json& list = *Find(key, true);
    if (!list.is_array()) Refuse(key, "must be a list");
    std::vector<FieldReader> readers;
    for (const nlohmann::json& item : list)
        readers.emplace_back(item, fmt::format("{}[{}]", PathOf(key), readers.size()));
    return readers;
}

void FieldReader::RefuseUnknown() const {
    for (const auto& field : object->items()) {
        if (!read.contains(field.key())) Refuse(field.key(), "is not a known field");
    }
}

void FieldReader::Refuse(std::string_view key, std::string_view complaint) const {
    throw std::invalid_argument(fmt::format("{} {}", PathOf(key), complaint));
}

void FieldReader::RefuseWhole(std::string_view complaint) const {
    throw std::invalid_argument(fmt::format("{} {}", path.empty() ? "it" : path, complaint));
}

const nlohmann::json* FieldReader::Find(std::string_view key, bool required) {
    read.emplace(key);
    if (const auto field = object->find(key); field != object->end()) return &*field;
    if (required) Refuse(key, "is missing");
    return nullptr;
}

std::string FieldReader::PathOf(std::string_view key) const {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

} // namespace Wexmoral
