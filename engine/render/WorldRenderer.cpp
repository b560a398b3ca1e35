#include "engine/render/WorldRenderer.h"

#include <vector>

namespace engine {

namespace {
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
}

}  // namespace engine
