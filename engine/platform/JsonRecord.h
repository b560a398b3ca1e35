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
// its value too, with a warning that names the record and the field. Text that is not a JSON
// object is an error the caller sees (false, and `error` says why); the record is then untouched.
// No exception gets out. Records may hold records, and lists of them.

#include <concepts>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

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
                auto value = found->template get<std::decay_t<decltype(field)>>();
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
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& problem) {
        if (error != nullptr) {
            *error = problem.what();
        }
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
