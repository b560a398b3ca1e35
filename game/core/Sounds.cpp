#include "game/core/Sounds.h"

#include <utility>

#include "engine/audio/AudioManager.h"

namespace game {

namespace {

struct Effect {
    Sounds sound;
    std::string_view name;  // as the enumerator is spelled
    const char* file;
};

constexpr Effect kEffects[] = {
    {Sounds::Click, "Click", "click.ogg"},       {Sounds::Pop, "Pop", "pop.ogg"},
    {Sounds::Hint, "Hint", "hint.ogg"},          {Sounds::Paint, "Paint", "paint.ogg"},
    {Sounds::Correct, "Correct", "correct.ogg"}, {Sounds::Win, "Win", "win.ogg"},
    {Sounds::Wrong, "Wrong", "wrong.ogg"},       {Sounds::Drop, "Drop", "drop.ogg"},
    {Sounds::Merge, "Merge", "merge.ogg"},       {Sounds::Collide, "Collide", "collide.ogg"},
};

}  // namespace

void RegisterGameSounds(engine::AudioManager& audio, const std::filesystem::path& assets) {
    const std::filesystem::path folder = assets / "sounds";
    // The effects are decoded once the loading screen shows: none plays before a tap.
    for (const Effect& effect : kEffects) {
        audio.RegisterSfxLater(effect.sound, (folder / effect.file).string());
    }
    audio.RegisterMusic(Music::BGM, (folder / "bgm.ogg").string());
}

std::optional<Sounds> SoundNamed(std::string_view name) {
    for (const Effect& effect : kEffects) {
        if (effect.name == name) {
            return effect.sound;
        }
    }
    return std::nullopt;
}

void PlaySfx(Sounds sound) {
    if (engine::AudioManager* audio = engine::AudioManager::Current()) {
        audio->PlaySfx(sound);
    }
}

}  // namespace game
