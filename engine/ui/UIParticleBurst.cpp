#include "engine/ui/UIParticleBurst.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"

namespace engine::ui {

UIParticleBurst::UIParticleBurst() {
    SetRaycastTarget(false);
}

void UIParticleBurst::OnEnable() {
    if (playOnEnable)
        Play();
}

void UIParticleBurst::OnDisable() {
    Clear();
}

void UIParticleBurst::Play() {
    for (int i = 0; i < count; ++i) {
        float angle = (direction + random_.Range(-spread / 2, spread / 2)) * Mathf::Deg2Rad;
        float speed = random_.Range(speedMin, speedMax);
        Particle p;
        p.velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
        p.lifetime = std::max(random_.Range(lifetimeMin, lifetimeMax), 0.01f);
        p.size = random_.Range(sizeMin, sizeMax);
        p.rotation = random_.Range(0.0f, 360.0f);
        p.spin = random_.Range(-spinMax, spinMax);
        p.color = colors.empty() ? Color::white
                                 : colors[random_.Range(0, static_cast<int>(colors.size()))];
        particles_.push_back(p);
    }
}

void UIParticleBurst::Clear() {
    particles_.clear();
}

void UIParticleBurst::Update() {
    if (particles_.empty())
        return;
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void UIParticleBurst::Draw(const DrawContext& context) {
    Color base = DrawColor(context.alpha);
    const Transform* t = transform();
    for (const Particle& p : particles_) {
        float life = Mathf::Clamp01(p.age / p.lifetime);
        float half = p.size * Mathf::LerpUnclamped(1, endSize, life) / 2;
        Color color = base * p.color;
        if (fadeOut)
            color.a *= 1 - life;
        if (half <= 0 || color.a <= 0)
            continue;
        float c = std::cos(p.rotation * Mathf::Deg2Rad), s = std::sin(p.rotation * Mathf::Deg2Rad);
        Vector2 right{c * half, s * half}, up{-s * half, c * half};
        const Vector2 local[] = {p.position - right - up, p.position - right + up,
                                 p.position + right + up, p.position + right - up};
        Vector2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = t->TransformPoint(Vector3{local[i]}).xy();
        if (sprite) {
            context.graphics.DrawTexture(*sprite.texture, sprite.uv(), corners, color);
        } else {
            Quad quad{{corners[0], corners[1], corners[2], corners[3]}};
            if (quad.IsAxisAligned()) {
                context.graphics.FillRect(quad.Bounds(), color);
            } else {
                const Vertex v[] = {{corners[0], color, {}},
                                    {corners[1], color, {}},
                                    {corners[2], color, {}},
                                    {corners[3], color, {}}};
                const int indices[] = {0, 1, 2, 0, 2, 3};
                context.graphics.DrawGeometry(nullptr, v, indices);
            }
        }
    }
}

}  // namespace engine::ui
