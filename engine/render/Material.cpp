/*
 * Copies a material under a marked name; the copy shares the original's texture.
 */
#include "engine/render/Material.h"

namespace engine {

MaterialPtr Material::InstanceOf(const Material& original) {
    auto copy = std::make_shared<Material>(original);
    copy->SetName(original.name() + " (Instance)");
    return copy;
}

}  // namespace engine
