#pragma once

// What a mesh is drawn with: a colour that tints it and an optional texture. Materials are shared
// through shared_ptr, like assets: changing one changes every renderer that uses it, which is why
// MeshRenderer::material() gives a renderer its own copy first.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    explicit Material(std::string name, Color color = Color::white, TexturePtr texture = nullptr)
        : name_(std::move(name)), color_(color), mainTexture_(std::move(texture)) {}

    // A copy named "<name> (Instance)".
    static MaterialPtr InstanceOf(const Material& original);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    const TexturePtr& mainTexture() const { return mainTexture_; }
    void SetMainTexture(TexturePtr texture) { mainTexture_ = std::move(texture); }

private:
    std::string name_;
    Color color_;
    TexturePtr mainTexture_;
};

}  // namespace engine
