#include "game/core/Sounds.h"

#include <utility>

#include "engine/audio/AudioManager.h"

namespace game {

void RegisterGameSounds(engine::AudioManager& audio, const std::filesystem::path& assets) {
    static constexpr std::pair<Sounds, const char*> kEffects[] = {
        {Sounds::Click, "click.ogg"},     {Sounds::Pop, "pop.ogg"},
        {Sounds::Hint, "hint.ogg"},       {Sounds::Paint, "paint.ogg"},
        {Sounds::Correct, "correct.ogg"}, {Sounds::Win, "win.ogg"},
        {Sounds::Wrong, "wrong.ogg"},     {Sounds::Drop, "drop.ogg"},
        {Sounds::Merge, "merge.ogg"},     {Sounds::Collide, "collide.ogg"},
    };
    const std::filesystem::path folder = assets / "sounds";
    for (const auto& [sound, file] : kEffects) {
        audio.RegisterSfx(sound, (folder / file).string());
    }
    audio.RegisterMusic(Music::BGM, (folder / "bgm.ogg").string());
}

void PlaySfx(Sounds sound) {
    if (engine::AudioManager* audio = engine::AudioManager::Current()) {
        audio->PlaySfx(sound);
    }
}

}  // namespace game
