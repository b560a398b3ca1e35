#include "game/core/AssetJson.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonText.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>

namespace game::asset {

namespace {

std::string Describe(const nlohmann::json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

}  // namespace

namespace {

// Appends the path of `target` inside `at` to `path`; false (and `path` as it was) when it is not
// there. Only a failure asks, so the walk may take its time.
bool FindPath(const nlohmann::json& at, const nlohmann::json* target, std::string& path) {
    if (&at == target)
        return true;
    const std::size_t mark = path.size();
    if (at.is_object()) {
        for (auto it = at.begin(); it != at.end(); ++it) {
            path += mark == 0 ? it.key() : "." + it.key();
            if (FindPath(*it, target, path))
                return true;
            path.resize(mark);
        }
    } else if (at.is_array()) {
        for (std::size_t i = 0; i < at.size(); ++i) {
            path += fmt::format("[{}]", i);
            if (FindPath(at[i], target, path))
                return true;
            path.resize(mark);
        }
    }
    return false;
}

}  // namespace

Node::Node(const nlohmann::json& value, std::string path)
    : value_(&value),
      root_(&value),
      rootPath_(path.empty() ? nullptr : std::make_shared<const std::string>(std::move(path))) {}

std::string Node::path() const {
    std::string path = rootPath_ ? *rootPath_ : std::string();
    FindPath(*root_, value_, path);
    return path;
}

std::string Node::MemberPath(std::string_view key) const {
    const std::string path = this->path();
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

bool Node::Has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

Node Node::operator[](std::string_view key) const {
    if (!value_->is_object())
        Fail("expected an object");
    auto it = value_->find(key);
    if (it == value_->end())
        throw FormatError(fmt::format("{}: missing", MemberPath(key)));
    return Node(*it, *this);
}

std::vector<Node> Node::Items() const {
    if (!value_->is_array())
        Fail("expected an array");
    std::vector<Node> items;
    items.reserve(value_->size());
    for (const nlohmann::json& item : *value_) items.push_back(Node(item, *this));
    return items;
}

std::int64_t Node::Int64() const {
    if (!value_->is_number_integer())
        Fail("expected an integer");
    return value_->get<std::int64_t>();
}

int Node::Int() const {
    std::int64_t value = Int64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail("integer out of range");
    }
    return static_cast<int>(value);
}

bool Node::Bool() const {
    if (!value_->is_boolean())
        Fail("expected true or false");
    return value_->get<bool>();
}

std::string Node::String() const {
    if (!value_->is_string())
        Fail("expected a string");
    return value_->get<std::string>();
}

std::string Node::NonEmptyString() const {
    std::string text = String();
    if (text.empty())
        Fail("must not be empty");
    return text;
}

engine::Color Node::HexColor() const {
    std::string text = String();
    bool wellFormed = text.size() == 7 && text[0] == '#';
    for (std::size_t i = 1; wellFormed && i < text.size(); ++i) {
        wellFormed = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    }
    if (!wellFormed)
        Fail("expected a colour \"#rrggbb\"");
    return engine::Color::FromHex(text);
}

void Node::Fail(std::string_view problem) const {
    std::string message = fmt::format("{} (found {})", problem, Describe(*value_));
    const std::string path = this->path();
    throw FormatError(path.empty() ? message : fmt::format("{}: {}", path, message));
}

void ForEachEntry(const Node& list, std::string_view label,
                  const std::function<std::string(const nlohmann::json&)>& describe,
                  const std::function<void(const Node&)>& read) {
    std::vector<Node> entries = list.Items();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& raw = entries[i].value();
        try {
            read(Node(raw, ""));
        } catch (const FormatError& e) {
            std::string name = describe(raw);
            throw FormatError(fmt::format("{} {}{}: {}", label, i + 1,
                                          name.empty() ? "" : fmt::format(" ({})", name),
                                          e.what()));
        }
    }
}

std::string ReadDocument(std::string_view json, std::string_view fileName,
                         const DocumentReader& read) {
    try {
        nlohmann::json document;
        if (!engine::JsonDepthWithin(json)) {
            throw FormatError(fmt::format("not usable JSON (nested deeper than {} levels)",
                                          engine::kMaxJsonDepth));
        }
        try {
            document = nlohmann::json::parse(json);
        } catch (const nlohmann::json::parse_error& e) {
            throw FormatError(fmt::format("not valid JSON at byte {}", e.byte));
        } catch (const nlohmann::json::out_of_range& e) {
            throw FormatError(fmt::format("not usable JSON ({})", e.what()));  // 1e400
        }
        read(document);
        return "";
    } catch (const FormatError& e) {
        return fmt::format("{}: {}", fileName, e.what());
    }
}

std::string ReadDocumentFile(const std::string& path, std::string_view what,
                             const DocumentReader& read) {
    const engine::FileContents file = engine::ReadFile(path);
    std::string error;
    if (file.ok()) {
        error = ReadDocument(file.text, path, read);
    } else if (file.state == engine::FileContents::State::Missing) {
        error = fmt::format("{}: cannot be read", path);
    } else {
        error = fmt::format("{}: cannot be read ({})", path, file.error);  // a FIFO, too large
    }
    if (!error.empty())
        engine::Log::Error("{}: {}", what, error);
    return error;
}

std::string ToHexLower(engine::Color color) {
    std::string hex = "#" + color.ToHex();
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return hex;
}

}  // namespace game::asset
