#include "engine/ui/RichText.h"

#include <charconv>

namespace engine::ui {
namespace {

enum class TagKind { Color, Size, Bold, Italic };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    float size = 0;
};

std::optional<float> ParseSize(std::string_view value) {
    float size = 0;
    const char* end = value.data() + value.size();
    auto [stop, error] = std::from_chars(value.data(), end, size);
    if (error != std::errc{} || stop != end || !(size > 0))
        return std::nullopt;
    return size;
}

std::optional<Color> ParseColor(std::string_view value) {
    if (value.size() != 7 && value.size() != 9)
        return std::nullopt;
    if (value.front() != '#')
        return std::nullopt;
    bool ok = false;
    Color color = Color::FromHex(value, &ok);
    if (!ok)
        return std::nullopt;
    return color;
}

// The text between '<' and '>' as a tag, or nothing when it is not one we understand.
std::optional<Tag> ParseTag(std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing)
        body.remove_prefix(1);
    std::string_view name = body.substr(0, body.find('='));
    bool hasValue = name.size() < body.size();
    std::string_view value = hasValue ? body.substr(name.size() + 1) : std::string_view{};
    if (closing && hasValue)
        return std::nullopt;

    if (name == "b" || name == "i") {
        if (hasValue)
            return std::nullopt;
        return Tag{name == "b" ? TagKind::Bold : TagKind::Italic, closing};
    }
    if (name == "color") {
        if (closing)
            return Tag{TagKind::Color, true};
        if (auto color = ParseColor(value))
            return Tag{TagKind::Color, false, *color};
        return std::nullopt;
    }
    if (name == "size") {
        if (closing)
            return Tag{TagKind::Size, true};
        if (auto size = ParseSize(value))
            return Tag{TagKind::Size, false, {}, *size};
        return std::nullopt;
    }
    return std::nullopt;
}

// The open tags, innermost last; the style in force is read from the innermost of each kind.
class StyleStack {
public:
    // False when a closing tag has nothing of its kind to close.
    bool Apply(const Tag& tag) {
        if (!tag.closing) {
            open_.push_back(tag);
            return true;
        }
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->kind == tag.kind) {
                open_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    TextStyle Current() const {
        TextStyle style;
        for (const Tag& tag : open_) {
            switch (tag.kind) {
                case TagKind::Color:
                    style.color = tag.color;
                    break;
                case TagKind::Size:
                    style.size = tag.size;
                    break;
                case TagKind::Bold:
                    style.bold = true;
                    break;
                case TagKind::Italic:
                    style.italic = true;
                    break;
            }
        }
        return style;
    }

private:
    std::vector<Tag> open_;
};

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty())
        return;
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text.append(text);
    } else {
        runs.push_back(TextRun{std::string(text), style});
    }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    StyleStack stack;
    TextStyle style;
    std::size_t plainStart = 0;
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        std::size_t close = text.find('>', pos + 1);
        if (close == std::string_view::npos)
            break;
        // A '<' inside the would-be tag means the first one was plain text ("a < b <b>c").
        std::size_t nested = text.find('<', pos + 1);
        if (nested < close) {
            pos = nested;
            continue;
        }
        std::optional<Tag> tag = ParseTag(text.substr(pos + 1, close - pos - 1));
        if (!tag || !stack.Apply(*tag)) {
            pos = close + 1;
            continue;
        }
        Append(runs, text.substr(plainStart, pos - plainStart), style);
        style = stack.Current();
        plainStart = pos = close + 1;
    }
    Append(runs, text.substr(plainStart), style);
    return runs;
}

}  // namespace engine::ui
