#pragma once

// JSON text for plain records: a struct lists its fields once and gets compact text with the
// fields in that order, and a tolerant reader.
//
//   struct GameData {
//       bool IsMusicOn = true;
//       int Hints = 0;
//       std::vector<int> Levels;
//       VEXIL_RECORD(GameData, IsMusicOn, Hints, Levels)
//   };
//   std::string text = ToJson(data);         // {"IsMusicOn":true,"Hints":0,"Levels":[]}
//   GameData loaded;
//   if (std::string error; !FromJson(text, loaded, &error)) {
//       Log::Error("GAME_DATA: {}", error);
//   }
//
// Reading is forgiving where it can be: a missing field keeps the value it had (the default, for
// a fresh record), an unknown one is ignored, and a field whose value has the wrong type keeps
// its value too, with a warning that names the record and the field. Numbers are taken only when
// they fit: an integer field takes a whole number within its type's range (1e10, 2.5 or 1e300
// are of the wrong type), a float field a finite number within its range. A list keeps every
// element that fits and drops the others, each with a warning. Text that is not a JSON
// object is an error the caller sees (false, and `error` says why); the record is then untouched.
// No exception gets out. Records may hold records, and lists of them.

#include <cmath>
#include <concepts>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"

// Inside the struct: VEXIL_RECORD(Type, field, field, ...).
#define VEXIL_RECORD(Type, ...)                           \
    static constexpr std::string_view RecordName = #Type; \
    template <class Self, class Visit>                    \
    static void VisitFields(Self& self, Visit&& visit) {  \
        VEXIL_FOR_EACH(VEXIL_RECORD_FIELD, __VA_ARGS__)   \
    }
#define VEXIL_RECORD_FIELD(field) visit(#field, self.field);

// VEXIL_FOR_EACH(m, a, b, c) expands to m(a) m(b) m(c), for up to 256 arguments.
#define VEXIL_PARENS ()
#define VEXIL_EXPAND(...) VEXIL_EXPAND4(VEXIL_EXPAND4(VEXIL_EXPAND4(VEXIL_EXPAND4(__VA_ARGS__))))
#define VEXIL_EXPAND4(...) VEXIL_EXPAND3(VEXIL_EXPAND3(VEXIL_EXPAND3(VEXIL_EXPAND3(__VA_ARGS__))))
#define VEXIL_EXPAND3(...) VEXIL_EXPAND2(VEXIL_EXPAND2(VEXIL_EXPAND2(VEXIL_EXPAND2(__VA_ARGS__))))
#define VEXIL_EXPAND2(...) VEXIL_EXPAND1(VEXIL_EXPAND1(VEXIL_EXPAND1(VEXIL_EXPAND1(__VA_ARGS__))))
#define VEXIL_EXPAND1(...) __VA_ARGS__
#define VEXIL_FOR_EACH(macro, ...) __VA_OPT__(VEXIL_EXPAND(VEXIL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define VEXIL_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(VEXIL_FOR_EACH_AGAIN VEXIL_PARENS(macro, __VA_ARGS__))
#define VEXIL_FOR_EACH_AGAIN() VEXIL_FOR_EACH_STEP

namespace engine {

template <class T>
concept JsonRecord = requires(T& record) {
    { T::RecordName } -> std::convertible_to<std::string_view>;
    T::VisitFields(record, [](const char*, auto&) {});
};

template <JsonRecord T>
std::string ToJson(const T& record);

template <JsonRecord T>
bool FromJson(std::string_view text, T& record, std::string* error = nullptr);

}  // namespace engine

namespace engine::detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// One field's value, with the numbers checked before any conversion (nlohmann's own would cast
// an out-of-range double to int, which is undefined). Throws when the value does not fit.
template <class T, class Json>
T ReadField(const Json& json) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        using Limits = std::numeric_limits<T>;
        if (json.is_number_integer()) {
            if (json.is_number_unsigned()) {
                const auto value = json.template get<uint64_t>();
                if (value <= static_cast<uint64_t>(Limits::max()))
                    return static_cast<T>(value);
            } else {
                const auto value = json.template get<int64_t>();
                if (value >= static_cast<int64_t>(Limits::min()) &&
                    value <= static_cast<int64_t>(Limits::max())) {
                    return static_cast<T>(value);
                }
            }
        } else if (json.is_number_float()) {
            const double value = json.template get<double>();
            // min is a power of two, exact as a double; max + 1 is one too (or rounds to it).
            if (std::isfinite(value) && std::trunc(value) == value &&
                value >= static_cast<double>(Limits::min()) &&
                value < static_cast<double>(Limits::max()) + 1.0) {
                return static_cast<T>(value);
            }
        } else {
            throw std::invalid_argument(fmt::format("{} is not a number", json.type_name()));
        }
        throw std::invalid_argument(fmt::format("{} is not a whole number in [{}, {}]", json.dump(),
                                                Limits::min(), Limits::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            throw std::invalid_argument(fmt::format("{} is not a number", json.type_name()));
        }
        const double value = json.template get<double>();
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<T>::max()) {
            throw std::invalid_argument(fmt::format("{} is out of range", json.dump()));
        }
        return static_cast<T>(value);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            throw std::invalid_argument(fmt::format("{} is not a list", json.type_name()));
        }
        // One bad element costs only itself: the others are kept.
        T items;
        items.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            try {
                items.push_back(ReadField<typename T::value_type>(json[i]));
            } catch (const std::exception& problem) {
                Log::Warn("element {} of a list: {}; it is dropped", i, problem.what());
            }
        }
        return items;
    } else {
        return json.template get<T>();
    }
}

}  // namespace engine::detail

// So that nlohmann's conversions know records, nested ones included.
template <engine::JsonRecord T>
struct nlohmann::adl_serializer<T, void> {
    template <class Json>
    static void to_json(Json& json, const T& record) {
        json = Json::object();
        T::VisitFields(record, [&](const char* name, const auto& field) { json[name] = field; });
    }

    template <class Json>
    static void from_json(const Json& json, T& record) {
        if (!json.is_object()) {
            throw std::invalid_argument(fmt::format("{} must be an object", T::RecordName));
        }
        T::VisitFields(record, [&](const char* name, auto& field) {
            const auto found = json.find(name);
            if (found == json.end()) {
                return;
            }
            try {
                auto value = engine::detail::ReadField<std::decay_t<decltype(field)>>(*found);
                field = std::move(value);
            } catch (const std::exception& problem) {
                engine::Log::Warn("{}.{}: {}; it keeps its value", T::RecordName, name,
                                  problem.what());
            }
        });
    }
};

namespace engine {

template <JsonRecord T>
std::string ToJson(const T& record) {
    const nlohmann::ordered_json json = record;
    // Invalid UTF-8 in a string field becomes U+FFFD rather than a failed save.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <JsonRecord T>
bool FromJson(std::string_view text, T& record, std::string* error) {
    // Also refuses a number out of range and nesting too deep to handle safely.
    const auto json = ParseJsonText<nlohmann::ordered_json>(text, error);
    if (json.is_discarded()) {
        return false;
    }
    if (!json.is_object()) {
        if (error != nullptr) {
            *error =
                fmt::format("{} must be a JSON object, not {}", T::RecordName, json.type_name());
        }
        return false;
    }
    json.template get_to<T>(record);
    return true;
}

}  // namespace engine
