#include "tools/flags/PathVertices.h"

#include <gtest/gtest.h>

namespace flags {
namespace {

TEST(PathVertices, EveryEndPointInOrder) {
    struct Case {
        const char* data;
        std::vector<Point> vertices;
    };
    const Case cases[] = {
        // A move-to followed by bare pairs: the pairs are line-tos, relative after "m".
        {"m0 0 16 11h61 61", {{0, 0}, {16, 11}, {77, 11}, {138, 11}}},
        {"M10 10L20 10V30H0z", {{10, 10}, {20, 10}, {20, 30}, {0, 30}, {10, 10}}},
        // Curves count by their end points; arc flags may run into the numbers after them.
        {"M0 0c1 1 2 2 3 3s4 4 5 5q1 1 2 2t3 3", {{0, 0}, {3, 3}, {8, 8}, {10, 10}, {13, 13}}},
        {"M0 0a5 5 0 0110 0", {{0, 0}, {10, 0}}},
        // A second subpath starts where the close-path returned to.
        {"M0 0h10zm5 5h1", {{0, 0}, {10, 0}, {0, 0}, {5, 5}, {6, 5}}},
        {"M1e1-2.5.5.5", {{10, -2.5}, {0.5, 0.5}}},
    };
    for (const Case& c : cases) {
        const std::optional<std::vector<Point>> vertices = PathVertices(c.data);
        ASSERT_TRUE(vertices) << c.data;
        EXPECT_EQ(*vertices, c.vertices) << c.data;
    }
}

TEST(PathVertices, MalformedDataIsRefused) {
    for (const char* data : {"10 10", "M0 0L5", "M0 0 X 1 1", "M0 0a5 5 0 2 1 10 0"})
        EXPECT_FALSE(PathVertices(data)) << data;
}

}  // namespace
}  // namespace flags
