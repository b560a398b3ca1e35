#pragma once
// Checked reading of the game's JSON data files (catalogue, map). Every read names where it
// happened ("Flag.Layers[1].Color"), so a loader can report the file, the entry and the field of
// the first thing that is wrong instead of crashing or guessing.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game::asset {

// Thrown by the readers below; loaders catch it and add the file and entry to the message.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON value together with its path inside the document. Cheap to copy: it refers to the
// parsed document, which must outlive it. The path is worked out only when asked for (a failure
// names it), so reading a large file builds no path for every value it reads.
class Node {
public:
    // `value` at `path`: the root of the nodes reached from it.
    Node(const nlohmann::json& value, std::string path);

    std::string path() const;
    const nlohmann::json& value() const { return *value_; }
    bool Has(std::string_view key) const;
    Node operator[](std::string_view key) const;  // a required member of an object
    std::vector<Node> Items() const;              // the elements of a required array

    int Int() const;
    std::int64_t Int64() const;
    bool Bool() const;
    std::string String() const;
    std::string NonEmptyString() const;
    engine::Color HexColor() const;  // "#rrggbb"

    [[noreturn]] void Fail(std::string_view problem) const;

private:
    Node(const nlohmann::json& value, const Node& root)
        : value_(&value), root_(root.root_), rootPath_(root.rootPath_) {}
    // The path of `key` in this object, or of item `index` in this array.
    std::string MemberPath(std::string_view key) const;

    const nlohmann::json* value_;
    const nlohmann::json* root_;
    std::shared_ptr<const std::string> rootPath_;  // null for the document's own root
};

// Calls `read` on each element of an array of entries; a failure inside is reported as
// "<label> <position from 1> (<describe(element)>): <what>", or without the parentheses when
// describe returns "".
void ForEachEntry(const Node& list, std::string_view label,
                  const std::function<std::string(const nlohmann::json&)>& describe,
                  const std::function<void(const Node&)>& read);

using DocumentReader = std::function<void(const nlohmann::json& document)>;
// Parses `json` and hands the document to `read`; returns "" or the first problem, as
// "<fileName>: <where>: <what>".
std::string ReadDocument(std::string_view json, std::string_view fileName,
                         const DocumentReader& read);
// The same for a file; a problem (including an unreadable file) is also logged, after `what`.
std::string ReadDocumentFile(const std::string& path, std::string_view what,
                             const DocumentReader& read);

// "#e70011": the lower-case form the data files and the maintainers' listings use.
std::string ToHexLower(engine::Color color);

}  // namespace game::asset
