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

bool Node::Has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

Node Node::operator[](std::string_view key) const {
    if (!value_->is_object())
        Fail("expected an object");
    auto it = value_->find(key);
    std::string path = path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
    if (it == value_->end())
        throw FormatError(fmt::format("{}: missing", path));
    return Node(*it, std::move(path));
}

std::vector<Node> Node::Items() const {
    if (!value_->is_array())
        Fail("expected an array");
    std::vector<Node> items;
    items.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) {
        items.emplace_back((*value_)[i], fmt::format("{}[{}]", path_, i));
    }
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
    throw FormatError(path_.empty() ? message : fmt::format("{}: {}", path_, message));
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
