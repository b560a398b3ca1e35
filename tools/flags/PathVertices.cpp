/*
 * Walks SVG path data segment by segment and collects the point where each one ends. Reader is a
 * cursor over the text that hands out command letters, numbers and arc flags; ShapeOf tells how
 * many numbers a command takes and where its end point sits among them. PathVertices joins the
 * two, carrying the current point along because relative commands and H or V build on it. One
 * unreadable argument discards all the vertices found so far.
 */
#include "tools/flags/PathVertices.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace flags {
namespace {

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    void SkipSeparators() {
        while (pos_ < data_.size() &&
               (std::isspace(static_cast<unsigned char>(data_[pos_])) || data_[pos_] == ','))
            ++pos_;
    }
    bool AtEnd() {
        SkipSeparators();
        return pos_ >= data_.size();
    }
    bool AtCommand() {
        return !AtEnd() && std::strchr("MmLlHhVvCcSsQqTtAaZz", data_[pos_]) != nullptr;
    }
    // Does no bounds check, so call it only right after AtCommand has returned true.
    char TakeCommand() { return data_[pos_++]; }

    std::optional<double> Number() {
        SkipSeparators();
        std::size_t start = pos_;
        if (start < data_.size() && data_[start] == '+')
            ++start;
        double value = 0;
        // Reading stops at the first character that cannot continue the number, so "10-5" gives 10
        // and then -5, and "1.5.5" gives 1.5 and then 0.5. A leading plus is stepped over above
        // because from_chars rejects it.
        const auto [end, error] =
            std::from_chars(data_.data() + start, data_.data() + data_.size(), value);
        if (error != std::errc{})
            return std::nullopt;
        pos_ = static_cast<std::size_t>(end - data_.data());
        return value;
    }
    // Arc flags are single digits that may be written without separators ("a5 5 0 011 1").
    std::optional<double> Flag() {
        SkipSeparators();
        // Takes exactly one character; Number would read "011" as eleven and shift the arguments
        // after it.
        if (pos_ < data_.size() && (data_[pos_] == '0' || data_[pos_] == '1'))
            return data_[pos_++] - '0';
        return std::nullopt;
    }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

// How many numbers a command takes, and which of them are the end point.
struct Shape {
    int arguments;
    int endX;  // index of the end point's x, or -1 when the command sets only one coordinate
};

// The end point's y always follows its x. For C, indexes 0 to 3 hold the two control points, so
// the end point is at 4 and 5.
Shape ShapeOf(char upper) {
    switch (upper) {
        case 'M':
        case 'L':
        case 'T':
            return {2, 0};
        case 'H':
        case 'V':
            return {1, -1};
        case 'C':
            return {6, 4};
        case 'S':
        case 'Q':
            return {4, 2};
        case 'A':
            return {7, 5};
        default:
            return {0, -1};
    }
}

}  // namespace

std::optional<std::vector<Point>> PathVertices(std::string_view data) {
    Reader reader(data);
    std::vector<Point> vertices;
    Point current, subpathStart;
    char command = 0;
    while (!reader.AtEnd()) {
        // Without a new letter the previous command repeats. Nothing can repeat at the start or
        // after a close-path, and since Z consumes no numbers, repeating it would loop forever.
        if (reader.AtCommand())
            command = reader.TakeCommand();
        else if (command == 0 || command == 'Z' || command == 'z')
            return std::nullopt;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        const bool relative = command != upper;
        if (upper == 'Z') {
            current = subpathStart;
            vertices.push_back(current);
            continue;
        }
        const Shape shape = ShapeOf(upper);
        double args[7] = {};
        for (int i = 0; i < shape.arguments; ++i) {
            const bool flag = upper == 'A' && (i == 3 || i == 4);
            const std::optional<double> value = flag ? reader.Flag() : reader.Number();
            if (!value)
                return std::nullopt;
            args[i] = *value;
        }
        Point end = current;
        // H and V must be handled before the general case, as their endX of -1 is no valid index.
        if (upper == 'H')
            end.x = relative ? current.x + args[0] : args[0];
        else if (upper == 'V')
            end.y = relative ? current.y + args[0] : args[0];
        else
            end = relative ? Point{current.x + args[shape.endX], current.y + args[shape.endX + 1]}
                           : Point{args[shape.endX], args[shape.endX + 1]};
        current = end;
        vertices.push_back(current);
        // For "m1 2 3 4z" the move-to gives (1,2), the second pair runs as a relative line to
        // (4,6), and z returns to (1,2): three vertices.
        if (upper == 'M') {
            subpathStart = current;
            command = relative ? 'l' : 'L';  // further pairs after a move-to are line-tos
        }
    }
    return vertices;
}

}  // namespace flags
