#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A burst of particles on a canvas - confetti for a win, a puff for a tap. Play() throws `count`
// particles from the element's pivot in directions within `spread` degrees around `direction`;
// each flies with its own speed, falls with gravity, spins, shrinks or grows towards endSize
// times its start size and fades out over its lifetime. Distances are canvas units of the
// element, so a burst scales with its canvas. Each particle takes one of `colors` (times the
// graphic's colour). It draws on top of its siblings drawn before it and never catches taps.
class UIParticleBurst : public Graphic {
public:
    Sprite sprite;  // none: small squares of colour
    int count = 24;
    float direction = 90;  // degrees; 90 is up
    float spread = 360;    // degrees around direction
    float speedMin = 300, speedMax = 900;
    float lifetimeMin = 0.6f, lifetimeMax = 1.2f;
    float sizeMin = 16, sizeMax = 36;
    float endSize = 0.3f;  // size at the end of life, as a fraction of the start
    float spinMax = 360;   // degrees per second, either way
    Vector2 gravity{0, -1500};
    std::vector<Color> colors{Color::white};
    bool fadeOut = true;
    bool playOnEnable = false;
    bool useUnscaledTime = true;

    UIParticleBurst();

    void Play();   // adds a new burst; particles still flying stay
    void Clear();  // removes every particle at once
    bool isPlaying() const { return !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // For tests and replays: the same seed throws the same burst.
    void Seed(uint32_t seed) { random_.Seed(seed); }

    void Draw(const DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        Vector2 position;  // canvas units from the pivot
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float spin = 0;
        Color color;
    };

    // A copy of the program's generator as it stands, so the same --seed throws the same bursts
    // (and the game's own draws are left alone).
    RandomSource random_ = Random::source();
    std::vector<Particle> particles_;
};

}  // namespace engine::ui
