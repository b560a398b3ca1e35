/*
 * Turns a JSON text of per-flag corrections into a map that For answers from. Load reads the file
 * into a string for Parse, which walks the top-level sections and gives each flag's entry to
 * FlagOf, and that reads its colours through ColourOf. A helper that meets an invalid entry throws
 * BadEntry; Parse logs it and returns nullopt, so a caller gets the whole set of corrections or
 * none.
 */
#include "tools/flags/Overrides.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace flags {
namespace {

using engine::Log;
using nlohmann::json;

// Thrown inside Parse only, to leave with the entry's name; Parse turns it into a log line.
struct BadEntry {
    std::string message;
};

Rgb ColourOf(const json& value, std::string_view where) {
    const std::optional<Rgb> colour =
        value.is_string() ? ParseColour(value.get<std::string>()) : std::nullopt;
    if (!colour)
        throw BadEntry{fmt::format("{}: {} is not a colour", where, value.dump())};
    return *colour;
}

std::vector<Rgb> ColoursOf(const json& value, std::string_view where) {
    if (!value.is_array())
        throw BadEntry{fmt::format("{}: expected a list of colours", where)};
    std::vector<Rgb> colours;
    for (const json& item : value) colours.push_back(ColourOf(item, where));
    return colours;
}

FlagOverrides FlagOf(const std::string& flag, const json& entry) {
    if (!entry.is_object() || !entry.contains("why"))
        throw BadEntry{fmt::format("flags.{}: expected an object that says why", flag)};
    FlagOverrides out;
    for (const auto& [key, value] : entry.items()) {
        const std::string where = "flags." + flag + "." + key;
        if (key == "snap") {
            if (!value.is_object())
                throw BadEntry{where + ": expected {\"#from\": \"#to\"}"};
            // The snap source is an object key, hence a plain string; it converts to a json value
            // here so that ColourOf can check both sides alike.
            for (const auto& [from, to] : value.items())
                out.snap.emplace_back(ColourOf(from, where), ColourOf(to, where));
        } else if (key == "decoration") {
            out.decoration = ColoursOf(value, where);
        } else if (key == "merge") {
            out.merge = ColoursOf(value, where);
        } else if (key != "why") {
            // Refusing unknown keys makes a misspelt one such as "merges" fail the parse instead
            // of silently correcting nothing.
            throw BadEntry{where + ": unknown correction"};
        }
    }
    return out;
}

}  // namespace

// The result is a reference into the map, or to a static default, so it must not outlive this
// object.
const FlagOverrides& Overrides::For(std::string_view flag) const {
    static const FlagOverrides kNone;
    const auto found = flags_.find(flag);
    return found == flags_.end() ? kNone : found->second;
}

std::optional<Overrides> Overrides::Parse(std::string_view text, std::string_view file) {
    // The false turns off exceptions: a syntax error comes back as a discarded value, tested next.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("flags: {}: not a JSON object", file);
        return std::nullopt;
    }
    Overrides out;
    try {
        for (const auto& [key, value] : document.items()) {
            if (key == "flags") {
                if (!value.is_object())
                    throw BadEntry{"flags: expected an object keyed by flag"};
                for (const auto& [flag, entry] : value.items()) {
                    FlagOverrides parsed = FlagOf(flag, entry);
                    // Both sections may name the same flag. Carrying the country mark over before
                    // the entry is replaced keeps a false set by notCountries, whichever section
                    // is visited first.
                    parsed.country = out.flags_[flag].country;
                    out.flags_[flag] = std::move(parsed);
                }
            } else if (key == "notCountries") {
                if (!value.is_object())
                    throw BadEntry{"notCountries: expected {\"code\": \"what it is\"}"};
                // Creates the entry if the flag has none, and leaves corrections already stored
                // for it untouched.
                for (const auto& [flag, what] : value.items()) out.flags_[flag].country = false;
            } else if (key != "about") {
                throw BadEntry{key + ": unknown section"};
            }
        }
    } catch (const BadEntry& bad) {
        Log::Error("flags: {}: {}", file, bad.message);
        return std::nullopt;
    }
    return out;
}

std::optional<Overrides> Overrides::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("flags: cannot read {}", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace flags
