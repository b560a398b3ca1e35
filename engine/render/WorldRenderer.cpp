/*
 * Keeps the list of enabled world renderers in enabling order, and hashes a renderer's sorting,
 * placement and own draw state into one value.
 */
#include "engine/render/WorldRenderer.h"

#include <vector>

#include "engine/core/Transform.h"

namespace engine {

namespace {
// Built on first use, so static initialisation order cannot matter.
std::vector<WorldRenderer*>& Enabled() {
    static std::vector<WorldRenderer*> renderers;
    return renderers;
}
}  // namespace

const std::vector<WorldRenderer*>& detail::EnabledWorldRenderers() {
    return Enabled();
}

void WorldRenderer::OnEnable() {
    Enabled().push_back(this);
}

void WorldRenderer::OnDisable() {
    std::erase(Enabled(), this);
    LetGo();
}

std::uint64_t WorldRenderer::Fingerprint() const {
    StateHash hash;
    const Transform* t = transform();
    hash.Add(sortingLayer_).Add(sortingOrder_);
    // Position alone would miss a turn in place; the transformed axes change with it.
    hash.Add(t->position())
        .Add(t->TransformVector(Vector3::right))
        .Add(t->TransformVector(Vector3::up));
    AddDrawState(hash);
    return hash.value();
}

}  // namespace engine
