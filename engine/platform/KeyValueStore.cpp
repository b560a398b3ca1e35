#include "engine/platform/KeyValueStore.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/std.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// JSON text must be UTF-8: checked where text enters, so a save can never fail on it.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        uint32_t point = lead;
        uint32_t least = 0;  // anything below is an overlong form
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0Fu;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07u;
            least = 0x10000;
        } else if (lead >= 0x80) {
            return false;
        }
        if (length > text.size() - i) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            point = point << 6 | (next & 0x3Fu);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

constexpr std::string_view kTypeNames[] = {"int", "float", "string"};

template <class T>
constexpr size_t TypeIndex() {
    if constexpr (std::is_same_v<T, int>) {
        return 0;
    } else if constexpr (std::is_same_v<T, float>) {
        return 1;
    } else {
        return 2;
    }
}

// One entry of the file, or nothing when it is not a value this store writes.
std::optional<std::variant<int, float, std::string>> ReadEntry(const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) {
        return std::nullopt;
    }
    const auto member = entry.begin();
    const std::string& type = member.key();
    const Json& value = member.value();
    if (type == "int" && value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (type == "float" && value.is_number()) {
        // Checked as a double: a cast of one beyond the float range is undefined.
        const double number = value.get<double>();
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(number);
        }
    } else if (type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

// `base` + ".corrupt-<date>-<time>", made unique among what `taken` reports.
template <class Taken>
std::string AsideName(std::string_view base, Taken taken) {
    const std::string stamped =
        fmt::format("{}.corrupt-{:%Y%m%d-%H%M%S}", base, fmt::localtime(std::time(nullptr)));
    std::string name = stamped;
    for (int n = 1; taken(name); ++n) {
        name = fmt::format("{}-{}", stamped, n);
    }
    return name;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(std::filesystem::path file, std::shared_ptr<FileSystem> files)
    : file_(std::move(file)), files_(std::move(files)) {
    Load();
}

KeyValueStore::~KeyValueStore() {
    Save();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

template <class T>
T KeyValueStore::Get(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    if (typeMismatchLogged_.emplace(key).second) {
        Log::Warn("saved store: \"{}\" holds a value of type {}, not {}; the default is used", key,
                  kTypeNames[it->second.index()], kTypeNames[TypeIndex<T>()]);
    }
    return defaultValue;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Get(key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue));
}

void KeyValueStore::Set(std::string_view key, Value value) {
    if (!IsUtf8(key)) {
        Log::Warn("saved store: a key that is not UTF-8 text is refused");
        return;
    }
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warn("saved store: \"{}\" = {} refused: only finite floats can be saved", key, value);
        return;
    }
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!IsUtf8(value)) {
        Log::Warn("saved store: \"{}\" refused: its value is not UTF-8 text", key);
        return;
    }
    Set(key, std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

std::string KeyValueStore::KeepAside(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return {};
    }
    std::string aside = AsideName(key, [this](const std::string& name) { return HasKey(name); });
    Value copy = it->second;
    Set(aside, std::move(copy));
    return aside;
}

void KeyValueStore::Reload() {
    if (!files_) {
        return;
    }
    values_.clear();
    typeMismatchLogged_.clear();
    dirty_ = false;
    writable_ = true;
    failedSaves_ = 0;
    Load();
}

void KeyValueStore::DeleteAll() {
    if (!values_.empty()) {
        values_.clear();
        dirty_ = true;
    }
}

std::string KeyValueStore::ToText() const {
    Json root = Json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first;  // a binding lambdas can capture (clang 14)
        const Value& value = entry.second;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                root[key] = {{kTypeNames[TypeIndex<T>()], v}};
            },
            value);
    }
    return root.dump();
}

bool KeyValueStore::Save() {
    if (!dirty_) {
        return true;
    }
    if (!files_) {
        dirty_ = false;
        return true;
    }
    if (!writable_) {
        return false;  // said why when the store was read
    }
    IoStatus status = files_->CreateFolders(file_.has_parent_path() ? file_.parent_path() : ".");
    if (status.ok()) {
        status = WriteDurably(*files_, file_, ToText());
    }
    if (!status.ok()) {
        // The hook retries every frame: one line per run of failures, not one per frame.
        if (failedSaves_++ == 0) {
            Log::Error("saved store: {}; the last saved state is kept and the save is retried",
                       status.error);
        }
        return false;
    }
    if (failedSaves_ > 0) {
        Log::Info("saved store: written to {} after {} failed attempts", file_, failedSaves_);
        failedSaves_ = 0;
    }
    dirty_ = false;
    return true;
}

void KeyValueStore::Load() {
    FileContents contents = files_->Read(file_);
    switch (contents.state) {
        case FileContents::State::Missing:
            Log::Info("saved store: no {} yet; starting empty", file_);
            return;
        case FileContents::State::Failed:
            Log::Error("saved store: {}; it is left as it is and not written this run",
                       contents.error);
            writable_ = false;
            return;
        case FileContents::State::Read:
            Parse(contents.text);
            return;
    }
}

void KeyValueStore::Parse(const std::string& text) {
    std::string error;
    const Json root = ParseJsonText<Json>(text, &error);
    if (!root.is_object()) {
        MoveAside(root.is_discarded() ? fmt::format("it is not JSON ({})", error)
                                      : "it is not a JSON object");
        return;
    }
    int unreadable = 0;
    for (const auto& [key, entry] : root.items()) {
        if (auto value = ReadEntry(entry)) {
            values_.emplace(key, std::move(*value));
        } else {
            ++unreadable;
        }
    }
    if (unreadable > 0) {
        MoveAside(fmt::format("{} of its {} entries are not values", unreadable, root.size()));
        // What could be read is written back under the usual name at the next save.
        dirty_ = !values_.empty();
    }
}

void KeyValueStore::MoveAside(std::string_view why) {
    const std::filesystem::path aside =
        AsideName(file_.string(), [this](const std::string& name) { return files_->Exists(name); });
    if (IoStatus status = files_->Rename(file_, aside); !status.ok()) {
        Log::Error("saved store: {} cannot be used ({}) and {}; it is not written this run", file_,
                   why, status.error);
        writable_ = false;
        return;
    }
    Log::Error("saved store: {} cannot be used ({}); kept aside as {}", file_, why, aside);
}

}  // namespace engine
