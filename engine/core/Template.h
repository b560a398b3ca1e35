#pragma once

// Templates ("prefabs") are builder functions: each call creates and wires a fresh object tree
// under `parent` (a scene root when null) and returns its root. Nothing is cloned.

#include <functional>

#include "engine/core/GameObject.h"

namespace engine {

using Template = std::function<GameObject*(Transform* parent)>;

// Runs the builder; an empty template gives null and an error line.
GameObject* Instantiate(const Template& templ, Transform* parent = nullptr);

}  // namespace engine
