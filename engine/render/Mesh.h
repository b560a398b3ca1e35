#pragma once

// Triangles in a renderer's local space: positions (z is ignored when drawing), optional texture
// coordinates (0..1, y-up) and colours per vertex, and three vertex indices per triangle. Shared
// through shared_ptr; a MeshRenderer reads it every frame it draws.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;     // empty, or one per vertex
    std::vector<Color> colors;   // empty, or one per vertex
    std::vector<int> triangles;  // a multiple of three, each < vertices.size()

    // Empty when drawable, else what is wrong with it.
    std::string Problem() const;
    // The bounds of the vertices in local space.
    Rect bounds() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
