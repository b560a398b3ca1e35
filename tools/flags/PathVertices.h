#pragma once

// The vertices of SVG path data, where markers are drawn: every segment's end point in order,
// move-tos and the point a close-path returns to included. Curves count by their end points only.

#include <optional>
#include <string_view>
#include <vector>

namespace flags {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// nullopt when the data is malformed (then a renderer would stop drawing at the error, and the
// builder leaves the element as it is).
std::optional<std::vector<Point>> PathVertices(std::string_view data);

}  // namespace flags
